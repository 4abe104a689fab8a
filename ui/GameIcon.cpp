#include "ui/GameIcon.h"

#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QSize>
#include <QString>

namespace pindrax {

QIcon gameIcon()
{
    // Each size is embedded as its plain pixels (see the image generator), so
    // that the icon costs no decoding at start-up.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QResource pixels(QStringLiteral(":/images/icon-%1.argb").arg(size));
        if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression
            || pixels.size() != qint64(size) * size * 4)
            continue;
        const QImage image(pixels.data(), size, size, size * 4, QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));  // a copy: the resource stays as it is
    }
    return icon;
}

}  // namespace pindrax
