/*
 * Stands in for the real controls by backing the WorkbenchControls overrides with public fields: a
 * test assigns what the workbench will read, runs it, then inspects what was written. Setters come
 * in two kinds. Some overwrite a field, so only the last value survives, while others append to a
 * list, so repeated or out-of-order calls stay visible.
 */
#pragma once
// The main window's control values as plain fields, for workbench tests.
#include "app/workbench/WorkbenchControls.h"

#include <QStringList>

class FakeControls : public WorkbenchControls {
public:
    // Getter and setter share one field, so a pattern the workbench writes is what it reads back
    // on its next call.
    QString pattern() const override { return Text1; }
    void setPattern(const QString& text) override { Text1 = text; }
    QString extension() const override { return Text2; }
    QString zeros() const override { return Zeros; }
    void setZeros(const QString& text) override { Zeros = text; }
    QString replaceFrom() const override { return R1From; }
    QString replaceTo() const override { return R1To; }
    bool readOnlyChecked() const override { return readOnly; }
    bool hiddenChecked() const override { return hidden; }
    bool systemChecked() const override { return system; }
    bool normalChecked() const override { return normal; }
    QString headerCreationDate() const override { return date1; }
    QString headerModifiedDate() const override { return date2; }
    // Appended rather than overwritten: an operation that starts and ends leaves true, false here,
    // where a single flag would look untouched.
    void setFileOperationRunning(bool running) override { operationRunning << running; }
    void setRenameCaption(const QString& caption) override { captions << caption; }
    void setRenameEnabled(bool enabled) override { renameEnabled = enabled; }
    void setUndoEnabled(bool enabled) override { undoEnabled = enabled; }
    void setTypeBoxText(const QString& text) override { typeBox = text; }
    void showListedDirectory(const QString& path) override { listedDirectory = path; }
    QString batchCommand() const override { return Text3; }
    void addBatchCommandItem(const QString& text) override { Text3Items << text; }
    void setCommandCaption(const QString& text) override { CMDr << text; }
    QString windowCaption() const override { return caption; }
    // Keeps both views: caption answers windowCaption(), while captionHistory gets only captions
    // set through this call, so the starting caption is never in it.
    void setWindowCaption(const QString& text) override {
        caption = text;
        captionHistory << text;
    }
    void setNameConflictNote(const QString& note) override { conflictNote = note; }

    QString listedDirectory;
    QString Text1 = QStringLiteral("New_Filename_#");
    QString Text2 = QStringLiteral(".???");
    QString Zeros = QStringLiteral("00000");
    QString R1From;
    QString R1To;
    bool readOnly = false, hidden = false, system = false, normal = false;
    QString date1, date2;
    QStringList captions;
    QList<bool> operationRunning; // every change, in order
    // Still true if the setter was never called, so true alone does not prove that the workbench
    // enabled renaming.
    bool renameEnabled = true;
    bool undoEnabled = false;
    QString typeBox;
    QString Text3 = QStringLiteral("Filecopy Sourcefiles$ /tmp/Destnames$");
    QStringList Text3Items;
    QStringList CMDr; // every caption shown, in order
    QString caption = QStringLiteral("Vellicor 7.02 : lndustrial Version");
    QStringList captionHistory;
    QString conflictNote;
};
