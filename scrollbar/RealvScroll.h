#pragma once
// The self-drawn vertical scroll bar. It knows nothing of what it scrolls:
// the container sets the range, reads Value and redraws itself on Change.
#include "common/PropertyBag.h"
#include "scrollbar/RepeatStep.h"
#include "scrollbar/ScrollGeometry.h"
#include "scrollbar/ScrollPainter.h"

#include <QImage>
#include <QWidget>
#include <chrono>

class FocusMark;
class QTimer;

// The bar's moving state, readable so a container or a test can see it.
struct ScrollState {
    int ThumbTop = 0;
    int ThumbLength = 0;
    bool Dragging = false;
    // The last left press outside the thumb; 0 until the first one.
    int PressY = 0;
    ScrollRepeat RepeatMode = ScrollRepeat::Mouse;
};

class RealvScroll : public QWidget {
    Q_OBJECT
public:
    static constexpr quint32 kDefaultBackColor = 0x00FFFFFF;

    explicit RealvScroll(QWidget* parent = nullptr);

    // 0x00BBGGRR; the shades come from its plain bytes. Redraws.
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 New_BackColor);

    // Range and steps: a write only stores (the thumb follows at the next
    // render pass, step, drag or Value write).
    qint32 ValueMax() const { return range_.max; }
    void setValueMax(qint32 New_ValueMax);
    qint32 ValueMin() const { return range_.min; }
    void setValueMin(qint32 New_ValueMin);
    qint32 ValueLargeChange() const { return range_.largeChange; }
    void setValueLargeChange(qint32 New_ValueLargeChange);
    qint32 ValueSmallChange() const { return range_.smallChange; }
    void setValueSmallChange(qint32 New_ValueSmallChange);

    // A value above ValueMax stores ValueMax; one below ValueMin is kept as
    // given. Places the thumb and raises Change.
    qint32 Value() const { return value_; }
    void setValue(qint32 New_Value);

    // The control's own setting (a disabled parent does not change it); it is
    // written with QWidget::setEnabled.
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

    // See PointerShape.h for the numbers.
    qint16 MousePointer() const { return mousePointer_; }
    void setMousePointer(qint16 New_MousePointer);
    QImage MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QImage& New_MouseIcon);

    // Runs the render pass, then repaints.
    void Refresh();

    // Saves the properties that differ from a new instance's, in their fixed order.
    void writeProperties(PropertyBag& bag) const;
    // Applies a saved store without drawing; the next render pass shows it.
    void readProperties(const PropertyBag& bag);

    const ScrollState& state() const { return state_; }

    // The auto-repeat's two intervals (100 ms and 10 ms in use); shorter ones
    // let a test run the real timer quickly. Set while nothing is held.
    void setRepeatIntervals(std::chrono::milliseconds slow, std::chrono::milliseconds fast);

public slots:
    // One auto-repeat step, as the timer runs it; a test may call it directly.
    void autoRepeatTick();

signals:
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, float X, float Y);
    // After every step, drag move and Value write, also when Value stays the same.
    void Change();
    // A saved property was written: the holding window must be saved again.
    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void renderPass();
    void showThumb();
    void setRepeatInterval(std::chrono::milliseconds interval);
    void switchTimerOn();
    void endKeyRepeat();
    void applyPointer();

    quint32 backColor_ = kDefaultBackColor;
    ScrollRange range_;
    qint32 value_ = 0;
    qint32 announcedValue_ = 0;
    qint16 mousePointer_ = 0;
    QImage mouseIcon_;
    bool enabledSeen_ = true;

    ScrollState state_;
    Shades shades_;
    QImage track_; // the picture without the thumb, restored before each thumb paint
    QImage image_; // what paintEvent shows

    std::chrono::milliseconds slowInterval_{100};
    std::chrono::milliseconds fastInterval_{10};
    QTimer* Timer1;
    FocusMark* CurrentSet;
};
