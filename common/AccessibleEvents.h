#pragma once
// The way the self-drawn controls tell assistive technology what changed.
// Qt drops events while no screen reader listens (and the offscreen
// platform never has one), so a test may take them here instead.
#include <QAccessible>

using AccessibleSink = void (*)(QAccessibleEvent* event);

// A test's recorder, or nullptr for Qt's own delivery.
void setAccessibleSink(AccessibleSink sink);
// Whether anybody listens: without, no interface needs to be made.
bool accessibleListening();
void sendAccessible(QAccessibleEvent& event);
