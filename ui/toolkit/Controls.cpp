#include "ui/toolkit/Controls.h"

#include "platform/Format.h"
#include "ui/toolkit/Accessibility.h"
#include "ui/toolkit/Twips.h"

#include <QAccessible>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace pindrax {

namespace {

// Raised (or, when sunken, pressed-in) bevel of the given width.
void drawBevel(QPainter &p, const QRect &r, int width, bool sunken)
{
    const QColor light = sunken ? QColor(128, 128, 128) : QColor(255, 255, 255);
    const QColor dark = sunken ? QColor(255, 255, 255) : QColor(128, 128, 128);
    for (int i = 0; i < width; ++i)
        drawEdge(p, r, i, light, dark);
}

void setColour(QWidget *w, QPalette::ColorRole role, QRgb colour)
{
    QPalette pal = w->palette();
    pal.setColor(role, QColor(colour));
    w->setPalette(pal);
}

bool insideRelease(QWidget *w, QMouseEvent *e)
{
    return e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint());
}

}  // namespace

void drawEdge(QPainter &p, const QRect &r, int inset, const QColor &light, const QColor &dark)
{
    // Each line a row or column of whole pixels: on a finer screen a line
    // then covers whole screen pixels of its own, where a pen would straddle
    // them (on a plain screen they are the same pixels).
    const QRect b = r.adjusted(inset, inset, -inset - 1, -inset - 1);
    p.fillRect(QRect(b.left(), b.top(), b.width(), 1), light);
    p.fillRect(QRect(b.left(), b.top(), 1, b.height()), light);
    p.fillRect(QRect(b.left(), b.bottom(), b.width(), 1), dark);
    p.fillRect(QRect(b.right(), b.top(), 1, b.height()), dark);
}

QFont fittingFont(QFont font, const QString &text, int room, double from, double to, double step)
{
    for (double points = from; points >= to; points -= step) {
        font.setPointSizeF(points);
        if (QFontMetrics(font).horizontalAdvance(text) <= room)
            break;
    }
    return font;
}

QString literalCaption(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('&'), QLatin1String("&&"));
    return t;
}

QString withoutMnemonic(const QString &caption)
{
    return QString(caption).remove(QLatin1Char('&')).trimmed();
}

QString indexedName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

bool textFits(const QFont &font, const QString &text, QSize room, bool wrap)
{
    const QFontMetrics fm(font);
    if (!wrap)
        return fm.horizontalAdvance(text) <= room.width() && fm.height() <= room.height();
    const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text);
    return need.width() <= room.width() && need.height() <= room.height();
}

QFont fittedFont(const QFont &base, const QString &text, QSize room, bool wrap, double floor, int narrowest)
{
    // Every size from the base down to the floor, each at full width and
    // then narrower, tried in the order a reader would prefer them: a
    // smaller face before a squeezed one, as long as the size lost is less
    // than the width lost.
    struct Try {
        double points;
        int stretch;
        double score;
    };
    std::vector<Try> tries;
    const double top = base.pointSizeF() > 0 ? base.pointSizeF() : 8.25;
    for (double points = top; points >= floor - 0.001; points -= 0.25)
        for (int stretch = 100; stretch >= narrowest; stretch -= 5)
            tries.push_back({points, stretch, points * (0.4 + 0.6 * stretch / 100.0)});
    std::stable_sort(tries.begin(), tries.end(), [](const Try &a, const Try &b) { return a.score > b.score; });
    QFont f = base;
    for (const Try &t : tries) {
        f.setPointSizeF(t.points);
        f.setStretch(t.stretch);
        if (textFits(f, text, room, wrap))
            return f;
    }
    f.setPointSizeF(floor);
    f.setStretch(narrowest);
    return f;
}

void NameButton::setName(const QString &name, double points)
{
    name_ = name;
    setText(literalCaption(name));
    // Room for the text: the button less its indicator and the gap after it.
    const int room = width() - style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this)
                     - style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this) - 2;
    QFont base = font();
    base.setPointSizeF(points);
    base.setStretch(100);
    const QFont fitted = fittedFont(base, name, QSize(room, height()), false, LegibleFloor, NameNarrowestStretch);
    setFont(fitted);
    shown_ = textFits(fitted, name, QSize(room, height()), false)
                 ? name
                 : QFontMetrics(fitted).elidedText(name, Qt::ElideRight, room);
    setToolTip(cutShort() ? name : QString());
    update();
}

void NameButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The caption as set by setName is drawn cut short where it must be;
    // any other caption as it is.
    if (text() == literalCaption(name_))
        opt.text = literalCaption(shown_);
    p.drawControl(QStyle::CE_RadioButton, opt);
}

