#pragma once
// Generation of new names: the rule for one name as a pure function of the
// settings, the state the row before left and the row, and the run that
// writes it into the list's "New Filenames" column.
#include "app/workbench/FileValues.h"
#include "app/workbench/ListingValues.h"
#include "app/workbench/WorkbenchControls.h"
#include "app/workbench/WorkbenchUi.h"
#include "common/SharedRandom.h"
#include "filelist/core/FileListModel.h"

#include <QString>
#include <cstdint>
#include <functional>

// The "Generate Filenames" settings a run reads once, at its start.
struct GenerationOptions {
    QString pattern;   // Text1: a mode's name or a pattern
    QString extension; // Text2
    QString zeros;     // Zeros: the numbering's padding and width
    QString replaceFrom;
    QString replaceTo;
    std::function<double()> random; // values in [0, 1)
};

// What one name leaves for the next, and a run for the next run: the
// pattern last used, "S" once a name was kept as it was.
struct GenerationState {
    QString Template;
};

struct GeneratedName {
    QString name;
    GenerationState next;
};

// The new name of the file called name at display position index, whose
// values the pattern's tokens take.
GeneratedName newName(const GenerationOptions& options, const GenerationState& state,
                      std::int32_t index, const QString& name, const FileValues& values = {});

// The value sources (ValueSource bits) a pattern's tokens read; none in a
// case, random or replace-only mode.
std::uint8_t patternSources(const QString& pattern);

class Generation {
public:
    // random gives the random modes' values in [0, 1).
    Generation(FileListModel& list, WorkbenchControls& controls, WorkbenchUi& ui,
               ListingValues& values, std::function<double()> random = nextRandom);

    // Fills the new-name column of positions 0..LastIndex from the settings.
    void Generate();
    // An item chosen in the pattern box: "Same" empties it first.
    void patternChosen();
    // The "Replace" button: edits the new names in place.
    void replaceClicked();
    // The listing's rows were replaced by files of directory: the values
    // read for the old rows go with them.
    void rowsReplaced(const DirHandle& directory) { values_.reset(directory); }

    GenerationState state; // carried from run to run

private:
    std::function<double()> random_;
    FileListModel& list_;
    WorkbenchControls& controls_;
    WorkbenchUi& ui_;
    ListingValues& values_;
};
