/*
 * Turns mouse, keyboard and timer input into a value, a thumb position and a ready picture. A
 * press outside the thumb or a stepping key records what is held in state_ and starts Timer1; each
 * tick then asks nextRepeatStep for the new value and placeThumb for the thumb. A drag skips the
 * timer and takes both from dragTo. Drawing has two stages: renderPass rebuilds the shades, track
 * and thumb length, and showThumb lays the thumb over that track into image_, which paintEvent
 * merely copies. showThumb therefore relies on an earlier renderPass.
 */
#include "scrollbar/RealvScroll.h"

#include "common/ColorValue.h"
#include "common/FocusMark.h"
#include "common/Rnd.h"
#include "scrollbar/PointerShape.h"
#include "scrollbar/ScrollBarAccessible.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

using namespace scrollgeometry;

namespace {

QByteArray pngBytes(const QImage& image) {
    QByteArray bytes;
    // A null image gives empty bytes, the default used in writeProperties, and readProperties
    // turns them back into a null image.
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

RealvScroll::RealvScroll(QWidget* parent)
    : QWidget(parent), Timer1(new QTimer(this)), CurrentSet(new FocusMark(this)) {
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(slowInterval_);
    connect(Timer1, &QTimer::timeout, this, &RealvScroll::autoRepeatTick);
    installScrollBarAccessibility();
    // Change comes also when the value stays; readers hear only moves.
    connect(this, &RealvScroll::Change, this, [this] {
        // readProperties leaves announcedValue_ alone, so after loading a value of 40 the first
        // Change announces it even if it has not moved since.
        if (value_ != announcedValue_) {
            announcedValue_ = value_;
            announceScrollValue(this);
        }
    });
    CurrentSet->setObjectName(QStringLiteral("CurrentSet"));
    CurrentSet->hide();
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so image_ has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // On a widget not yet shown Qt holds the resize event back until the first show, so the first
    // renderPass runs then, after any properties loaded in between.
    resize(27, 108);
}

void RealvScroll::setBackColor(quint32 New_BackColor) {
    backColor_ = New_BackColor;
    emit propertyChanged(QStringLiteral("BackColor"));
    renderPass();
}

// value_ is not limited again here: with a value of 80, lowering the maximum to 50 keeps 80 until
// a step, a drag or a Value write replaces it.
void RealvScroll::setValueMax(qint32 New_ValueMax) {
    range_.max = New_ValueMax;
    emit propertyChanged(QStringLiteral("ValueMax"));
}

void RealvScroll::setValueMin(qint32 New_ValueMin) {
    range_.min = New_ValueMin;
    emit propertyChanged(QStringLiteral("ValueMin"));
}

void RealvScroll::setValueLargeChange(qint32 New_ValueLargeChange) {
    range_.largeChange = New_ValueLargeChange;
    emit propertyChanged(QStringLiteral("ValueLargeChange"));
}

void RealvScroll::setValueSmallChange(qint32 New_ValueSmallChange) {
    range_.smallChange = New_ValueSmallChange;
    emit propertyChanged(QStringLiteral("ValueSmallChange"));
}

void RealvScroll::setValue(qint32 New_Value) {
    value_ = std::min(New_Value, range_.max);
    emit propertyChanged(QStringLiteral("Value"));
    // The thumb is placed before Change, so a receiver reading state() finds it matching the
    // value. showThumb still runs after the signal, so a receiver must not delete the bar.
    state_.ThumbTop = placeThumb(state_.ThumbTop, value_, range_, height(), state_.ThumbLength);
    emit Change();
    showThumb();
}

void RealvScroll::setMousePointer(qint16 New_MousePointer) {
    mousePointer_ = New_MousePointer;
    applyPointer();
    emit propertyChanged(QStringLiteral("MousePointer"));
}

void RealvScroll::setMouseIcon(const QImage& New_MouseIcon) {
    mouseIcon_ = New_MouseIcon;
    applyPointer();
    emit propertyChanged(QStringLiteral("MouseIcon"));
}

// showThumb only schedules a paint through update(); repaint() puts the new picture on screen
// before this returns.
void RealvScroll::Refresh() {
    renderPass();
    repaint();
}

// The last argument is each property's default and must match the one in readProperties, or a
// property left out of the store would load with another value.
void RealvScroll::writeProperties(PropertyBag& bag) const {
    bag.write(u"BackColor", backColor_, kDefaultBackColor);
    bag.write(u"ValueMax", range_.max, 100);
    bag.write(u"Value", value_, 0);
    bag.write(u"Enabled", Enabled(), true);
    bag.write(u"MousePointer", mousePointer_, 0);
    bag.write(u"MouseIcon", pngBytes(mouseIcon_), QByteArray());
    bag.write(u"ValueMin", range_.min, 0);
    bag.write(u"ValueLargeChange", range_.largeChange, 5);
    bag.write(u"ValueSmallChange", range_.smallChange, 1);
}

// Fills the fields directly instead of calling the setters, so neither Change nor propertyChanged
// is raised and the value is taken as stored.
void RealvScroll::readProperties(const PropertyBag& bag) {
    backColor_ = bag.read(u"BackColor", kDefaultBackColor);
    range_.max = bag.read(u"ValueMax", qint32(100));
    value_ = bag.read(u"Value", qint32(0));
    // Loading is not an edit: the enabled change must not reach the host.
    enabledSeen_ = bag.read(u"Enabled", true);
    // setEnabled can reach changeEvent before it returns; enabledSeen_ already holds the new
    // setting then, so the comparison there finds no difference.
    setEnabled(enabledSeen_);
    mousePointer_ = bag.read(u"MousePointer", qint16(0));
    mouseIcon_ = QImage::fromData(bag.read(u"MouseIcon", QByteArray()), "PNG");
    // Runs after both the number and the image are loaded, as pointerFor needs the two together.
    applyPointer();
    range_.min = bag.read(u"ValueMin", qint32(0));
    range_.largeChange = bag.read(u"ValueLargeChange", qint32(5));
    range_.smallChange = bag.read(u"ValueSmallChange", qint32(1));
}

void RealvScroll::setRepeatIntervals(std::chrono::milliseconds slow,
                                     std::chrono::milliseconds fast) {
    slowInterval_ = slow;
    fastInterval_ = fast;
    setRepeatInterval(slowInterval_);
}

void RealvScroll::autoRepeatTick() {
    const std::optional<RepeatStep> step =
        nextRepeatStep({state_.RepeatMode, state_.PressY, state_.ThumbTop, state_.ThumbLength,
                        height(), value_, range_});
    // The timer is left running: while the mouse stays down beside a thumb that has arrived, ticks
    // come and do nothing until the release stops them.
    if (!step)
        return;
    // Ticks only ever speed the timer up; a new press or endKeyRepeat sets the slow interval
    // again.
    if (step->fast)
        setRepeatInterval(fastInterval_);
    value_ = step->value;
    state_.ThumbTop =
        placeThumb(state_.ThumbTop, value_, range_, height(), state_.ThumbLength, step->stepOffset);
    showThumb();
    emit Change();
    // With the press at 150 and the thumb now at 160, the next tick would find the press above the
    // thumb and step back up, so the timer stops. A held key goes on, since PressY is then just
    // the last mouse press.
    if (step->stopAtPress && state_.PressY < state_.ThumbTop &&
        state_.RepeatMode == ScrollRepeat::Mouse)
        Timer1->stop();
}

void RealvScroll::resizeEvent(QResizeEvent*) {
    renderPass();
}

void RealvScroll::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

void RealvScroll::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const double y = event->position().y();
    // A press on the thumb starts no timer; from here mouseMoveEvent does the moving.
    if (onThumb(y, state_.ThumbTop, state_.ThumbLength)) {
        state_.Dragging = true;
        return;
    }
    state_.PressY = int(rnd(y));
    // An arrow press may have left the timer on the fast interval, because mouseReleaseEvent stops
    // it without resetting it. The first step comes one slow interval after the press.
    setRepeatInterval(slowInterval_);
    switchTimerOn();
}

void RealvScroll::mouseMoveEvent(QMouseEvent* event) {
    if (!state_.Dragging)
        return;
    const DragPlace place = dragTo(event->position().y(), height(), state_.ThumbLength, range_);
    state_.ThumbTop = place.thumbTop;
    // Empty when the bar's height leaves no travel to divide by; the thumb moves but the value
    // stays.
    if (place.value)
        value_ = *place.value;
    showThumb();
    // The thumb shows at once, and the container may redraw inside the drag.
    const QPointer<RealvScroll> alive(this);
    // This may run code that deletes the bar, so no member is touched afterwards unless alive
    // still holds. It may also run a nested move or release, so value_ can be newer than place
    // when Change goes out.
    QCoreApplication::processEvents();
    if (alive)
        emit Change();
}

// Comes for every button. MouseUp goes out first, so its receivers still see Dragging as it was
// during the press.
void RealvScroll::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseUp(event->button(), event->modifiers(), float(event->position().x()),
                 float(event->position().y()));
    state_.Dragging = false;
    // This also halts a held key's repeat, until the key's next auto-repeat press starts the timer
    // again.
    Timer1->stop();
}

