/*
 * Builds the about box: the constructor creates and places the controls, then Form_Load centres
 * the window and fills in the licence text and the memory figures. The figures come from the host
 * once, through memoryLines, and are not refreshed while the box is open. The OK button and plain
 * Escape both end in cmdOK_Click, which accepts the dialog, because reject is overridden to do
 * nothing.
 */
#include "ui/frmAbout.h"

#include "platform/Format.h"
#include "ui/GameIcon.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <algorithm>

namespace pindrax {

namespace {

// The client area that holds every control with the same 60-twip margin
// left and right; the OK button ends 3855 twips down.
constexpr int ClientWidth = 4035;
// 3855 plus the same 60 twips of margin below the button.
constexpr int ClientHeight = 3915;

const char *const Title = "Pindrax   V2.0";
// Only marked here; tr looks the text up later and finds it only if this context matches the
// class's full name.
const char *const Copyright = QT_TRANSLATE_NOOP("pindrax::frmAbout", "Copyright © 2026 The Pindrax developers");
// The licence of LICENSE and of the package's copyright file.
const char *const Notice = QT_TRANSLATE_NOOP("pindrax::frmAbout",
    "Pindrax is free software.\r"
    "You may copy, share and change it,\r"
    "free of charge, under the GNU GPL,\r"
    "version 3 or any later version.");
const char *const Author = QT_TRANSLATE_NOOP("pindrax::frmAbout", "The Pindrax developers");

// A locale may have no group separator; the comma then stands in, so there is always a character
// to return.
QChar thousandsSeparator()
{
    const QString s = QLocale().groupSeparator();
    return s.isEmpty() ? QLatin1Char(',') : s.at(0);
}

}  // namespace

// An empty status makes both lines read unknown. A load of 37 gives 63% free, and one above 100 is
// clamped to give 0%.
QString frmAbout::memoryLines(const std::optional<MemoryStatus> &status)
{
    if (!status)
        return tr("USER Memory Free: unknown\rAvailable Physical Memory: unknown");
    // The memory load is the share in use; the line speaks of what is free.
    const int freeShare = 100 - std::clamp(status->memoryLoad, 0, 100);
    // Dividing by 1024.0 avoids integer truncation: 2560 gives 2.5 here, not 2.
    return tr("USER Memory Free: %1%\rAvailable Physical Memory: %2 Kb")
        .arg(freeShare)
        .arg(formatThousands(status->availablePhysical / 1024.0, thousandsSeparator()));
}

frmAbout::frmAbout(Host &host, QWidget *parent) : QDialog(parent), host_(host)
{
    setUpDialog(this, "frmAbout", tr("About Pindrax"), QSize(twips(ClientWidth), twips(ClientHeight)),
                DialogKind::Titled);

    pnlAbout1_ = new SSPanel(QLatin1String(Title), this);
    pnlAbout1_->setObjectName(QStringLiteral("pnlAbout1"));
    pnlAbout1_->setFont(serifFont(15.75, true));
    pnlAbout1_->setNamedByCaption(true);
    placeTwips(pnlAbout1_, 60, 60, 3915, 735);

    // The game's icon at 32 points, as fine as the screen.
    const QPixmap icon = gameIcon().pixmap(QSize(32, 32), qApp->devicePixelRatio());
    // The two pictures mirror each other: one starts 120 twips from the left, the other ends at
    // 3300 + 495 = 3795, leaving 120 of the panel's 3915.
    for (int i = 0; i < 2; ++i) {
        auto *picture = new PictureBox(pnlAbout1_);
        picture->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        picture->setAccessibleName(tr("Pindrax icon"));
        placeTwips(picture, i == 0 ? 120 : 3300, 120, 495, 495);
        if (!icon.isNull()) {
            QPainter p(&picture->surface());
            p.drawPixmap(0, 0, icon);
            p.end();
            picture->markDrawn();
        }
        Picture1_[static_cast<std::size_t>(i)] = picture;
    }

    lblCopyright_ = new Label(tr(Copyright), this);
    lblCopyright_->setObjectName(QStringLiteral("lblCopyright"));
    lblCopyright_->setAlignment(Qt::AlignCenter);
    lblCopyright_->setForeColour(qRgb(0, 0, 0));
    lblCopyright_->setAccessibleName(lblCopyright_->caption());
    placeTwips(lblCopyright_, 120, 900, 3795, 255);

    // This panel and the next stay empty until Form_Load sets their captions.
    pnlAbout3_ = new SSPanel(QString(), this);
    pnlAbout3_->setObjectName(QStringLiteral("pnlAbout3"));
    pnlAbout3_->setNamedByCaption(true);
    placeTwips(pnlAbout3_, 60, 1260, 3915, 1275);

    pnlAbout5_ = new SSPanel(QString(), this);
    pnlAbout5_->setObjectName(QStringLiteral("pnlAbout5"));
    pnlAbout5_->setNamedByCaption(true);
    placeTwips(pnlAbout5_, 60, 2580, 3915, 495);

    pnlAbout4_ = new SSPanel(tr(Author), this);
    pnlAbout4_->setObjectName(QStringLiteral("pnlAbout4"));
    pnlAbout4_->setFont(sansFont(8.25, true));
    pnlAbout4_->setNamedByCaption(true);
    placeTwips(pnlAbout4_, 60, 3120, 3915, 315);

    cmdOK_ = new QPushButton(tr("&OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setFont(sansFont(8.25, true));
    cmdOK_->setAccessibleName(withoutMnemonic(cmdOK_->text()));
    cmdOK_->setDefault(true);
    placeTwips(cmdOK_, 720, 3540, 2595, 315);
    connect(cmdOK_, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    // Must come last: it uses panels and a button that are null until created above.
    Form_Load();
}

void frmAbout::Form_Load()
{
    centreOnScreen(this);
    pnlAbout3_->setCaption(tr(Notice));
    pnlAbout5_->setCaption(memoryLines(host_.memoryStatus()));
    cmdOK_->setFocus();
}

void frmAbout::keyPressEvent(QKeyEvent *event)
{
    // QDialog would answer Escape with reject, which does nothing here, so the key is caught
    // first. Other keys go on to QDialog, which lets Enter press the default button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOK_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmAbout::cmdOK_Click()
{
    accept();
}

}  // namespace pindrax
