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
