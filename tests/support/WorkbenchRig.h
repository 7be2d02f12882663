#pragma once
// A workbench over a real temporary directory (made current), with the real
// platform behind a fault-injecting wrapper and recording controls and UI.
#include "app/workbench/Workbench.h"
#include "support/FakeControls.h"
#include "support/FaultyPlatform.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdint>
#include <functional>

struct WorkbenchRig {
    // listing: the limits the workbench lists with.
    explicit WorkbenchRig(FileListingOptions listing = {})
        : bench{platform, list, controls, ui, options(listing)} {}

    TempDir dir;
    DirHandle here = dir.handle();
    FaultyPlatform platform;
    FileListModel list;
    RecordingUi ui;
    FakeControls controls;
    // The run reads its clock and random bits here, so a test may put its
    // own in place at any time.
    EventPacer::Clock clock = std::chrono::steady_clock::now;
    std::function<std::uint64_t()> randomBits = systemRandomBits;
    Workbench bench;

private:
    WorkbenchOptions options(FileListingOptions listing) {
        WorkbenchOptions options;
        options.run.clock = [this] { return clock(); };
        options.run.randomBits = [this] { return randomBits(); };
        options.listing = listing;
        return options;
    }
};
