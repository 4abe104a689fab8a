#pragma once
// Reads another program's windows the way a screen reader does: over the
// AT-SPI bus of the D-Bus session the test runs in (runOnOwnDisplay with
// SessionBus::WithAccessibility), for tests that drive a real game process
// from outside and must wait for what the player would see (the status
// line's message, a window, the text of a field) rather than for a time.
// The program reads it with Qt's accessibility on
// (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 in its environment).

#include "TestSupport.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QTest>
#include <functional>
#include <optional>

namespace pindrax::test {

class ScreenReader {
public:
    struct Node {
        QString service;
        QString path;
        bool operator==(const Node &) const = default;
    };

    ScreenReader() : bus_(QStringLiteral("pindrax-test-none")) {}
    ScreenReader(const ScreenReader &) = delete;
    ScreenReader &operator=(const ScreenReader &) = delete;
    ~ScreenReader()
    {
        if (bus_.isConnected())
            QDBusConnection::disconnectFromBus(bus_.name());
    }

    // Finds the program of process `pid` on the accessibility bus, waiting
    // for it to come; false (with the reason in error()) when it does not.
    bool attach(qint64 pid, int ms)
    {
        QDeadlineTimer until(ms);
        if (!bus_.isConnected() && !connectToAccessibilityBus())
            return false;
        while (!until.hasExpired()) {
            if (const std::optional<QString> service = serviceOf(pid)) {
                app_ = Node{*service, QStringLiteral("/org/a11y/atspi/accessible/root")};
                if (!children(*app_).isEmpty())
                    return true;
            }
            QTest::qWait(50);
        }
        error_ = QStringLiteral("process %1 did not show on the accessibility bus").arg(pid);
        return false;
    }
    QString error() const { return error_; }

