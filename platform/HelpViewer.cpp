#include "platform/HelpViewer.h"

#include "platform/Host.h"
#include "platform/LightPalette.h"
#include "platform/PlainFile.h"
#include "platform/WorkArea.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace pindrax {

namespace {

// The viewer knows exactly two pages. Every link is resolved against them, so
// nothing outside the help file and the guide can ever be loaded.
const QUrl ContentsPage(QStringLiteral("pindrax-help:contents"));
const QUrl GuidePage(QStringLiteral("pindrax-help:guide"));


// Serves the two pages from memory and refuses everything else (other files,
// images, anything on a network).
class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget *parent) : QTextBrowser(parent) {}
    std::function<QString()> contents;
    std::function<QString()> guide;

    QVariant loadResource(int type, const QUrl &name) override
    {
        if (type != QTextDocument::HtmlResource)
            return {};
        const QUrl page = name.adjusted(QUrl::RemoveFragment);
        if (page == GuidePage)
            return guide ? guide() : QVariant();
        if (page == ContentsPage && contents)
            return contents();
        return {};
    }

    // Leaves the text cursor at the top of what is in view, without scrolling.
    void moveCursorToView()
    {
        const int top = verticalScrollBar()->value();
        setTextCursor(cursorForPosition(QPoint(1, 1)));
        verticalScrollBar()->setValue(top);
    }

    // The history keeps the link that has the keyboard focus with each place
    // and scrolls back to it when the place is revisited. A focused link that
    // is out of sight would pull the view away from where the reader was, so
    // it is dropped before the place is recorded, and after arriving.
    void backward() override
    {
        dropHiddenFocus();
        QTextBrowser::backward();
        dropHiddenFocus();
    }
    void forward() override
    {
        dropHiddenFocus();
        QTextBrowser::forward();
        dropHiddenFocus();
    }

private:
    void dropHiddenFocus()
    {
        if (!viewport()->rect().intersects(cursorRect()))
            moveCursorToView();
    }
};

// A button named for assistive technology by its caption.
QPushButton *makeButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    QString accessible = caption;
    button->setAccessibleName(accessible.remove(QLatin1Char('&')));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The guide to the viewer, in the game's language: one paragraph, heading or
// list item to a text, the markup of the page around them.
QString HelpViewer::guideHtml()
{
    const auto heading = [](const QString &text) { return QStringLiteral("<h2>%1</h2>\n").arg(text); };
    const auto paragraph = [](const QString &text) { return QStringLiteral("<p>%1</p>\n").arg(text); };
    const auto item = [](const QString &text) { return QStringLiteral("<li>%1</li>\n").arg(text); };
    const QString title = tr("Using Help");
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                                  "<style>h1, h2 { color: #000080; }</style></head><body>\n<h1>%1</h1>\n")
                       .arg(title);
    html += paragraph(tr("This window shows Pindrax Help. It does not stop the game: you can leave it open "
                         "beside the board, read the rules and go on throwing the dice."));

    html += heading(tr("Following links"));
    html += paragraph(tr("Underlined words in colour are links. Click a link to jump to the topic it names."));
    html += paragraph(tr("With the keyboard, press <b>Tab</b> to move to the next link and <b>Shift+Tab</b> to "
                         "go back to the one before; press <b>Enter</b> to follow the link that is marked."));

    html += heading(tr("Back and Forward"));
    html += paragraph(tr("<b>Back</b> takes you back to where you were before you followed a link. "
                         "<b>Forward</b> goes on again to the place you came back from. A button that has "
                         "nowhere to go is greyed out."));
    html += paragraph(tr("Keys: <b>Alt+Left</b> goes back and <b>Alt+Right</b> goes forward while the text has "
                         "the keyboard focus; <b>Alt+B</b> and <b>Alt+F</b> press the buttons from anywhere in "
                         "this window."));

    html += heading(tr("Contents"));
    html += paragraph(tr("<b>Contents</b> (or <b>Alt+C</b>) shows the first page of Pindrax Help, with its list "
                         "of topics. It is greyed out when the help file cannot be found; reinstalling Pindrax "
                         "puts it back."));

    html += heading(tr("Scrolling"));
    html += QStringLiteral("<ul>\n");
    html += item(tr("Drag the scroll bar at the right, or turn the mouse wheel over the text."));
    html += item(tr("<b>Up</b> and <b>Down</b> arrows move a line at a time."));
    html += item(tr("<b>Page Up</b> and <b>Page Down</b>, or <b>Shift+Space</b> and <b>Space</b>, move a "
                    "screenful at a time."));
    html += item(tr("<b>Home</b> goes to the top of the page and <b>End</b> to the bottom."));
    html += QStringLiteral("</ul>\n");

    html += heading(tr("Larger or smaller text"));
    html += paragraph(tr("Hold down <b>Ctrl</b> and turn the mouse wheel over the text to make the letters "
                         "larger or smaller."));

    html += heading(tr("Copying text"));
    html += paragraph(tr("Select some text with the mouse and press <b>Ctrl+C</b> to copy it."));

    html += heading(tr("Closing the help window"));
    html += paragraph(tr("Press <b>Close</b> or the <b>Esc</b> key, or use the close button on the window's "
                         "title bar. Press <b>F1</b> in the game, or choose <b>Pindrax Help</b> or "
                         "<b>Using Help</b> from the Help menu, to open it again. When you leave Pindrax the "
                         "help window closes with it."));
    html += QStringLiteral("</body></html>\n");
    return html;
}

