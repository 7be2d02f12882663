// The main window's controls as the workbench reads and sets them.
#include "app/window/ControlFreeze.h"
#include "app/window/DirectoryList.h"
#include "app/window/Marquent.h"
#include "filelist/widgets/ListPlus.h"
#include "platform/FileName.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QString Marquent::pattern() const {
    return Text1->currentText();
}
void Marquent::setPattern(const QString& text) {
    Text1->setEditText(text);
}
QString Marquent::extension() const {
    return Text2->currentText();
}
QString Marquent::zeros() const {
    return Zeros->currentText();
}
void Marquent::setZeros(const QString& text) {
    Zeros->setEditText(text);
}
QString Marquent::replaceFrom() const {
    return R1[0]->text();
}
QString Marquent::replaceTo() const {
    return R1[1]->text();
}
bool Marquent::readOnlyChecked() const {
    return Check1[1]->isChecked();
}
bool Marquent::hiddenChecked() const {
    return Check1[2]->isChecked();
}
bool Marquent::systemChecked() const {
    return Check1[3]->isChecked();
}
bool Marquent::normalChecked() const {
    return CheckN0->isChecked();
}
QString Marquent::headerCreationDate() const {
    return ListPlus1->GetDate1();
}
QString Marquent::headerModifiedDate() const {
    return ListPlus1->GetDate2();
}
void Marquent::setFileOperationRunning(bool running) {
    if (running) {
        dirList->hide();
        freeze_->freeze();
    } else {
        freeze_->thaw();
    }
}
void Marquent::setRenameCaption(const QString& caption) {
    Command1->setText(caption);
}
void Marquent::setRenameEnabled(bool enabled) {
    freeze_->setEnabled(Command1, enabled);
}
void Marquent::setUndoEnabled(bool enabled) {
    freeze_->setEnabled(Undo_Rename, enabled);
}
void Marquent::setTypeBoxText(const QString& text) {
    Combo1->setEditText(text);
}
// Only where it changed: the directory list keeps its place otherwise.
void Marquent::showListedDirectory(const QString& path) {
    if (path.isEmpty() || Dr->text() == displayFileName(path))
        return;
    Dr->setText(displayFileName(path));
    dirList->pointAt(path);
}
QString Marquent::batchCommand() const {
    return Text3->currentText();
}
void Marquent::addBatchCommandItem(const QString& text) {
    const QString shown = Text3->currentText();
    Text3->addItem(text);
    Text3->setEditText(shown);
}
void Marquent::setCommandCaption(const QString& text) {
    CMDr->setText(text);
    CMDr->adjustSize();
}
QString Marquent::windowCaption() const {
    return caption_;
}
void Marquent::setWindowCaption(const QString& caption) {
    caption_ = caption;
    setWindowTitle(conflictNote_.isEmpty() ? caption_
                                           : caption_ + QStringLiteral(" - ") + conflictNote_);
}
void Marquent::setNameConflictNote(const QString& note) {
    conflictNote_ = note;
    setWindowCaption(caption_);
}
