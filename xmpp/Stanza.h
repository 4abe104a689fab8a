#pragma once
// A libstrophe stanza held by reference count, with the few readers and
// builders the client needs. Everything here runs on the thread of the
// client that made it (libstrophe's stanzas are not shared between threads).

#include <QByteArray>
#include <QList>
#include <QString>

#include <strophe.h>

namespace pindrax::xmpp {

class Stanza {
public:
    Stanza() = default;
    // Holds `s`, taking over the reference the caller has (adopt) or adding one.
    Stanza(xmpp_stanza_t *s, bool adopt);
    Stanza(const Stanza &other);
    Stanza(Stanza &&other) noexcept;
    Stanza &operator=(Stanza other) noexcept;
    ~Stanza();

    static Stanza element(xmpp_ctx_t *ctx, const char *name, const char *ns = nullptr);
    // One element parsed from XML text, or a null stanza when the text is not one well-formed element.
    static Stanza fromXml(xmpp_ctx_t *ctx, const QByteArray &xml);

    bool isNull() const { return s_ == nullptr; }
    xmpp_stanza_t *raw() const { return s_; }

    QString name() const;
    QString ns() const;
    QString attr(const char *name) const;
    QString type() const { return attr("type"); }
    QString id() const { return attr("id"); }
    QString from() const { return attr("from"); }
    QString to() const { return attr("to"); }
    // The first child element named `name` (any name when null) in `ns` (any namespace when null).
    Stanza child(const char *name, const char *ns = nullptr) const;
    QList<Stanza> children() const;  // child elements, in order
    QString text() const;             // all text inside, concatenated
    QByteArray toXml() const;

    Stanza &setAttr(const char *name, const QString &value);
    // Adds and returns a new child element.
    Stanza addElement(const char *name, const char *ns = nullptr);
    void addChild(const Stanza &child);
    void addText(const QString &text);
    // <name>text</name> inside this one.
    void addTextElement(const char *name, const QString &text, const char *ns = nullptr);

private:
    xmpp_stanza_t *s_ = nullptr;
};

// The bare JID (local@domain) of a full one; the domain of one; the resource.
QString bareJid(const QString &jid);
QString jidDomain(const QString &jid);
QString jidResource(const QString &jid);

}  // namespace pindrax::xmpp
