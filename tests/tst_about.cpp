// The about box: its texts, the memory figures it takes as it opens, and the
// OK button that is its only way out.

#include "TestSupport.h"
#include "LayoutChecks.h"
#include "ScriptedHost.h"
#include "ui/frmAbout.h"
#include "ui/toolkit/Twips.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace pindrax;

namespace {

// Looks the child up by object name and by type, through nested widgets too, so "Picture1(0)" is
// found although its parent is the title panel. A miss ends the whole program through qFatal
// instead of failing one test, which is why callers use the pointer without a null check.
template <typename T>
T *control(const QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

SSPanel *panel(const QWidget &w, const char *name)
{
    return control<SSPanel>(w, name);
}

}  // namespace

// Each test builds its own frmAbout on a ScriptedHost and reads the controls back by object name.
// A slot ending in _data feeds rows to the slot of the same name without the suffix. The state
// that outlives a test is the default locale, so initTestCase and cleanup both set it. Figures are
// set on the host before a box is built, because the constructor reads them.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void memoryLines_data();
    void memoryLines();
    void secondOpeningTakesFreshFigures();
    void okClosesTheBox();
    void escapeClosesItAsOKDoesNothingElseDoes();
    void windowAndTexts();
    void noticesAreOurs();
    void controlsSitInsideWithoutOverlap();
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
    void everyControlIsNamed();
};

void TestAbout::initTestCase()
{
    // The expected texts group digits with commas, and cleanup first runs after a test, so the
    // first test needs the locale set here.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Qt Test calls this after every data row, even one that failed and returned early. Without it the
// German row of memoryLines would leave dots in the figures that later tests compare.
void TestAbout::cleanup()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The first line shows 100 minus the load, and the second the bytes divided by 1024 and rounded to
// a whole number, grouped as the default locale does. For example, load 37 gives 63%, and 2150400
// / 1024 gives 2,100. The values in a row must follow the order of the columns.
void TestAbout::memoryLines_data()
{
    QTest::addColumn<int>("load");
    QTest::addColumn<double>("bytes");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    const QLocale us(QLocale::English, QLocale::UnitedStates);

    QTest::newRow("2,150,400 bytes") << 37 << 2150400.0 << us << "USER Memory Free: 63%"
                                     << "Available Physical Memory: 2,100 Kb";
    QTest::newRow("3,145,728 bytes") << 50 << 3145728.0 << us << "USER Memory Free: 50%"
                                     << "Available Physical Memory: 3,072 Kb";
    QTest::newRow("8 GiB") << 0 << 8589934592.0 << us << "USER Memory Free: 100%"
                           << "Available Physical Memory: 8,388,608 Kb";
    // 1536 / 1024 is 1.5 and shows as 2. The next row has one byte less, just under 1.5, and shows
    // as 1, so the pair pins the rounding point.
    QTest::newRow("fraction rounds up") << 100 << 1536.0 << us << "USER Memory Free: 0%"
                                        << "Available Physical Memory: 2 Kb";
    QTest::newRow("fraction rounds down") << 99 << 1535.0 << us << "USER Memory Free: 1%"
                                          << "Available Physical Memory: 1 Kb";
    // 500 / 1024 is about 0.49 and rounds to zero, which is shown as no digits at all: both spaces
    // around the empty number stay, hence the two before "Kb".
    QTest::newRow("rounds to nothing") << 37 << 500.0 << us << "USER Memory Free: 63%"
                                       << "Available Physical Memory:  Kb";
    QTest::newRow("dot-grouping locale") << 37 << 2150400.0 << QLocale(QLocale::German, QLocale::Germany)
                                         << "USER Memory Free: 63%"
                                         << "Available Physical Memory: 2.100 Kb";
    // 100 - 120 would be -20, and the box is expected to stop at 0% instead.
    QTest::newRow("load out of range") << 120 << 2150400.0 << us << "USER Memory Free: 0%"
                                       << "Available Physical Memory: 2,100 Kb";
}

void TestAbout::memoryLines()
{
    QFETCH(int, load);
    QFETCH(double, bytes);
    QFETCH(QLocale, locale);
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    // Must come before the box is built, since the caption is formatted during construction with
    // whatever default locale is then in force.
    QLocale::setDefault(locale);
    ScriptedHost host;
    host.memory = MemoryStatus{load, bytes};
    frmAbout box(host);
    // Both lines live in one caption, parted by a carriage return and not by a newline.
    QCOMPARE(panel(box, "pnlAbout5")->caption(), line1 + QLatin1Char('\r') + line2);
}

void TestAbout::secondOpeningTakesFreshFigures()
{
    ScriptedHost host;
    host.memory = MemoryStatus{37, 2150400.0};
    frmAbout first(host);
    const QString firstLines = panel(first, "pnlAbout5")->caption();
    QCOMPARE(firstLines, QStringLiteral("USER Memory Free: 63%\rAvailable Physical Memory: 2,100 Kb"));

    host.memory = MemoryStatus{80, 3145728.0};
    // An open box keeps the figures it took.
    QCOMPARE(panel(first, "pnlAbout5")->caption(), firstLines);
    frmAbout second(host);
    QCOMPARE(panel(second, "pnlAbout5")->caption(),
             QStringLiteral("USER Memory Free: 20%\rAvailable Physical Memory: 3,072 Kb"));

    // A host that cannot tell says so rather than showing made-up figures.
    host.memory.reset();
    frmAbout third(host);
    QCOMPARE(panel(third, "pnlAbout5")->caption(),
             QStringLiteral("USER Memory Free: unknown\rAvailable Physical Memory: unknown"));
}

void TestAbout::okClosesTheBox()
{
    ScriptedHost host;
    {
        frmAbout box(host);
        auto *ok = control<QPushButton>(box, "cmdOK");
        // Return is sent to the box and not to the button, so it reaches OK through the dialog's
        // default button. A new dialog's result is Rejected, so Accepted below proves that the
        // button acted.
        QVERIFY(ok->isDefault());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, test::deadline(20000)));
        QTest::keyClick(&box, Qt::Key_Return);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }
    {
        frmAbout box(host);
        box.show();
        QTest::mouseClick(control<QPushButton>(box, "cmdOK"), Qt::LeftButton);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }
    {
        frmAbout box(host);
        box.show();
        box.activateWindow();
        // Alt+O is a shortcut, and Qt matches shortcuts in the active window, so being shown is
        // not enough here as it was for the mouse click.
        QVERIFY(QTest::qWaitForWindowActive(&box, test::deadline(20000)));
        // Alt+O presses the button; its click (shown closing the box above)
        // follows once the pressed look has shown.
        auto *ok = control<QPushButton>(box, "cmdOK");
        QVERIFY(!ok->isDown());
        QTest::keyClick(&box, Qt::Key_O, Qt::AltModifier);
        QVERIFY(ok->isDown());
    }
}

