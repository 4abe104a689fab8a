/*
 * Gives a widget another accessible role by keeping that role as a dynamic property on it. When Qt
 * asks for a widget's accessible interface, the installed factory reads the property and builds a
 * RoleAccessible with it. Qt keeps the interface it gets, so the role must be set before the first
 * request.
 */
#include "ui/toolkit/Accessibility.h"

#include <QAccessibleWidget>
#include <QVariant>

namespace pindrax {

namespace {

constexpr const char *RoleProperty = "pindraxAccessibleRole";
constexpr const char *PressProperty = "pindraxAccessiblePress";

class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    QStringList actionNames() const override
    {
        // Buttons, and cells the player can click from the keyboard, can be pressed.
        if (role() == QAccessible::Button || widget()->focusPolicy() != Qt::NoFocus
            || widget()->property(PressProperty).toBool())
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        // Invoked by name, so any widget class with a clicked() signal will do; no mouse event is
        // involved.
        if (action == pressAction())
            QMetaObject::invokeMethod(widget(), "clicked");
    }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    // Null passes the object on, so unmarked widgets keep Qt's usual interface.
    if (!role.isValid())
        return nullptr;
    return new RoleAccessible(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

}  // namespace

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    widget->setProperty(RoleProperty, int(role));
}

// Takes effect only together with setAccessibleRole, since RoleAccessible alone reads this
// property.
void setAccessiblePressable(QWidget *widget)
{
    widget->setProperty(PressProperty, true);
}

void onSelected(QAbstractButton *button, QObject *context, std::function<void()> handler)
{
    // toggled also fires with false on the button losing the selection, hence the test. Destroying
    // `context` ends the connection.
    QObject::connect(button, &QAbstractButton::toggled, context, [handler = std::move(handler)](bool on) {
        if (on)
            handler();
    });
}

void announceAccessibleText(QWidget *w, QAccessible::Event event, const QString &text)
{
    // Qt's setters raise the event themselves, for a text set again too
    // (the test of the status line holds Qt to that).
    if (event == QAccessible::NameChanged)
        w->setAccessibleName(text);
    else
        w->setAccessibleDescription(text);
}

void installAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(factory);
        installed = true;
    }
}

}  // namespace pindrax
