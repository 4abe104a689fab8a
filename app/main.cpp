// Pindrax: the dice game for one to six players at one window.

#include "platform/QtHost.h"
#include "ui/frmPindrax.h"

#include <QApplication>
#include <QStyleFactory>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Qt would abort with advice to reinstall; say what is really missing.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("Pindrax needs a graphical display to run on.\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pindrax"));
    QApplication::setOrganizationName(QStringLiteral("Pindrax"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    pindrax::GameData data;
    pindrax::QtHost host;
    pindrax::frmPindrax window(data, host);
    host.setOwner(&window);
    window.Form_Load();
    window.show();
    return app.exec();
}
