// The review and statistics windows on an X server of their own, at 1, 1.5
// and 2 device pixels to the point: opened by the Game menu's access keys,
// laid out with nothing clipped or overlapping on every page, and their
// charts and still painted for the screen, not blown up from a coarser
// picture. The scale of a run is fixed when the application starts, so the
// test runs itself once per scale. With PINDRAX_SHOTS set to a folder, each
// run saves what it looked at there.

#include "AtScales.h"
#include "LayoutChecks.h"
#include "Modal.h"
#include "OwnDisplay.h"
#include "ReviewGames.h"
#include "TestSupport.h"
#include "WindowTable.h"
#include "ui/Charts.h"
#include "ui/frmReview.h"
#include "ui/frmStatistics.h"
#include "ui/toolkit/Twips.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace pindrax;
namespace st = pindrax::strategy;

namespace {

const char *const ExpertScoresVariable = "PINDRAX_TEST_EXPERT_SCORES";

using test::scale;
using test::saveShot;

const st::Table &ownTable()
{
    static st::Table table;
    if (!table.ready())
        table.loadOrCompute(st::Table::defaultCachePath(), 4);
    return table;
}

const QList<test::Seating> Six = {{"Maximilian Wolfgang", Seat::Person}, {"Bartholomew Fitz", Seat::Person},
                                  {"Wilhelmina Grey", Seat::Beginner}, {"Archibald Q", Seat::Casual},
                                  {"Gwendolyn Mary", Seat::Good}, {"Montgomery Burns", Seat::Expert}};

// A main window with six players, one finished game on it and in its
// history, and the computers moving only when the test moves them.
struct Table : test::WindowTable {
    explicit Table(const QList<test::Seating> &seats = Six) : WindowTable(names(seats))
    {
        w.setComputerPace(1000000000);
        for (int p = 0; p < int(seats.size()); ++p)
            w.model().setSeat(p, seats[p].seat);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w, test::deadline(20000)));
        w.strategyTable().waitUntilReady();
        const test::Levels levels(ownTable());
        test::ModalWatch watch;
        for (std::uint64_t g = 0; g < 3; ++g)
            test::playWholeGame(w.game(), host, levels, seats, 40 + g, g == 2);
    }
    static QStringList names(const QList<test::Seating> &seats)
    {
        QStringList n;
        for (const test::Seating &s : seats)
            n << s.name;
        return n;
    }
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                          : QApplication::focusWidget()     ? QApplication::focusWidget()
                                                            : &w;
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
};

// How far `fine` is from itself brought down to logical pixels and
// stretched back as a painter stretches a picture: the share of its inked
// pixels (not the white paper) that differ clearly, by more than 48 in some
// channel. Near 0 for a picture drawn coarse and stretched, well above for
// one drawn in the screen's own pixels.
double differenceFromBlowUp(const QImage &fine, qreal ratio)
{
    const QSize logical = (QSizeF(fine.size()) / ratio).toSize();
    const QImage coarse = fine.scaled(logical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage big = coarse.scaled(fine.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
    qsizetype differ = 0, inked = 0;
    for (int y = 0; y < fine.height(); ++y)
        for (int x = 0; x < fine.width(); ++x) {
            const QRgb a = fine.pixel(x, y), b = big.pixel(x, y);
            if (std::min({qRed(a), qGreen(a), qBlue(a)}) >= 240)
                continue;
            ++inked;
            if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48
                || std::abs(qBlue(a) - qBlue(b)) > 48)
                ++differ;
        }
    return inked ? double(differ) / double(inked) : 0.0;
}

// Every page of a window: laid out, named, pictured; its charts and still
// drawn for the screen.
void lookAtEveryPage(QDialog *d)
{
    auto *tabs = d->findChild<QTabWidget *>();
    QVERIFY(tabs);
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        QApplication::processEvents();
        const QStringList faults = test::captionFaults(d) + test::placementFaults(d) + test::namingFaults(d)
                                   + test::resizableDialogFaults(d);
        QVERIFY2(faults.isEmpty(), qPrintable(d->objectName() + QStringLiteral(" page %1 at %2:\n").arg(page).arg(scale())
                                              + faults.join(QLatin1Char('\n'))));
        saveShot(d, QStringLiteral("%1-%2").arg(d->objectName()).arg(page));
        QList<QWidget *> pictures;
        for (ChartView *c : d->findChildren<ChartView *>())
            if (c->isVisible())
                pictures << c;
        for (DecisionStill *s : d->findChildren<DecisionStill *>())
            if (s->isVisible() && s->decision())
                pictures << s;
        for (QWidget *p : pictures) {
            const QPixmap grabbed = p->grab();
            QCOMPARE(grabbed.devicePixelRatio(), scale());
            if (scale() > 1) {
                const double share = differenceFromBlowUp(grabbed.toImage().convertToFormat(QImage::Format_RGB32), scale());
                qInfo("%s: %.1f%% of its inked pixels finer than a blow-up", qPrintable(p->objectName()), 100 * share);
                QVERIFY2(share > 0.08, qPrintable(QStringLiteral("%1 looks blown up: %2").arg(p->objectName()).arg(share)));
            }
        }
    }
}

}  // namespace