void TestAbout::escapeClosesItAsOKDoesNothingElseDoes()
{
    ScriptedHost host;
    frmAbout box(host);
    box.show();
    // Escape closes it as OK does, as every side window closes on Escape ...
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(!box.isVisible());
    // A plain QDialog answers Escape with Rejected, so this holds the box to its own handling of
    // the key.
    QCOMPARE(box.result(), int(QDialog::Accepted));
    // ... but a close from outside (it has no close button) does nothing.
    box.show();
    // close() returns false when the window refuses the close event.
    QVERIFY(!box.close());
    QVERIFY(box.isVisible());
}

void TestAbout::windowAndTexts()
{
    ScriptedHost host;
    frmAbout box(host);
    QCOMPARE(box.objectName(), QStringLiteral("frmAbout"));
    QCOMPARE(box.windowTitle(), QStringLiteral("About Pindrax"));
    // The helper returns a list of faults: empty means a pass, and otherwise the lines are joined
    // into the failure message.
    const QStringList faults = test::titledDialogFaults(&box);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    // Centred by its outer frame once the platform has framed it.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box, test::deadline(20000)));
    const QRect outer = box.frameGeometry();
    // The halves are whole-number divisions: on a screen 800 wide, an outer frame 301 wide belongs
    // at (800 - 301) / 2 = 249. The whole screen counts, not the area left free by panels.
    QCOMPARE(outer.topLeft(), QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
    box.hide();

    SSPanel *title = panel(box, "pnlAbout1");
    QCOMPARE(title->caption(), QStringLiteral("Pindrax   V2.0"));
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pointSizeF(), 15.75);
    // Compared with what serifFont picks, not with a fixed name, so the test holds whichever
    // family that function settles on.
    QCOMPARE(title->font().family(), serifFont(15.75, true).family());

    SSPanel *author = panel(box, "pnlAbout4");
    QCOMPARE(author->caption(), QStringLiteral("The Pindrax developers"));
    QVERIFY(author->font().bold());
    QCOMPARE(author->font().family(), sansFont(8.25, true).family());

    auto *ok = control<QPushButton>(box, "cmdOK");
    QCOMPARE(ok->text(), QStringLiteral("&OK"));
    QVERIFY(ok->font().bold());

    auto *copyright = control<Label>(box, "lblCopyright");
    // Plain text keeps Qt from reading the caption as markup.
    QCOMPARE(copyright->textFormat(), Qt::PlainText);
    QVERIFY(copyright->alignment() & Qt::AlignHCenter);
    QCOMPARE(copyright->palette().color(QPalette::WindowText), QColor(0, 0, 0));

    // Both pictures show the program's icon.
    const QImage icon = QImage(QStringLiteral(":/images/icon.png")).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!icon.isNull());
    for (const char *name : {"Picture1(0)", "Picture1(1)"}) {
        auto *picture = control<PictureBox>(box, name);
        QCOMPARE(picture->parentWidget(), title);
        QVERIFY(picture->hasPicture());
        const QImage shown = picture->surface().toImage().convertToFormat(QImage::Format_RGB32);
        // Counts the pixels that are not the light grey ground. Both sides are opaque RGB values,
        // so transparency plays no part. More than 100 of the 1024 must differ, which a blank
        // picture box would fail.
        int differing = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                differing += shown.pixel(x, y) != QColor(LightGrey).rgb() ? 1 : 0;
        QVERIFY2(differing > 100, name);
    }
}

