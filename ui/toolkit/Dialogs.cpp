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
    useGamePalette(dialog);
    dialog->setAutoFillBackground(true);
    dialog->setFixedSize(client);
}

}  // namespace pindrax