class TestX11Review : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The runs of the three scales share the Expert's scores: the first
        // one works them out.
        frmStatistics::setExpertScoresPath(qEnvironmentVariable(ExpertScoresVariable).toStdString());
    }
    void accessKeysOpenTheWindows();
    void picturesAtThisScale();
};

// Alt+G opens the Game menu, R the review, A the statistics.
void TestX11Review::accessKeysOpenTheWindows()
{
    Table t;
    for (const auto &[key, name] : {std::pair{Qt::Key_R, "frmReview"}, std::pair{Qt::Key_A, "frmStatistics"}}) {
        QTRY_VERIFY_WITH_TIMEOUT(t.w.isActiveWindow(), test::deadline(20000));
        t.press(Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), test::deadline(20000));
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuGameMenu"));
        QString opened;
        test::onNextModal([&opened](QWidget *modal) {
            opened = modal->objectName();
            static_cast<QDialog *>(modal)->reject();
        });
        t.press(key);
        QTRY_COMPARE_WITH_TIMEOUT(opened, QLatin1String(name), test::deadline(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), test::deadline(20000));
        t.w.activateWindow();
    }
}

void TestX11Review::picturesAtThisScale()
{
    Table t;
    frmReview review(t.w.game(), t.w.strategyTable(), &t.w);
    review.show();
    QVERIFY(QTest::qWaitForWindowExposed(&review, test::deadline(20000)));
    QCOMPARE(review.reviews().size(), std::size_t(6));
    // The moments of a person, with a still to look at.
    review.cboPlayer()->setCurrentIndex(0);
    lookAtEveryPage(&review);
    if (QTest::currentTestFailed())
        return;
    review.close();

    frmStatistics stats(t.w.game(), t.w.strategyTable(), &t.w);
    stats.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stats, test::deadline(20000)));
    // The first scale's run plays the Expert's 100,000 games here: minutes
    // under the sanitizers on two busy cores.
    QTRY_VERIFY_WITH_TIMEOUT(stats.settled(), test::deadline(400000));
    QVERIFY(stats.expertScores());
    QCOMPARE(stats.cboPlayer()->count(), 6);
    lookAtEveryPage(&stats);
}

int main(int argc, char **argv)
{
    if (!test::onOwnDisplay())
        return test::runOnOwnDisplay(argc, argv, test::WindowManager::None);
    // The runs at each scale share the Expert's simulated scores, which the
    // tests' set-up left in the cache folder (the simulation itself is
    // tst_review_window's); without them the first run works them out.
    QTemporaryDir shared;
    QFile::copy(QString::fromStdString(ScoreDistribution::defaultPath()), shared.filePath(QStringLiteral("expert-scores.txt")));
    return test::runAtEveryScale<TestX11Review>(argc, argv, [&shared](QProcessEnvironment &env) {
        env.insert(QLatin1String(ExpertScoresVariable), shared.filePath(QStringLiteral("expert-scores.txt")));
    });
}

#include "tst_x11_review.moc"
