/*
 * Routes accessibility events to one process-wide sink while it is set, otherwise to Qt; a sink
 * also counts as listening.
 */
#include "common/AccessibleEvents.h"

namespace {
AccessibleSink testSink = nullptr;
} // namespace

void setAccessibleSink(AccessibleSink sink) {
    testSink = sink;
}

bool accessibleListening() {
    return testSink || QAccessible::isActive();
}

void sendAccessible(QAccessibleEvent& event) {
    if (testSink)
        testSink(&event);
    else
        QAccessible::updateAccessibility(&event);
}