HelpViewer::HelpViewer(QWidget *owner) : QWidget(owner, Qt::Window), owner_(owner)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(tr("Pindrax Help"));
    setAccessibleName(windowTitle());
    setWindowModality(Qt::NonModal);
    // Closing the help must never end the game, even if it is the last window shown.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The pages' headings have colours of their own, chosen for a white page:
    // the page stays white, and the text black, under a dark desktop theme.
    setPalette(lightPalette());

    auto *browser = new HelpBrowser(this);
    browser->contents = [this] { return helpText_; };
    browser->guide = [] { return guideHtml(); };
    txtHelp_ = browser;
    txtHelp_->setObjectName(QStringLiteral("txtHelp"));
    txtHelp_->setAccessibleName(tr("Help text"));
    txtHelp_->setOpenExternalLinks(false);
    // Links are followed here, after checking that they stay inside the help.
    txtHelp_->setOpenLinks(false);
    txtHelp_->document()->setDocumentMargin(10);
    // A link takes its colour from the application's palette as its page is
    // read, which a dark desktop theme makes a light blue (3.7 : 1 on the
    // white page): the light palette's blue instead (8.6 : 1).
    txtHelp_->document()->setDefaultStyleSheet(
        QStringLiteral("a { color: %1; }").arg(lightPalette().color(QPalette::Link).name()));
    // Text wraps to the window; Qt's layout of list items can overrun it by a
    // fraction of a pixel, which would otherwise bring up a useless scroll bar.
    txtHelp_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    cmdBack_ = makeButton(tr("&Back"), QStringLiteral("cmdBack"), this);
    cmdForward_ = makeButton(tr("&Forward"), QStringLiteral("cmdForward"), this);
    cmdContents_ = makeButton(tr("&Contents"), QStringLiteral("cmdContents"), this);
    cmdClose_ = makeButton(tr("Close"), QStringLiteral("cmdClose"), this);
    cmdBack_->setToolTip(tr("Back (Alt+Left)"));
    cmdForward_->setToolTip(tr("Forward (Alt+Right)"));
    cmdContents_->setToolTip(tr("The list of help topics"));
    cmdClose_->setToolTip(tr("Close the help (Esc)"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdBack_);
    buttons->addWidget(cmdForward_);
    buttons->addWidget(cmdContents_);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose_);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    layout->addLayout(buttons);
    layout->addWidget(txtHelp_, 1);

    connect(cmdBack_, &QPushButton::clicked, txtHelp_, &QTextBrowser::backward);
    connect(cmdForward_, &QPushButton::clicked, txtHelp_, &QTextBrowser::forward);
    connect(cmdContents_, &QPushButton::clicked, this, &HelpViewer::cmdContents_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
    connect(txtHelp_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    connect(txtHelp_, &QTextBrowser::historyChanged, this, &HelpViewer::updateButtons);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    resize(OpeningSize);
    // Never so small that a button's caption is cut: the buttons side by
    // side, and a few lines of text under them.
    setMinimumSize(layout->totalMinimumSize().expandedTo(QSize(320, 240)));
    updateButtons();
}

bool HelpViewer::show(const QString &helpFile, HelpCommand command)
{
    if (command == HelpCommand::Contents) {
        if (!readHelpFile(helpFile))
            return false;
        openPage(ContentsPage);
        return true;
    }
    if (command == HelpCommand::HelpOnHelp) {
        // The guide needs no file; reading it here only lets Contents lead on to it.
        if (helpText_.isEmpty() || helpFile != helpFile_)
            readHelpFile(helpFile);
        openPage(GuidePage);
        return true;
    }
    return false;
}

void HelpViewer::quit()
{
    if (isVisible())
        close();
}

QString HelpViewer::currentTitle() const
{
    return isVisible() ? txtHelp_->documentTitle() : QString();
}

// Qt's rich text lays every table out again for each table around it (20
// tables in one another took it seven seconds, 50 more than a minute, and a
// few thousand overflow its stack), also the tables it makes up itself for
// a row or a cell given without one, and it takes seconds over elements
// nested some thousand deep. A help file is none of that: only the
// elements of the game's own help files and a few of their kind are let
// through, none nested too deep. Nesting is counted as the rich text's
// reader counts it: an element ends with its end tag (and everything
// begun inside it with it), an empty element never begins, and a new
// paragraph or list item ends the one before it.
bool HelpViewer::helpMarkupIsTame(QStringView html)
{
    static const QStringList allowed = {
        QStringLiteral("html"), QStringLiteral("head"), QStringLiteral("meta"), QStringLiteral("title"),
        QStringLiteral("style"), QStringLiteral("body"), QStringLiteral("h1"), QStringLiteral("h2"),
        QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"), QStringLiteral("h6"),
        QStringLiteral("p"), QStringLiteral("br"), QStringLiteral("hr"), QStringLiteral("div"),
        QStringLiteral("span"), QStringLiteral("blockquote"), QStringLiteral("pre"), QStringLiteral("ul"),
        QStringLiteral("ol"), QStringLiteral("li"), QStringLiteral("dl"), QStringLiteral("dt"),
        QStringLiteral("dd"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("i"),
        QStringLiteral("u"), QStringLiteral("em"), QStringLiteral("strong"), QStringLiteral("code"),
        QStringLiteral("tt"), QStringLiteral("kbd"), QStringLiteral("sub"), QStringLiteral("sup"),
        QStringLiteral("small"), QStringLiteral("big")};
    static const QStringList empty = {QStringLiteral("meta"), QStringLiteral("br"), QStringLiteral("hr")};
    static const QStringList endedBySiblings = {QStringLiteral("p"), QStringLiteral("li"), QStringLiteral("dt"),
                                                QStringLiteral("dd")};
    QStringList open;
    const qsizetype size = html.size();
    for (qsizetype at = html.indexOf(QLatin1Char('<')); at >= 0 && at < size;
         at = html.indexOf(QLatin1Char('<'), at)) {
        ++at;
        if (html.sliced(at).startsWith(QLatin1String("!--"))) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), at + 3);
            if (end < 0)
                return true;  // the rest is a comment
            at = end + 3;
            continue;
        }
        if (at < size && (html[at] == QLatin1Char('!') || html[at] == QLatin1Char('?'))) {
            at = html.indexOf(QLatin1Char('>'), at);  // a declaration: <!DOCTYPE html>
            if (at < 0)
                return true;
            continue;
        }
        // The reader lets blanks stand before a tag's name, and after its "/".
        const auto blanks = [&] {
            while (at < size && html[at].isSpace())
                ++at;
        };
        blanks();
        const bool closing = at < size && html[at] == QLatin1Char('/');
        if (closing) {
            ++at;
            blanks();
        }
        qsizetype end = at;
        while (end < size && html[end].isLetterOrNumber() && html[end].unicode() < 128)
            ++end;
        if (end == at || !html[at].isLetter())
            continue;  // a "<" of the text: no element's name begins so
        const QString name = html.sliced(at, end - at).toString().toLower();
        if (!allowed.contains(name))
            return false;
        // To the tag's end, past its attributes and their quoted values.
        QChar quote;
        for (at = end; at < size && (!quote.isNull() || html[at] != QLatin1Char('>')); ++at)
            if (html[at] == QLatin1Char('"') || html[at] == QLatin1Char('\''))
                quote = quote.isNull() ? html[at] : (quote == html[at] ? QChar() : quote);
        const bool selfClosed = at > end && at < size && html[at - 1] == QLatin1Char('/');
        if (closing) {
            const qsizetype inner = open.lastIndexOf(name);
            if (inner >= 0)
                open.resize(inner);
        } else if (!empty.contains(name) && !selfClosed) {
            if (endedBySiblings.contains(name) && !open.isEmpty() && open.last() == name)
                open.removeLast();
            open.append(name);
            if (open.size() > MaxHelpNesting)
                return false;
        }
        if (name == QLatin1String("style") && !closing) {
            // Its rules are no markup.
            const qsizetype close = html.indexOf(QLatin1String("</style"), at, Qt::CaseInsensitive);
            if (close < 0)
                return true;
            at = close;
        }
    }
    return true;
}

