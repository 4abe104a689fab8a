// The help file that ships beside the program, and the viewer that shows it:
// the file must be there, load, and explain every box, bonus and command; the
// viewer must cope with a missing or strange file (markup Qt's rich text
// would take minutes over or overflow its stack on among them: tables in
// tables, elements nested thousands deep), stay one window, follow only its
// own links, and do what its guide promises.

#include "TestSupport.h"
#include "platform/Host.h"
#include "platform/HelpViewer.h"
#include "platform/Translations.h"
#include "tools/ThrowWords.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QWheelEvent>
#include <QtTest>

#include <sys/stat.h>

#include <algorithm>
#include <optional>

using namespace pindrax;

namespace {

// Finds the page widget by its object name, since the viewer is tested through its child widgets.
// The result is null when no child has that name, and callers use it without a check, so renaming
// the widget in the viewer means renaming it here too.
QTextBrowser *browserOf(HelpViewer &viewer)
{
    return viewer.findChild<QTextBrowser *>(QStringLiteral("txtHelp"));
}

// Same lookup for the buttons: the tests pass "cmdBack", "cmdForward", "cmdContents" and
// "cmdClose". A name that matches no button gives null.
QPushButton *buttonOf(HelpViewer &viewer, const char *name)
{
    return viewer.findChild<QPushButton *>(QLatin1String(name));
}

// Paragraphs, list items and headings of the page shown, with blanks tidied.
QStringList blocksOf(const QTextDocument *document)
{
    // Walks the document block by block until next() gives an invalid block. simplified() trims
    // each text and turns runs of blanks, no-break ones among them, into single plain blanks, so
    // searches are not upset by how the page is wrapped. Blocks with no text left are dropped.
    QStringList blocks;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        const QString text = b.text().simplified();
        if (!text.isEmpty())
            blocks.append(text);
    }
    return blocks;
}

// The two ends of a page's links: names are the targets, kept as a set because only their presence
// matters, and hrefs are the links in reading order with repeats kept, so that their number can be
// checked.
struct Anchors {
    QSet<QString> names;
    QStringList hrefs;
};

// Reads the anchors from the character formats of the laid-out document rather than from the HTML,
// so it sees what the viewer really made of the file. One fragment can carry several target names
// and a link at once, and both are collected.
Anchors anchorsOf(const QTextDocument *document)
{
    Anchors a;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString &name : format.anchorNames())
                a.names.insert(name);
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                a.hrefs.append(format.anchorHref());
        }
    }
    return a;
}

// Scrolls the first link to href into view and gives the point to click it,
// or nothing when there is no such link.
std::optional<QPoint> linkInView(QTextBrowser *browser, const QString &href)
{
    // Goes through fragments until one carries exactly this href. The comparison is with the text
    // as written in the page, so a link inside the file is asked for with its "#", as in "#tips".
    QTextDocument *document = browser->document();
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(document);
            // Aims at the middle of the link, away from its edges: for "away", four characters
            // long, the cursor goes two characters in. Setting it on the browser first is what
            // lets ensureCursorVisible() scroll there.
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            browser->setTextCursor(cursor);
            browser->ensureCursorVisible();
            // The rectangle is asked for after the scrolling, because it is in viewport
            // coordinates and would be out of date if taken before. Clicks with this point must
            // therefore go to the viewport, not to the browser.
            return browser->cursorRect(cursor).center();
        }
    }
    return std::nullopt;
}

// Returns false when the page has no such link, so a test can tell a missing link from a click
// that had no effect.
bool clickLink(QTextBrowser *browser, const QString &href)
{
    const std::optional<QPoint> at = linkInView(browser, href);
    if (at)
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, *at);
    return at.has_value();
}

// Gives the path of the written file, or a null string when it could not be opened or written in
// full. An existing file of that name is replaced, which lets several data rows reuse one name.
// The file is closed when the function returns, before a viewer opens it.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// The titles that currentTitle() gives for the built-in guide and for the English help file. The
// tests tell the two pages apart by them, so they must match the pages exactly.
const QString GuideTitle = QStringLiteral("Using Help");
const QString ContentsTitle = QStringLiteral("Pindrax Help");

}  // namespace

// Each test builds its own HelpViewer on the stack, so no window or history passes from one test
// to the next. What they share is set once in initTestCase(): the path of the real help file and a
// temporary folder for made-up ones. A function ending in _data supplies the rows for the test of
// the same name, which is then run once for each row.
class tst_Help : public QObject {
    Q_OBJECT

    QString helpFile_;
    // Holds the made-up help files and is deleted with the test object. No test may create a
    // PINDRAX.HLP in it, because missing_ names that very path and stands for a file that is not
    // there.
    QTemporaryDir temp_;
    QString missing_;

private slots:
    // Qt Test runs this before the other functions, the _data ones included, and runs none of them
    // if it fails. That is why the rows of unreadableHelpFile_data() can already use missing_ and
    // temp_.
    void initTestCase()
    {
        const QString dir = qEnvironmentVariable("PINDRAX_PROGRAM_DIR");
        QVERIFY2(!dir.isEmpty(), "PINDRAX_PROGRAM_DIR is not set");
        helpFile_ = dir + QStringLiteral("/PINDRAX.HLP");
        QVERIFY(temp_.isValid());
        missing_ = temp_.filePath(QStringLiteral("PINDRAX.HLP"));
    }

