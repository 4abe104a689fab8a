// The five-of-a-kind celebration: its 42-frame animation, the way it closes
// itself, and the 100-point bonus it hands out once the Pindrax box holds 50.

#include "LayoutChecks.h"
#include "GameTable.h"
#include "TestSupport.h"
#include "platform/Translations.h"
#include "ui/frmGroovy.h"
#include "ui/toolkit/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

using namespace pindrax;

namespace {

const QString Bonus = QStringLiteral(", You Just Got A 100 Point Bonus !!!");

// What the word shows at each tick, told the way a player would describe the
// animation: the word blinks, loses its letters from the right down to the
// first one and grows back, shows whole, loses them from the left down to
// the exclamation mark and grows back, blinks again and stays. Every text
// that is not empty begins with two blanks; a letter goes with the blank
// beside it.
QStringList describedFrames()
{
    const QString word = QStringLiteral("PINDRAX !");
    const QString full = QStringLiteral("  ") + word;
    auto blinks = [&](QStringList &frames) {
        for (int i = 0; i < 7; ++i)
            frames << (i % 2 == 0 ? full : QString());
    };
    QStringList fromRight;  // PINDRAX .. P
    for (QString rest = word; rest.size() > 1;) {
        rest.chop(1);
        if (rest.endsWith(QLatin1Char(' ')))
            rest.chop(1);
        fromRight << QStringLiteral("  ") + rest;
    }
    QStringList fromLeft;  // INDRAX ! .. !
    for (QString rest = word; rest.size() > 1;) {
        rest.remove(0, 1);
        if (rest.startsWith(QLatin1Char(' ')))
            rest.remove(0, 1);
        fromLeft << QStringLiteral("  ") + rest;
    }
    QStringList frames;
    blinks(frames);
    frames << fromRight;
    for (qsizetype i = fromRight.size() - 2; i >= 0; --i)
        frames << fromRight[i];
    frames << full;
    frames << fromLeft;
    for (qsizetype i = fromLeft.size() - 2; i >= 0; --i)
        frames << fromLeft[i];
    blinks(frames);
    frames << full;
    return frames;
}
const QStringList Frames = describedFrames();

// The same animation in a language that writes the word with marks of its
// own: the marks before the word go with its first letter, the marks after it
// (with any blank before them) go first and come back last, and the word
// still takes its seven frames each way, so the celebration lasts as long.
QStringList describedFrames(const QString &before, const QString &after)
{
    const QString word = QStringLiteral("PINDRAX");
    const QString lead = QStringLiteral("  ");
    const QString full = lead + before + word + after;
    QString plainAfter = after;
    while (!plainAfter.isEmpty() && plainAfter.front().isSpace())
        plainAfter.remove(0, 1);
    QStringList fromRight = {lead + before + word};
    for (qsizetype n = word.size() - 1; n >= 1; --n)
        fromRight << lead + before + word.left(n);
    QStringList fromLeft;
    for (qsizetype n = word.size() - 1; n >= 1; --n)
        fromLeft << lead + word.right(n) + after;
    fromLeft << lead + plainAfter;
    QStringList frames;
    for (int i = 0; i < 7; ++i)
        frames << (i % 2 == 0 ? full : QString());
    frames << fromRight;
    for (qsizetype i = fromRight.size() - 2; i >= 0; --i)
        frames << fromRight[i];
    frames << full;
    frames << fromLeft;
    for (qsizetype i = fromLeft.size() - 2; i >= 0; --i)
        frames << fromLeft[i];
    for (int i = 0; i < 7; ++i)
        frames << (i % 2 == 0 ? full : QString());
    frames << full;
    return frames;
}

// Marta (index 1) of three players is on turn.
struct Table : test::GameTable {
    Table() : GameTable(3) { data.State.CurrentPlayer = 1; }
};

// A cell as the table's texts write it: empty, or its number.
CellValue cellOf(const QString &text)
{
    return text.isEmpty() ? CellValue() : CellValue(text.toInt());
}

void runTicks(frmGroovy &w, int n)
{
    for (int i = 0; i < n; ++i)
        w.tmrTimer_Timer();
}

// The area SSPanel draws its caption in: inside the bevel and two pixels more.
int textRoom(const SSPanel *panel, int bevel)
{
    return panel->width() - 2 * (bevel + 2);
}

// What a real celebration window showed, run tick by tick until it closed itself.
struct Showing {
    int height = 0;
    bool bonusShown = false;
    QString bonusLine;
    int firstTick = 0;
    int ticksToClose = 0;
};

Showing celebrate(Game &game)
{
    frmGroovy w(game);
    w.show();
    Showing s;
    s.height = w.height();
    s.bonusShown = w.pnlPindrax2()->isVisibleTo(&w);
    s.bonusLine = w.pnlPindrax2()->caption();
    w.tmrTimer_Timer();
    s.firstTick = w.animationTick();
    s.ticksToClose = 1;
    while (w.isVisible() && s.ticksToClose < 100) {
        w.tmrTimer_Timer();
        ++s.ticksToClose;
    }
    return s;
}

}  // namespace

