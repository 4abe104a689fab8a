// The windows on screens of 1, 1.5 and 2 device pixels to the point, on a
// real X server: long names shown whole and readable wherever a name shows,
// nothing clipped or overlapping, pictures drawn for the screen rather than
// blown up, and a disabled throw button that looks disabled.
//
// The scale of a run is fixed when the application starts, so the test runs
// itself once per scale (QT_SCALE_FACTOR 1, 1.5 and 2). With PINDRAX_SHOTS
// set to a folder, each run also saves what it looked at there.

#include "TestSupport.h"
#include "AtScales.h"
#include "LayoutChecks.h"
#include "Modal.h"
#include "ScriptedHost.h"
#include "WindowTable.h"
#include "ui/frmAbout.h"
#include "ui/frmGroovy.h"
#include "ui/frmHighScore.h"
#include "ui/frmOtherScores.h"
#include "ui/frmPindrax.h"
#include "ui/frmPlayers.h"
#include "ui/toolkit/Twips.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QtTest>

using namespace pindrax;

namespace {

using test::scale;
using test::saveShot;

QString faultText(const QStringList &faults)
{
    return faults.join(QLatin1Char('\n'));
}

// A main window with six players of the given names, loaded and shown.
struct Table : test::WindowTable {

    explicit Table(const QStringList &names) : WindowTable(names)
    {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, test::deadline(20000)));
    }
    void throwDice(std::array<int, 5> faces)
    {
        host.queueThrow(faces);
        QTest::mouseClick(w.cmdThrow(), Qt::LeftButton);
    }
};

const QList<std::pair<QString, QString>> MainOverlaps = {{QStringLiteral("pnlClick"), QStringLiteral("cmdThrow")},
                                                         {QStringLiteral("shpHold"), QStringLiteral("imgDice")}};

// The picture a widget shows, in the screen's own pixels.
QImage shown(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How far `fine` is from `coarse` blown up to its size, as the share of
// pixels that differ clearly (by more than 48 in some channel).
double differenceFromBlowUp(const QImage &fine, const QImage &coarse, QSize logical, Qt::TransformationMode mode)
{
    // Blown up the way a painter stretches a picture onto a finer screen:
    // the coarse picture drawn at its logical size on the fine one's pixels.
    QImage big(fine.size(), QImage::Format_RGB32);
    big.fill(QColor(LightGrey));
    big.setDevicePixelRatio(scale());
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::SmoothPixmapTransform, mode == Qt::SmoothTransformation);
        p.drawImage(QRect(QPoint(0, 0), logical), coarse);
    }
    qsizetype differ = 0;
    for (int y = 0; y < fine.height(); ++y)
        for (int x = 0; x < fine.width(); ++x) {
            const QRgb a = fine.pixel(x, y), b = big.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48
                || std::abs(qBlue(a) - qBlue(b)) > 48)
                ++differ;
        }
    return double(differ) / double(fine.width() * fine.height());
}

// A picture flattened onto the window's grey, so that transparent corners compare.
QImage onGrey(const QPixmap &p)
{
    QImage img(p.size(), QImage::Format_RGB32);
    img.fill(QColor(LightGrey));
    QPainter painter(&img);
    QPixmap raw = p;
    raw.setDevicePixelRatio(1);
    painter.drawPixmap(0, 0, raw);
    return img;
}

int strongRed(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += c.red() > 160 && c.green() < 80 && c.blue() < 80;
        }
    return n;
}

}  // namespace

class TestScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qInfo("scale %s, device pixel ratio %g", qPrintable(QString::number(scale())), qApp->devicePixelRatio());
        QCOMPARE(qApp->devicePixelRatio(), scale());
    }

    void longNamesOnTheMainWindow_data();
    void longNamesOnTheMainWindow();
    void longNamesInTheSideWindows_data();
    void longNamesInTheSideWindows();
    void longHighScoreNames_data();
    void longHighScoreNames();
    void playerOptionsShowEveryLevel();
    void picturesAreDrawnForTheScreen();
    void disabledThrowButtonIsDimmed();
    void holdCaptionsSitInTheMiddleOfTheFace();
    void tooWideNamesAreCutShort_data();
    void tooWideNamesAreCutShort();
};

