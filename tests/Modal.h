#pragma once
// Modal windows met from inside their own loop, as a player would meet them:
// a timer looks for the window that has just opened and acts on it there.

#include "ui/frmGroovy.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace pindrax::test {

// Runs `act` once on the next modal window that opens. The window is looked
// for every `pollMs` milliseconds (0: at every pass of its loop).
inline void onNextModal(std::function<void(QWidget *)> act, int pollMs = 5)
{
    auto *poll = new QTimer;
    poll->setInterval(pollMs);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(modal);
    });
    poll->start();
}

// While it lives, every modal window that opens is noted by its name and
// closed again: a celebration runs its ticks to the end, any other window
// is closed as cancelled.
class ModalWatch {
public:
    ModalWatch()
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // A window is handled once, even if it will not close.
            if (!modal || !modal->isVisible() || modal->property("seenByModalWatch").toBool())
                return;
            modal->setProperty("seenByModalWatch", true);
            opened.append(modal->objectName());
            if (auto *groovy = qobject_cast<frmGroovy *>(modal)) {
                for (int tick = 0; tick < 100 && groovy->isVisible(); ++tick)
                    groovy->tmrTimer_Timer();
            } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
                dialog->done(QDialog::Rejected);
            }
        });
        poll_.start();
    }

    QStringList opened;  // objectName of each modal window, in order

private:
    QTimer poll_;
};

}  // namespace pindrax::test