class TestGroovy : public QObject {
    Q_OBJECT
private slots:
    void designState();
    void frames_data();
    void frames();
    void framesInEveryLanguage_data();
    void framesInEveryLanguage();
    void closesItselfAfterTheLastTick();
    void takesNoInput();
    void startsAgainFromTheFirstTick();
    void bonus_data();
    void bonus();
    void bonusLineIsPlainText();
    void textsFitTheirPanels_data();
    void textsFitTheirPanels();
    void celebratesEveryFiveOfAKindOfAGame();
};

void TestGroovy::designState()
{
    Table t;
    frmGroovy w(t.game);
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w.windowTitle().isEmpty());
    QCOMPARE(w.width(), twips(4560));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(w.palette().color(QPalette::Window), QColor(192, 192, 192));
    QCOMPARE(w.pnlPindrax()->objectName(), QStringLiteral("pnlPindrax"));
    QCOMPARE(w.pnlPindrax2()->objectName(), QStringLiteral("pnlPindrax2"));
    QCOMPARE(w.pnlPindrax()->caption(), QStringLiteral("  PINDRAX !"));
    QVERIFY(w.pnlPindrax()->font().bold());
    QCOMPARE(w.pnlPindrax()->font().pointSizeF(), 35.25);
    QCOMPARE(w.pnlPindrax()->font().family(), serifFont(35.25, true).family());
    QVERIFY(!w.pnlPindrax()->accessibleName().isEmpty());

    QCOMPARE(w.tmrTimer()->objectName(), QStringLiteral("tmrTimer"));
    QCOMPARE(w.tmrTimer()->interval(), 100);
    QVERIFY(w.tmrTimer()->isActive());
    QCOMPARE(w.animationTick(), 0);

    // Centred on the screen with the height the load gave it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(w.pos(), QPoint((screen.width() - w.width()) / 2, (screen.height() - w.height()) / 2));
    // The panels that show lie wholly inside the window.
    QVERIFY(!w.pnlPindrax2()->isVisibleTo(&w));
    const QStringList faults = test::placementFaults(&w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestGroovy::frames_data()
{
    QTest::addColumn<int>("tick");
    QTest::addColumn<QString>("text");
    QCOMPARE(Frames.size(), 42);
    for (int tick = 1; tick <= Frames.size(); ++tick)
        QTest::addRow("tick %d", tick) << tick << Frames.at(tick - 1);
}

void TestGroovy::frames()
{
    QFETCH(int, tick);
    QFETCH(QString, text);
    Table t;
    frmGroovy w(t.game);
    runTicks(w, tick);
    QCOMPARE(w.pnlPindrax()->caption(), text);
    QCOMPARE(w.animationTick(), tick == 42 ? 0 : tick);
}

void TestGroovy::framesInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // German sets no blank before "!", Spanish opens with "¡", French keeps a
    // no-break blank before "!".
    QTest::newRow("English") << "" << "" << " !";
    QTest::newRow("German") << "de" << "" << "!";
    QTest::newRow("French") << "fr" << "" << QStringLiteral("\u00A0!");
    QTest::newRow("Spanish") << "es" << QStringLiteral("\u00A1") << "!";
}

