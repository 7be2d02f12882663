/*
 * Keeps pattern, zeros and window caption in memory, so what the workbench sets is what it later
 * reads back. The other getters answer constants and the other setters drop their argument.
 */
#pragma once
// Control values fixed at their start-up state, for running the workbench
// without the main window (the benchmarks, the plain listing window).
#include "app/workbench/WorkbenchControls.h"

class FixedControls final : public WorkbenchControls {
public:
    QString pattern() const override { return pattern_; }
    void setPattern(const QString& text) override { pattern_ = text; }
    QString extension() const override { return QStringLiteral(".???"); }
    QString zeros() const override { return zeros_; }
    void setZeros(const QString& text) override { zeros_ = text; }
    // An empty search text makes newName skip the replacement.
    QString replaceFrom() const override { return {}; }
    QString replaceTo() const override { return {}; }
    bool readOnlyChecked() const override { return false; }
    bool hiddenChecked() const override { return false; }
    bool systemChecked() const override { return false; }
    bool normalChecked() const override { return false; }
    QString headerCreationDate() const override { return {}; }
    QString headerModifiedDate() const override { return {}; }
    // Exclusive still refuses a second operation through its own running flag; only the notice to
    // a window is dropped.
    void setFileOperationRunning(bool) override {}
    void setRenameCaption(const QString&) override {}
    void setRenameEnabled(bool) override {}
    void setUndoEnabled(bool) override {}
    void setTypeBoxText(const QString&) override {}
    void showListedDirectory(const QString&) override {}
    QString batchCommand() const override {
        return QStringLiteral("Filecopy Sourcefiles$ /tmp/Destnames$");
    }
    void addBatchCommandItem(const QString&) override {}
    void setCommandCaption(const QString&) override {}
    // Must return what was last set: Search saves the caption, overwrites it per file and restores
    // it at the end.
    QString windowCaption() const override { return caption_; }
    void setWindowCaption(const QString& caption) override { caption_ = caption; }
    void setNameConflictNote(const QString&) override {}

private:
    QString pattern_ = QStringLiteral("New_Filename_#");
    // Stands until a listing sets its own width: 50 files, last index 49, give "00", which
    // Generate then reads.
    QString zeros_ = QStringLiteral("00000");
    QString caption_ = QStringLiteral("Vellicor 7.02 : lndustrial Version");
};
