#pragma once
// The self-drawn scroll bar as assistive technology sees it: a scroll bar
// with its value, range and step, which a reader may also set.
class RealvScroll;

// Registers the factory for RealvScroll; later calls do nothing.
void installScrollBarAccessibility();

// The value moved: readers hear the new one.
void announceScrollValue(RealvScroll* bar);
