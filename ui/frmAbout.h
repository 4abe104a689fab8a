#pragma once
// The about box: title and version, copyright, the free-distribution notice,
// two memory figures taken as the box opens, and the author line.

#include "platform/Host.h"
#include "ui/toolkit/Controls.h"

#include <QDialog>
#include <QPushButton>
#include <array>
#include <optional>

namespace pindrax {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    frmAbout(Host &host, QWidget *parent = nullptr);

    // The two lines of pnlAbout5 for a memory report, joined by "\r".
    static QString memoryLines(const std::optional<MemoryStatus> &status);

    void cmdOK_Click();

    // OK and Escape close it, as every side window closes on Escape; the
    // window manager's close does nothing (the box has no close button).
    void reject() override {}

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();

    Host &host_;
    SSPanel *pnlAbout1_ = nullptr;
    std::array<PictureBox *, 2> Picture1_{};
    Label *lblCopyright_ = nullptr;
    SSPanel *pnlAbout3_ = nullptr;
    SSPanel *pnlAbout5_ = nullptr;
    SSPanel *pnlAbout4_ = nullptr;
    QPushButton *cmdOK_ = nullptr;
};

}  // namespace pindrax