bool HelpViewer::readHelpFile(const QString &helpFile)
{
    if (helpFile.isEmpty())
        return false;
    // Only a plain file is read (platform/PlainFile.h): a folder, a pipe or
    // a device could hang or mislead.
    const plainfile::Contents file = plainfile::readAll(helpFile, MaxHelpFileSize);
    if (file.look.kind != plainfile::Kind::Regular || !file.whole)
        return false;
    const QByteArray &bytes = file.bytes;
    // A help file is text; NUL bytes mean a file of another kind under our name.
    if (bytes.isEmpty() || bytes.contains('\0'))
        return false;
    QString text = QString::fromUtf8(bytes);
    if (!helpMarkupIsTame(text))
        return false;
    if (helpFile != helpFile_)
        txtHelp_->clearHistory();
    helpFile_ = helpFile;
    helpText_ = std::move(text);
    return true;
}

void HelpViewer::openPage(const QUrl &page)
{
    const bool wasOpen = isVisible();
    if (txtHelp_->source().adjusted(QUrl::RemoveFragment) == page) {
        // Same page again: go back to its top and pick up a help file that changed on disk.
        txtHelp_->setSource(page, QTextDocument::HtmlResource);
        txtHelp_->reload();
    } else {
        txtHelp_->setSource(page, QTextDocument::HtmlResource);
    }
    // Each opening starts a fresh trail; while open, Back returns to where the reader was.
    if (!wasOpen)
        txtHelp_->clearHistory();
    updateButtons();

    if (!wasOpen) {
        if (!placed_)
            placeBesideOwner();
        QWidget::show();
    }
    if (isMinimized())
        showNormal();
    if (wasOpen)
        raise();  // a window just shown is on top already
    activateWindow();
    txtHelp_->setFocus();
}

