/*
 * Finds the part of a screen a window may cover and fits a window's size to it. The X root
 * window's work area is read afresh at each call, turned from native into logical pixels and cut
 * to the screen. Wherever a step yields nothing usable, Qt's available geometry stands in. The
 * sizing helpers are pure arithmetic: they take the area and the frame as arguments and keep no
 * state.
 */
#include "platform/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace pindrax {

namespace {

xcb_atom_t atomNamed(xcb_connection_t *c, const char *name)
{
    // The 1 asks only for an atom that already exists, so a name nobody has registered gives none
    // and is not created on the server.
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return atom;
}

// The root window's CARDINAL property as 32-bit numbers; empty when it is not there.
std::vector<std::uint32_t> cardinals(xcb_connection_t *c, xcb_window_t root, const char *name)
{
    const xcb_atom_t atom = atomNamed(c, name);
    if (atom == XCB_ATOM_NONE)
        return {};
    // Four numbers for each of up to 64 desktops.
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom, XCB_ATOM_CARDINAL, 0, 256), nullptr);
    std::vector<std::uint32_t> out;
    if (r && r->type == XCB_ATOM_CARDINAL && r->format == 32) {
        const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(r));
        // The length is in bytes, hence the division by 4. The values lie inside the reply, so
        // they are copied before it is freed.
        out.assign(values, values + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return out;
}

// The current desktop's work area in the root window's pixels, as the
// window manager has it now (a panel may come or go at any time).
std::optional<QRect> nativeWorkArea()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    const xcb_setup_t *setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    if (!it.rem)
        return std::nullopt;
    const xcb_window_t root = it.data->root;
    const std::vector<std::uint32_t> area = cardinals(c, root, "_NET_WORKAREA");
    const std::vector<std::uint32_t> current = cardinals(c, root, "_NET_CURRENT_DESKTOP");
    std::size_t desktop = current.empty() ? 0 : current.front();
    // A desktop without four numbers of its own falls back to the first: with 4 numbers and
    // desktop 1, 8 > 4 gives 0. An empty list is caught next.
    if (4 * desktop + 4 > area.size())
        desktop = 0;
    if (area.size() < 4)
        return std::nullopt;
    const std::uint32_t *a = area.data() + 4 * desktop;
    if (a[2] == 0 || a[3] == 0 || a[2] > 1u << 16 || a[3] > 1u << 16)
        return std::nullopt;
    return QRect(int(a[0]), int(a[1]), int(a[2]), int(a[3]));
}

}  // namespace

QRect logicalArea(const QRect &native, QPoint origin, double ratio)
{
    // Written this way round so that NaN is replaced as well as zero and negative ratios.
    if (!(ratio > 0))
        ratio = 1;
    // Qt keeps a screen's origin in its own pixels and scales what lies
    // beyond it; a part-pixel at an edge is left out.
    const auto in = [ratio](int from, int at) { return from + (at - from) / ratio; };
    // At ratio 1.5 and origin 0, a native top of 40 gives 26.67 and so 27. The 1e-9 keeps a
    // rounding error from costing a whole pixel.
    const int left = int(std::ceil(in(origin.x(), native.left()) - 1e-9));
    const int top = int(std::ceil(in(origin.y(), native.top()) - 1e-9));
    const int right = int(std::floor(in(origin.x(), native.left() + native.width()) + 1e-9));
    const int bottom = int(std::floor(in(origin.y(), native.top() + native.height()) + 1e-9));
    // QRect's corners are inclusive, hence the less one.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect workArea(const QScreen *screen)
{
    if (!screen)
        return {};
    const QRect available = screen->availableGeometry();
    const std::optional<QRect> native = nativeWorkArea();
    if (!native)
        return available;
    const QRect whole = screen->geometry();
    const QRect area = logicalArea(*native, whole.topLeft(), screen->devicePixelRatio()) & whole;
    return area.isEmpty() ? available : area;
}

QRect workArea(const QWidget *window)
{
    const QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return workArea(screen);
}

QSize fittedSize(QSize wanted, QSize minimum, const QRect &area, const QMargins &frame)
{
    if (area.isEmpty())
        return wanted.expandedTo(minimum);
    const QSize room(area.width() - frame.left() - frame.right(), area.height() - frame.top() - frame.bottom());
    // The minimum is applied last so that it wins, even over a negative room.
    return wanted.boundedTo(room).expandedTo(minimum);
}

QMargins frameToFit(const QMargins &frame, double ratio)
{
    if (frame.isNull() || std::abs(ratio - 1.0) < 1e-9)
        return frame;
    return frame + QMargins(0, 0, 1, 1);
}

}  // namespace pindrax
