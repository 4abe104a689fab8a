#include "ui/toolkit/Dialogs.h"

#include "ui/toolkit/Twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

namespace pindrax {

namespace {

// The Motif window manager hints, which every X window manager reads.
enum : std::uint32_t {
    HintFunctions = 1,
    HintDecorations = 2,
    FunctionMove = 4,
    FunctionMinimise = 8,
    FunctionClose = 32,
    DecorBorder = 2,
    DecorTitle = 8,
    DecorMenu = 16,
    DecorMinimise = 32,
};

class FixedSizeHints : public QObject {
public:
    FixedSizeHints(QWidget *window, TitleButtons buttons, bool frameless)
        : QObject(window), window_(window), buttons_(buttons), frameless_(frameless)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Shown, not yet mapped: the window manager reads the hints as it maps it.
        if (watched == window_ && event->type() == QEvent::Show)
            apply();
        // A window manager may still offer full screen (openbox does, for a
        // window of fixed size too), which would show the window small in a
        // black screen: the window goes back to its own size and place.
        constexpr Qt::WindowStates grown = Qt::WindowMaximized | Qt::WindowFullScreen;
        if (watched == window_ && event->type() == QEvent::WindowStateChange && (window_->windowState() & grown))
            QMetaObject::invokeMethod(this, [this, grown] { window_->setWindowState(window_->windowState() & ~grown); },
                                      Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    void apply()
    {
        // On X only (the offscreen platform has an X interface of its own,
        // without a connection to a window manager).
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !window_->windowHandle())
            return;
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t *c = x11 ? x11->connection() : nullptr;
        if (!c)
            return;
        static const char name[] = "_MOTIF_WM_HINTS";
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        if (!atom)
            return;
        std::uint32_t functions = FunctionMove, decorations = frameless_ ? 0 : DecorBorder | DecorTitle;
        if (buttons_ == TitleButtons::MinimiseClose) {
            functions |= FunctionMinimise | FunctionClose;
            decorations |= DecorMenu | DecorMinimise;
        }
        const std::array<std::uint32_t, 5> hints = {HintFunctions | HintDecorations, functions, decorations, 0, 0};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window_->winId()), atom->atom, atom->atom, 32,
                            hints.size(), hints.data());
        xcb_flush(c);
        std::free(atom);
    }

    QWidget *window_;
    TitleButtons buttons_;
    bool frameless_;
};

// Keeps a resizable window's minimum size at what its layout needs, each time
// the layout changes (a longer name, another page's contents).
class MinimumKeeper : public QObject {
public:
    explicit MinimumKeeper(QWidget *window) : QObject(window), window_(window) { window->installEventFilter(this); }

    void update() { keepWholeAtMinimum(window_); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_ && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
            QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *window_;
};

}  // namespace

QSize wholeMinimumSize(const QWidget *window)
{
    QLayout *layout = window->layout();
    if (!layout)
        return window->minimumSize();
    const QSize least = layout->totalMinimumSize();
    const int height = layout->hasHeightForWidth() ? layout->totalMinimumHeightForWidth(least.width()) : least.height();
    return QSize(least.width(), std::max(least.height(), height));
}

void holdFixedSize(QWidget *window, TitleButtons buttons)
{
    new FixedSizeHints(window, buttons, window->windowFlags().testFlag(Qt::FramelessWindowHint));
}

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
    holdFixedSize(dialog, TitleButtons::None);
}

}  // namespace pindrax

namespace pindrax {

void setUpResizableDialog(QDialog *dialog, const char *name, const QString &caption, QSize design)
{
    // Qt's Motif hints for these flags offer moving, resizing and maximising.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    dialog->setObjectName(QLatin1String(name));
    dialog->setWindowTitle(caption);
    dialog->setFont(sansFont());
    useGamePalette(dialog);
    dialog->setAutoFillBackground(true);
    dialog->resize(design);
    new MinimumKeeper(dialog);
}

void keepWholeAtMinimum(QWidget *window)
{
    if (!window->layout())
        return;
    window->layout()->activate();
    const QSize minimum = wholeMinimumSize(window);
    if (minimum != window->minimumSize())
        window->setMinimumSize(minimum);
}

}  // namespace pindrax
