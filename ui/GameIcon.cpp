#include "ui/GameIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

namespace pindrax {

namespace {

constexpr std::array<int, 8> Sizes = {16, 22, 24, 32, 48, 64, 128, 256};

// Each size is embedded as its plain pixels (see the image generator) and
// made into a picture only when one is asked for: the icon costs no
// decoding at start-up, and no second copy of itself stays in memory once
// the window has handed it to the display.
class GameIconEngine final : public QIconEngine {
public:
    GameIconEngine()
    {
        for (const int size : Sizes) {
            const QResource pixels(QStringLiteral(":/images/icon-%1.argb").arg(size));
            if (pixels.isValid() && pixels.compressionAlgorithm() == QResource::NoCompression
                && pixels.size() == qint64(size) * size * 4)
                drawn_.push_back({size, pixels.data()});
        }
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const Drawn &d : drawn_)
            sizes.append(QSize(d.size, d.size));
        return sizes;
    }

    bool isNull() override { return drawn_.empty(); }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const Drawn *d = nearest(size);
        return d ? QSize(d->size, d->size).boundedTo(size) : QSize();
    }

    // The drawn size that fits the request, the next larger one shrunk when
    // none is exact.
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const Drawn *d = nearest(size);
        if (!d)
            return {};
        const QImage image(d->pixels, d->size, d->size, d->size * 4, QImage::Format_ARGB32_Premultiplied);
        QPixmap picture = QPixmap::fromImage(image);  // a copy: the embedded pixels stay as they are
        if (picture.size() != size)
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return picture;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QIconEngine *clone() const override { return new GameIconEngine(*this); }
    QString key() const override { return QStringLiteral("PindraxGameIcon"); }

private:
    struct Drawn {
        int size;
        const uchar *pixels;
    };

    const Drawn *nearest(const QSize &size) const
    {
        const int want = qMax(size.width(), size.height());
        for (const Drawn &d : drawn_)
            if (d.size >= want)
                return &d;
        return drawn_.empty() ? nullptr : &drawn_.back();
    }

    std::vector<Drawn> drawn_;  // smallest first
};

}  // namespace

QIcon gameIcon()
{
    return QIcon(new GameIconEngine);
}

}  // namespace pindrax