QPixmap screenPicture(const QString &name, qreal ratio)
{
    if (ratio <= 0)
        ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    struct Variant {
        qreal ratio;
        const char *suffix;
    };
    static constexpr std::array<Variant, 3> variants = {{{1.0, ""}, {1.5, "@1.5x"}, {2.0, "@2x"}}};
    QString chosen;
    qreal chosenRatio = 1.0;
    for (const Variant &v : variants) {
        const QString path = QStringLiteral(":/images/%1%2.png").arg(name, QLatin1String(v.suffix));
        if (!QFile::exists(path))
            continue;
        chosen = path;
        chosenRatio = v.ratio;
        if (v.ratio >= ratio - 0.001)
            break;
    }
    QPixmap picture(chosen);
    picture.setDevicePixelRatio(chosenRatio);
    return picture;
}

// ---- Label ------------------------------------------------------------------

Label::Label(const QString &caption, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFont(sansFont());
    setBackColour(LightGrey);
    QLabel::setText(caption);
}

void Label::setCaption(const QString &caption)
{
    QLabel::setText(caption);
    if (fits_) {
        // A pixel clear at either side: the border, or air.
        const QSize room(std::min(contentsRect().width(), width() - 2) - 2 * margin(), contentsRect().height());
        setFont(fittedFont(fitBase_, caption, room));
    }
    updateDescription();
    emit change();
}

void Label::updateDescription()
{
    if (describes_)
        setAccessibleDescription(text());
}

void Label::setFitsCaption(bool on)
{
    if (on && !fits_)
        fitBase_ = font();
    else if (!on && fits_)
        setFont(fitBase_);
    fits_ = on;
    if (on)
        setCaption(text());
}

void Label::setBackColour(QRgb colour)
{
    back_ = colour;
    setColour(this, QPalette::Window, colour);
    setAutoFillBackground(true);
}

void Label::setForeColour(QRgb colour)
{
    setColour(this, QPalette::WindowText, colour);
}

void Label::setBorder(bool single)
{
    setFrameStyle(single ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setLineWidth(1);
}

void Label::setMousePointer(int pointer)
{
    pointer_ = pointer;
    if (pointer == 99)
        setCursor(icon_);
    else
        unsetCursor();
}

void Label::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void Label::setKeyboardClickable(bool on)
{
    // Tab reaches it, a mouse click does not take the focus: a box clicked
    // with the mouse leaves no focus frame behind.
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

void Label::keyPressEvent(QKeyEvent *event)
{
    if (focusPolicy() != Qt::NoFocus
        && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void Label::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && insideRelease(this, event);
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

// ---- SSPanel ----------------------------------------------------------------

SSPanel::SSPanel(const QString &caption, QWidget *parent) : QFrame(parent), caption_(caption)
{
    // A plain frame is a "frame", a window, to AT-SPI; a panel groups what
    // it holds (a panel with a part of its own sets that role instead).
    setAccessibleRole(this, QAccessible::Grouping);
    setFont(sansFont());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(LightGrey));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
}

QString SSPanel::displayTextOf(const QString &caption)
{
    return withLineBreaks(caption);
}

QString SSPanel::displayText() const
{
    return heading_.isEmpty() ? displayTextOf(caption_) : heading_ + QLatin1Char('\n') + displayTextOf(caption_);
}

void SSPanel::setHeading(const QString &heading, const QString &described)
{
    const QString description = described.isEmpty() ? heading : described;
    if (heading == heading_ && description == accessibleDescription())
        return;
    heading_ = heading;
    fitted_ = {};
    announceAccessibleText(this, QAccessible::DescriptionChanged, description);
    update();
}

void SSPanel::setCaption(const QString &caption)
{
    caption_ = caption;
    // The caption alone: a heading is the panel's description.
    if (namedByCaption_)
        announceAccessibleText(this, QAccessible::NameChanged, displayTextOf(caption_));
    if (describes_)
        announceAccessibleText(this, QAccessible::DescriptionChanged, displayTextOf(caption_));
    update();
}

void SSPanel::setFitsCaption(bool on, double floor)
{
    fits_ = on;
    floor_ = floor;
    fitted_ = {};
    update();
}

QFont SSPanel::captionFont() const
{
    if (!fits_)
        return font();
    // Worked out once per caption, face and size, not at every paint.
    const QSize room = textRoom(rect()).size();
    if (fitted_.text != displayText() || fitted_.room != room || fitted_.base != font()) {
        fitted_.text = displayText();
        fitted_.room = room;
        fitted_.base = font();
        // A heading holds names (the game's result), which narrower than a
        // name button's run together.
        fitted_.font = fittedFont(font(), displayText(), room, true, floor_,
                                  heading_.isEmpty() ? NarrowestStretch : NameNarrowestStretch);
    }
    return fitted_.font;
}

QRect SSPanel::textRoom(const QRect &r) const
{
    const int m = bevel_ + 2;
    // Clear of the dotted frame all round, where the panel may show one.
    return r.adjusted(m, framed_ ? m : 0, -m, framed_ ? -m : 0);
}

void SSPanel::setFocusFrameRoom(bool on)
{
    framed_ = on;
    fitted_ = {};
    update();
}

void SSPanel::setKeyboardClickable(bool on)
{
    keyboardClickable_ = on;
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
}

void SSPanel::setFocusFrame(bool on)
{
    if (focusFrame_ == on)
        return;
    focusFrame_ = on;
    update();
}

void SSPanel::keyPressEvent(QKeyEvent *event)
{
    if (hasFocus() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit clicked();
        return;
    }
    QFrame::keyPressEvent(event);
}

void SSPanel::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    update();
}

void SSPanel::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update();
}

void SSPanel::setTextColour(QRgb colour)
{
    setColour(this, QPalette::WindowText, colour);
    update();
}

void SSPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    drawBevel(p, rect(), bevel_, false);
    p.setPen(palette().color(QPalette::WindowText));
    if (showsFocusFrame()) {
        // Where a button's frame would be: a pixel inside the bevel.
        p.save();
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(bevel_ + 1, bevel_ + 1, -bevel_ - 2, -bevel_ - 2));
        p.restore();
    }
    p.setFont(captionFont());
    const QRect room = textRoom(rect());
    if (heading_.isEmpty()) {
        p.drawText(room, int(align_) | Qt::TextWordWrap, displayText());
        return;
    }
    // The heading and the caption as one block, centred, each in its colour.
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
    const QFontMetrics fm(p.font());
    const QString caption = displayTextOf(caption_);
    const int headingHeight = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, heading_).height();
    const int captionHeight = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, caption).height();
    const int top = room.top() + (room.height() - headingHeight - captionHeight) / 2;
    const QPen captionPen = p.pen();
    p.setPen(Qt::black);
    p.drawText(QRect(room.left(), top, room.width(), headingHeight), flags, heading_);
    p.setPen(captionPen);
    p.drawText(QRect(room.left(), top + headingHeight, room.width(), captionHeight), flags, caption);
}

