#include "ui/toolkit/Accessibility.h"

#include <QAccessibleWidget>
#include <QVariant>

namespace pindrax {

namespace {

constexpr const char *RoleProperty = "pindraxAccessibleRole";

class RoleAccessible : public QAccessibleWidget {
public:
    RoleAccessible(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    QStringList actionNames() const override
    {
        // Buttons, and cells the player can click from the keyboard, can be pressed.
        if (role() == QAccessible::Button || widget()->focusPolicy() != Qt::NoFocus)
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            QMetaObject::invokeMethod(widget(), "clicked");
    }
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid())
        return nullptr;
    return new RoleAccessible(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

}  // namespace

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    widget->setProperty(RoleProperty, int(role));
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
