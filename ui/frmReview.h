#pragma once
// The review of the game on the table against perfect play: every player's
// expected final score through the game as a curve, the three figures that
// make the score (the start, the luck of the throws, the cost of the
// choices), the costliest moments with the turn's card and dice as they
// stood, a table of the thirteen turns and one of every point of the curve.
// Everything comes from the game's record and the Expert's values
// (game/Review.h); the window changes nothing.

#include "game/ComputerPlay.h"
#include "game/Game.h"
#include "game/Review.h"

#include <QDialog>
#include <QPixmap>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace pindrax {

class ChartView;
class SSPanel;

// A moment as it stood: the card before the choice, the dice, what was
// held or scored and what the best play was.
class DecisionStill : public QWidget {
    Q_OBJECT
public:
    explicit DecisionStill(QWidget *parent = nullptr);
    void setDiceColour(int colour) { colour_ = colour; update(); }
    // Nothing shown for null.
    void showDecision(const review::Decision *decision, const QString &heading);
    const review::Decision *decision() const { return decision_ ? &decision_.value() : nullptr; }

    // Every text the still draws and the room it is drawn in.
    struct Text {
        QString text;
        QRect room;
        int flags = 0;  // Qt::AlignmentFlag, Qt::TextWordWrap
        bool bold = false;
        bool best = false;  // what the best play would score, in green
    };
    std::vector<Text> texts() const;

    // As narrow as the dice and the card's two columns of boxes allow, as
    // low as the heading (at that width), the two rows of dice and the card.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where the parts lie: the heading, each row of dice under its label,
    // the card's two columns beside them.
    struct Layout {
        int line = 0;
        int headingHeight = 0;
        int labelTop = 0;       // "Played", and the card's first row
        int diceTop = 0;        // the dice as played
        int bestLabelTop = 0;   // "Best"
        int bestDiceTop = 0;    // the dice as the best play holds them
        int bottom = 0;         // below everything
        int cardLeft = 0;
        int rowHeight = 0;
        int nameWidth[2] = {0, 0};  // the card's upper and lower boxes
    };
    Layout layout(int width) const;
    QRect valueRoom(const Layout &l, int box) const;
    std::optional<strategy::Choice> bestBox() const;

    std::optional<review::Decision> decision_;
    QString heading_;
    int colour_ = 1;
    QPixmap sheet_;
};

class frmReview : public QDialog {
    Q_OBJECT
public:
    frmReview(Game &game, StrategyTable &table, QWidget *parent = nullptr);

    QComboBox *cboPlayer() const { return cboPlayer_; }
    QLabel *lblFigures() const { return lblFigures_; }
    QTabWidget *tabReview() const { return tabReview_; }
    ChartView *picCurve() const { return picCurve_; }
    QTableWidget *grdPlayers() const { return grdPlayers_; }
    QTableWidget *grdMoments() const { return grdMoments_; }
    DecisionStill *picStill() const { return picStill_; }
    QTableWidget *grdTurns() const { return grdTurns_; }
    QTableWidget *grdSteps() const { return grdSteps_; }
    SSPanel *pnlStatus() const { return pnlStatus_; }
    QPushButton *cmdClose() const { return cmdClose_; }

    // The reviews shown, one per player; empty until the table is ready.
    const std::vector<review::PlayerReview> &reviews() const { return reviews_; }

    // Handlers, named after their control and event.
    void cboPlayer_Click(int index);
    void grdMoments_Click(int row);
    void cmdClose_Click();

    // How a move reads: "hold 6 6 6 and throw", "score Chance for 22".
    static QString playedText(const review::Decision &d);
    static QString bestText(const review::Decision &d);

private:
    void build();
    void showReviews();
    void showProgress();
    void showPlayer(int player);

    Game &game_;
    StrategyTable &table_;
    PlayRecord record_;
    std::vector<review::PlayerReview> reviews_;
    std::vector<review::ShownFigures> shown_;  // each player's figures as shown
    std::vector<const review::Decision *> moments_;
    std::vector<qint64> momentCosts_;  // as the moments' steps show them

    QComboBox *cboPlayer_ = nullptr;
    QLabel *lblPlayer_ = nullptr;
    QLabel *lblFigures_ = nullptr;
    QTabWidget *tabReview_ = nullptr;
    ChartView *picCurve_ = nullptr;
    QTableWidget *grdPlayers_ = nullptr;
    QTableWidget *grdMoments_ = nullptr;
    DecisionStill *picStill_ = nullptr;
    QTableWidget *grdTurns_ = nullptr;
    QTableWidget *grdSteps_ = nullptr;
    SSPanel *pnlStatus_ = nullptr;
    QPushButton *cmdClose_ = nullptr;
};

}  // namespace pindrax