    QList<Node> children(const Node &n) const
    {
        const QDBusMessage reply = call(n, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetChildren"));
        QList<Node> out;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return out;
        const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            QString service;
            QDBusObjectPath path;
            arg.beginStructure();
            arg >> service >> path;
            arg.endStructure();
            out.append(Node{service, path.path()});
        }
        arg.endArray();
        return out;
    }
    QString role(const Node &n) const
    {
        return text(call(n, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetRoleName")));
    }
    QString name(const Node &n) const { return property(n, QStringLiteral("Name")); }
    // Whether a window is the active one, the one the keyboard's keys go
    // to (the state set's ACTIVE).
    bool active(const Node &n) const
    {
        const QDBusMessage reply = call(n, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetState"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return false;
        const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
        QList<uint> words;
        arg.beginArray();
        while (!arg.atEnd()) {
            uint word = 0;
            arg >> word;
            words << word;
        }
        arg.endArray();
        constexpr uint Active = 1u << 1;  // ATSPI_STATE_ACTIVE
        return !words.isEmpty() && (words[0] & Active) != 0;
    }
    // Whether an object is on the screen now (the state set's SHOWING).
    bool showing(const Node &n) const
    {
        const QDBusMessage reply = call(n, QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("GetState"));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return false;
        const QDBusArgument arg = reply.arguments().at(0).value<QDBusArgument>();
        QList<uint> words;
        arg.beginArray();
        while (!arg.atEnd()) {
            uint word = 0;
            arg >> word;
            words << word;
        }
        arg.endArray();
        constexpr uint Showing = 1u << 25;  // ATSPI_STATE_SHOWING
        return !words.isEmpty() && (words[0] & Showing) != 0;
    }
    QString description(const Node &n) const { return property(n, QStringLiteral("Description")); }
    // The text of a field (the Text interface).
    QString fieldText(const Node &n) const
    {
        return text(call(n, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1}));
    }

    // The program's windows that are open (main window and side windows,
    // message boxes included), each with its accessible name.
    QList<std::pair<Node, QString>> windows() const
    {
        QList<std::pair<Node, QString>> out;
        if (!app_)
            return out;
        for (const Node &w : children(*app_)) {
            const QString r = role(w);
            if (r == QLatin1String("frame") || r == QLatin1String("dialog") || r == QLatin1String("alert"))
                out.append({w, name(w)});
        }
        return out;
    }
    QStringList windowNames() const
    {
        QStringList names;
        for (const auto &[node, name] : windows())
            names << name;
        return names;
    }

    // The first object below `from` (depth first) whose role is `role`.
    std::optional<Node> find(const Node &from, const QString &wanted) const
    {
        for (const Node &c : children(from)) {
            if (role(c) == wanted)
                return c;
            if (const std::optional<Node> below = find(c, wanted))
                return below;
        }
        return std::nullopt;
    }

    // Every object below `from` whose role is `role`, depth first.
    QList<Node> findAll(const Node &from, const QString &wanted) const
    {
        QList<Node> found;
        for (const Node &c : children(from)) {
            if (role(c) == wanted)
                found << c;
            found << findAll(c, wanted);
        }
        return found;
    }

    // The players as the main window's player buttons show them: each
    // button on the screen, its name and its description (who plays the
    // seat: empty for a person), in order.
    QStringList players() const
    {
        QStringList out;
        for (const auto &[w, name] : windows())
            if (role(w) == QLatin1String("frame"))
                for (const Node &b : findAll(w, QStringLiteral("radio button")))
                    if (showing(b))
                        out << this->name(b) + QLatin1Char('/') + description(b);
        return out;
    }

    // The message on the main window's status line, as a screen reader
    // reads it (the status bar's description).
    QString status()
    {
        if (!status_ || role(*status_) != QLatin1String("status bar")) {
            status_.reset();
            for (const auto &[w, name] : windows())
                if (role(w) == QLatin1String("frame"))
                    status_ = find(w, QStringLiteral("status bar"));
        }
        return status_ ? description(*status_) : QString();
    }

    // The program itself: every window of it is a child.
    std::optional<Node> application() const { return app_; }
    // What a screen reader's press does: the object's first action.
    bool press(const Node &n) const
    {
        return call(n, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {0}).type()
               == QDBusMessage::ReplyMessage;
    }

    // The text in the first field of the window named `window`.
    QString fieldIn(const QString &window) const
    {
        for (const auto &[w, name] : windows())
            if (name == window)
                if (const std::optional<Node> field = find(w, QStringLiteral("text")))
                    return fieldText(*field);
        return {};
    }

private:
    bool connectToAccessibilityBus()
    {
        const QDBusMessage get = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                           QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
            QDBus::Block, deadline(10000));
        const QString address = text(get);
        if (address.isEmpty()) {
            error_ = QStringLiteral("no accessibility bus in this session: ") + get.errorMessage();
            return false;
        }
        static int readers = 0;  // a connection of its own for each reader
        bus_ = QDBusConnection::connectToBus(address, QStringLiteral("pindrax-test-a11y-%1").arg(++readers));
        if (!bus_.isConnected()) {
            error_ = QStringLiteral("could not connect to the accessibility bus: ") + bus_.lastError().message();
            return false;
        }
        return true;
    }
    std::optional<QString> serviceOf(qint64 pid) const
    {
        const auto dbus = [this](const QString &method, const QVariantList &args) {
            QDBusMessage m = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                            QStringLiteral("/org/freedesktop/DBus"),
                                                            QStringLiteral("org.freedesktop.DBus"), method);
            m.setArguments(args);
            return bus_.call(m, QDBus::Block, deadline(10000));
        };
        const QDBusMessage names = dbus(QStringLiteral("ListNames"), {});
        if (names.arguments().isEmpty())
            return std::nullopt;
        for (const QString &n : names.arguments().at(0).toStringList()) {
            if (!n.startsWith(QLatin1Char(':')))
                continue;
            const QDBusMessage owner = dbus(QStringLiteral("GetConnectionUnixProcessID"), {n});
            if (!owner.arguments().isEmpty() && owner.arguments().at(0).toLongLong() == pid)
                return n;
        }
        return std::nullopt;
    }
    QDBusMessage call(const Node &n, const QString &interface, const QString &method,
                      const QVariantList &args = {}) const
    {
        QDBusMessage m = QDBusMessage::createMethodCall(n.service, n.path, interface, method);
        m.setArguments(args);
        return bus_.call(m, QDBus::Block, deadline(10000));
    }
    QString property(const Node &n, const QString &name) const
    {
        const QDBusMessage reply = call(n, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {QStringLiteral("org.a11y.atspi.Accessible"), name});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().at(0).value<QDBusVariant>().variant().toString();
    }
    static QString text(const QDBusMessage &reply)
    {
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().at(0).toString();
    }

    QDBusConnection bus_;
    std::optional<Node> app_;
    std::optional<Node> status_;
    QString error_;
};

}  // namespace pindrax::test