void TestGroovy::framesInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, before);
    QFETCH(QString, after);
    if (!language.isEmpty() && !QString::fromLatin1(PINDRAX_LANGUAGES).split(QLatin1Char(',')).contains(language))
        QSKIP("the build has no such language");
    QCOMPARE(installTranslations({language.isEmpty() ? QStringLiteral("C") : language}), language);
    struct English {
        ~English() { installTranslations({QStringLiteral("C")}); }
    } english;

    const QStringList expected = describedFrames(before, after);
    QCOMPARE(expected.size(), frmGroovy::TickCount);
    Table t;
    frmGroovy w(t.game);
    const QString full = QStringLiteral("  ") + before + QStringLiteral("PINDRAX") + after;
    QCOMPARE(w.pnlPindrax()->caption(), full);
    // A listener hears the word without the blanks that set it off.
    QCOMPARE(w.accessibleName(), full.trimmed());
    QStringList shown;
    for (int tick = 1; tick <= frmGroovy::TickCount; ++tick) {
        w.tmrTimer_Timer();
        shown << w.pnlPindrax()->caption();
    }
    QCOMPARE(shown, expected);
    const QFontMetrics big(w.pnlPindrax()->font());
    for (const QString &text : shown)
        QVERIFY2(big.horizontalAdvance(text) <= textRoom(w.pnlPindrax(), 2), qPrintable(text));
    QCOMPARE(w.animationTick(), 0);
    QVERIFY(!w.tmrTimer()->isActive());
}

void TestGroovy::closesItselfAfterTheLastTick()
{
    Table t;
    frmGroovy w(t.game);
    w.show();
    runTicks(w, 41);
    QVERIFY(w.isVisible());
    QVERIFY(w.tmrTimer()->isActive());
    QCOMPARE(w.animationTick(), 41);

    w.tmrTimer_Timer();
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QVERIFY(!w.tmrTimer()->isActive());
    QCOMPARE(w.animationTick(), 0);
    QCOMPARE(w.pnlPindrax()->caption(), QStringLiteral("  PINDRAX !"));
}

void TestGroovy::takesNoInput()
{
    Table t;
    frmGroovy w(t.game);
    w.show();
    runTicks(w, 10);
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QVERIFY(w.tmrTimer()->isActive());
    QCOMPARE(w.animationTick(), 10);
}

void TestGroovy::startsAgainFromTheFirstTick()
{
    Table t;
    frmGroovy w(t.game);
    w.show();
    runTicks(w, 42);
    QVERIFY(!w.isVisible());

    // Shown again, the same window runs the whole animation once more.
    w.show();
    w.tmrTimer_Timer();
    QCOMPARE(w.animationTick(), 1);
    QCOMPARE(w.pnlPindrax()->caption(), Frames.at(0));
    w.tmrTimer_Timer();
    QCOMPARE(w.pnlPindrax()->caption(), Frames.at(1));
    runTicks(w, 40);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.animationTick(), 0);
}

void TestGroovy::bonus_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("lowerTotal");
    QTest::addColumn<QString>("score");
    QTest::addColumn<bool>("bonus");
    QTest::addColumn<QString>("boxAfter");
    QTest::addColumn<QString>("lowerTotalAfter");
    QTest::addColumn<QString>("scoreAfter");

    QTest::newRow("box empty") << "" << "" << "0" << false << "" << "" << "0";
    QTest::newRow("box scored 0") << "0" << "22" << "40" << false << "0" << "22" << "40";
    QTest::newRow("box 50, lower total empty")
        << "50" << "" << "80" << true << "150" << "100" << "180";
    QTest::newRow("box 50") << "50" << "75" << "120" << true << "150" << "175" << "220";
    QTest::newRow("box 150 after one bonus")
        << "150" << "175" << "220" << true << "250" << "275" << "320";
}

void TestGroovy::bonus()
{
    QFETCH(QString, box);
    QFETCH(QString, lowerTotal);
    QFETCH(QString, score);
    QFETCH(bool, bonus);
    QFETCH(QString, boxAfter);
    QFETCH(QString, lowerTotalAfter);
    QFETCH(QString, scoreAfter);

    Table t;
    t.model.setPlayerName(1, QStringLiteral("Marta"));
    t.model.setCell(CellPindrax, cellOf(box));
    t.model.setCell(Cell2STot, cellOf(lowerTotal));
    t.model.setCell(Cell1STot, 30);
    t.model.setScore(1, score.toInt());
    t.model.setScore(0, 7);
    t.model.setScore(2, 9);

    frmGroovy w(t.game);
    QCOMPARE(w.height(), twips(bonus ? 1610 : 1250));
    QCOMPARE(w.pnlPindrax2()->isVisibleTo(&w), bonus);
    QCOMPARE(w.pnlPindrax2()->caption(), bonus ? QStringLiteral("Marta") + Bonus : QString());
    QCOMPARE(t.model.cell(CellPindrax), cellOf(boxAfter));
    QCOMPARE(t.model.cell(Cell2STot), cellOf(lowerTotalAfter));
    QCOMPARE(t.model.score(1), scoreAfter.toInt());

    // Nothing else on the card or beside the other players moves.
    QCOMPARE(t.model.cell(Cell1STot), CellValue(30));
    QVERIFY(t.model.isEmpty(CellGrandTot));
    QCOMPARE(t.model.score(0), 7);
    QCOMPARE(t.model.score(2), 9);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(w.pos().y(), (screen.height() - w.height()) / 2);

    // Running the animation hands out nothing more.
    runTicks(w, 42);
    QCOMPARE(t.model.cell(CellPindrax), cellOf(boxAfter));
    QCOMPARE(t.model.score(1), scoreAfter.toInt());
}

