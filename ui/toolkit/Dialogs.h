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

}  // namespace pindrax
