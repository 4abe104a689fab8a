#pragma once
// Layout checks shared by the window tests: every caption fits its control,
// every shown control lies inside its container (inside a frame, clear of its
// outline and caption) and off its siblings, and every shown control is
// named. Each check returns the faults it finds, so that one assertion shows
// them all:
//     const QStringList faults = layoutFaults(&dialog);
//     QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

#include "ui/toolkit/Controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <utility>

namespace pindrax::test {

// What a caption shows once its shortcut marks are taken out; "&&" is an ampersand.
inline QString shownText(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QLatin1String("&"));
    return text;
}

// Where a frame's children may stand: two pixels inside its etched outline,
// and below the caption set into the top line.
inline QRect frameArea(const Frame *frame)
{
    const int top = frame->title().isEmpty() ? 2 : QFontMetrics(frame->font()).height();
    return frame->rect().adjusted(2, top, -2, -2);
}

namespace detail {

inline QString describe(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// "imgDice(3)" -> {"imgDice", "(3)"}
inline std::pair<QString, QString> arrayParts(const QString &name)
{
    const qsizetype open = name.indexOf(QLatin1Char('('));
    return open < 0 ? std::pair{name, QString()} : std::pair{name.left(open), name.mid(open)};
}

inline bool mayOverlap(const QWidget *a, const QWidget *b, const QList<std::pair<QString, QString>> &pairs)
{
    const auto [baseA, indexA] = arrayParts(a->objectName());
    const auto [baseB, indexB] = arrayParts(b->objectName());
    if (indexA != indexB)
        return false;
    for (const auto &[first, second] : pairs)
        if ((baseA == first && baseB == second) || (baseA == second && baseB == first))
            return true;
    return false;
}

inline void fits(QStringList &faults, const QWidget *w, const QString &text, int needed, int room)
{
    if (needed > room)
        faults << QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(describe(w), text).arg(needed).arg(room);
}

inline void tallEnough(QStringList &faults, const QWidget *w, int needed, int room)
{
    if (needed > room)
        faults << QStringLiteral("%1: text %2 px high, room %3").arg(describe(w)).arg(needed).arg(room);
}

}  // namespace detail

// Every caption of window's controls, shown or hidden, fits the room its
// control draws it in, across and down, in a face no smaller than the
// legible floor and no narrower than three fifths (a name on a button: four
// fifths, and a name cut short ends in "…" and has the whole name as its
// caption, accessible name and tooltip).
inline QStringList captionFaults(const QWidget *window)
{
    using detail::fits;
    using detail::tallEnough;
    QStringList faults;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        const QFont shown = qobject_cast<const SSPanel *>(w) ? static_cast<const SSPanel *>(w)->captionFont() : w->font();
        auto *name = qobject_cast<const NameButton *>(w);
        const int narrowest = name ? NameNarrowestStretch : NarrowestStretch;
        if (shown.pointSizeF() < LegibleFloor - 0.001 || (shown.stretch() != 0 && shown.stretch() < narrowest))
            faults << QStringLiteral("%1: drawn at %2 points, width %3%")
                          .arg(detail::describe(w)).arg(shown.pointSizeF()).arg(shown.stretch());
        if (name && name->cutShort()) {
            const QString whole = shownText(name->text());
            if (!name->shownName().endsWith(QChar(0x2026)) || !whole.startsWith(name->shownName().chopped(1)))
                faults << QStringLiteral("%1: \"%2\" shown as \"%3\"").arg(detail::describe(w), whole, name->shownName());
            if (name->toolTip() != whole || (!name->accessibleName().isEmpty() && name->accessibleName() != whole))
                faults << QStringLiteral("%1: cut short without the whole name \"%2\" in its tooltip (\"%3\") and name")
                              .arg(detail::describe(w), whole, name->toolTip());
        }
        const QFontMetrics fm(w->font());
        QStyle *style = w->style();
        const bool radio = qobject_cast<const QRadioButton *>(w);
        if (radio || qobject_cast<const QCheckBox *>(w)) {
            // Beside the indicator.
            QStyleOptionButton opt;
            opt.initFrom(w);
            const QRect r = style->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                                  &opt, w);
            const QString text = name ? name->shownName() : shownText(static_cast<const QAbstractButton *>(w)->text());
            fits(faults, w, text, fm.horizontalAdvance(text), r.width());
            tallEnough(faults, w, fm.height(), r.height());
        } else if (auto *button = qobject_cast<const QPushButton *>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(button);
            const QRect r = style->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
            const QString text = shownText(button->text());
            fits(faults, w, text, fm.horizontalAdvance(text),
                 w->width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w));
            tallEnough(faults, w, fm.height(), r.height());
        } else if (auto *command = qobject_cast<const SSCommand *>(w)) {
            // Drawn inside the outline and the bevel, three pixels each side.
            const QString text = shownText(command->text());
            fits(faults, w, text, fm.horizontalAdvance(text), w->width() - 6);
            tallEnough(faults, w, fm.height(), w->height());
        } else if (auto *combo = qobject_cast<const QComboBox *>(w)) {
            // Every choice, in the field beside the arrow.
            QStyleOptionComboBox opt;
            opt.initFrom(combo);
            opt.editable = combo->isEditable();
            opt.frame = combo->hasFrame();
            const QRect field = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
            for (int i = 0; i < combo->count(); ++i)
                fits(faults, w, combo->itemText(i), fm.horizontalAdvance(combo->itemText(i)), field.width());
            tallEnough(faults, w, fm.height(), field.height());
        } else if (auto *label = qobject_cast<const QLabel *>(w)) {
            // A pixel clear at either side: the border, or air.
            const int room = std::min(label->contentsRect().width(), w->width() - 2) - 2 * label->margin();
            if (label->wordWrap()) {
                // Broken into lines at its blanks, every line within the room across and all of them down.
                const QRect lines = fm.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, label->text());
                fits(faults, w, label->text(), lines.width(), room);
                tallEnough(faults, w, lines.height(), label->contentsRect().height());
            } else {
                fits(faults, w, label->text(), fm.horizontalAdvance(label->text()), room);
                tallEnough(faults, w, fm.height(), label->contentsRect().height());
            }
        } else if (auto *fitted = qobject_cast<const SSPanel *>(w); fitted && fitted->fitsCaption()) {
            if (fitted->caption().isEmpty())
                continue;
            // Word-wrapped inside the bevel and two pixels more (clear of its
            // dotted frame, where it keeps room for one), in its fitted face.
            const QSize room = fitted->textRoom(fitted->rect()).size();
            if (!textFits(fitted->captionFont(), fitted->displayText(), room, true))
                faults << QStringLiteral("%1: \"%2\" does not fit %3 x %4 px")
                              .arg(detail::describe(w), fitted->displayText()).arg(room.width()).arg(room.height());
        } else if (auto *panel = qobject_cast<const SSPanel *>(w)) {
            if (panel->caption().isEmpty())
                continue;
            // Drawn inside the bevel and two pixels more, a line for each carriage return.
            const QStringList lines = panel->displayText().split(QLatin1Char('\n'));
            for (const QString &line : lines)
                fits(faults, w, line, fm.horizontalAdvance(line), w->width() - 2 * (panel->bevelWidth() + 2));
            tallEnough(faults, w, int(lines.size()) * fm.lineSpacing(), w->height() - 2);
        } else if (auto *box = qobject_cast<const QLineEdit *>(w)) {
            fits(faults, w, box->text(), fm.horizontalAdvance(box->text()), w->width() - 8);
            tallEnough(faults, w, fm.height(), w->height() - 4);
        } else if (auto *group = qobject_cast<const QGroupBox *>(w)) {
            // The caption breaks the top line a little way in from either end.
            const QString text = shownText(group->title());
            fits(faults, w, text, fm.horizontalAdvance(text) + 16, w->width());
        }
    }
    return faults;
}