void TestGroovy::bonusLineIsPlainText()
{
    Table t;
    const QString name = QStringLiteral("<b>Zo\u00EB</b>&amp;");
    t.model.setPlayerName(1, name);
    t.model.setCell(CellPindrax, 50);
    frmGroovy w(t.game);
    QCOMPARE(w.pnlPindrax2()->caption(), name + Bonus);
    QCOMPARE(w.pnlPindrax2()->displayText(), name + Bonus);
    QCOMPARE(w.pnlPindrax2()->accessibleName(), name + Bonus);
}

void TestGroovy::textsFitTheirPanels_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("default name") << "Player 6";
    QTest::newRow("ten wide letters") << "WWWWWWWWWW";
    QTest::newRow("ten full-width letters") << QString(10, QChar(0xFF37));
}

void TestGroovy::textsFitTheirPanels()
{
    QFETCH(QString, name);
    Table t;
    t.model.setPlayerName(1, name);
    t.model.setCell(CellPindrax, 50);
    frmGroovy w(t.game);

    const QFontMetrics big(w.pnlPindrax()->font());
    QVERIFY(big.height() <= w.pnlPindrax()->height());
    for (const QString &text : Frames)
        QVERIFY2(big.horizontalAdvance(text) <= textRoom(w.pnlPindrax(), 2), qPrintable(text));

    // The bonus line stays on the one line its panel has room for.
    QVERIFY(w.pnlPindrax2()->isVisibleTo(&w));
    const QStringList faults = test::captionFaults(&w);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestGroovy::celebratesEveryFiveOfAKindOfAGame()
{
    test::GameTable t({QStringLiteral("Anna"), QStringLiteral("Ben")});
    QList<Showing> showings;
    t.windows.celebration = [&] { showings.append(celebrate(t.game)); };
    Game &game = t.game;
    Model &model = t.model;

    auto throwDice = [&](std::array<int, 5> faces) {
        if (continuePanelShown(model.phase()))
            game.pnlClick_Click();
        t.throwDice(faces);
    };

    // Anna's first five of a kind: no bonus yet; she scores it as Pindrax.
    throwDice({3, 3, 3, 3, 3});
    QCOMPARE(showings.size(), 1);
    game.Box_Click(CellPindrax);
    QCOMPARE(model.score(0), 50);

    // Ben's own Pindrax box is empty: a five of a kind is no bonus for him.
    throwDice({2, 2, 2, 2, 2});
    QCOMPARE(showings.size(), 2);
    game.Box_Click(Cell2s);

    // Anna again: her box holds 50, so this one earns the bonus.
    throwDice({4, 4, 4, 4, 4});
    QCOMPARE(showings.size(), 3);
    QCOMPARE(model.cell(CellPindrax), CellValue(150));
    QCOMPARE(model.cell(Cell2STot), CellValue(150));
    QCOMPARE(model.score(0), 150);
    QCOMPARE(model.score(1), 10);

    const QList<int> heights = {twips(1250), twips(1250), twips(1610)};
    for (int i = 0; i < 3; ++i) {
        const Showing &s = showings.at(i);
        QCOMPARE(s.height, heights.at(i));
        QCOMPARE(s.bonusShown, i == 2);
        QCOMPARE(s.firstTick, 1);
        QCOMPARE(s.ticksToClose, 42);
    }
    QCOMPARE(showings.at(2).bonusLine, QStringLiteral("Anna") + Bonus);
    QCOMPARE(model.phase(), Phase::ChoosingBox);
}

QTEST_MAIN(TestGroovy)
#include "tst_groovy.moc"
