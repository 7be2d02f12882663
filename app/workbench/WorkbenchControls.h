#pragma once
// The main window's control values that the workbench procedures read and
// write. The main window implements it over its widgets; tests over fields.
#include "platform/FileAttributes.h"

#include <QString>
#include <cstdint>

class WorkbenchControls {
public:
    virtual ~WorkbenchControls() = default;

    // "Generate Filenames" frame.
    virtual QString pattern() const = 0; // Text1
    virtual void setPattern(const QString& text) = 0;
    virtual QString extension() const = 0; // Text2
    virtual QString zeros() const = 0;     // Zeros
    virtual void setZeros(const QString& text) = 0;
    virtual QString replaceFrom() const = 0; // R1(0)
    virtual QString replaceTo() const = 0;   // R1(1)

    // "Set Attributes" frame: Read-Only, Hidden, System, Normal.
    virtual bool readOnlyChecked() const = 0;
    virtual bool hiddenChecked() const = 0;
    virtual bool systemChecked() const = 0;
    virtual bool normalChecked() const = 0;
    // The attribute bits the ticked Read-Only, Hidden and System boxes ask
    // for (0 for Normal alone), as the run and the batch command set them.
    std::uint32_t checkedAttributes() const {
        return (readOnlyChecked() ? FileAttribute::ReadOnly : 0) |
               (hiddenChecked() ? FileAttribute::Hidden : 0) |
               (systemChecked() ? FileAttribute::System : 0);
    }

    // Dates picked in the list header, empty when none.
    virtual QString headerCreationDate() const = 0;
    virtual QString headerModifiedDate() const = 0;

    // While true, an operation that lets window events through runs: every
    // control that would start another file operation or change the listing
    // is disabled; scrolling and looking stay possible.
    virtual void setFileOperationRunning(bool running) = 0;
    virtual void setRenameCaption(const QString& caption) = 0; // Command1
    virtual void setRenameEnabled(bool enabled) = 0;
    virtual void setUndoEnabled(bool enabled) = 0;        // Undo_Rename
    virtual void setTypeBoxText(const QString& text) = 0; // Combo1
    // The directory being listed, by the path that reaches it now: another
    // program may have moved it since it was entered.
    virtual void showListedDirectory(const QString& path) = 0; // Dr

    // Batch command line and search.
    virtual QString batchCommand() const = 0; // Text3's text
    // Appends an item to Text3's drop-down list, the box's text unchanged.
    virtual void addBatchCommandItem(const QString& text) = 0;
    virtual void setCommandCaption(const QString& text) = 0; // CMDr
    virtual QString windowCaption() const = 0;               // the main window's title
    virtual void setWindowCaption(const QString& caption) = 0;
    // How many new names cannot be given, shown beside the caption while not
    // empty; windowCaption() never holds it.
    virtual void setNameConflictNote(const QString& note) = 0;
};
