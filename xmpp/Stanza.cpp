/*
 * Wraps libstrophe's reference-counted stanza nodes in a value type: a non-empty handle owns one
 * reference and releases it on destruction. Copies share the node instead of duplicating it, so a
 * change made through one handle shows in the others. An empty handle holds null; reading from it
 * gives empty results, and a failed search or parse returns one. Text passes between Qt and the
 * library as UTF-8. The functions at the end split a JID purely as text, without validating it.
 */
#include "xmpp/Stanza.h"

#include <utility>

namespace pindrax::xmpp {

namespace {
QByteArray utf8(const QString &s) { return s.toUtf8(); }
QString fromUtf8(const char *s) { return s ? QString::fromUtf8(s) : QString(); }
}  // namespace

// With adopt, takes over a reference the caller already owns, as from xmpp_stanza_new; otherwise
// the node is borrowed from its tree and needs a reference of its own.
Stanza::Stanza(xmpp_stanza_t *s, bool adopt) : s_(s)
{
    if (s_ && !adopt)
        xmpp_stanza_clone(s_);
}

Stanza::Stanza(const Stanza &other) : s_(other.s_)
{
    if (s_)
        xmpp_stanza_clone(s_);
}

Stanza::Stanza(Stanza &&other) noexcept : s_(std::exchange(other.s_, nullptr)) {}

Stanza &Stanza::operator=(Stanza other) noexcept
{
    // The by-value parameter holds its own reference; after the swap it releases the old node as
    // it goes, so self-assignment works too.
    std::swap(s_, other.s_);
    return *this;
}

Stanza::~Stanza()
{
    if (s_)
        xmpp_stanza_release(s_);
}

Stanza Stanza::element(xmpp_ctx_t *ctx, const char *name, const char *ns)
{
    xmpp_stanza_t *s = xmpp_stanza_new(ctx);
    xmpp_stanza_set_name(s, name);
    if (ns)
        xmpp_stanza_set_ns(s, ns);
    return Stanza(s, true);
}

Stanza Stanza::fromXml(xmpp_ctx_t *ctx, const QByteArray &xml)
{
    // The parser reads a C string, so an embedded NUL would cut the text short.
    if (xml.isEmpty() || xml.contains('\0'))
        return {};
    const QByteArray text = xml;  // a copy that ends in NUL
    return Stanza(xmpp_stanza_new_from_string(ctx, text.constData()), true);
}

QString Stanza::name() const { return s_ ? fromUtf8(xmpp_stanza_get_name(s_)) : QString(); }
QString Stanza::ns() const { return s_ ? fromUtf8(xmpp_stanza_get_ns(s_)) : QString(); }
QString Stanza::attr(const char *name) const { return s_ ? fromUtf8(xmpp_stanza_get_attribute(s_, name)) : QString(); }

// Searches direct children only and returns the first match; a null name or ns matches anything.
Stanza Stanza::child(const char *name, const char *ns) const
{
    if (!s_)
        return {};
    for (xmpp_stanza_t *c = xmpp_stanza_get_children(s_); c; c = xmpp_stanza_get_next(c)) {
        if (!xmpp_stanza_is_tag(c))
            continue;
        const char *n = xmpp_stanza_get_name(c);
        const char *cns = xmpp_stanza_get_ns(c);
        if (name && (!n || qstrcmp(n, name) != 0))
            continue;
        if (ns && (!cns || qstrcmp(cns, ns) != 0))
            continue;
        return Stanza(c, false);
    }
    return {};
}

QList<Stanza> Stanza::children() const
{
    QList<Stanza> out;
    if (!s_)
        return out;
    for (xmpp_stanza_t *c = xmpp_stanza_get_children(s_); c; c = xmpp_stanza_get_next(c))
        if (xmpp_stanza_is_tag(c))
            out.append(Stanza(c, false));
    return out;
}

QString Stanza::text() const
{
    if (!s_)
        return {};
    char *t = xmpp_stanza_get_text(s_);
    if (!t)
        return {};
    QString out = QString::fromUtf8(t);
    // The library allocated this buffer through its context, so the same context must free it.
    xmpp_free(xmpp_stanza_get_context(s_), t);
    return out;
}

QByteArray Stanza::toXml() const
{
    if (!s_)
        return {};
    char *buf = nullptr;
    size_t len = 0;
    if (xmpp_stanza_to_text(s_, &buf, &len) != XMPP_EOK || !buf)
        return {};
    QByteArray out(buf, qsizetype(len));
    xmpp_free(xmpp_stanza_get_context(s_), buf);
    return out;
}

Stanza &Stanza::setAttr(const char *name, const QString &value)
{
    if (s_)
        xmpp_stanza_set_attribute(s_, name, utf8(value).constData());
    return *this;
}

Stanza Stanza::addElement(const char *name, const char *ns)
{
    Stanza c = element(xmpp_stanza_get_context(s_), name, ns);
    addChild(c);
    return c;
}

void Stanza::addChild(const Stanza &child)
{
    if (s_ && child.s_)
        xmpp_stanza_add_child(s_, child.s_);
}

void Stanza::addText(const QString &text)
{
    if (!s_)
        return;
    xmpp_stanza_t *t = xmpp_stanza_new(xmpp_stanza_get_context(s_));
    const QByteArray u = utf8(text);
    xmpp_stanza_set_text_with_size(t, u.constData(), size_t(u.size()));
    // The 0 hands over the reference from xmpp_stanza_new; addChild's call takes an additional
    // one, because the caller's handle keeps its own.
    xmpp_stanza_add_child_ex(s_, t, 0);
}

void Stanza::addTextElement(const char *name, const QString &text, const char *ns)
{
    addElement(name, ns).addText(text);
}

QString bareJid(const QString &jid)
{
    const qsizetype slash = jid.indexOf(QLatin1Char('/'));
    return slash < 0 ? jid : jid.left(slash);
}

QString jidDomain(const QString &jid)
{
    // Cutting the resource first keeps an @ inside it out of the search: "b/c@d" gives "b", not
    // "d".
    const QString bare = bareJid(jid);
    const qsizetype at = bare.indexOf(QLatin1Char('@'));
    return at < 0 ? bare : bare.mid(at + 1);
}

QString jidResource(const QString &jid)
{
    // Splits at the first slash, so later ones stay in the resource: "a@b/c/d" gives "c/d".
    const qsizetype slash = jid.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : jid.mid(slash + 1);
}

}  // namespace pindrax::xmpp
