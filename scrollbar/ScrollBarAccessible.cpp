/*
 * Gives Qt's accessibility layer an interface for the scroll bar. The factory, registered once,
 * makes a ScrollBarAccessible for a RealvScroll; it reads straight from the bar and keeps no copy
 * of the value. Writes go through setValue and so raise Change like other writes.
 */
#include "scrollbar/ScrollBarAccessible.h"

#include "common/AccessibleEvents.h"
#include "scrollbar/RealvScroll.h"

#include <QAccessibleWidget>

namespace {

class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ScrollBarAccessible(RealvScroll* bar)
        : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

    RealvScroll* bar() const { return static_cast<RealvScroll*>(widget()); }

    // The value interface is a second base at its own address, so it must be converted before it
    // becomes a void*.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return bar()->Value(); }
    // Within the range, as a drag or a key would leave it.
    void setCurrentValue(const QVariant& value) override {
        // std::clamp is undefined when its lower bound exceeds the upper one, so a reversed range
        // has its upper bound raised to ValueMin.
        const qint32 maximum = std::max(bar()->ValueMin(), bar()->ValueMax());
        bar()->setValue(std::clamp(value.toInt(), bar()->ValueMin(), maximum));
    }
    QVariant maximumValue() const override { return bar()->ValueMax(); }
    QVariant minimumValue() const override { return bar()->ValueMin(); }
    QVariant minimumStepSize() const override { return bar()->ValueSmallChange(); }
};

QAccessibleInterface* scrollBarFactory(const QString& className, QObject* object) {
    // The class name is what makes the cast below valid; nullptr leaves other objects to other
    // factories.
    if (className == QLatin1String("RealvScroll") && object)
        return new ScrollBarAccessible(static_cast<RealvScroll*>(object));
    return nullptr;
}

} // namespace

void installScrollBarAccessibility() {
    // A local static is initialised once, and the comma turns the void call into a value it can
    // hold.
    static const bool installed = (QAccessible::installFactory(scrollBarFactory), true);
    (void)installed;
}

void announceScrollValue(RealvScroll* bar) {
    if (!accessibleListening())
        return;
    QAccessibleValueChangeEvent event(bar, bar->Value());
    sendAccessible(event);
}
