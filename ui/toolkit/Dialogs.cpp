#include "ui/toolkit/Dialogs.h"

#include "ui/toolkit/Twips.h"

namespace pindrax {

void setUpDialog(QDialog *dialog, const char *name, const QString &caption, QSize client, DialogKind kind)
{
    dialog->setWindowFlags(kind == DialogKind::Frameless
                               ? Qt::Dialog | Qt::FramelessWindowHint
                               : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setObjectName(QLatin1String(name));
    dialog->setWindowTitle(caption);
    dialog->setFont(sansFont());
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::Window, QColor(LightGrey));
    pal.setColor(QPalette::Button, QColor(LightGrey));
    // Disabled captions in dark grey: the default disabled grey vanishes on this background.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);
    dialog->setFixedSize(client);
}

}  // namespace pindrax
