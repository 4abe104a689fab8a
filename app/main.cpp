// Pindrax: the dice game for one to six players at one window.

#include "platform/QtHost.h"
#include "ui/frmPindrax.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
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