// The frame the window manager puts round the viewer, once it has, may be
// larger than the owner's was: then it is fitted into the work area again.
void HelpViewer::fitFramed()
{
    if (!fitOnceFramed_ || !isVisible())
        return;
    const QRect inner = geometry(), outer = frameGeometry();
    if (inner == outer)
        return;
    fitOnceFramed_ = false;
    const QRect avail = workArea(this);
    if (avail.isEmpty() || avail.contains(outer))
        return;
    const QMargins margins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    resize(fittedSize(wanted_, minimumSize(), avail, frameToFit(margins, devicePixelRatio())));
    const QSize frame = size() + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    QPoint at = outer.topLeft();
    at.setX(std::max(avail.left(), std::min(at.x(), avail.left() + avail.width() - frame.width())));
    at.setY(std::max(avail.top(), std::min(at.y(), avail.top() + avail.height() - frame.height())));
    move(at);
}

void HelpViewer::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    fitFramed();
}

void HelpViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitFramed();
}

void HelpViewer::followLink(const QUrl &link)
{
    const QUrl target = txtHelp_->source().resolved(link);
    const QUrl page = target.adjusted(QUrl::RemoveFragment);
    if (page != GuidePage && !(page == ContentsPage && !helpText_.isEmpty()))
        return;
    txtHelp_->setSource(target, QTextDocument::HtmlResource);
    // The text cursor follows the reader to the topic, so that Tab goes on to
    // the links of this topic rather than those of the list just left.
    static_cast<HelpBrowser *>(txtHelp_)->moveCursorToView();
}

void HelpViewer::cmdContents_Click()
{
    if (!helpText_.isEmpty())
        txtHelp_->setSource(ContentsPage, QTextDocument::HtmlResource);
}

void HelpViewer::updateButtons()
{
    cmdBack_->setEnabled(txtHelp_->isBackwardAvailable());
    cmdForward_->setEnabled(txtHelp_->isForwardAvailable());
    cmdContents_->setEnabled(!helpText_.isEmpty());
}

void HelpViewer::placeBesideOwner()
{
    placed_ = true;
    QWidget *owner = owner_ ? owner_->window() : nullptr;
    QScreen *screen = owner ? owner->screen() : this->screen();
    if (!screen)
        return;
    // The screen less its panels.
    const QRect avail = workArea(screen);
    // The viewer's frame is not known before it is shown; the owner's is a fair guess.
    QMargins margins;
    if (owner && owner->isVisible()) {
        const QRect inner = owner->geometry(), outer = owner->frameGeometry();
        margins = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    }
    // As large as it opens where the area has room, else as large as fits.
    resize(fittedSize(size(), minimumSize(), avail, frameToFit(margins, devicePixelRatio())));
    wanted_ = size();
    fitOnceFramed_ = true;
    const QSize frame = size() + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());

    QPoint at = avail.center() - QPoint(frame.width() / 2, frame.height() / 2);
    if (owner && owner->isVisible()) {
        const QRect o = owner->frameGeometry();
        constexpr int gap = 8;
        if (o.right() + gap + frame.width() <= avail.right())
            at = QPoint(o.right() + gap, o.top());
        else if (o.left() - gap - frame.width() >= avail.left())
            at = QPoint(o.left() - gap - frame.width(), o.top());
        else
            at = o.topLeft() + QPoint(40, 40);  // over the board, both title bars still in sight
    }
    // Keep the title bar on the screen; a screen smaller than the window gets its top left.
    at.setX(std::max(avail.left(), std::min(at.x(), avail.right() - frame.width())));
    at.setY(std::max(avail.top(), std::min(at.y(), avail.bottom() - frame.height())));
    move(at);
}

}  // namespace pindrax
