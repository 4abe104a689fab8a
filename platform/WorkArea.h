#pragma once
// Where a window may lie on a screen: the window manager's work area, the
// screen less the panels and docks that keep their edge of it, in the
// screen's logical pixels. On X it is read from the root window as the
// window manager publishes it (_NET_WORKAREA, the current desktop's), and
// taken where it meets the screen; where there is no window manager, or
// nothing of the area meets this screen, it is Qt's available geometry.

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace pindrax {

QRect workArea(const QScreen *screen);
// The work area of the screen the window is on (or the first screen).
QRect workArea(const QWidget *window);

// A rectangle given in the screen's own pixels (as X gives it), in the
// logical pixels of a screen at `origin` scaled by `ratio`, shrunk to the
// whole logical pixels inside it.
QRect logicalArea(const QRect &native, QPoint origin, double ratio);

// The size a window of `minimum` and of `wanted` opens at so that its outer
// frame (the window and `frame` around it) lies within `area`: the wanted
// size where it fits, no larger than the area where it does not, and never
// below its minimum.
QSize fittedSize(QSize wanted, QSize minimum, const QRect &area, const QMargins &frame);
// The frame a window gets, as Qt reports it in logical pixels, and a pixel
// more along each side where the screen's pixels do not make whole logical
// ones (the window manager's border of one screen pixel is half a point at
// scale 2), so that a frame rounded down still fits.
QMargins frameToFit(const QMargins &frame, double ratio);

}  // namespace pindrax