void RealvScroll::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageUp:
        setRepeatInterval(slowInterval_);
        state_.RepeatMode = ScrollRepeat::PageUp;
        break;
    case Qt::Key_PageDown:
        setRepeatInterval(slowInterval_);
        state_.RepeatMode = ScrollRepeat::PageDown;
        break;
    case Qt::Key_Up:
        setRepeatInterval(fastInterval_);
        state_.RepeatMode = ScrollRepeat::LineUp;
        break;
    case Qt::Key_Down:
        setRepeatInterval(fastInterval_);
        state_.RepeatMode = ScrollRepeat::LineDown;
        break;
    default:
        event->ignore();
    }
    // An unhandled key with nothing held ends here. If a stepping key is still held, it goes on
    // but is not accepted, so it adds no step of its own.
    if (state_.RepeatMode == ScrollRepeat::Mouse)
        return;
    // A tap shorter than the repeat interval would end before the first
    // tick and move nothing: the press steps once at once, holding repeats.
    if (event->isAccepted() && !event->isAutoRepeat())
        autoRepeatTick();
    switchTimerOn();
}

void RealvScroll::keyReleaseEvent(QKeyEvent* event) {
    // Qt reports a held key as release and press pairs; only the real
    // release ends the repeat.
    if (event->isAutoRepeat())
        return;
    endKeyRepeat();
}

