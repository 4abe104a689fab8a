#pragma once
// The game's layouts are measured in twips: 15 twips to a logical pixel.
// Qt's own high-DPI scaling takes logical pixels on to the screen.

#include <QColor>
#include <QRect>
#include <QWidget>

#include <functional>

namespace pindrax {

constexpr int twips(int t) { return (t + 7) / 15; }
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
inline void placeTwips(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(twipsRect(left, top, width, height));
}

// Colours written &H00BBGGRR.
constexpr QRgb bgrColour(unsigned int bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
constexpr QRgb LightGrey = bgrColour(0x00C0C0C0);
constexpr QRgb White = bgrColour(0x00FFFFFF);

// The palette of every window of the game: the light palette (see
// platform/LightPalette.h) on the game's grey, so that every text, menu and
// button keeps its colours under a dark desktop theme. Disabled captions are
// dark grey: the light palette's disabled grey vanishes on this background.
QPalette gamePalette();
// Gives a window of the game that palette. A drop-down menu is a window of
// its own that takes the desktop's colours: every menu of the run (the menu
// bar's, a combo box's list, a text box's own) gets the light palette.
void useGamePalette(QWidget *window);

// Whether a placement may change the window's size: a window of fixed size
// keeps it; a window that can be resized opens no larger than fits the work
// area (platform/WorkArea.h), and never below its minimum size.
enum class SizeInArea { Kept, Fitted };

// Centres a window on its screen by its outer frame: left = (screen width -
// outer width) / 2, and the same for the top.
void centreOnScreen(QWidget *window, SizeInArea size = SizeInArea::Kept);

// Where a window goes, from the screen's area and the window's outer size.
using Placement = std::function<QPoint(const QRect &screen, const QSize &outer)>;
// Places a window by its outer frame. A window manager frames a window only
// once it is shown, so the frame's size is guessed from the frames seen so
// far in this run, and the window is placed again, once, when its real
// frame turns out different. Without a window manager the frame is the window.
// Wherever the placement puts it, the window then lies inside the work area
// along each side where it fits, and starts at the area's top or left along
// a side where it does not.
void placeByFrame(QWidget *window, Placement place, SizeInArea size = SizeInArea::Kept);

// The game's sans-serif face at the given size in points, bold or not.
QFont sansFont(double points = 8.25, bool bold = false);
QFont serifFont(double points, bool bold = false);

}  // namespace pindrax
