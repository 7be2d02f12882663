#pragma once
// Holds the workbench for one operation, or finds it taken and refuses. An
// operation that lets window events through tells the window, so it can
// disable what would start another.
#include "app/workbench/WorkbenchControls.h"

class Exclusive {
public:
    Exclusive(bool& running, WorkbenchControls& controls, bool letsEventsThrough)
        : running_(running), controls_(controls), acquired_(!running),
          toldWindow_(acquired_ && letsEventsThrough) {
        running_ = true;
        if (toldWindow_)
            controls_.setFileOperationRunning(true);
    }
    ~Exclusive() {
        if (toldWindow_)
            controls_.setFileOperationRunning(false);
        if (acquired_)
            running_ = false;
    }
    Exclusive(const Exclusive&) = delete;
    Exclusive& operator=(const Exclusive&) = delete;

    explicit operator bool() const { return acquired_; }

private:
    bool& running_;
    WorkbenchControls& controls_;
    const bool acquired_;
    const bool toldWindow_;
};