// Every shown control lies inside its container, inside a Frame clear of the
// outline and the caption, and no two shown siblings share a pixel, but for
// the pairs named in mayOverlap (names of controls or of control arrays,
// whose elements pair up by index). Frames are our own Frame throughout, so
// that every window draws them alike.
inline QStringList placementFaults(const QWidget *window, const QList<std::pair<QString, QString>> &mayOverlap = {})
{
    using detail::describe;
    QStringList faults;
    QList<const QWidget *> containers = {window};
    for (const QWidget *w : window->findChildren<QWidget *>())
        if (w->isVisibleTo(window))
            containers << w;
    for (const QWidget *parent : containers) {
        if (qobject_cast<const QGroupBox *>(parent) && !qobject_cast<const Frame *>(parent))
            faults << describe(parent) + QStringLiteral(" is a plain group box, not a Frame");
        const auto *frame = qobject_cast<const Frame *>(parent);
        const QRect area = frame ? frameArea(frame) : parent->rect();
        QList<const QWidget *> kids;
        for (const QObject *o : parent->children())
            if (auto *k = qobject_cast<const QWidget *>(o); k && !k->isWindow() && k->isVisibleTo(window))
                kids << k;
        for (qsizetype i = 0; i < kids.size(); ++i) {
            if (!area.contains(kids[i]->geometry()))
                faults << describe(kids[i]) + QStringLiteral(" reaches outside ") + describe(parent);
            for (qsizetype j = i + 1; j < kids.size(); ++j)
                if (kids[i]->geometry().intersects(kids[j]->geometry())
                    && !detail::mayOverlap(kids[i], kids[j], mayOverlap))
                    faults << describe(kids[i]) + QStringLiteral(" overlaps ") + describe(kids[j]);
        }
    }
    return faults;
}

