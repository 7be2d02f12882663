#pragma once
// A workbench over a real temporary directory (made current), with the real
// platform behind a fault-injecting wrapper and recording controls and UI.
#include "app/workbench/Workbench.h"
#include "support/FakeControls.h"
#include "support/FaultyPlatform.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"

struct WorkbenchRig {
    TempDir dir;
    DirHandle here = dir.handle();
    FaultyPlatform platform;
    FileListModel list;
    RecordingUi ui;
    FakeControls controls;
    Workbench bench{platform, list, controls, ui};
};
