#include "ui/toolkit/Twips.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace pindrax {

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2);
}

static QString firstInstalled(std::initializer_list<const char *> families, const char *fallback)
{
    const QStringList installed = QFontDatabase::families();
    for (const char *f : families)
        if (installed.contains(QLatin1String(f)))
            return QLatin1String(f);
    return QLatin1String(fallback);
}

static QFont font(const QString &family, double points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QFont sansFont(double points, bool bold)
{
    // Liberation Sans has the narrow metrics the layout was measured with;
    // any other sans face is the fallback.
    static const QString family = firstInstalled({"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"}, "Sans Serif");
    return font(family, points, bold);
}

QFont serifFont(double points, bool bold)
{
    static const QString family = firstInstalled({"Liberation Serif", "Tinos", "Nimbus Roman", "DejaVu Serif"}, "Serif");
    return font(family, points, bold);
}

}  // namespace pindrax