// "Hold" and "HELD" between the bevels of their button: as many rows of the
// face free above the caption's ink as below it (one row more on either side
// at most), and as many columns left as right (two at most: the caption is
// centred by its advance, not its ink).
void TestScreens::holdCaptionsSitInTheMiddleOfTheFace()
{
    Table t({QStringLiteral("Player 1")});
    t.throwDice({1, 2, 3, 4, 6});
    QTest::mouseClick(t.w.cmdHold(1), Qt::LeftButton);
    QVERIFY(t.w.model().die(1).held);
    for (int die : {0, 1}) {
        SSCommand *hold = t.w.cmdHold(die);
        QVERIFY(hold->isEnabled());
        const QImage img = shown(hold);
        // The face: the grey inside the black outline and the bevel, found
        // from the pixels along the middle row and along the face's left edge.
        const QRgb grey = QColor(LightGrey).rgb();
        const auto inside = [&](int from, int step, int count, auto pixel) {
            int i = from;
            const auto skip = [&](bool onGrey) {
                int n = 0;
                while (n < count && (pixel(i) == grey) == onGrey) {
                    i += step;
                    ++n;
                }
                return n;
            };
            skip(true);   // a grey margin outside the outline
            skip(false);  // the outline (and the bevel, where it lies against it)
            // At the bottom and right a line of the face's grey parts the
            // outline from the bevel.
            const int before = i;
            if (skip(true) <= int(std::ceil(scale())) && pixel(i) != grey)
                skip(false);
            else
                i = before;
            return i;
        };
        const int middle = img.height() / 2;
        const int faceLeft = inside(0, 1, img.width(), [&](int x) { return img.pixel(x, middle); });
        const int faceRight = inside(img.width() - 1, -1, img.width(), [&](int x) { return img.pixel(x, middle); });
        const int faceTop = inside(0, 1, img.height(), [&](int y) { return img.pixel(faceLeft + 1, y); });
        const int faceBottom = inside(img.height() - 1, -1, img.height(), [&](int y) { return img.pixel(faceLeft + 1, y); });
        const QRect face(QPoint(faceLeft, faceTop), QPoint(faceRight, faceBottom));
        int top = -1, bottom = -1, left = img.width(), right = -1;
        for (int y = face.top(); y <= face.bottom(); ++y)
            for (int x = face.left(); x <= face.right(); ++x)
                if (qGray(img.pixel(x, y)) < qGray(grey) - 40) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY2(top >= 0, "no caption on the face");
        const int above = top - face.top(), below = face.bottom() - bottom;
        const int before = left - face.left(), after = face.right() - right;
        const QString where = QStringLiteral("\"%1\" at scale %2: %3 rows free above, %4 below, %5 columns left, %6 right")
                                  .arg(hold->caption()).arg(scale()).arg(above).arg(below).arg(before).arg(after);
        qInfo("%s", qPrintable(where));
        saveShot(hold, QStringLiteral("hold-%1").arg(hold->caption()));
        QVERIFY2(std::abs(above - below) <= 1, qPrintable(where));
        QVERIFY2(std::abs(before - after) <= 2, qPrintable(where));
    }
}

void TestScreens::tooWideNamesAreCutShort_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cut");
    QTest::newRow("ten capital W") << "WWWWWWWWWW" << true;
    QTest::newRow("ten capital M") << "MMMMMMMMMM" << true;
    QTest::newRow("Maximilian") << "Maximilian" << false;
    QTest::newRow("Player 6") << "Player 6" << false;
}