    void helpFileLiesBesideProgram()
    {
        const QFileInfo info(helpFile_);
        QVERIFY2(info.isFile(), qPrintable(helpFile_));
        QVERIFY(info.isReadable());
        QVERIFY(info.size() > 0);
        // The limit itself is still allowed. The "too large" row of unreadableHelpFile_data() is
        // one byte over it, so the two together pin the boundary.
        QVERIFY(info.size() <= HelpViewer::MaxHelpFileSize);
    }

    // Opens the contents over a visible owner and checks that the viewer is a window of its own
    // that leaves the owner usable.
    void contentsOpensWithoutBlockingTheGame()
    {
        QWidget owner;
        owner.resize(456, 388);
        owner.show();
        HelpViewer viewer(&owner);
        QVERIFY(viewer.show(helpFile_, HelpCommand::Contents));
        QVERIFY(viewer.isVisible());
        QVERIFY(viewer.isWindow());
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Pindrax Help"));
        QCOMPARE(viewer.currentTitle(), ContentsTitle);
        // Not modal: the board keeps taking clicks while the help is open.
        QVERIFY(!viewer.isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(owner.isEnabled());
        // If the browser opened external links itself, a click could start another program before
        // the viewer had a say; refusesLinksOutOfTheHelp() tests the refusal itself.
        QVERIFY(!browserOf(viewer)->openExternalLinks());
        QVERIFY(viewer.width() >= 400 && viewer.height() >= 300);
        // The page opens at its top, where the contents list is.
        QCOMPARE(browserOf(viewer)->verticalScrollBar()->value(), 0);
    }

    void placedBesideTheOwner_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QString>("where");
        // On a screen 800 wide that starts at 0, the first owner leaves 600 pixels to its right.
        // The second spans 600 to 790, leaving 10 on the right and 600 on the left. The third
        // spans 150 to 650, leaving 150 on either side, too little for a viewer at least 400 wide.
        QTest::newRow("room on the right") << QRect(0, 0, 200, 200) << "right";
        QTest::newRow("room on the left") << QRect(600, 40, 190, 200) << "left";
        QTest::newRow("no room beside") << QRect(150, 50, 500, 400) << "over";
    }

    void placedBesideTheOwner()
    {
        QFETCH(QRect, owner);
        QFETCH(QString, where);
        QWidget board;
        board.setGeometry(owner);
        board.show();
        const QRect screen = board.screen()->availableGeometry();
        // The rows need this much room to mean anything, so a smaller screen skips the test
        // instead of failing it.
        if (screen.width() < 800 || screen.height() < 500)
            QSKIP("screen too small for these layouts");
        HelpViewer viewer(&board);
        QVERIFY(viewer.show(helpFile_, HelpCommand::Contents));
        // Frame geometry counts the title bar and borders, so the checks hold for the whole window
        // as the user sees it and not just for its contents.
        const QRect help = viewer.frameGeometry();
        const QRect frame = board.frameGeometry();
        QVERIFY2(screen.contains(help), "the help window leaves the screen");
        // Beside means without any overlap. When neither side has room the windows must overlap,
        // but the help may not start at the owner's own top left corner, so the two stay
        // distinguishable.
        if (where == QLatin1String("right"))
            QVERIFY(help.left() > frame.right());
        else if (where == QLatin1String("left"))
            QVERIFY(help.right() < frame.left());
        else
            QVERIFY(help.intersects(frame) && help.topLeft() != frame.topLeft());
    }

    // Each item is described in a paragraph or list item of its own that
    // starts with its exact caption and carries the values that matter.
    void explainsEveryBoxAndCommand_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("mentions");

        // Captions whose paragraph needs no particular value: their list of mentions stays empty,
        // which the test takes as satisfied. Case counts, so "Exit" and "EXIT" are separate rows
        // that need separate paragraphs.
        const QStringList plain = {
            "Ones", "Twos", "Threes", "Fours", "Fives", "Sixes", "Total", "Section Total",
            "Three of a Kind", "Four of a Kind", "Chance", "Game Total",
            "Undo", "Sound Setup...", "Multiplayer Setup...", "View Other Players Scores...",
            "View High Scores...", "Exit", "Using Help", "About Pindrax v2.0...",
            "Multiplayer...", "View All Scores...", "EXIT", "Hold", "Clear All Holds", "Stand"};
        for (const QString &caption : plain)
            QTest::newRow(qPrintable(caption)) << caption << QStringList();