void SSPanel::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void SSPanel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && insideRelease(this, event);
    pressed_ = false;
    if (click)
        emit clicked();
}

// ---- SSCommand --------------------------------------------------------------

SSCommand::SSCommand(const QString &caption, QWidget *parent) : QAbstractButton(parent)
{
    setFont(sansFont());
    setText(caption);
    setFocusPolicy(Qt::StrongFocus);
}

void SSCommand::setCaption(const QString &caption)
{
    setText(caption);
    if (namedByCaption_)
        setAccessibleName(caption);
    update();
}

void SSCommand::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void SSCommand::setPicture(const QPixmap &picture)
{
    picture_ = picture;
    update();
}

void SSCommand::setValue(int value)
{
    value_ = value;
    update();
}

void SSCommand::setTextColour(QRgb colour)
{
    setColour(this, QPalette::ButtonText, colour);
}

QSize SSCommand::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(text()) + 12, fm.height() + 8);
}

void SSCommand::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, QColor(LightGrey));
    const bool in = isDown() || value_ == 1;
    // Black outline, then the bevel inside it.
    drawEdge(p, r.adjusted(0, 0, 1, 1), 0, Qt::black, Qt::black);
    drawBevel(p, r.adjusted(1, 1, -1, -1), 2, in);
    // What is on the face moves a pixel while the button is held down, not
    // while it stays pressed in (a held die's).
    const int shift = isDown() ? 1 : 0;
    const QRect content = r.adjusted(3 + shift, 3 + shift, -3 + shift, -3 + shift);
    // The face itself, between the bevels: the outline and the bevel take
    // three pixels at the top and left and four at the bottom and right.
    const QRect face = r.adjusted(3 + shift, 3 + shift, -4 + shift, -4 + shift);
    if (!picture_.isNull()) {
        QRect target(QPoint(0, 0), picture_.deviceIndependentSize().toSize());
        target.moveCenter(content.center());
        if (isEnabled()) {
            p.drawPixmap(target, picture_);
        } else {
            // Dimmed the way the platform dims a disabled icon.
            QStyleOption opt;
            opt.initFrom(this);
            p.drawPixmap(target, style()->generatedIconPixmap(QIcon::Disabled, picture_, &opt));
        }
    }
    if (!text().isEmpty()) {
        // The caption's ink, not its line, is centred on the face: a line
        // keeps room below for descenders, which would set a word of capitals
        // ("HELD") on the bottom bevel. The baseline lies on a pixel of the
        // screen, so the ink is not blurred across two.
        p.setFont(font());
        const QFontMetricsF fm(font());
        // The ink as the screen's pixels draw it: the face at the screen's size.
        const qreal ratio = devicePixelRatioF();
        QFont onScreen = font();
        onScreen.setPointSizeF(font().pointSizeF() * ratio);
        const QRectF ink = QFontMetricsF(onScreen).tightBoundingRect(text());
        const qreal baseline =
            std::round(face.top() * ratio + (face.height() * ratio - ink.height()) / 2.0 - ink.top()) / ratio;
        const QPointF at(face.left() + (face.width() - fm.horizontalAdvance(text())) / 2.0, baseline);
        QColor textColour = palette().color(QPalette::ButtonText);
        if (!isEnabled()) {
            // The engraved look of a disabled caption.
            p.setPen(Qt::white);
            p.drawText(at + QPointF(1, 1), text());
            textColour = QColor(128, 128, 128);
        }
        p.setPen(textColour);
        p.drawText(at, text());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect opt;
        opt.initFrom(this);
        opt.rect = content.adjusted(1, 1, -1, -1);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(opt.rect.adjusted(0, 0, -1, -1));
    }
}