// A name too wide for its button even at the smallest size and the narrowest
// width that still reads ends in "…"; the whole name stays the caption, the
// tooltip and what a screen reader says. On the main window and the viewer.
void TestScreens::tooWideNamesAreCutShort()
{
    QFETCH(QString, name);
    QFETCH(bool, cut);
    Table t(QStringList(6, name));
    frmOtherScores viewer(t.w.game(), &t.w);
    // The main window's buttons are the narrower: a name cut there may fit the viewer's.
    for (NameButton *b : {qobject_cast<NameButton *>(t.w.optPlayer(0)),
                          viewer.findChild<NameButton *>(QStringLiteral("optPlayer(0)"))}) {
        const bool main = b->window() == &t.w;
        QVERIFY(b);
        const QString where = b->window()->objectName() + QStringLiteral(": \"") + b->shownName()
                              + QStringLiteral("\" at %1 points, width %2%, %3 px wide")
                                    .arg(b->font().pointSizeF()).arg(b->font().stretch())
                                    .arg(QFontMetrics(b->font()).horizontalAdvance(b->shownName()));
        qInfo("%s", qPrintable(where));
        if (main)
            QCOMPARE(b->cutShort(), cut);
        else if (!cut)
            QVERIFY(!b->cutShort());
        QCOMPARE(b->text(), name);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QVERIFY2(b->font().pointSizeF() >= LegibleFloor - 0.001 && b->font().stretch() >= NameNarrowestStretch,
                 qPrintable(where + QStringLiteral(" at %1 points, width %2%").arg(b->font().pointSizeF()).arg(b->font().stretch())));
        if (b->cutShort()) {
            QVERIFY2(b->shownName().endsWith(QChar(0x2026)) && b->shownName().size() >= 4, qPrintable(where));
            QVERIFY(name.startsWith(b->shownName().chopped(1)));
            QCOMPARE(b->toolTip(), name);
        } else {
            QCOMPARE(b->shownName(), name);
            QVERIFY(b->toolTip().isEmpty());
        }
        // What the button draws is what it says it shows: the same pixels as
        // a plain option button with that text.
        QRadioButton plain(literalCaption(b->shownName()), b->parentWidget());
        plain.setGeometry(b->geometry());
        plain.setFont(b->font());
        plain.setAutoExclusive(false);  // not one of the players' group
        plain.setChecked(b->isChecked());
        plain.setEnabled(b->isEnabled());
        plain.setVisible(true);
        QCOMPARE(shown(&plain), shown(b));
    }
    saveShot(&t.w, QStringLiteral("cut-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
}

void TestScreens::longNamesOnTheMainWindow_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::newRow("wide W") << QStringList(6, QStringLiteral("Wwwwwwwwww"));
    QTest::newRow("wide M") << QStringList(6, QStringLiteral("Mmmmmmmmmm"));
    QTest::newRow("capitals") << QStringList(6, QStringLiteral("WWWWWWWWWW"));
    QTest::newRow("mixed") << QStringList{QStringLiteral("Wwwwwwwwww"), QStringLiteral("Mmmmmmmmmm"),
                                          QStringLiteral("Al"), QStringLiteral("Maximilian"),
                                          QStringLiteral("W W W W W"), QStringLiteral("Player 6")};
}

void TestScreens::longNamesOnTheMainWindow()
{
    QFETCH(QStringList, names);
    Table t(names);
    const auto check = [&](const char *moment) {
        const QStringList faults = test::captionFaults(&t.w) + test::placementFaults(&t.w, MainOverlaps);
        QVERIFY2(faults.isEmpty(), qPrintable(QLatin1String(moment) + QLatin1Char('\n') + faultText(faults)));
    };
    check("before the first throw");
    // The longest status line a name starts.
    t.throwDice({1, 2, 3, 4, 6});
    QVERIFY(t.w.pnlStatus()->caption().startsWith(names[0]));
    check("after the first throw");
    saveShot(&t.w, QStringLiteral("main-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    // The continue panel names the player who has just scored.
    QTest::mouseClick(t.w.cmdStand(), Qt::LeftButton);
    QTest::mouseClick(t.w.cell(CellChance), Qt::LeftButton);
    QVERIFY(t.w.pnlClick()->isVisible());
    QVERIFY2(t.w.pnlClick()->caption().startsWith(names[1]), qPrintable(t.w.pnlClick()->caption()));
    check("with the continue panel");
    saveShot(&t.w, QStringLiteral("main-continue-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    QTest::mouseClick(t.w.pnlClick(), Qt::LeftButton);
    QVERIFY(t.w.pnlStatus()->caption().startsWith(names[1]));
    check("at the next player's turn");

    // A name that fits keeps the normal face; the normal face was not given up lightly.
    for (int i = 0; i < names.size(); ++i) {
        QRadioButton *b = t.w.optPlayer(i);
        if (names[i].size() <= 8)
            QCOMPARE(b->font().pointSizeF(), 8.25);
    }
}

void TestScreens::longNamesInTheSideWindows_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("wide W") << "Wwwwwwwwww";
    QTest::newRow("wide M") << "Mmmmmmmmmm";
    QTest::newRow("capitals") << "WWWWWWWWWW";
}

void TestScreens::longNamesInTheSideWindows()
{
    QFETCH(QString, name);
    Table t(QStringList(6, name));

    frmOtherScores viewer(t.w.game(), &t.w);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer, test::deadline(20000)));
    QStringList faults = test::layoutFaults(&viewer);
    QVERIFY2(faults.isEmpty(), qPrintable(faultText(faults)));
    saveShot(&viewer, QStringLiteral("viewer-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    viewer.close();

    // The celebration's bonus line names the player on turn.
    t.w.model().setCell(CellPindrax, 50);
    frmGroovy groovy(t.w.game(), &t.w);
    QVERIFY(groovy.pnlPindrax2()->caption().startsWith(name));
    groovy.show();
    QVERIFY(QTest::qWaitForWindowExposed(&groovy, test::deadline(20000)));
    // The two panels share a line by design.
    faults = test::layoutFaults(&groovy, {{QStringLiteral("pnlPindrax"), QStringLiteral("pnlPindrax2")}});
    QVERIFY2(faults.isEmpty(), qPrintable(faultText(faults)));
    saveShot(&groovy, QStringLiteral("groovy-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    for (int tick = 0; tick < frmGroovy::TickCount; ++tick)
        groovy.tmrTimer_Timer();
}

void TestScreens::longHighScoreNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("25 W") << QString(25, QLatin1Char('W'));
    QTest::newRow("25 M") << QString(25, QLatin1Char('M'));
    QTest::newRow("25 mixed") << QStringLiteral("Wwwwwwwwww Mmmmmmmmmm Www");
}

void TestScreens::longHighScoreNames()
{
    QFETCH(QString, name);
    Table t({QStringLiteral("Player 1")});
    for (int i = 1; i <= HighScores::Size; ++i)
        t.data.Scores[i] = HighScoreEntry{name, QStringLiteral("01 Jan 27"), static_cast<Int16>(1000 - 10 * i)};
    // A new score at the top, its name being typed, in the window the game opens for it.
    bool looked = false;
    test::onNextModal([&](QWidget *modal) {
        auto *table = qobject_cast<frmHighScore *>(modal);
        QVERIFY(table);
        QVERIFY(QTest::qWaitForWindowExposed(table, test::deadline(20000)));
        auto *box = table->findChild<QLineEdit *>(QStringLiteral("txtName"));
        QVERIFY(box && box->isVisible());
        box->setText(name);
        QCOMPARE(table->lblName(0)->caption(), name);
        const QStringList faults = test::layoutFaults(table);
        QVERIFY2(faults.isEmpty(), qPrintable(faultText(faults)));
        saveShot(table, QStringLiteral("highscores-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
        looked = true;
        table->done(QDialog::Accepted);
    });
    t.w.game().CheckHighScore(1200);
    QVERIFY(looked);
    const QStringList faults = test::captionFaults(&t.w);
    QVERIFY2(faults.isEmpty(), qPrintable(faultText(faults)));
}

// Every choice of who plays a seat, a person or each computer level, shown
// whole beside six long names.
void TestScreens::playerOptionsShowEveryLevel()
{
    Table t(QStringList(6, QStringLiteral("Wwwwwwwwww")));
    frmPlayers dlg(t.w.game(), &t.w);
    dlg.optNumPlayers(5)->click();
    for (int i = 0; i < MaxPlayers; ++i)
        dlg.cboSeat(i)->setCurrentIndex(i % dlg.cboSeat(i)->count());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg, test::deadline(20000)));
    const QStringList faults = test::layoutFaults(&dlg);
    QVERIFY2(faults.isEmpty(), qPrintable(faultText(faults)));
    saveShot(&dlg, QStringLiteral("players"));
    dlg.cmdCancel()->click();
}

void TestScreens::picturesAreDrawnForTheScreen()
{
    Table t({QStringLiteral("Player 1")});
    t.throwDice({5, 2, 3, 4, 6});
    const qreal ratio = scale();

    // Each picture, as the window shows it and as it is at scale 1.
    struct Picture {
        const char *what;
        QImage shown;
        QImage coarse;
        QSize logical;
    };
    // The die as the scale-1 sheet has it: one 32-pixel cell, which a blown-up
    // die would be stretched from.
    const QImage die = t.w.imgDice(0)->surface().toImage().convertToFormat(QImage::Format_RGB32);
    const int face = t.w.model().die(0).face;
    QCOMPARE(face, 5);
    const int colour = t.data.State.DiceColour;
    const QImage coarseDie = QImage(QStringLiteral(":/images/dice.png")).copy((colour - 1) * 32, (face - 1) * 32, 32, 32);
    const QPixmap throwPicture = t.w.cmdThrow()->picture();
    QTest::mouseClick(t.w.cmdStand(), Qt::LeftButton);  // the boxes show the hand while a box is chosen
    QCOMPARE(t.w.cell(CellChance)->mousePointer(), 99);
    const QCursor handCursor = t.w.cell(CellChance)->cursor();
    const QPixmap hand = handCursor.pixmap();
    {
        // The hot spot, in the picture's own pixels (as X takes it), sits on
        // the tip of the finger: the rightmost pixel the hand covers.
        const QImage img = hand.toImage().convertToFormat(QImage::Format_ARGB32);
        QPoint tip(-1, -1);
        for (int x = img.width() - 1; x >= 0 && tip.x() < 0; --x)
            for (int y = 0; y < img.height(); ++y)
                if (qAlpha(img.pixel(x, y)) > 128) {
                    tip = QPoint(x, y);
                    break;
                }
        const QPoint hot = handCursor.hotSpot();
        QVERIFY2(std::abs(hot.x() - tip.x()) <= 2 * ratio && std::abs(hot.y() - tip.y()) <= 2 * ratio,
                 qPrintable(QStringLiteral("hot spot %1,%2, finger tip %3,%4")
                                .arg(hot.x()).arg(hot.y()).arg(tip.x()).arg(tip.y())));
    }
    const QPixmap icon = t.w.windowIcon().pixmap(QSize(32, 32), ratio);
    // The icon as a screen of scale 1 gets it: its own 32-pixel drawing.
    const QPixmap coarseIcon = t.w.windowIcon().pixmap(QSize(32, 32), 1.0);
    frmAbout about(t.host, &t.w);
    auto *aboutIcon = about.findChild<PictureBox *>(QStringLiteral("Picture1(0)"));
    QVERIFY(aboutIcon);
    const QImage aboutShown = aboutIcon->surface().toImage().convertToFormat(QImage::Format_RGB32)
                                  .copy(0, 0, qRound(32 * ratio), qRound(32 * ratio));
    const std::array<Picture, 5> pictures = {{
        {"die", die, coarseDie, QSize(49, 49)},
        {"throw picture", onGrey(throwPicture), QImage(QStringLiteral(":/images/throw.png")), QSize(95, 74)},
        {"hand pointer", onGrey(hand), onGrey(QPixmap(QStringLiteral(":/images/hand.png"))), QSize(32, 32)},
        {"icon", onGrey(icon), onGrey(coarseIcon), QSize(32, 32)},
        {"about box icon", aboutShown, onGrey(coarseIcon), QSize(32, 32)},
    }};
    for (const Picture &p : pictures) {
        QVERIFY2(!p.coarse.isNull(),
                 qPrintable(QStringLiteral("%1: no scale-1 picture to compare with").arg(QLatin1String(p.what))));
        // As many pixels as the screen has for the picture's logical size.
        const QSize expected(qRound(p.logical.width() * ratio), qRound(p.logical.height() * ratio));
        QVERIFY2(std::abs(p.shown.width() - expected.width()) <= 1 && std::abs(p.shown.height() - expected.height()) <= 1,
                 qPrintable(QStringLiteral("%1: %2 x %3 pixels, the screen has %4 x %5")
                                .arg(QLatin1String(p.what)).arg(p.shown.width()).arg(p.shown.height())
                                .arg(expected.width()).arg(expected.height())));
        if (ratio == 1.0)
            continue;
        // Not the scale-1 picture blown up, neither pixel for pixel nor smoothed.
        const double sharp = differenceFromBlowUp(p.shown, p.coarse, p.logical, Qt::FastTransformation);
        const double smooth = differenceFromBlowUp(p.shown, p.coarse, p.logical, Qt::SmoothTransformation);
        qInfo("%s: %.1f%% of pixels differ from the blown-up picture, %.1f%% from the smoothed one", p.what,
              100 * sharp, 100 * smooth);
        QVERIFY2(sharp > 0.01 && smooth > 0.01, p.what);
        saveShot(t.w.cmdThrow(), QStringLiteral("throw"));
    }
    saveShot(t.w.imgDice(0), QStringLiteral("die"));
}

void TestScreens::disabledThrowButtonIsDimmed()
{
    Table t({QStringLiteral("Player 1")});
    QVERIFY(t.w.cmdThrow()->isEnabled());
    const QImage enabled = shown(t.w.cmdThrow());
    t.w.model().setPhase(Phase::ChoosingBox);  // the throw button is off while a box is chosen
    QVERIFY(!t.w.cmdThrow()->isEnabled());
    const QImage disabled = shown(t.w.cmdThrow());
    saveShot(t.w.cmdThrow(), QStringLiteral("throw-disabled"));
    // The red dice lose their colour, as a disabled icon does; the picture is still there.
    QVERIFY2(strongRed(enabled) > 200, qPrintable(QString::number(strongRed(enabled))));
    QCOMPARE(strongRed(disabled), 0);
    QVERIFY(disabled != enabled);
    int notGrey = 0;
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x)
            notGrey += disabled.pixel(x, y) != QColor(LightGrey).rgb();
    QVERIFY(notGrey > disabled.width() * disabled.height() / 10);
}

int main(int argc, char **argv)
{
    return test::runAtEveryScale<TestScreens>(argc, argv);
}

#include "tst_x11_screens.moc"
