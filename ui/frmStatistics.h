#pragma once
// Statistics of every game finished on this account, per player: people by
// the name as typed, computers apart by their level. The figures (games,
// mean, spread, best and worst, the upper bonus, five of a kind, what the
// choices cost a game and whether that falls), a histogram of the final
// scores against the Expert's simulated ones, and the cost of every game
// over time; each chart with a table of the same figures. "Clear" forgets
// one player's games, after a question.
//
// The history is read through the host when the window opens. What only
// this window needs is worked out once it has opened, in a worker thread:
// the costs of games finished while the Expert's table was not at hand
// (then written into their lines), and the Expert's scores (then kept in
// the cache folder).

#include "game/ComputerPlay.h"
#include "game/ExpertScores.h"
#include "game/Game.h"
#include "game/History.h"

#include <QDialog>
#include <atomic>
#include <memory>
#include <thread>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace pindrax {

class ChartView;
class FigureModel;
class SSPanel;

class frmStatistics : public QDialog {
    Q_OBJECT
public:
    frmStatistics(Game &game, StrategyTable &table, QWidget *parent = nullptr);
    ~frmStatistics() override;

    // Where the Expert's scores are kept; empty keeps them in this run alone.
    // For tests, before a window opens.
    static void setExpertScoresPath(const std::string &path);
    // Forgets the Expert's scores this run has read or worked out.
    static void forgetExpertScores();

    QComboBox *cboPlayer() const { return cboPlayer_; }
    QPushButton *cmdClear() const { return cmdClear_; }
    QTabWidget *tabStatistics() const { return tabStatistics_; }
    QTableWidget *grdFigures() const { return grdFigures_; }
    ChartView *picScores() const { return picScores_; }
    QTableWidget *grdScores() const { return grdScores_; }
    ChartView *picCost() const { return picCost_; }
    QTableView *grdCost() const { return grdCost_; }
    SSPanel *pnlStatus() const { return pnlStatus_; }
    QPushButton *cmdClose() const { return cmdClose_; }

    const history::Read &history() const { return read_; }
    const std::vector<history::Player> &players() const { return players_; }
    // The Expert's scores once they are at hand.
    const ScoreDistribution *expertScores() const;
    // What stands for an Expert's figure not known: "being worked out" while
    // it is, else no figure (no game finished yet, or the work failed).
    QString expertMissing() const;
    // Whether the worker has finished (or never had anything to do).
    bool settled() const { return !working_; }

    // Handlers, named after their control and event.
    void cboPlayer_Click(int index);
    void cmdClear_Click();
    void cmdClose_Click();

    // How the histogram bands the scores: `count` bands of `width` points
    // from `from` up, the first also holding everything below and the last
    // everything above.
    struct ScoreBins {
        int from = 120;
        int width = 20;
        int count = 16;
        bool operator==(const ScoreBins &) const = default;
    };
    // The bands that hold the player's own scores and the bulk of the
    // Expert's (all but its lowest and highest 0.5 %): of 20 points, or 40,
    // 50, 100 or 200 where the scores spread so far that 20 bands of 20
    // would not hold them. Without either, 120 to 440 by 20.
    static ScoreBins scoreBins(const std::vector<int> &scores, const ScoreDistribution *expert);
    // The bands shown now.
    const ScoreBins &bins() const { return bins_; }
    QLabel *lblNote() const { return lblNote_; }

private:
    void build();
    void readHistory(const history::Player *keep);
    int personPlayedLast() const;
    void showPlayer(int index);
    void showFigures(const history::Stats &s);
    void showScores(const history::Stats &s);
    void showCosts(const history::Stats &s);
    void showStatus();
    void startWork();
    void costsWorkedOut(std::vector<std::pair<QByteArray, QByteArray>> lines);
    void expertScoresWorkedOut(std::shared_ptr<const ScoreDistribution> scores);
    void stopWork();

    Game &game_;
    StrategyTable &table_;
    QByteArray text_;
    bool readable_ = true;
    history::Read read_;
    std::vector<history::Player> players_;
    history::Stats stats_;
    ScoreBins bins_;

    QLabel *lblPlayer_ = nullptr;
    QComboBox *cboPlayer_ = nullptr;
    QPushButton *cmdClear_ = nullptr;
    QTabWidget *tabStatistics_ = nullptr;
    QTableWidget *grdFigures_ = nullptr;
    QLabel *lblNote_ = nullptr;
    ChartView *picScores_ = nullptr;
    QTableWidget *grdScores_ = nullptr;
    ChartView *picCost_ = nullptr;
    QTableView *grdCost_ = nullptr;
    FigureModel *costRows_ = nullptr;
    SSPanel *pnlStatus_ = nullptr;
    QPushButton *cmdClose_ = nullptr;

    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<double> progress_{0.0};
    bool working_ = false;
    int costsToWorkOut_ = 0;
    bool costsNotStored_ = false;
};

}  // namespace pindrax