// Both of the above: what a window test asks of its whole layout.
inline QStringList layoutFaults(const QWidget *window, const QList<std::pair<QString, QString>> &mayOverlap = {})
{
    return captionFaults(window) + placementFaults(window, mayOverlap);
}

// A side window with a fixed border and a title, but without system menu or
// title-bar buttons, on light grey.
inline QStringList titledDialogFaults(const QWidget *dialog)
{
    QStringList faults;
    const Qt::WindowFlags flags = dialog->windowFlags();
    if (!flags.testFlag(Qt::CustomizeWindowHint) || !flags.testFlag(Qt::WindowTitleHint))
        faults << QStringLiteral("the title bar is not the window's own choice");
    const std::pair<Qt::WindowType, const char *> buttons[] = {
        {Qt::WindowCloseButtonHint, "a close button"}, {Qt::WindowSystemMenuHint, "a system menu"},
        {Qt::WindowMinimizeButtonHint, "a minimise button"}, {Qt::WindowMaximizeButtonHint, "a maximise button"}};
    for (const auto &[hint, what] : buttons)
        if (flags.testFlag(hint))
            faults << QStringLiteral("the title bar has ") + QLatin1String(what);
    if (dialog->minimumSize() != dialog->maximumSize())
        faults << QStringLiteral("the size is not fixed");
    if (dialog->palette().color(QPalette::Window) != QColor(0xC0, 0xC0, 0xC0))
        faults << QStringLiteral("the background is %1, not light grey").arg(dialog->palette().color(QPalette::Window).name());
    return faults;
}

// A side window of figures the player may resize: as a titled one (its own
// title bar without a close or a minimise button, on light grey), but with
// a maximise button (and so, as Qt gives it one, the window manager's menu)
// and a size that is not fixed, its minimum never above its size.
inline QStringList resizableDialogFaults(const QWidget *dialog)
{
    QStringList faults;
    const Qt::WindowFlags flags = dialog->windowFlags();
    if (!flags.testFlag(Qt::CustomizeWindowHint) || !flags.testFlag(Qt::WindowTitleHint))
        faults << QStringLiteral("the title bar is not the window's own choice");
    const std::pair<Qt::WindowType, const char *> buttons[] = {
        {Qt::WindowCloseButtonHint, "a close button"}, {Qt::WindowMinimizeButtonHint, "a minimise button"}};
    for (const auto &[hint, what] : buttons)
        if (flags.testFlag(hint))
            faults << QStringLiteral("the title bar has ") + QLatin1String(what);
    if (!flags.testFlag(Qt::WindowMaximizeButtonHint))
        faults << QStringLiteral("the title bar has no maximise button");
    if (dialog->minimumSize() == dialog->maximumSize())
        faults << QStringLiteral("the size is fixed");
    if (dialog->width() < dialog->minimumWidth() || dialog->height() < dialog->minimumHeight())
        faults << QStringLiteral("%1 x %2 is below the minimum %3 x %4")
                      .arg(dialog->width()).arg(dialog->height()).arg(dialog->minimumWidth()).arg(dialog->minimumHeight());
    if (dialog->palette().color(QPalette::Window) != QColor(0xC0, 0xC0, 0xC0))
        faults << QStringLiteral("the background is %1, not light grey").arg(dialog->palette().color(QPalette::Window).name());
    return faults;
}

// Every shown control has its own name and a name for assistive technology.
inline QStringList namingFaults(const QWidget *window)
{
    QStringList faults;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (w->objectName().isEmpty())
            faults << detail::describe(w) + QStringLiteral(" has no object name");
        if (w->accessibleName().isEmpty())
            faults << detail::describe(w) + QStringLiteral(" has no accessible name");
    }
    return faults;
}

}  // namespace pindrax::test