        // From here on a row also lists words that must all stand in the same paragraph as the
        // caption. The row name may differ from the caption, as in "Pindrax box", to keep the rows
        // apart in the test's output.
        QTest::newRow("Bonus") << "Bonus" << QStringList{"35", "63"};
        QTest::newRow("Full House") << "Full House" << QStringList{"25"};
        QTest::newRow("Low Straight")
            << "Low Straight" << QStringList{"30", "1-2-3-4", "2-3-4-5", "3-4-5-6"};
        QTest::newRow("High Straight")
            << "High Straight" << QStringList{"40", "1-2-3-4-5", "2-3-4-5-6"};
        QTest::newRow("Pindrax box") << "Pindrax" << QStringList{"five of a kind", "50"};
        QTest::newRow("New Game") << "New Game" << QStringList{"F2"};
        QTest::newRow("Dice Colour") << "Dice Colour" << QStringList{"Red", "Green", "White"};
        QTest::newRow("Pindrax Help") << "Pindrax Help" << QStringList{"F1"};
        // The rules that live in running text rather than under a caption.
        QTest::newRow("extra bonus") << QString() << QStringList{"Pindrax box", "50 or more", "100"};
        QTest::newRow("joker")
            << QString() << QStringList{"Full House 25", "Low Straight 30", "High Straight 40"};
        QTest::newRow("joker: Pindrax box filled")
            << QString() << QStringList{"Pindrax box is already filled", "even 0"};
        QTest::newRow("joker: upper box filled")
            << QString() << QStringList{"upper box of the face you threw is filled"};
        QTest::newRow("three throws") << QString() << QStringList{"up to three throws"};
        QTest::newRow("undo limit") << QString() << QStringList{"one step", "Undo"};
        QTest::newRow("ten best") << QString() << QStringList{"ten best", "name"};
        QTest::newRow("name entry") << QString() << QStringList{"25 characters", "Accept"};
        QTest::newRow("clearing") << QString() << QStringList{"Clear High Scores", "Yes"};
        QTest::newRow("continue panel")
            << QString() << QStringList{"Click To Continue", "next player"};
        QTest::newRow("click a die") << QString() << QStringList{"Hold", "click the die"};
        QTest::newRow("Review Game...") << "Review Game..." << QStringList{"cost", "luck"};
        QTest::newRow("Statistics...") << "Statistics..." << QStringList{"Expert"};
        QTest::newRow("the review's sum") << QString() << QStringList{"start plus the luck less the cost"};
    }

    void explainsEveryBoxAndCommand()
    {
        QFETCH(QString, caption);
        QFETCH(QStringList, mentions);
        HelpViewer viewer;
        QVERIFY(viewer.show(helpFile_, HelpCommand::Contents));
        const QStringList blocks = blocksOf(browserOf(viewer)->document());
        // One single block must satisfy everything: start with the caption and contain each
        // mention. For "Full House" a paragraph starting with those words but without "25" does
        // not count, even if "25" stands in the next one. A row without a caption matches any
        // block's start, so its mentions alone decide.
        const bool found = std::any_of(blocks.begin(), blocks.end(), [&](const QString &block) {
            if (!block.startsWith(caption))
                return false;
            return std::all_of(mentions.begin(), mentions.end(),
                               [&](const QString &m) { return block.contains(m); });
        });
        QVERIFY2(found, qPrintable(QStringLiteral("no paragraph starting \"%1\" mentions %2")
                                       .arg(caption, mentions.join(QStringLiteral(", ")))));
    }

    void linksStayInsideTheFile()
    {
        HelpViewer viewer;
        QVERIFY(viewer.show(helpFile_, HelpCommand::Contents));
        const Anchors a = anchorsOf(browserOf(viewer)->document());
        // Without a lower bound a page that lost its links would pass, since the loops below would
        // have nothing to check.
        QVERIFY(a.hrefs.size() >= 10);
        QSet<QString> linked;
        for (const QString &href : a.hrefs) {
            QVERIFY2(href.startsWith(QLatin1Char('#')), qPrintable(href));
            // Drops the "#" to compare a link with the target names: "#tips" needs a target called
            // "tips".
            QVERIFY2(a.names.contains(href.mid(1)), qPrintable("no target for " + href));
            linked.insert(href.mid(1));
        }
        // Every section can be reached from somewhere, most from the contents list.
        for (const QString &name : a.names)
            QVERIFY2(name == QLatin1String("contents") || linked.contains(name),
                     qPrintable("nothing links to #" + name));
    }

    // The help file of each of the game's languages, read under that
    // language's translation: every box and command is explained in a
    // paragraph or list item that starts with its caption as the game shows
    // it in that language, with the values that matter, and its links stay
    // inside it as the English file's do.
    void everyLanguageExplainsItsCaptions_data()
    {
        QTest::addColumn<QString>("language");
        // The list is a comma-separated macro set by the build. Empty parts are skipped, so a
        // trailing comma adds no nameless row.
        for (const QString &language : QString::fromLatin1(PINDRAX_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts))
            QTest::newRow(qPrintable(language)) << language;
    }

    void everyLanguageExplainsItsCaptions()
    {
        QFETCH(QString, language);
        const QString dir = qEnvironmentVariable("PINDRAX_PROGRAM_DIR");
        // The translation must really be the one asked for. If another came back, the captions
        // below would be looked up in the wrong language, so the row stops here.
        QCOMPARE(installTranslations({language}), language);
        // Puts the "C" language back however the test ends, also when a failed check returns
        // early; otherwise the later tests would compare English titles under a foreign
        // translation. Being declared before the viewer, it is destroyed after it.
        struct Restore {
            ~Restore() { installTranslations({QStringLiteral("C")}); }
        } restore;
        // The caption as shown: without its access key, and the help item's
        // without its imitated shortcut column.
        const auto caption = [](const char *context, const char *text) {
            QString shown = QCoreApplication::translate(context, text);
            // Takes off the blanks and "F1" at the end, and needs at least two blanks to do so, so
            // a caption that merely ends in " F1" keeps it.
            shown.remove(QRegularExpression(QStringLiteral(" {2,}F1$")));
            // A doubled ampersand stands for a real one, so it is parked as a control character
            // while the single ones, which mark access keys, are removed. "A && &B" becomes "A &
            // B"; removing them directly would lose both.
            shown.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&'));
            return shown.replace(QLatin1String("\x01"), QLatin1String("&")).trimmed();
        };
        // One thing the page must explain: context and text are the key under which the
        // translation is looked up, and mentions are the words its paragraph must contain.
        struct Item {
            const char *context;
            const char *text;
            QStringList mentions;
        };
        const char *card = "ScoreCard";
        const char *window = "pindrax::frmPindrax";
        // The texts must match the program's source strings to the letter, ampersands and blanks
        // included, because translate() gives back the text itself when it finds no translation,
        // and the test would then look for an English caption. The mentions are mostly figures,
        // which stay the same in all languages.
        const QList<Item> items = {
            {card, "Ones", {"3"}}, {card, "Twos", {"4"}}, {card, "Threes", {"9"}}, {card, "Fours", {"12"}},
            {card, "Fives", {"10"}}, {card, "Sixes", {"24"}}, {card, "Total", {}}, {card, "Section Total", {}},
            {card, "Bonus", {"35", "63"}}, {card, "Three of a Kind", {"20"}}, {card, "Four of a Kind", {"22"}},
            {card, "Full House", {"25"}}, {card, "Low Straight", {"30", "1-2-3-4", "2-3-4-5", "3-4-5-6"}},
            {card, "High Straight", {"40", "1-2-3-4-5", "2-3-4-5-6"}}, {card, "Pindrax", {"50"}},
            {card, "Chance", {}}, {card, "Game Total", {}},
            {window, "&New Game", {"F2"}}, {window, "&Undo", {}}, {window, "&Hint", {"(H)"}},
            {window, "&Sound Setup...", {}}, {window, "&Multiplayer Setup...", {}},
            {window, "View &Other Players Scores...", {}}, {window, "&View High Scores...", {}},
            {window, "E&xit", {}}, {window, "&Pindrax Help                       F1", {"F1"}},
            {window, "&Using Help", {}}, {window, "&About Pindrax v2.0...", {}},
            {window, "Multiplayer...", {}}, {window, "View All Scores...", {}}, {window, "EXIT", {}},
            {window, "Hold", {}}, {window, "Clear All Holds", {}}, {window, "Stand", {"(S)"}}};
        // The review and the statistics: their menu items with the access
        // key this language gives them, their pages, and the figures as the
        // windows show them in this language.
        const QLocale locale(language);
        // A copy of the locale with digit grouping switched on, whatever its default, so 100000
        // reads "100,000" in English. The unchanged locale goes on formatting the figures with
        // decimals.
        QLocale grouping = locale;
        grouping.setNumberOptions(grouping.numberOptions() & ~QLocale::OmitGroupSeparator);
        // As the page reads, blanks tidied (a narrow no-break blank among them).
        const QString games = grouping.toString(100000).simplified();
        // Gives the opening of the bracket in which the page names a menu item's key, using the
        // letter after the ampersand: "St&atistics..." in English gives "(A ". The translator may
        // choose another letter, so it is taken from the translation instead of being written
        // here.
        const auto keyOf = [&](const char *text) {
            const QString translated = QCoreApplication::translate(window, text);
            const qsizetype amp = translated.indexOf(QLatin1Char('&'));
            return QStringLiteral("(%1 ").arg(translated.mid(amp + 1, 1).toUpper());
        };
        const char *review = "pindrax::frmReview";
        const char *statistics = "pindrax::frmStatistics";
        const QList<Item> figures = {
            {window, "&Review Game...", {keyOf("&Review Game...")}},
            {window, "St&atistics...", {keyOf("St&atistics...")}},
            // The start as it is, the Expert's cost as the window shows it, to a tenth.
            {review, "&Curve", {locale.toString(254.586, 'f', 1), locale.toString(0.0, 'f', 1)}},
            {review, "&Moments", {}},
            {review, "Per &Turn", {}},
            {review, "Step by &Step", {}},
            {statistics, "&Figures", {}},
            {statistics, "&Scores", {games}},
            {statistics, "C&ost Over Time", {}},
            {statistics, "C&lear...", {games}}};

        HelpViewer viewer;
        // Each language has its own help file, and fileInLanguage() turns the plain name into that
        // file's name.
        const QString file = QDir(dir).filePath(fileInLanguage(QStringLiteral("PINDRAX.HLP"), language));
        QVERIFY2(viewer.show(file, HelpCommand::Contents), qPrintable(file));
        // The page's title must equal the help menu item of the same language, once the access key
        // and the "F1" column are off.
        QCOMPARE(viewer.currentTitle(), caption(window, "&Pindrax Help                       F1"));
        const QStringList blocks = blocksOf(browserOf(viewer)->document());
        // Gaps are collected rather than checked one by one, so a single run names all the
        // paragraphs a translation lacks instead of stopping at the first.
        QStringList missing;
        for (const Item &item : items + figures) {
            const QString shown = caption(item.context, item.text);
            QStringList mentions = item.mentions;
            if (item.text == QLatin1String("&Dice Colour"))
                mentions.clear();
            const bool found = std::any_of(blocks.begin(), blocks.end(), [&](const QString &block) {
                return block.startsWith(shown) && std::all_of(mentions.begin(), mentions.end(), [&](const QString &m) {
                           return block.contains(m);
                       });
            });
            if (!found)
                missing << QStringLiteral("\"%1\" (%2)").arg(shown, item.mentions.join(QStringLiteral(", ")));
        }
        // The dice colours are named where the menu is.
        const QString colours = caption(window, "&Dice Colour");
        const bool coloursNamed = std::any_of(blocks.begin(), blocks.end(), [&](const QString &block) {
            return block.startsWith(colours) && block.contains(caption(window, "&Red"))
                   && block.contains(caption(window, "&Green")) && block.contains(caption(window, "&White"));
        });
        if (!coloursNamed)
            missing << QStringLiteral("\"%1\" with its colours").arg(colours);
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no paragraph starts with ") + missing.join(QStringLiteral("; "))));

        // The throw button is called by what its picture says in this
        // language, never by the English picture's words; the celebration's
        // word is written as the celebration shows it.
        const auto words = std::find_if(throwWords.begin(), throwWords.end(),
                                        [&](const ThrowWords &w) { return language == QLatin1String(w.language); });
        QVERIFY2(words != throwWords.end(), "no words for the throw picture in this language");
        // The picture has its words on two lines, and the page writes them as one name with a
        // blank between.
        const QString button = QString::fromUtf8(words->top) + QLatin1Char(' ') + QString::fromUtf8(words->bottom);
        QVERIFY2(std::any_of(blocks.begin(), blocks.end(), [&](const QString &block) { return block.startsWith(button); }),
                 qPrintable(QStringLiteral("no paragraph starts with the throw button's \"%1\"").arg(button)));
        const QString text = browserOf(viewer)->toPlainText().simplified();
        QVERIFY2(!text.contains(QLatin1String("DICE ROLL")), "the help calls the throw button by its English picture");
        // (Its no-break blanks as they are: only the lines and plain blanks
        // of the page are tidied.)
        const QString shown = QCoreApplication::translate("pindrax::frmGroovy", "  PINDRAX !");
        const QString word = shown.trimmed();
        // Uses the raw text because toPlainText() would turn no-break blanks into plain ones, and
        // the word, which keeps its own, could then not be found. Line and paragraph separators
        // are collapsed by hand, so the word is also found where the page breaks a line at a plain
        // blank.
        const QString page = browserOf(viewer)->document()->toRawText().replace(
            QRegularExpression(QStringLiteral("[ \\t\\r\\n\\x{2028}\\x{2029}]+")), QStringLiteral(" "));
        // A string that comes back unchanged has no translation, so the first half makes sure
        // there is a translated word to look for at all.
        QVERIFY2(shown != QLatin1String("  PINDRAX !") && page.contains(word),
                 qPrintable(QStringLiteral("the help does not write the celebration's \"%1\"").arg(word)));

        const Anchors a = anchorsOf(browserOf(viewer)->document());
        // Reads the English file in a viewer of its own that is gone when the lambda returns; the
        // result holds its own strings and stays valid.
        const Anchors english = [&] {
            HelpViewer original;
            original.show(helpFile_, HelpCommand::Contents);
            return anchorsOf(browserOf(original)->document());
        }();
        // Target names are not translated: each language must have the same sections under the
        // same names. Links are compared as sets further down, so a translation may order or
        // repeat them differently but may neither drop nor add a destination.
        QCOMPARE(a.names, english.names);
        for (const QString &href : a.hrefs) {
            QVERIFY2(href.startsWith(QLatin1Char('#')), qPrintable(href));
            QVERIFY2(a.names.contains(href.mid(1)), qPrintable("no target for " + href));
        }
        QCOMPARE(QSet<QString>(a.hrefs.begin(), a.hrefs.end()), QSet<QString>(english.hrefs.begin(), english.hrefs.end()));
    }

    void guideNeedsNoFile()
    {
        HelpViewer viewer;
        // The guide does not come from the help file, so show() succeeds for it even with a path
        // where nothing lies.
        QVERIFY(viewer.show(missing_, HelpCommand::HelpOnHelp));
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.currentTitle(), GuideTitle);
        // Without a file there is no contents page to go to.
        QVERIFY(!buttonOf(viewer, "cmdContents")->isEnabled());
        // Asking for the contents of the missing file leaves the guide open as it was.
        QVERIFY(!viewer.show(missing_, HelpCommand::Contents));
        QVERIFY(viewer.isVisible());
        QCOMPARE(viewer.currentTitle(), GuideTitle);
    }

    // The guide and the file's contents share one history: the Contents button leads from one to
    // the other, and Back returns.
    void guideLeadsToTheContents()
    {
        HelpViewer viewer;
        QVERIFY(viewer.show(helpFile_, HelpCommand::HelpOnHelp));
        QCOMPARE(viewer.currentTitle(), GuideTitle);
        QPushButton *contents = buttonOf(viewer, "cmdContents");
        QVERIFY(contents->isEnabled());
        QTest::mouseClick(contents, Qt::LeftButton);
        QCOMPARE(viewer.currentTitle(), ContentsTitle);
        QTest::mouseClick(buttonOf(viewer, "cmdBack"), Qt::LeftButton);
        QCOMPARE(viewer.currentTitle(), GuideTitle);
    }

    void unreadableHelpFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << missing_;
        QTest::newRow("no name") << QString();
        QTest::newRow("a folder") << temp_.path();
        QTest::newRow("empty") << writeFile(temp_, QStringLiteral("empty.hlp"), {});
        // The length is given because the bytes contain zeros; without it the array would end at
        // the first one, after three bytes.
        QTest::newRow("binary") << writeFile(temp_, QStringLiteral("binary.hlp"),
                                             QByteArray("?_\x03\0\0\0\x10\0", 8));
        QTest::newRow("too large")
            << writeFile(temp_, QStringLiteral("large.hlp"),
                         QByteArray(int(HelpViewer::MaxHelpFileSize) + 1, 'x'));
        // Markup that Qt's rich text takes minutes over, or overflows its
        // stack on: no help file's.
        QByteArray nested;
        // Opens 30 tables, each inside a cell of the one before, and closes none. The plain
        // paragraph put in front gives the file ordinary text as well, so the refusal has to come
        // from the tables.
        for (int i = 0; i < 30; ++i)
            nested += "<table><tr><td>";
        QTest::newRow("tables in tables") << writeFile(temp_, QStringLiteral("tables.hlp"), "<p>Help</p>" + nested + "x");
        QTest::newRow("table bodies in table bodies")
            << writeFile(temp_, QStringLiteral("bodies.hlp"), "<p>Help</p>" + QByteArray("<tbody><td>").repeated(30));
        // A single table is enough to be refused, and blanks around the tag's name must not hide
        // it.
        QTest::newRow("a table, its name spaced")
            << writeFile(temp_, QStringLiteral("spaced.hlp"), "<p>Help</p>< table ><tr>< td>x</td></tr></table>");
        // Lists as such are allowed: tameMarkupIsShown_data() has them 30 deep and expects a yes.
        // The limit on depth must lie somewhere between the two rows.
        QTest::newRow("lists nested 20,000 deep")
            << writeFile(temp_, QStringLiteral("deep.hlp"), "<p>Help</p>" + QByteArray("<ul><li>").repeated(20000));
        QTest::newRow("an image") << writeFile(temp_, QStringLiteral("image.hlp"), "<p>Help <img src=\"x.png\"></p>");
        const QString locked = writeFile(temp_, QStringLiteral("locked.hlp"), "<p>text</p>");
        // Takes away all rights, the owner's too, so that opening the file fails for an ordinary
        // user.
        QFile::setPermissions(locked, QFileDevice::Permissions());
        QTest::newRow("no permission") << locked;
        // Things that are no file at the help file's place: never opened
        // (a FIFO would block the game until a writer came), never read.
        const QByteArray fifo = QFile::encodeName(temp_.filePath(QStringLiteral("fifo.hlp")));
        // mkfifo() fails when the path exists, so the FIFO is made only if it is not there yet.
        if (!QFileInfo::exists(QFile::decodeName(fifo)))
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        QTest::newRow("a FIFO") << QFile::decodeName(fifo);
        // Makes a symbolic link in the temporary folder. An older one is removed first, because
        // QFile::link() does not replace an existing file. A relative target counts from the
        // link's own folder, so "nowhere.hlp" points to a file that no row creates.
        const auto link = [this](const char *name, const QByteArray &to) {
            const QString path = temp_.filePath(QLatin1String(name));
            QFile::remove(path);
            QFile::link(QFile::decodeName(to), path);
            return path;
        };
        QTest::newRow("a link to a FIFO") << link("linkfifo.hlp", fifo);
        // Reading /dev/zero never comes to an end, so a viewer that read until the end of the file
        // would hang here.
        QTest::newRow("a link to /dev/zero") << link("zero.hlp", "/dev/zero");
        QTest::newRow("a dangling link") << link("dangling.hlp", "nowhere.hlp");
    }

    void unreadableHelpFile()
    {
        QFETCH(QString, path);
        // A user such as root can read the file in spite of its permissions, and the row would
        // then test nothing.
        if (QTest::currentDataTag() == QLatin1String("no permission") && QFileInfo(path).isReadable())
            QSKIP("running with rights that read any file");
        HelpViewer viewer;
        // A refusal has to be complete: show() says no, no window appears and no page title is
        // left behind.
        QVERIFY(!viewer.show(path, HelpCommand::Contents));
        QVERIFY(!viewer.isVisible());
        QCOMPARE(viewer.currentTitle(), QString());
    }

    // What the reader of damaged help files lets through: the game's own
    // files, and markup of their kind, whatever lies in comments and rules.
    void tameMarkupIsShown_data()
    {
        QTest::addColumn<QString>("html");
        // Feeds all the shipped help files, translations included, through the check, so a help
        // page that starts using refused markup fails here under its own file name.
        for (const QString &file : QDir(qEnvironmentVariable("PINDRAX_PROGRAM_DIR"))
                                       .entryList({QStringLiteral("PINDRAX*.HLP")}, QDir::Files, QDir::Name)) {
            QFile f(QDir(qEnvironmentVariable("PINDRAX_PROGRAM_DIR")).filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(file)) << QString::fromUtf8(f.readAll());
        }
        QTest::newRow("lists 30 deep") << QStringLiteral("<ul><li>").repeated(30);
        // A new paragraph ends the one before it in HTML, so these 1000 stand side by side. A
        // check that merely counted opening tags would take them for nesting 1000 deep.
        QTest::newRow("paragraphs without their ends") << QStringLiteral("<p>one").repeated(1000);
        QTest::newRow("a table in a comment") << QStringLiteral("<!-- <table><tr><td> --><p>x</p>");
        QTest::newRow("a table in the rules") << QStringLiteral("<style>table { color: red; }</style><p>x</p>");
        // A "<" followed by a blank and a digit is text here, whereas "< table >" in
        // unreadableHelpFile_data() must count as a tag. A change to how tags are recognised has
        // to satisfy both rows.
        QTest::newRow("capitals, and a \"<\" of the text") << QStringLiteral("<P>1 < 2 <B>bold</B></P>");
    }

    void tameMarkupIsShown()
    {
        QFETCH(QString, html);
        // Asks the markup check directly, without a viewer or a file, so a failure points at the
        // check and not at loading.
        QVERIFY(HelpViewer::helpMarkupIsTame(html));
    }

    void otherCommandsShowNothing()
    {
        HelpViewer viewer;
        // Values outside the two commands, as a damaged caller could pass them.
        for (int command : {2, 5, -1}) {
            QVERIFY(!viewer.show(helpFile_, static_cast<HelpCommand>(command)));
            QVERIFY(!viewer.isVisible());
        }
    }

    // quit() must be harmless at any time: before the first show(), while the window is open and
    // once more after it is closed. It also forgets the page, which is why the title is empty
    // afterwards and Back is disabled when the viewer opens again.
    void quitClosesTheViewer()
    {
        HelpViewer viewer;
        viewer.quit();  // none open yet
        QVERIFY(!viewer.isVisible());
        QVERIFY(viewer.show(helpFile_, HelpCommand::Contents));
        viewer.quit();
        QVERIFY(!viewer.isVisible());
        QCOMPARE(viewer.currentTitle(), QString());
        viewer.quit();  // already closed
        QVERIFY(!viewer.isVisible());
        // It opens again afterwards, with a fresh history.
        QVERIFY(viewer.show(helpFile_, HelpCommand::HelpOnHelp));
        QVERIFY(viewer.isVisible());
        QVERIFY(!buttonOf(viewer, "cmdBack")->isEnabled());
    }

    void secondShowReusesTheWindow()
    {
        QWidget owner;
        owner.show();
        HelpViewer viewer(&owner);
        // Counts visible viewers among all top-level windows, so a second window would be noticed
        // whoever created it. Hidden ones are left out.
        auto viewers = [] {
            int n = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                n += qobject_cast<HelpViewer *>(w) && w->isVisible();
            return n;
        };
        QVERIFY(viewer.show(helpFile_, HelpCommand::Contents));
        QCOMPARE(viewers(), 1);
        // Remembered to show that the second show() leaves the window where it is instead of
        // placing it beside the owner again.
        const QPoint placed = viewer.pos();

        QWidget other;
        other.show();
        other.activateWindow();
        // Another window must really be active first; if the viewer still were, the later wait for
        // it would pass without the second show() having raised anything.
        QVERIFY(QTest::qWaitForWindowActive(&other, test::deadline(20000)));

        QVERIFY(viewer.show(helpFile_, HelpCommand::HelpOnHelp));
        QCOMPARE(viewers(), 1);
        QCOMPARE(viewer.currentTitle(), GuideTitle);
        QCOMPARE(viewer.pos(), placed);
        QVERIFY(QTest::qWaitForWindowActive(&viewer, test::deadline(20000)));
        // Back returns from the guide to the page read before.
        QTest::mouseClick(buttonOf(viewer, "cmdBack"), Qt::LeftButton);
        QCOMPARE(viewer.currentTitle(), ContentsTitle);
    }

    void followsLinksBackAndForward()
    {
        HelpViewer viewer;
        QVERIFY(viewer.show(helpFile_, HelpCommand::Contents));
        QTextBrowser *browser = browserOf(viewer);
        QScrollBar *bar = browser->verticalScrollBar();
        QPushButton *back = buttonOf(viewer, "cmdBack");
        QPushButton *forward = buttonOf(viewer, "cmdForward");
        QVERIFY(!back->isEnabled());
        QVERIFY(!forward->isEnabled());

        // The last topic of the list, so that the jump is a long one.
        const std::optional<QPoint> link = linkInView(browser, QStringLiteral("#tips"));
        QVERIFY(link);
        // Read after linkInView(), which may have scrolled the list to reach the link. This, and
        // not necessarily the top, is the position Back has to restore.
        const int atList = bar->value();
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, *link);
        const int atTips = bar->value();
        // The jump must be longer than one screenful, so that a small scroll cannot pass for a
        // followed link.
        QVERIFY(atTips > atList + browser->viewport()->height());
        QVERIFY(back->isEnabled());

        QTest::mouseClick(back, Qt::LeftButton);
        // Back brings back the scroll position within the page, not just the page: both places lie
        // in the same file, and only the scroll bar tells them apart.
        QCOMPARE(bar->value(), atList);
        QVERIFY(!back->isEnabled());
        QVERIFY(forward->isEnabled());
        QTest::mouseClick(forward, Qt::LeftButton);
        QCOMPARE(bar->value(), atTips);
        QVERIFY(!forward->isEnabled());

        // Asking for the contents again goes to the top, and Back still knows the way.
        QVERIFY(viewer.show(helpFile_, HelpCommand::Contents));
        QCOMPARE(bar->value(), 0);
        QCOMPARE(viewer.currentTitle(), ContentsTitle);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(bar->value(), atTips);

        // So does the Contents button.
        QTest::mouseClick(buttonOf(viewer, "cmdContents"), Qt::LeftButton);
        QCOMPARE(bar->value(), 0);
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(bar->value(), atTips);
    }

    void refusesLinksOutOfTheHelp_data()
    {
        QTest::addColumn<QString>("href");
        QTest::newRow("web") << "http://example.com/";
        QTest::newRow("other file") << "other.html";
        QTest::newRow("local file") << "file:///etc/hostname";
        QTest::newRow("mail") << "mailto:someone@example.com";
    }

    void refusesLinksOutOfTheHelp()
    {
        QFETCH(QString, href);
        const QByteArray page = "<html><head><title>Links</title></head><body><p><a href=\"" +
                                href.toUtf8() + "\">away</a></p></body></html>";
        // Each row writes its page over the same file, and a fresh viewer then loads it.
        const QString path = writeFile(temp_, QStringLiteral("links.hlp"), page);
        HelpViewer viewer;
        QVERIFY(viewer.show(path, HelpCommand::Contents));
        QTextBrowser *browser = browserOf(viewer);
        const QUrl before = browser->source();
        // The spy proves that the click hit the link. Without the count of one, a click beside the
        // link would leave the page unchanged as well and look like a refusal.
        QSignalSpy clicked(browser, &QTextBrowser::anchorClicked);
        QVERIFY(clickLink(browser, href));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(browser->source(), before);
        QCOMPARE(viewer.currentTitle(), QStringLiteral("Links"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("away")));
        // A refused link must not leave an entry in the history either, or Back would lead to a
        // page that was never shown.
        QVERIFY(!browser->isBackwardAvailable());
    }

    // The keys the guide lists for scrolling.
    void scrollKeys_data()
    {
        // Key and modifiers travel as plain integers and are turned back into Qt's types in the
        // test. fromTop says where the key starts: true at the top, expecting to move down, false
        // at the bottom, expecting to move up.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fromTop");
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << true;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << true;
        QTest::newRow("End") << int(Qt::Key_End) << 0 << true;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << false;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << false;
        QTest::newRow("Shift+Space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0 << false;
    }

    void scrollKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, fromTop);
        HelpViewer viewer;
        QVERIFY(viewer.show(helpFile_, HelpCommand::Contents));
        QTextBrowser *browser = browserOf(viewer);
        QScrollBar *bar = browser->verticalScrollBar();
        // Without anything to scroll no key could move the bar, and the failures below would blame
        // the keys.
        QVERIFY(bar->maximum() > 0);
        bar->setValue(fromTop ? 0 : bar->maximum());
        const int before = bar->value();
        QTest::keyClick(browser, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (fromTop)
            QVERIFY2(bar->value() > before, "did not scroll down");
        else
            QVERIFY2(bar->value() < before, "did not scroll up");
    }

    // The other keys the guide promises: links by keyboard, history, copying, closing.
    void keyboardReading()
    {
        HelpViewer viewer;
        QVERIFY(viewer.show(helpFile_, HelpCommand::Contents));
        // Keyboard focus exists only in the active window, so the focus check and the key presses
        // below have to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&viewer, test::deadline(20000)));
        QTextBrowser *browser = browserOf(viewer);
        QScrollBar *bar = browser->verticalScrollBar();
        QCOMPARE(QApplication::focusWidget(), browser);

        QTest::keyClick(browser, Qt::Key_Tab);  // to the first link of the contents
        // The browser marks the link that has the focus by selecting it, so a selection shows that
        // Tab has reached one; Return then follows it.
        QVERIFY(browser->textCursor().hasSelection());
        QTest::keyClick(browser, Qt::Key_Return);
        QVERIFY(bar->value() > 0);
        // Kept as the place to which both ways forward, Alt+Right and the Forward button's letter,
        // must return.
        const int followed = bar->value();

        QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(bar->value(), followed);
        // A button's underlined letter presses it with a short visible click.
        QTest::keyClick(&viewer, Qt::Key_B, Qt::AltModifier);
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), 0, test::deadline(20000));
        QTest::keyClick(&viewer, Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), followed, test::deadline(20000));

        QTextCursor words(browser->document());
        // Selects from the start of the document to the second word after it, keeping the anchor
        // in place. That may include a trailing blank, hence the trimming on both sides of the
        // comparison.
        words.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor, 2);
        browser->setTextCursor(words);
        QTest::keyClick(browser, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text().trimmed(), words.selectedText().trimmed());
        // Two empty strings would also compare equal, so the selection must be shown to hold some
        // text.
        QVERIFY(!words.selectedText().trimmed().isEmpty());

        QTest::keyClick(browser, Qt::Key_Escape);
        QVERIFY(!viewer.isVisible());
    }

    void ctrlWheelChangesTextSize()
    {
        HelpViewer viewer;
        QVERIFY(viewer.show(helpFile_, HelpCommand::Contents));
        QTextBrowser *browser = browserOf(viewer);
        const qreal before = browser->font().pointSizeF();
        const QPointF at(50, 50);
        // A vertical turn of 120 is one notch of an ordinary wheel, away from the user. The event
        // carries the Ctrl modifier itself and goes to the viewport, where the browser receives
        // its wheel events.
        QWheelEvent wheel(at, browser->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(browser->viewport(), &wheel);
        QVERIFY(browser->font().pointSizeF() > before);
    }

    // Uses the guide, so the button is shown to work on the built-in page; keyboardReading()
    // closes the viewer from the help file's page with Escape.
    void closeButtonCloses()
    {
        HelpViewer viewer;
        QVERIFY(viewer.show(helpFile_, HelpCommand::HelpOnHelp));
        QTest::mouseClick(buttonOf(viewer, "cmdClose"), Qt::LeftButton);
        QVERIFY(!viewer.isVisible());
    }
};

QTEST_MAIN(tst_Help)
#include "tst_help.moc"
