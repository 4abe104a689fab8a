#pragma once
// The game's own help viewer: one window that shows the help file kept beside
// the program, or the viewer's built-in guide to itself. It is not modal, so
// the player can read the rules and keep playing. The host keeps one viewer
// for the whole run and opens it at the contents or at the guide, and tells
// it to quit when the main window unloads.

#include "platform/Host.h"

#include <QSize>
#include <QString>
#include <QUrl>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace pindrax {

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *owner = nullptr);

    // Contents shows the help file's contents page, HelpOnHelp the built-in
    // guide to this viewer (which needs no file). Returns false, and shows
    // nothing, when the help file cannot be read for the contents, or for a
    // command that is neither. Raises the window when it is already open.
    bool show(const QString &helpFile, HelpCommand command);
    // Closes the viewer if it is open.
    void quit();
    // The title of the page shown, empty while the viewer is closed.
    QString currentTitle() const;

    // Upper bound for a help file (the game's are some 32 KB); anything
    // larger is not a help file.
    static constexpr qint64 MaxHelpFileSize = 1024 * 1024;
    // How deep the elements of a help file may lie in one another (the
    // game's lie 7 deep at most).
    static constexpr int MaxHelpNesting = 64;

    // Whether `html` is made only of what a help file is made of: the
    // elements the game's own help files use and a few of their kind (no
    // tables, no images, no forms), none deeper than MaxHelpNesting.
    static bool helpMarkupIsTame(QStringView html);
    // The size it first opens at, where the work area has room for it
    // (platform/WorkArea.h); a smaller area gets a smaller window.
    static constexpr QSize OpeningSize{560, 480};

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QString guideHtml();
    void fitFramed();
    bool readHelpFile(const QString &helpFile);
    void openPage(const QUrl &page);
    void followLink(const QUrl &link);
    void cmdContents_Click();
    void placeBesideOwner();
    void updateButtons();

    QTextBrowser *txtHelp_ = nullptr;
    QPushButton *cmdBack_ = nullptr;
    QPushButton *cmdForward_ = nullptr;
    QPushButton *cmdContents_ = nullptr;
    QPushButton *cmdClose_ = nullptr;
    QWidget *owner_ = nullptr;
    QString helpFile_;
    QString helpText_;   // the help file as last read successfully
    bool placed_ = false;
    QSize wanted_;              // the size it opened at
    bool fitOnceFramed_ = false;  // till the window manager has framed it
};

}  // namespace pindrax