// ---- PictureBox -------------------------------------------------------------

PictureBox::PictureBox(QWidget *parent) : QWidget(parent), back_(LightGrey)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setBorder(bool single)
{
    if (border_ == single)
        return;
    border_ = single;
    fitSurface();
    update();
}

QRect PictureBox::innerRect() const
{
    return border_ ? rect().adjusted(1, 1, -1, -1) : rect();
}

QSize PictureBox::innerSize() const
{
    return innerRect().size();
}

QPixmap &PictureBox::surface()
{
    fitSurface();
    return surface_;
}

void PictureBox::fitSurface()
{
    // The surface has the screen's own pixels, so that what is drawn on it
    // is as fine as the screen shows.
    const QSize size = innerSize();
    if (surface_.deviceIndependentSize().toSize() == size && !surface_.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    QPixmap next(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))));
    next.setDevicePixelRatio(ratio);
    next.fill(QColor(back_));
    if (!surface_.isNull()) {
        QPainter p(&next);
        p.drawPixmap(0, 0, surface_);
    }
    surface_ = next;
}

void PictureBox::clearPicture()
{
    fitSurface();
    surface_.fill(QColor(back_));
    hasPicture_ = false;
    update();
}

void PictureBox::refresh()
{
    repaint();
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    fitSurface();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(back_));
    if (border_) {
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!surface_.isNull())
        p.drawPixmap(innerRect().topLeft(), surface_);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && insideRelease(this, event);
    const bool second = secondOfPair_;
    pressed_ = false;
    secondOfPair_ = false;
    if (!click)
        return;
    if (second)
        emit doubleClicked();
    else
        emit clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a quick pair: its release reports a DblClick.
    pressed_ = event->button() == Qt::LeftButton;
    secondOfPair_ = pressed_;
}

// ---- Frame ------------------------------------------------------------------

Frame::Frame(const QString &caption, QWidget *parent, bool boldCaption) : QGroupBox(caption, parent)
{
    setFont(sansFont(8.25, boldCaption));
    setFlat(true);
    setAccessibleName(caption.trimmed());
}

void Frame::setCaptionColour(QRgb colour)
{
    setColour(this, QPalette::WindowText, colour);
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QFontMetrics fm(font());
    const int top = title().isEmpty() ? 0 : fm.height() / 2;
    const QRect r = rect().adjusted(0, top, -1, -1);
    // Etched: a dark line with a light one just inside and below it.
    p.setPen(QColor(128, 128, 128));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(Qt::white);
    p.drawRect(r.adjusted(1, 1, 0, 0));
    if (!title().isEmpty()) {
        const QRect text(8, 0, fm.horizontalAdvance(title()) + 2, fm.height());
        p.fillRect(text, palette().color(QPalette::Window));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, title());
    }
}

// ---- Shape ------------------------------------------------------------------

Shape::Shape(QWidget *parent, int lineWidth, QRgb colour, Qt::PenStyle style)
    : QWidget(parent), lineWidth_(lineWidth), colour_(colour), style_(style)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    if (style_ == Qt::SolidLine) {
        for (int i = 0; i < lineWidth_; ++i) {
            p.setPen(QColor::fromRgba(colour_));
            p.drawRect(r.adjusted(i, i, -i - 1, -i - 1));
        }
        return;
    }
    // One pen as wide as the line, so that the dashes of its inner and
    // outer edges fall together.
    QPen pen(QColor::fromRgba(colour_), lineWidth_, style_, Qt::FlatCap, Qt::MiterJoin);
    p.setPen(pen);
    const qreal half = lineWidth_ / 2.0;
    p.drawRect(QRectF(r).adjusted(half, half, -half, -half));
}

}  // namespace pindrax