void RealvScroll::focusInEvent(QFocusEvent*) {
    CurrentSet->show();
}

void RealvScroll::focusOutEvent(QFocusEvent*) {
    CurrentSet->hide();
    // The key's release now goes elsewhere; without this the repeat would
    // run on after the key is let go.
    if (state_.RepeatMode != ScrollRepeat::Mouse)
        endKeyRepeat();
}

void RealvScroll::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // A disabled control gets no release, so a held press ends here.
        if (!isEnabled()) {
            state_.Dragging = false;
            state_.RepeatMode = ScrollRepeat::Mouse;
            Timer1->stop();
        }
        // Disabling a parent also brings this event but leaves the bar's own setting alone; the
        // comparison keeps that from being reported as an edit.
        if (Enabled() != enabledSeen_) {
            enabledSeen_ = Enabled();
            emit propertyChanged(QStringLiteral("Enabled"));
        }
    }
    QWidget::changeEvent(event);
}

// The order matters: the shades feed the track and the thumb, and the length must be settled
// before placeThumb uses it.
void RealvScroll::renderPass() {
    CurrentSet->setGeometry(rect());
    shades_ = Shades(backColor_);
    track_ = paintTrack(size(), shades_, colorFromValue(backColor_, palette()));
    // On an empty range or a large change of 0 the length and top cannot be
    // computed and keep their last values.
    if (const std::optional<int> length = thumbLength(height(), range_))
        state_.ThumbLength = *length;
    state_.ThumbTop = placeThumb(state_.ThumbTop, value_, range_, height(), state_.ThumbLength);
    showThumb();
}

// Painting starts from track_ each time, so the thumb's former place is covered without redrawing
// the track.
void RealvScroll::showThumb() {
    paintThumb(image_, track_, state_.ThumbTop, state_.ThumbLength, shades_);
    update();
}

void RealvScroll::setRepeatInterval(std::chrono::milliseconds interval) {
    // Setting an interval restarts a running timer; a held key repeats its
    // press, which must not keep pushing the next step away.
    if (Timer1->intervalAsDuration() != interval)
        Timer1->setInterval(interval);
}

// QTimer::start on a running timer begins its interval anew, so auto-repeat presses closer
// together than the interval would keep the tick from coming.
void RealvScroll::switchTimerOn() {
    if (!Timer1->isActive())
        Timer1->start();
}

// RepeatMode has to return to Mouse, because nextRepeatStep looks at keys first and a later track
// press would still step as the old key.
void RealvScroll::endKeyRepeat() {
    state_.RepeatMode = ScrollRepeat::Mouse;
    Timer1->stop();
    setRepeatInterval(slowInterval_);
}

void RealvScroll::applyPointer() {
    if (const std::optional<QCursor> cursor = pointerFor(mousePointer_, mouseIcon_))
        setCursor(*cursor);
    else
        unsetCursor();
}
