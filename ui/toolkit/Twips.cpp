#include "ui/toolkit/Twips.h"

#include "platform/LightPalette.h"
#include "platform/WorkArea.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace pindrax {

namespace {

// The frame the window manager put round the last window it framed.
QMargins knownFrame;

QMargins frameOf(const QWidget *window)
{
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

QRect screenArea(const QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

// The screen less the panels: the window manager's work area.
QRect freeArea(const QWidget *window)
{
    return workArea(window);
}

// Along each side where the window fits the work area, moved into it; where
// it does not, at the area's start, so that its title bar (and as much as
// fits) can be reached.
QPoint keptInside(QPoint at, QSize outer, const QRect &area)
{
    if (area.isEmpty())
        return at;
    const auto along = [](int wanted, int size, int start, int room) {
        return size >= room ? start : std::clamp(wanted, start, start + room - size);
    };
    return QPoint(along(at.x(), outer.width(), area.left(), area.width()),
                  along(at.y(), outer.height(), area.top(), area.height()));
}

QSize grown(QSize size, const QMargins &m)
{
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Watches a window from its show until its frame is known, and places it
// again once when the frame differs from the guess.
class FramePlacer : public QObject {
public:
    FramePlacer(QWidget *window, Placement place, QMargins guess, SizeInArea size, QSize wanted)
        : QObject(window), window_(window), place_(std::move(place)), guess_(guess), size_(size), wanted_(wanted)
    {
        window->installEventFilter(this);
        if (window->isVisible()) {
            shown_.start();
            check();
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_) {
            switch (event->type()) {
            case QEvent::Show:
                shown_.start();
                check();
                break;
            case QEvent::Move:
            case QEvent::Resize:
                check();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void check()
    {
        if (!window_ || !window_->isVisible() || done_)
            return;
        const QMargins frame = frameOf(window_);
        if (frame.isNull())
            return;
        knownFrame = frame;
        done_ = true;
        // A frame that comes late (or never, without a window manager) is no
        // reason to move a window the user may have placed by now; nothing
        // waits for it, so an idle window stays idle.
        if (frame != guess_ && shown_.isValid() && shown_.elapsed() < 2000)
        {
            // A frame larger than guessed may take a window that fitted
            // beyond the area: one that can be resized is fitted again.
            if (size_ == SizeInArea::Fitted)
                window_->resize(fittedSize(wanted_, window_->minimumSize(), freeArea(window_),
                                           frameToFit(frame, window_->devicePixelRatio())));
            const QSize outer = grown(window_->size(), frame);
            window_->move(keptInside(place_(screenArea(window_), outer), outer, freeArea(window_)));
        }
        deleteLater();
    }

    QPointer<QWidget> window_;
    Placement place_;
    QMargins guess_;
    SizeInArea size_;
    QSize wanted_;
    bool done_ = false;
    QElapsedTimer shown_;
};

}  // namespace

void placeByFrame(QWidget *window, Placement place, SizeInArea size)
{
    const QRect area = screenArea(window);
    if (area.isNull())
        return;
    // A window without decorations gets no frame from anybody.
    const bool frameless = window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip
                           || window->windowFlags().testFlag(Qt::FramelessWindowHint);
    // Once shown, the frame (or its absence) is what it is.
    const bool framed = window->isVisible() && !frameOf(window).isNull();
    const QMargins guess = framed ? frameOf(window) : frameless ? QMargins() : knownFrame;
    const QSize wanted = window->size();
    if (size == SizeInArea::Fitted)
        window->resize(fittedSize(wanted, window->minimumSize(), freeArea(window),
                                  frameToFit(guess, window->devicePixelRatio())));
    const QSize outer = grown(window->size(), guess);
    window->move(keptInside(place(area, outer), outer, freeArea(window)));
    if (!framed && !frameless)
        new FramePlacer(window, std::move(place), guess, size, wanted);
}

QPalette gamePalette()
{
    QPalette pal = lightPalette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, QColor(LightGrey));
        pal.setColor(group, QPalette::Button, QColor(LightGrey));
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return pal;
}

void useGamePalette(QWidget *window)
{
    static const bool menus = [] {
        QApplication::setPalette(lightPalette(), "QMenu");
        return true;
    }();
    Q_UNUSED(menus);
    window->setPalette(gamePalette());
}

void centreOnScreen(QWidget *window, SizeInArea size)
{
    placeByFrame(window, [](const QRect &area, const QSize &outer) {
        return QPoint(area.left() + (area.width() - outer.width()) / 2,
                      area.top() + (area.height() - outer.height()) / 2);
    }, size);
}

static QString firstInstalled(std::initializer_list<const char *> families, const char *fallback)
{
    const QStringList installed = QFontDatabase::families();
    for (const char *f : families)
        if (installed.contains(QLatin1String(f)))
            return QLatin1String(f);
    return QLatin1String(fallback);
}

static QFont font(const QString &family, double points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont sansFont(double points, bool bold)
{
    // Liberation Sans has the narrow metrics the layout was measured with;
    // any other sans face is the fallback.
    static const QString family = firstInstalled({"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"}, "Sans Serif");
    return font(family, points, bold);
}

QFont serifFont(double points, bool bold)
{
    static const QString family = firstInstalled({"Liberation Serif", "Tinos", "Nimbus Roman", "DejaVu Serif"}, "Serif");
    return font(family, points, bold);
}

}  // namespace pindrax