void TestAbout::noticesAreOurs()
{
    ScriptedHost host;
    frmAbout box(host);
    const QString copyright = control<Label>(box, "lblCopyright")->caption();
    const QString notice = panel(box, "pnlAbout3")->caption();
    const QString author = panel(box, "pnlAbout4")->caption();
    QVERIFY(copyright.startsWith(QStringLiteral("Copyright \u00A9 ")));
    QVERIFY(copyright.endsWith(QStringLiteral("The Pindrax developers")));
    QVERIFY(notice.startsWith(QStringLiteral("Pindrax is free software.")));
    QVERIFY(notice.contains(QStringLiteral("free of charge")));
    // The licence the game is under, as LICENSE and the package say.
    QVERIFY2(notice.contains(QStringLiteral("under the GNU GPL,\rversion 3 or any later version.")), qPrintable(notice));
    // The GPL lets people pass on changed copies, so the notice must not carry this word.
    QVERIFY2(!notice.contains(QStringLiteral("unchanged")), qPrintable(notice));
    for (const QString &text : {copyright, notice, author}) {
        // These are fragments matched in any letter case, so "http" also catches https, and a lone
        // "@" is enough to fail.
        for (const char *address : {"@", "http", "www.", ".com", "e-mail"})
            QVERIFY2(!text.contains(QLatin1String(address), Qt::CaseInsensitive), qPrintable(text));
    }
}

void TestAbout::controlsSitInsideWithoutOverlap()
{
    ScriptedHost host;
    frmAbout box(host);
    const QStringList faults = test::placementFaults(&box);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The icons are the title panel's own, so the check above holds them inside it.
    for (const char *name : {"Picture1(0)", "Picture1(1)"})
        QCOMPARE(control<QWidget>(box, name)->parentWidget(), panel(box, "pnlAbout1"));
}

void TestAbout::everyTextFitsItsControl_data()
{
    QTest::addColumn<bool>("known");
    QTest::addColumn<double>("bytes");
    // The terabyte row gives 1,073,741,824 Kb, a much longer second line than the ordinary one.
    // The zero in the last row is never shown, because the test clears the host's memory when
    // known is false.
    QTest::newRow("ordinary figures") << true << 2150400.0;
    QTest::newRow("a terabyte free") << true << 1099511627776.0;
    QTest::newRow("unknown") << false << 0.0;
}

void TestAbout::everyTextFitsItsControl()
{
    QFETCH(bool, known);
    QFETCH(double, bytes);
    ScriptedHost host;
    host.memory = MemoryStatus{37, bytes};
    if (!known)
        host.memory.reset();
    frmAbout box(host);

    const QStringList faults = test::captionFaults(&box);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    // The title sits between the two icons.
    SSPanel *title = panel(box, "pnlAbout1");
    // The caption is taken as centred: a panel 300 wide with text 120 wide puts it from 90 to 210.
    // The icons are children of this panel, so their geometry is in the same coordinates. right()
    // is the last column an icon covers, so text may start in the very next one.
    const int advance = QFontMetrics(title->font()).horizontalAdvance(title->caption());
    const int left = (title->width() - advance) / 2;
    QVERIFY(left > control<QWidget>(box, "Picture1(0)")->geometry().right());
    QVERIFY(left + advance < control<QWidget>(box, "Picture1(1)")->geometry().left());
}

void TestAbout::everyControlIsNamed()
{
    ScriptedHost host;
    frmAbout box(host);
    // Uses findChild directly, not control(), so a missing name fails this test with that name as
    // its message and lets the later tests run.
    for (const char *name : {"pnlAbout1", "Picture1(0)", "Picture1(1)", "lblCopyright", "pnlAbout3",
                             "pnlAbout5", "pnlAbout4", "cmdOK"})
        QVERIFY2(box.findChild<QWidget *>(QLatin1String(name)), name);
    const QStringList faults = test::namingFaults(&box);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Creates the application object that widgets need before any box is built, then runs the slots.
// The moc include after it supplies the code for Q_OBJECT, since the class is declared in a source
// file.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
