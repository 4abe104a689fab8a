#pragma once
// What every side window of the game has in common: its name and caption,
// the kind of border, the light grey behind the game's sans-serif face, and
// a client area of fixed size.

#include <QDialog>
#include <QSize>
#include <QString>

namespace pindrax {

enum class DialogKind {
    Titled,     // a fixed border and a title, without system menu or title-bar buttons
    Frameless,  // neither border nor title bar
};

void setUpDialog(QDialog *dialog, const char *name, const QString &caption, QSize client, DialogKind kind);

// A side window of figures that the player may make larger or smaller, as
// setUpDialog's titled one but for its size: a border the window manager
// lets the player drag and the title bar's maximise button, and no fixed
// size claimed. Its laid-out contents decide its minimum size, kept up to
// date as they change, so that every caption stays whole; it opens at
// `design` where the work area has room for it (centreOnScreen with
// SizeInArea::Fitted), else as large as fits.
void setUpResizableDialog(QDialog *dialog, const char *name, const QString &caption, QSize design);
// The smallest size at which every part of a laid-out window keeps what it
// needs, a word-wrapped label's lines at that width included; the window
// watches its layout and keeps this as its minimum size.
QSize wholeMinimumSize(const QWidget *window);
// Sets that minimum now (a window does, once laid out, before it is placed).
void keepWholeAtMinimum(QWidget *window);

// What a window of fixed size offers beside moving it: the main window can
// be minimised and closed from its title bar, a side window neither.
enum class TitleButtons {
    None,            // a title (or nothing, for a frameless window) and no buttons
    MinimiseClose,   // the main window's
};
// Tells the window manager, each time the window shows, that its size is
// fixed: no resizing or maximising, and the buttons above (Qt's own hints on
// X always offer resizing). Where the window manager maximises it or puts it
// to full screen all the same, it goes back to its own size and place.
void holdFixedSize(QWidget *window, TitleButtons buttons);

}  // namespace pindrax
