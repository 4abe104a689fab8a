#include "ui/GameIcon.h"

#include <QSize>
#include <QString>

namespace pindrax {

QIcon gameIcon()
{
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/images/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace pindrax
