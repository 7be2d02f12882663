/*
 * Drives the real main window through its own widgets, with mouse clicks, typed keys and triggered
 * actions, and checks what ends up on screen, in the list and on disk. Files are prepared in a
 * temporary directory before the window opens, because its first activation lists the working
 * directory. The platform layer can be told to fail single operations, and a recording user
 * interface takes the place of dialogs except in the tests that look at the dialogs themselves.
 * Later parts measure pixels for colours and contrast, ask the accessibility interface for names
 * and check focus and stacking order. Keys mostly go to whichever widget has the focus, so a wrong
 * focus shows as a wrong result.
 */
#include "app/window/Marquent.h"

#include "app/window/DirectoryList.h"
#include "app/window/PicShow.h"
#include "app/workbench/RenameJournal.h"
#include "common/ColorValue.h"
#include "datepicker/widgets/CalanderForm.h"
#include "filelist/ListPlusTestSupport.h"
#include "filelist/widgets/ListPlus.h"
#include "filetimes/DateText.h"
#include "filetimes/FileDates.h"
#include "platform/FileAttributes.h"
#include "scrollbar/RealvScroll.h"
#include "support/Deadline.h"
#include "support/FaultyPlatform.h"
#include "support/MarquentInternals.h"
#include "support/Pictures.h"
#include "support/RecordingUi.h"
#include "support/SpecialFiles.h"
#include "support/TempDir.h"
#include "support/TrashHome.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/stat.h>

namespace {

// The window refers to the platform and the ui, and is declared after them: members are destroyed
// in reverse order, so it goes first while both still exist.
class MarquentTest : public ::testing::Test {
protected:
    TempDir dir;
    DirHandle here = dir.handle();
    FaultyPlatform platform;
    RecordingUi ui;
    std::unique_ptr<Marquent> window;

    // Listing begins with activation, so files a test wants listed have to exist before this call.
    // A failed assertion leaves only this function and the test carries on. Calling it again
    // replaces the earlier window.
    void open() {
        window = std::make_unique<Marquent>(platform, &ui);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Goes through the window's model, not its pixels, and sorts, so a test can compare the set of
    // files whatever column the list is ordered by.
    QStringList listed() const {
        QStringList names;
        for (std::int32_t p = 0; p <= window->workbench().LastIndex(); ++p)
            names << *window->list().SourceName(p);
        names.sort();
        return names;
    }
    // A real click on the line at display position, through the list's surface.
    void clickLine(std::int32_t position, bool twice = false) {
        QWidget* surface = ListPlus1()->surface();
        // Rows begin 18 pixels down, under the header. With a row height of 20, position 2 would
        // be clicked at 18 + 40 + 10 = 68, the middle of the third row. This holds only while the
        // list is not scrolled.
        const QPoint at(300,
                        18 + ListPlus1()->RowHeight() * position + ListPlus1()->RowHeight() / 2);
        QTest::mouseClick(surface, Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(surface, Qt::LeftButton, {}, at);
    }
    // Gives -1 for a name that is not listed. Passed on to clickLine, that would aim above the
    // first row, so tests ask only for names they expect in the list.
    std::int32_t positionOf(const QString& name) {
        for (std::int32_t p = 0; p <= window->workbench().LastIndex(); ++p)
            if (window->list().SourceName(p) == name)
                return p;
        return -1;
    }
    // Where the new name of the line at slot is drawn.
    QRect newNameAt(int slot) const {
        const ListPlus* list = ListPlus1();
        // Columns 4 and 5 bound the new name; the 10 pixels taken off the width keep the area
        // clear of the border to the next column. The slot counts lines on screen from the top.
        const int left = list->columns().ColumnLeft[4];
        return QRect(left, 18 + slot * list->RowHeight(), list->columns().ColumnLeft[5] - left - 10,
                     list->RowHeight());
    }
    // The tooltip over the new name at slot, as it reads: Qt takes a text
    // that looks like markup for markup.
    QString toolTipAt(int slot) const {
        QWidget* surface = ListPlus1()->surface();
        const QPoint at = newNameAt(slot).center();
        // The event is sent directly, so no hovering time has to pass. An empty result means that
        // no tooltip came up.
        QHelpEvent help(QEvent::ToolTip, at, surface->mapToGlobal(at));
        QApplication::sendEvent(surface, &help);
        if (!QToolTip::isVisible())
            return {};
        const QString tip = QToolTip::text();
        return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
    }
    // Searches the whole window with its dialogs. A missing name is recorded as a failure but
    // still returned as null, so a test that goes on to use the pointer asserts it first.
    template <typename T> T* child(const char* name) const {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // The window's own controls by their object names, looked for in its
    // central area: the save dialog, also the window's child, reuses some.
    template <typename T> T* control(const QString& name) const {
        T* found = window->centralWidget()->findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    // Actions are looked up from the window itself, not from its central area, where control
    // searches.
    QAction* action(const QString& name) const {
        auto* found = window->findChild<QAction*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    // Controls that form an array carry their index in the object name: "R1" with 1 gives "R1(1)".
    static QString indexed(const char* name, int index) {
        return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
    }
    // This and the accessors after it search again at each call and keep no pointer, so they stay
    // valid when a test replaces the window.
    QGroupBox* Frame1() const { return control<QGroupBox>(QStringLiteral("Frame1")); }
    QGroupBox* Frame2() const { return control<QGroupBox>(QStringLiteral("Frame2")); }
    QGroupBox* Attributes() const { return control<QGroupBox>(QStringLiteral("Attributes")); }
    QLineEdit* Dr() const { return control<QLineEdit>(QStringLiteral("Dr")); }
    QComboBox* Combo1() const { return control<QComboBox>(QStringLiteral("Combo1")); }
    DirectoryList* dirList() const { return control<DirectoryList>(QStringLiteral("dirList")); }
    ListPlus* ListPlus1() const { return control<ListPlus>(QStringLiteral("ListPlus1")); }
    QComboBox* Text1() const { return control<QComboBox>(QStringLiteral("Text1")); }
    QComboBox* Text2() const { return control<QComboBox>(QStringLiteral("Text2")); }
    QComboBox* Text3() const { return control<QComboBox>(QStringLiteral("Text3")); }
    QComboBox* Zeros() const { return control<QComboBox>(QStringLiteral("Zeros")); }
    QLineEdit* R1(int i) const { return control<QLineEdit>(indexed("R1", i)); }
    QCheckBox* CheckN0() const { return control<QCheckBox>(QStringLiteral("CheckN(0)")); }
    QCheckBox* Check1(int i) const { return control<QCheckBox>(indexed("Check1", i)); }
    QPushButton* Command1() const { return control<QPushButton>(QStringLiteral("Command1")); }
    QPushButton* Command2() const { return control<QPushButton>(QStringLiteral("Command2")); }
    QPushButton* Command3() const { return control<QPushButton>(QStringLiteral("Command3")); }
    QPushButton* Command4() const { return control<QPushButton>(QStringLiteral("Command4")); }
    QLabel* CMDr() const { return control<QLabel>(QStringLiteral("CMDr")); }
    QAction* Undo_Rename() const { return action(QStringLiteral("Undo_Rename")); }
    QAction* DeleteFileMenu() const { return action(QStringLiteral("DeleteFileMenu")); }
    QAction* SaveSc() const { return action(QStringLiteral("SaveSc")); }
    QAction* FindInFile(int i) const { return action(indexed("FindInFile", i)); }
    QAction* About(int i) const { return action(indexed("About", i)); }
};

// Geometry is in the coordinates of the control's own parent, so a control inside a frame is
// measured from that frame. An empty caption means the caption is not compared.
struct ControlRow {
    const char* name;
    QRect geometry;
    const char* caption;
};

TEST_F(MarquentTest, ControlsStandWhereTheWindowDefinitionPutsThem) {
    // Built but not shown: positions and captions are set by construction and this resize alone.
    window = std::make_unique<Marquent>(platform, &ui);
    window->resize(794, 462); // the design-time inner size keeps everything in place
    const ControlRow rows[] = {
        {"Frame4", {6, 3, 73, 44}, "Drive :"},
        {"drvList", {9, 15, 59, 23}, ""},
        {"Frame3", {84, 3, 597, 44}, "Directory :"},
        {"Dr", {9, 15, 451, 22}, ""},
        {"Combo1", {465, 15, 65, 23}, "*.*"},
        {"Command4", {534, 15, 55, 22}, "Select"},
        {"dirList", {93, 18, 451, 210}, ""},
        {"Text1", {8, 19, 411, 23}, "New_Filename_#"},
        {"Text2", {423, 19, 57, 23}, ".???"},
        {"Zeros", {487, 19, 81, 23}, "00000"},
        {"Command2", {579, 15, 89, 25}, "Generate"},
        {"Label1(0)", {8, 51, 57, 17}, "Replace :"},
        {"R1(0)", {64, 48, 233, 22}, ""},
        {"Label1(1)", {300, 49, 30, 15}, "With :"},
        {"R1(1)", {336, 48, 233, 22}, ""},
        {"Command5", {579, 48, 89, 22}, "Replace"},
        {"CheckN(0)", {9, 15, 86, 15}, "Normal"},
        {"Check1(2)", {9, 30, 73, 15}, "Hidden"},
        {"Check1(1)", {9, 45, 88, 15}, "Read-Only"},
        {"Check1(3)", {9, 60, 68, 15}, "System"},
        {"Command6", {528, 15, 49, 25}, "CMD"},
        {"Command3", {581, 15, 89, 25}, "Execute"},
    };
    for (const ControlRow& row : rows) {
        QWidget* widget = child<QWidget>(row.name);
        ASSERT_TRUE(widget);
        EXPECT_EQ(widget->geometry(), row.geometry) << row.name;
        QString caption;
        // The kinds have different accessors for their text. Check boxes and push buttons are both
        // QAbstractButton, so one branch serves them; for a combo box the current text counts.
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            caption = box->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            caption = button->text();
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            caption = combo->currentText();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            caption = label->text();
        if (*row.caption) {
            EXPECT_EQ(caption, QLatin1String(row.caption)) << row.name;
        }
    }
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vellicor 7.02 : lndustrial Version"));
    EXPECT_EQ(Combo1()->count(), 12);
    EXPECT_EQ(Text1()->itemText(5), QStringLiteral("Same"));
    // The default command line contains the temporary directory of the machine, so the expected
    // text is put together from QDir::tempPath.
    EXPECT_EQ(Text3()->currentText(), QStringLiteral("Filecopy Sourcefiles$ ") + QDir::tempPath() +
                                          QStringLiteral("/Destnames$"));
    EXPECT_FALSE(Undo_Rename()->isEnabled());
    EXPECT_FALSE(DeleteFileMenu()->isVisible());
    EXPECT_EQ(Undo_Rename()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_FALSE(About(0)->isEnabled());
    EXPECT_TRUE(About(1)->isSeparator());
    EXPECT_EQ(R1(0)->maxLength(), 20);
}

TEST_F(MarquentTest, StartUpNamesTheColumnsAndTheFirstActivationLists) {
    dir.touch("a.txt");
    // Construction already names the columns and fills the Directory box, but the list stays empty
    // until the window is activated. The checks before show() pin the first half of that, those
    // after it the second.
    window = std::make_unique<Marquent>(platform, &ui);
    EXPECT_EQ(window->list().caption(4), QStringLiteral("New Filenames"));
    EXPECT_EQ(window->list().sortType(5), 4);
    EXPECT_EQ(window->list().sortType(1), 3);
    EXPECT_EQ(Dr()->text(), dir.path());
    EXPECT_EQ(window->workbench().LastIndex(), -1); // nothing listed before activation
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Shows that the listing came from the window's own activation handling: nothing in this test
    // asks for a listing.
    EXPECT_TRUE(MarquentInternals::activated(*window));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(*window->list().DesName(0), QStringLiteral("New_Filename_1.txt"));
}

TEST_F(MarquentTest, TypeBoxSetsTheFilterOnChoiceAndOnEnter) {
    dir.touch("a.jpg");
    dir.touch("b.txt");
    open();
    Combo1()->setEditText(QStringLiteral("*.jp"));
    Combo1()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The leading "*." is taken off and the rest put in capitals, so "*.jp" becomes "JP" and still
    // finds "a.jpg". Below, "*.*" is reduced to "*", which lists everything.
    EXPECT_EQ(window->workbench().typeFilter(), QStringLiteral("JP"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("a.jpg")});
    Combo1()->setCurrentIndex(Combo1()->findText(QStringLiteral("*.*")));
    // Setting the index from code does not emit activated, which Qt sends only for a choice by the
    // user, so the test emits it itself.
    emit Combo1()->activated(Combo1()->currentIndex());
    EXPECT_EQ(window->workbench().typeFilter(), QStringLiteral("*"));
    EXPECT_EQ(listed().size(), 2);
}

TEST_F(MarquentTest, SelectTogglesTheDirectoryListAndDisablesUndo) {
    open();
    // A new window has Undo disabled; it is enabled by hand so that the click has something to
    // turn off.
    Undo_Rename()->setEnabled(true);
    QTest::mouseClick(Command4(), Qt::LeftButton);
    EXPECT_TRUE(dirList()->isVisible());
    EXPECT_FALSE(Undo_Rename()->isEnabled());
    // The press on "Select" takes the focus from the open list, which closes
    // it; the click must not open it again.
    QTest::mouseClick(Command4(), Qt::LeftButton);
    EXPECT_FALSE(dirList()->isVisible());
    // The mark that keeps the click from reopening the list must be used up by that same click.
    // Left standing, it would swallow the next one, which has to open the list.
    EXPECT_FALSE(MarquentInternals::selectToggleGuard(*window));
    QTest::mouseClick(Command4(), Qt::LeftButton);
    EXPECT_TRUE(dirList()->isVisible());
    // Closed by a click elsewhere, the list opens again at the next press.
    QTest::mouseClick(R1(0), Qt::LeftButton);
    ASSERT_FALSE(dirList()->isVisible());
    QTest::mouseClick(Command4(), Qt::LeftButton);
    EXPECT_TRUE(dirList()->isVisible());
}

TEST_F(MarquentTest, DirectoryChangeListsTheNewDirectoryOrSaysItCannot) {
    dir.makeDir("sub");
    dir.makeDir("sub/locked");
    dir.touch("sub/inner.txt");
    dir.touch("top.txt");
    open();
    Undo_Rename()->setEnabled(true);
    const QString sub = dir.path() + QStringLiteral("/sub");
    DirectoryList* list = dirList();
    // Finds entries by path, as the row of a directory shifts when another one is entered. It
    // gives -1 when the path is not in the list, and item(-1) is null, which the assertion further
    // down catches.
    const auto rowOf = [&](const QString& path) {
        for (int row = 0; row < list->count(); ++row)
            if (list->pathAt(row) == path)
                return row;
        return -1;
    };
    ASSERT_GE(rowOf(sub), 0);
    // Emits the list's signal in place of a click, which goes past the mouse handling; the refused
    // directory below is clicked for real.
    emit list->directoryClicked(sub);
    EXPECT_EQ(Dr()->text(), sub);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("inner.txt")});
    EXPECT_FALSE(Undo_Rename()->isEnabled());

    const QString locked = sub + QStringLiteral("/locked");
    // Refusing inside the platform layer works for any user, while permission bits on the
    // directory would not stop root. Only this one path is refused.
    platform.failOn(FaultyPlatform::Op::ChangeDirectory, locked, PlatformError::fromErrno(EACCES));
    QTest::mouseClick(Command4(), Qt::LeftButton);
    ASSERT_TRUE(list->isVisible());
    const QListWidgetItem* lockedEntry = list->item(rowOf(locked));
    ASSERT_TRUE(lockedEntry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(lockedEntry).center());
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral(
                               "You don't currently have permission to access this folder...")});
    // The refused change leaves everything as it was: path box, listing and, below, the
    // highlighted entry still belong to "sub".
    EXPECT_EQ(Dr()->text(), sub);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("inner.txt")});
    // The highlight shows the folder still listed, not the one refused.
    EXPECT_EQ(list->currentRow(), rowOf(sub));
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->row(list->selectedItems().front()), rowOf(sub));
}

// The first click of a double click enters the directory and the list
// changes under the pointer: the second must not enter what now lies there.
TEST_F(MarquentTest, ADoubleClickOrEnterEntersTheDirectoryItNames) {
    dir.makeDir("a");
    dir.makeDir("b");
    // With this subdirectory the list has something at the same place once "b" is entered: the row
    // that showed "b" then shows "b/b1", which the assertion after the first click confirms.
    dir.makeDir("b/b1");
    open();
    QTest::mouseClick(Command4(), Qt::LeftButton);
    DirectoryList* list = dirList();
    const QString b = dir.path() + QStringLiteral("/b");
    int row = -1;
    // Keeps the row of the one entry whose path is "b" and stays at -1 if there is none.
    for (int r = 0; r < list->count(); ++r)
        row = list->pathAt(r) == b ? r : row;
    ASSERT_GE(row, 0);
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(list->pathAt(row), b + QStringLiteral("/b1"));
    // The second half of the double click, at the same point. Were it taken as a choice of its
    // own, the Directory box would read "b/b1".
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Dr()->text(), b);

    // From the keyboard: the arrows pick an entry, Enter enters it.
    ASSERT_TRUE(list->hasFocus());
    // The arrow moves only the highlight, here from "b" up to its parent. The Directory box must
    // still read "b" until Return is pressed.
    QTest::keyClick(list, Qt::Key_Up);
    ASSERT_EQ(list->pathAt(list->currentRow()), dir.path());
    EXPECT_EQ(Dr()->text(), b);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Dr()->text(), dir.path());
}

TEST_F(MarquentTest, ResizeKeepsTheMinimumAndMovesTheLowerControls) {
    open();
    window->resize(1000, 600);
    QApplication::processEvents();
    // Positions are checked against the central area, which is smaller than the window by what the
    // menu bar takes, so the expectations do not depend on its height.
    const QSize inner = window->centralWidget()->size();
    // The list takes up the change in size, all but 10 pixels in width and 190 in height. The
    // frames below keep their distance from the bottom edge and their place from the left, while
    // the start button follows both edges.
    EXPECT_EQ(ListPlus1()->size(), QSize(inner.width() - 10, inner.height() - 190));
    EXPECT_EQ(Command1()->pos(), QPoint(inner.width() - 104, inner.height() - 45));
    EXPECT_EQ(Frame2()->pos(), QPoint(6, inner.height() - 50));
    EXPECT_EQ(Frame1()->pos(), QPoint(6, inner.height() - 135));
    EXPECT_EQ(Attributes()->pos(), QPoint(690, inner.height() - 135));
    // A width of 500 is below the minimum, and the window ends up 810 wide. The check uses the
    // outer frame, not the central area.
    window->resize(500, 600);
    QApplication::processEvents();
    EXPECT_EQ(window->frameGeometry().width(), 810);
}

TEST_F(MarquentTest, NormalAndTheOtherAttributesExcludeEachOther) {
    open();
    // The state before each click is set from code and the click itself is real. One click on
    // Normal has to clear both boxes, Check1(2) left on from the first half and Check1(1) set
    // here.
    CheckN0()->setChecked(true);
    QTest::mouseClick(Check1(2), Qt::LeftButton);
    EXPECT_TRUE(Check1(2)->isChecked());
    EXPECT_FALSE(CheckN0()->isChecked());
    Check1(1)->setChecked(true);
    QTest::mouseClick(CheckN0(), Qt::LeftButton);
    EXPECT_TRUE(CheckN0()->isChecked());
    EXPECT_FALSE(Check1(1)->isChecked());
    EXPECT_FALSE(Check1(2)->isChecked());
}

TEST_F(MarquentTest, KeyFiltersDiscardForbiddenCharactersTypedIntoTheFocusedBox) {
    open();
    // Typed where a person types: into whatever has the focus after a click.
    const auto typeInto = [](QWidget* box, const QString& keys) {
        // For an editable combo box the key target can be another widget than the box clicked, so
        // the keys go to the widget that reports the focus. The assertion stops the keys from
        // going to a null widget.
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClicks(QApplication::focusWidget(), keys);
    };
    // Ten letters with nine forbidden characters between them, so a box that drops all nine is
    // left with "abcdefghij".
    const QString forbidden = QStringLiteral("a|b/c*d:e?f<g>h\"i\\j");
    // The pattern box takes "<" and ">" as a token's brackets alone, "|"
    // only inside one.
    Text1()->setEditText(QString());
    typeInto(Text1(), forbidden + QStringLiteral(">k<l<m|n"));
    // Traced: "<g>" is a complete token and stays; the ">" before "k" closes nothing and goes;
    // "<l" opens a token, a second "<" inside it goes, and the "|" is kept because the token is
    // still open.
    EXPECT_EQ(Text1()->currentText(), QStringLiteral("abcdef<g>hijk<lm|n"));
    for (QLineEdit* box : {R1(0), R1(1)}) {
        // These two boxes know no tokens, so the brackets go as well.
        typeInto(box, forbidden);
        EXPECT_EQ(box->text(), QStringLiteral("abcdefghij"));
    }
    typeInto(Text2(), QStringLiteral("x"));
    EXPECT_EQ(Text2()->currentText(), QStringLiteral(".???"));
    Text2()->setCurrentIndex(Text2()->findText(QStringLiteral(".jpg")));
    typeInto(Text2(), QStringLiteral("e/?"));
    EXPECT_EQ(Text2()->currentText(), QStringLiteral(".jpge"));
    typeInto(Dr(), QStringLiteral("typed"));
    // The Directory box takes no typing; its path changes only when a directory is entered.
    EXPECT_EQ(Dr()->text(), dir.path());
}

TEST_F(MarquentTest, TypingAnItemsTextAndEnterOrLeavingChoosesNothingOnlyTheListDoes) {
    dir.touch("a.txt");
    open();
    ASSERT_EQ(*window->list().DesName(0), QStringLiteral("New_Filename_1.txt"));
    // Each box is given, by typing, a text that is also an item of its list: item 5 of the pattern
    // box, which is "Same", and item 1 of the other two.
    for (QComboBox* box : {Text1(), Text2(), Zeros()}) {
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        // Selects the old text, so that the typed text replaces it instead of being added to it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), box->itemText(box == Text1() ? 5 : 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(Text1()->currentText(), QStringLiteral("Same"));
    // The new name is still the one from the first listing: typing "Same" and pressing Return left
    // the word in the box as a plain pattern and generated nothing.
    EXPECT_EQ(*window->list().DesName(0), QStringLiteral("New_Filename_1.txt"));
    Text1()->setCurrentIndex(5);
    // This is what a choice from the open list sends. Now "Same" acts as a command: the box is
    // emptied and the row gets its present name as its new name.
    emit Text1()->activated(5);
    EXPECT_EQ(Text1()->currentText(), QString());
    EXPECT_EQ(*window->list().DesName(0), QStringLiteral("a.txt"));
}

TEST_F(MarquentTest, NoEditableBoxOfTheWindowOrItsDialogsCompletes) {
    window = std::make_unique<Marquent>(platform, &ui);
    // Includes the boxes inside the window's child dialogs and date pickers, not only those of the
    // central area.
    const QList<QComboBox*> boxes = window->findChildren<QComboBox*>();
    int editable = 0;
    for (const QComboBox* box : boxes) {
        if (!box->isEditable())
            continue;
        ++editable;
        EXPECT_EQ(box->completer(), nullptr) << box->objectName().toStdString();
    }
    // Text1, Text2, Zeros, Combo1, Text3 and each date picker's month and year.
    EXPECT_GE(editable, 9);
}

// What a person types into a box is what runs: nothing completes it to an
// item of the box's list.
struct TypedCase {
    const char* label;
    const char* box;
    const char* keys;
    const char* then; // the button clicked afterwards, or nullptr for Enter
    QStringList listed;
    const char* newNameOfA; // new name of a.txt, or nullptr
    QStringList messages;
};

// GoogleTest finds this by the type's namespace and prints the label for a failing case; without a
// printer it would dump the bytes of the structure.
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.label;
}

class TypedBoxes : public MarquentTest, public ::testing::WithParamInterface<TypedCase> {};

// Empties the box by keys, types the text, then clicks the named button or presses Return. The box
// must hold the typed text before and after, and whatever the case triggers, the three files keep
// their names, and a.txt its content.
TEST_P(TypedBoxes, HoldExactlyTheKeysTypedAndRunThem) {
    const TypedCase& c = GetParam();
    // Each file contains its own name, so the check at the end would notice content that was
    // replaced under an unchanged name.
    for (const char* name : {"a.txt", "b.jpg", "noext"})
        dir.touch(name, name);
    open();
    auto* box = child<QComboBox>(c.box);
    ASSERT_TRUE(box);
    QTest::mouseClick(box, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), box);
    // End, Shift+Home and Backspace empty the box the way a user would, so the key filter and a
    // possible completion are in play from the first key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    ASSERT_EQ(box->currentText(), QString()) << "emptied first";
    QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.keys));
    EXPECT_EQ(box->currentText(), QLatin1String(c.keys));
    if (c.then)
        QTest::mouseClick(child<QPushButton>(c.then), Qt::LeftButton);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(box->currentText(), QLatin1String(c.keys));
    EXPECT_EQ(listed(), c.listed);
    if (c.newNameOfA) {
        EXPECT_EQ(window->list().DesName(positionOf(QStringLiteral("a.txt"))),
                  QLatin1String(c.newNameOfA));
    }
    EXPECT_EQ(ui.messages, c.messages);
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"a.txt", "b.jpg", "noext"}));
    EXPECT_EQ(dir.read("a.txt"), "a.txt");
}

// Written in sorted order, as listed() returns it.
const QStringList kAllThree{QStringLiteral("a.txt"), QStringLiteral("b.jpg"),
                            QStringLiteral("noext")};

// The expected results follow from the rules of each box. "*.t" lists "noext" as well, because the
// filter looks for a T anywhere after the first character, while "*." matches nothing. The pattern
// "Ca" keeps the file's extension and gives "Ca.txt". An extension of ".jpg" replaces it and
// leaves the default pattern, giving "New_Filename_1.jpg".
INSTANTIATE_TEST_SUITE_P(
    Typed, TypedBoxes,
    ::testing::Values(
        // A program named Del, started once, not the Delete template.
        TypedCase{"BatchDel",
                  "Text3",
                  "Del",
                  "Command3",
                  kAllThree,
                  nullptr,
                  {QStringLiteral("Executable File Not Found...")}},
        TypedCase{"PatternCa", "Text1", "Ca", "Command2", kAllThree, "Ca.txt", {}},
        TypedCase{"PatternFile", "Text1", "file", "Command2", kAllThree, "file.txt", {}},
        TypedCase{"TypeT",
                  "Combo1",
                  "*.t",
                  nullptr,
                  {QStringLiteral("a.txt"), QStringLiteral("noext")},
                  nullptr,
                  {}},
        TypedCase{"TypeDotAlone", "Combo1", "*.", nullptr, {}, nullptr, {}},
        TypedCase{
            "ExtensionFromADot", "Text2", ".jpg", "Command2", kAllThree, "New_Filename_1.jpg", {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MarquentTest, ARunDisablesWhatWouldStartAnotherOperationUntilItEnds) {
    dir.makeDir("other");
    for (int i = 0; i < 45; ++i)
        dir.touch("f" + QByteArray::number(i) + ".txt");
    open();
    // Holds both widgets and menu actions, whose common base is QObject. That base has no
    // isEnabled, so the state is read through the "enabled" property that both kinds have.
    std::vector<QObject*> frozen{Dr(),
                                 Command4(),
                                 Undo_Rename(),
                                 Command1(),
                                 Combo1(),
                                 FindInFile(1),
                                 Command3(),
                                 SaveSc(),
                                 ListPlus1()->SortButton(3),
                                 ListPlus1()->CalanderForm2()};
    const auto enabled = [&] {
        QList<bool> states;
        for (QObject* control : frozen)
            states << control->property("enabled").toBool();
        return states;
    };
    QList<QList<bool>> during;
    bool scrollable = true;
    // Called while the run processes events, that is in the middle of it. The states are collected
    // here and compared after the run.
    ui.duringEvents = [&](int) {
        during << enabled();
        // Stays false once the bar was disabled at any of the calls, so one check after the run
        // covers them all. Scrolling must remain possible while the rest is frozen.
        scrollable = scrollable && ListPlus1()->sBar()->isEnabled();
        // A directory picked now waits: the run and the listing stay here.
        emit dirList()->directoryClicked(dir.path() + QStringLiteral("/other"));
    };
    QTest::mouseClick(Command1(), Qt::LeftButton);
    // The function refers to local variables of this test and must not outlive them.
    ui.duringEvents = nullptr;
    // Without at least one call during the run the loop below would have nothing to check and
    // would pass.
    ASSERT_FALSE(during.isEmpty());
    for (const QList<bool>& states : during)
        EXPECT_EQ(states, QList<bool>(qsizetype(frozen.size()), false));
    EXPECT_TRUE(scrollable);
    EXPECT_EQ(enabled(), QList<bool>(qsizetype(frozen.size()), true));
    // The directory picked during the run has not been entered afterwards either: the process, the
    // Directory box and the renamed files all remain in the first one.
    EXPECT_EQ(platform.currentDirectory(), dir.path());
    EXPECT_EQ(Dr()->text(), dir.path());
    // 45 files and the directory "other". With 45 files the numbers have two digits, hence the
    // "01" in the next check.
    EXPECT_EQ(dir.names().size(), 46);
    EXPECT_TRUE(dir.exists("New_Filename_01.txt"));
}

TEST_F(MarquentTest, AClickOnAnInactiveWindowLeavesTheFocusOffTheCommandBox) {
    dir.touch("a.txt");
    // Without a window manager the click that starts the run reaches the
    // window before it is active; the focus it leaves must not be a box's.
    open();
    // A second top-level window takes the activation, so the click on the start button arrives
    // while the main window is inactive.
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    QTest::mouseClick(Command1(), Qt::LeftButton);
    ASSERT_TRUE(dir.exists("New_Filename_1.txt"));
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The focus rests on the list, where stray keys change no text.
    EXPECT_EQ(QApplication::focusWidget(), ListPlus1()->surface());
}

TEST_F(MarquentTest, TheProgressCaptionKeepsTheButtonTextColour) {
    open();
    // Pixels as dark as button text, not the pale grey of disabled text.
    const auto darkPixels = [this] {
        const QImage image = Command1()->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 80;
        return n;
    };
    // A two-line caption with a count, drawn once enabled and once disabled; only the state
    // differs between the two pictures.
    Command1()->setText(QStringLiteral("20\nRenamed"));
    const int enabled = darkPixels();
    // With no dark pixels to begin with, the comparison below would hold for any drawing.
    ASSERT_GT(enabled, 0);
    Command1()->setEnabled(false);
    // One tenth may be lost, which leaves room for small differences in drawing but not for text
    // turned pale.
    EXPECT_GE(darkPixels(), enabled * 9 / 10);
}

TEST_F(MarquentTest, TheContentSearchPromptWrapsToFitASmallScreen) {
    dir.touch("a.txt");
    window = std::make_unique<Marquent>(platform); // its own dialogs
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QSize shown;
    // Has to be set up before the action is triggered: trigger does not return while the modal
    // dialog is open, and the timer fires from the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shown = dialog->size();
            // Queued, so the dialog is closed only after this function has returned to its event
            // loop.
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        }
    });
    FindInFile(1)->trigger();
    // If no dialog came up, the size would still be invalid and the upper limit alone would pass.
    EXPECT_GT(shown.width(), 0);
    EXPECT_LE(shown.width(), 1024);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("a.txt")}) << "cancelled: nothing changed";
}

// A message that names a token shows it as written: "<Title>" is no markup.
TEST_F(MarquentTest, AMessageShowsATokenAsWritten) {
    dir.touch("note.txt", "no tags\n");
    window = std::make_unique<Marquent>(platform); // its own dialogs
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Text1()->setEditText(QStringLiteral("<Title>"));
    QTest::mouseClick(Command2(), Qt::LeftButton);
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    // The moment at which the message box appears during the run is not known, so the timer looks
    // again every 10 milliseconds. Accepting the box lets the click on the start button, which is
    // waiting in the box's event loop, return.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            format = box->textFormat();
            box->accept();
        }
    });
    poll.start(10);
    QTest::mouseClick(Command1(), Qt::LeftButton);
    EXPECT_EQ(shown, QStringLiteral("1 file left out: no title in this file (<Title>)."));
    // With Qt's automatic format a text containing "<Title>" may be taken for markup and lose the
    // word; as plain text it is drawn as it stands.
    EXPECT_EQ(format, Qt::PlainText);
    // The only file had no value for the token, so the run renamed nothing.
    EXPECT_EQ(dir.names(), QList<QByteArray>{"note.txt"});
}

TEST_F(MarquentTest, TheUsersWayGenerateRenameUndo) {
    // Created in the order b, a and with different contents, so that the check after Undo can tell
    // whether each file got its own name back.
    dir.touch("b.txt", "b");
    dir.touch("a.txt", "a");
    open();
    Text1()->setEditText(QString());
    QTest::mouseClick(Text1(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Holiday #"));
    QTest::mouseClick(Command2(), Qt::LeftButton);
    QTest::mouseClick(Check1(1), Qt::LeftButton);
    QTest::mouseClick(Command1(), Qt::LeftButton);
    // Two files need a single digit, so "#" becomes 1 and 2, and the extension is kept without
    // being part of the pattern.
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"Holiday 1.txt", "Holiday 2.txt"}));
    for (const QByteArray& name : dir.names())
        EXPECT_EQ(*platform.attributes(here, name), FileAttribute::ReadOnly);
    EXPECT_EQ(Command1()->text(), QStringLiteral("Start Renaming"));
    EXPECT_TRUE(Command1()->isEnabled());
    EXPECT_TRUE(Undo_Rename()->isEnabled());
    // The focus the disabled button gave up is not in a box that keys
    // would overwrite, and Ctrl+Z is the menu's.
    const QString command = Text3()->currentText();
    ASSERT_TRUE(QApplication::focusWidget());
    // Typed at whatever has the focus after the run. Had it landed in the command box, the next
    // line would show the changed text.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    EXPECT_EQ(Text3()->currentText(), command);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"a.txt", "b.txt"}));
    EXPECT_EQ(dir.read("a.txt"), "a");
    EXPECT_FALSE(Undo_Rename()->isEnabled());

    // Also from inside a text box that has its own undo.
    QTest::mouseClick(Command1(), Qt::LeftButton);
    ASSERT_EQ(dir.names(), (QList<QByteArray>{"Holiday 1.txt", "Holiday 2.txt"}));
    QTest::mouseClick(Text3(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" typed"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    // One Ctrl+Z, two possible owners: while a run can be undone the menu takes the key, so the
    // files go back and the typed text stays. After that Undo Renaming is disabled, and the same
    // key reaches the text box.
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"a.txt", "b.txt"}));
    EXPECT_EQ(Text3()->currentText(), command + QStringLiteral(" typed"));
    // With nothing to undo, the box undoes its own text again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text3()->currentText(), command);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_EQ(ui.busyDepth, 0);
}

// Two rows given one name: the second is drawn in the conflict colour, its
// tooltip says why, and the caption counts it until the names are mended.
TEST_F(MarquentTest, AContestedNameShowsInTheConflictColourWithItsReason) {
    dir.touch("a.txt");
    dir.touch("b.txt");
    open();
    // The pattern has no number, so both rows come to "Holiday.txt". The first row gets the name,
    // and only the second counts as a conflict, hence "1 of 2" in the caption.
    Text1()->setEditText(QStringLiteral("Holiday"));
    QTest::mouseClick(Command2(), Qt::LeftButton);
    const QString caption = QStringLiteral("Vellicor 7.02 : lndustrial Version");
    EXPECT_EQ(window->windowTitle(),
              caption + QStringLiteral(" - 1 of 2 new names cannot be given"));

    QWidget* surface = ListPlus1()->surface();
    const QImage picture = surface->grab().toImage();
    // Each row is checked for both colours: the first must have green and no red, the second red
    // and no green. A colour applied to the wrong row or to both would fail.
    EXPECT_GT(ink(picture, newNameAt(0), Ink::Green), 0);
    EXPECT_EQ(ink(picture, newNameAt(0), Ink::Red), 0);
    EXPECT_GT(ink(picture, newNameAt(1), Ink::Red), 0);
    EXPECT_EQ(ink(picture, newNameAt(1), Ink::Green), 0);

    // The number is the one-based number of the row that has the name: slot 0 is No. 1.
    EXPECT_EQ(toolTipAt(1), QStringLiteral("No. 1 gets this name first"));
    // An unmarked row keeps the list's own tooltip.
    EXPECT_EQ(toolTipAt(0), QStringLiteral("Double click to open file..."));

    // A number in the pattern makes the names differ again. Generating them once more has to
    // remove the count from the caption and the red from the row.
    Text1()->setEditText(QStringLiteral("Holiday #"));
    QTest::mouseClick(Command2(), Qt::LeftButton);
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_EQ(ink(surface->grab().toImage(), newNameAt(1), Ink::Red), 0);
}

// The pattern box's tooltip names every token, as it reads on screen.
TEST_F(MarquentTest, ThePatternBoxTooltipNamesEveryToken) {
    window = std::make_unique<Marquent>(platform, &ui);
    const QString tip = Text1()->toolTip();
    // Compared in the form the reader sees. In the raw text of a marked-up tooltip the brackets
    // would be written as escapes, and a token left unescaped would vanish in the conversion and
    // so fail here.
    const QString shown =
        Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
    for (const char* token :
         {"<Taken>", "<Taken yyyy-MM-dd HH.mm.ss>", "<Camera>", "<Width>", "<Height>", "<Artist>",
          "<Album>", "<Title>", "<Track>", "<Year>", "<Modified yyyy-MM-dd>",
          "<Created yyyy-MM-dd>", "<Name>", "<Taken|Modified yyyy-MM-dd>"})
        EXPECT_TRUE(shown.contains(QLatin1String(token))) << token << " in " << shown.toStdString();
}

// A token the file has no value for is marked before the run, its tooltip
// quoting the token as written ("<Title>" is no markup).
TEST_F(MarquentTest, ANameThatKeepsATokenIsMarkedWithTheToken) {
    // A text file without tags has no title, so the token cannot be filled in and remains in the
    // new name.
    dir.touch("note.txt", "no tags\n");
    open();
    Text1()->setEditText(QStringLiteral("<Title>"));
    QTest::mouseClick(Command2(), Qt::LeftButton);
    // One row and one name that cannot be given: the token counts in the caption in the same way
    // as two rows that want one name.
    EXPECT_EQ(
        window->windowTitle(),
        QStringLiteral("Vellicor 7.02 : lndustrial Version - 1 of 1 new names cannot be given"));
    EXPECT_GT(ink(ListPlus1()->surface()->grab().toImage(), newNameAt(0), Ink::Red), 0);
    EXPECT_EQ(toolTipAt(0), QStringLiteral("No title in this file (<Title>)"));
}

// Moved by another program while the window was in the background: on coming
// back the Directory box shows where the folder is now.
TEST_F(MarquentTest, TheDirectoryBoxFollowsAFolderMovedMeanwhile) {
    dir.makeDir("before");
    ASSERT_EQ(::chdir("before"), 0);
    // Opened inside "before", so the window takes that directory as its own from the start.
    open();
    EXPECT_EQ(Dr()->text(), dir.path() + QStringLiteral("/before"));
    ASSERT_EQ(::rename((dir.nativePath() + "/before").constData(),
                       (dir.nativePath() + "/after").constData()),
              0);
    // Sent directly, which stands for coming back to the window without a second window having to
    // take the activation first.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    EXPECT_EQ(Dr()->text(), dir.path() + QStringLiteral("/after"));
    // Leaves the moved folder again, since the working directory is shared by everything in the
    // process.
    ASSERT_EQ(::chdir(dir.nativePath().constData()), 0);
}

// A run cut short (here a.md had become x.md when it stopped) is offered at
// start and again on coming back to its directory: one message each time,
// and Undo Renaming puts the file back.
TEST_F(MarquentTest, ARunCutShortIsOfferedAtStartAndOnEnteringItsDirectory) {
    dir.makeDir("sub");
    dir.touch("a.md", "a");
    dir.touch("b.md", "b");
    // Sets up by hand what an interrupted run leaves behind: a stored record of two planned
    // renames, of which only the first has been carried out on disk.
    RenameRecord record;
    record.directory = dir.nativePath();
    // Device and inode identify the directory independently of its path; the record is read back
    // by this same identity at the end.
    record.identity = {std::uint64_t(here.device()), std::uint64_t(here.inode())};
    // The file's state is taken while it still has its old name, so both entries must be added
    // before "a.md" is renamed below.
    record.add("a.md", "", "x.md", *fileAt(here.fd(), "a.md"));
    record.add("b.md", "", "y.md", *fileAt(here.fd(), "b.md"));
    // One step for each entry, by index, leading from its current name to its new one. The record
    // lists both steps, although only the first is performed.
    record.steps = {{0, NameSlot::Current, NameSlot::New}, {1, NameSlot::Current, NameSlot::New}};
    ASSERT_TRUE(writeJournal(record).ok());
    // After this "x.md" and "b.md" exist, which is the "1 of 2 files" the message has to report.
    ASSERT_EQ(::renameat(here.fd(), "a.md", here.fd(), "x.md"), 0);

    open();
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages[0].contains(QStringLiteral(": 1 of 2 files carry their new names")))
        << ui.messages[0].toStdString();
    EXPECT_TRUE(Undo_Rename()->isEnabled());

    emit dirList()->directoryClicked(dir.path() + QStringLiteral("/sub"));
    // The offer belongs to the directory: in "sub" there is nothing to undo, and on return the
    // record is found again with a second message.
    EXPECT_FALSE(Undo_Rename()->isEnabled());
    emit dirList()->directoryClicked(dir.path());
    EXPECT_EQ(ui.messages.size(), 2);
    EXPECT_TRUE(Undo_Rename()->isEnabled());

    Undo_Rename()->trigger();
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"a.md", "b.md", "sub"}));
    EXPECT_EQ(dir.read("a.md"), "a");
    EXPECT_FALSE(Undo_Rename()->isEnabled());
    // The record has to be gone after Undo; otherwise the finished run would be offered again on
    // the next visit.
    EXPECT_EQ(readJournal(record.identity).state, StoredJournal::State::None);
    ASSERT_EQ(ui.messages.size(), 3);
    // Counts only the file that had really been renamed. "b.md" still had its former name.
    EXPECT_EQ(ui.messages[2], QStringLiteral("Undo Renaming gave 1 file its former name again."));
}

TEST_F(MarquentTest, OnlyAClickOnARowAimsDeleteAndEveryOtherClickDisarmsIt) {
    // Collects what is deleted, so the test can look at the deleted file's name, content and
    // record afterwards.
    TrashHome home;
    for (const char* name : {"inner1.txt", "inner2.jpg", "inner3.txt"})
        dir.touch(name, name);
    open();
    ListPlus* list = ListPlus1();
    QWidget* surface = list->surface();
    const auto pressDel = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete); };
    // Clicks the row and checks that it is aimed at: the menu item is visible and names the file,
    // and the model shows a current row. Each of the clicks tried below starts from this state, so
    // that there is something to disarm.
    const auto armedFor = [&](const char* name) {
        clickLine(positionOf(QLatin1String(name)));
        EXPECT_TRUE(DeleteFileMenu()->isVisible());
        EXPECT_EQ(DeleteFileMenu()->text(),
                  QStringLiteral("Delete ' ") + QLatin1String(name) + QStringLiteral(" '..."));
        EXPECT_TRUE(list->model().currentShown());
    };
    // Checks the display first and then really presses Delete: all three files must still be
    // there. This is why the three names can be used again from one step to the next.
    const auto disarmed = [&](const char* after) {
        EXPECT_FALSE(DeleteFileMenu()->isVisible()) << after;
        EXPECT_FALSE(list->model().currentShown()) << after << ": no row marked either";
        pressDel();
        EXPECT_EQ(dir.names().size(), 3) << after;
    };

    // Three files fit: the bar beside them is disabled, and a click on it
    // goes through the window as the window system delivers it.
    RealvScroll* bar = list->sBar();
    ASSERT_FALSE(bar->isEnabled());
    // Half the bar's width across, and level with the middle of the second row: 18 for the header
    // plus one and a half row heights.
    const QPoint onBar(bar->width() / 2, 18 + list->RowHeight() * 3 / 2);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, bar->mapTo(window.get(), onBar));
    disarmed("a click on the disabled scroll bar");

    armedFor("inner2.jpg");
    QTest::mouseClick(list->SortButton(3), Qt::LeftButton);
    disarmed("a header click");

    armedFor("inner2.jpg");
    // Three rows leave the lower part of the list empty, so a point 30 pixels above its bottom
    // edge lies on no file.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(300, surface->height() - 30));
    disarmed("a click below the rows");

    armedFor("inner2.jpg");
    // The border that can be dragged lies 10 pixels left of where the next column begins.
    const int border = list->columns().ColumnLeft[3] - 10;
    const int overRow = 18 + list->RowHeight() / 2;
    // The drag begins and ends at the height of the first row, so its release lies over a file. It
    // must end the drag and not count as a click on that file.
    QTest::mouseMove(surface, QPoint(border, overRow));
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(border, overRow));
    QTest::mouseMove(surface, QPoint(border + 30, overRow));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(border + 30, overRow));
    // Makes sure that a column was resized; otherwise the step would only have tested a click.
    ASSERT_NE(list->columns().ColumnLeft[3] - 10, border) << "the border moved";
    disarmed("the end of a border drag");

    armedFor("inner2.jpg");
    Combo1()->setFocus();
    // Return in the type box lists the directory again, after which the row clicked before no
    // longer stands for a chosen file.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    disarmed("a new listing");

    armedFor("inner2.jpg");
    EXPECT_TRUE(home.trashed().isEmpty());
    pressDel();
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"inner1.txt", "inner3.txt"}));
    // The file has moved to the trash under its own name with its content. The trash record holds
    // the full former path, which is what restoring it needs.
    EXPECT_EQ(home.trashed(), QList<QByteArray>{"inner2.jpg"});
    EXPECT_EQ(home.content("inner2.jpg"), "inner2.jpg");
    EXPECT_TRUE(home.record("inner2.jpg").contains("\nPath=" + dir.nativePath() + "/inner2.jpg\n"));
    EXPECT_TRUE(ui.questions.isEmpty());
    EXPECT_FALSE(DeleteFileMenu()->isVisible());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("inner1.txt"), QStringLiteral("inner3.txt")}));

    // Makes the trash refuse one file. The refusal has to reach the user as a message that names
    // the file.
    platform.failOn(FaultyPlatform::Op::Trash, QStringLiteral("inner1.txt"),
                    PlatformError::other(EACCES));
    clickLine(positionOf(QStringLiteral("inner1.txt")));
    DeleteFileMenu()->trigger();
    EXPECT_EQ(ui.messages,
              QStringList{QStringLiteral("Could not Delete inner1.txt, Change Admin Settings")});
}

TEST_F(MarquentTest, DeleteStillWorksAfterARunAndItsUndo) {
    for (const char* name : {"a.txt", "b.txt"})
        dir.touch(name);
    open();
    // The run freezes the hidden Delete item with the other controls; a row
    // clicked meanwhile shows it, still frozen.
    bool enabledDuringTheRun = true;
    // Clicks a row in the middle of the run. The click may show the menu item, but the item must
    // still be disabled at that moment.
    ui.duringEvents = [&](int) {
        clickLine(0);
        enabledDuringTheRun = DeleteFileMenu()->isEnabled();
    };
    QTest::mouseClick(Command1(), Qt::LeftButton);
    ui.duringEvents = nullptr;
    EXPECT_FALSE(enabledDuringTheRun);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(dir.names(), (QList<QByteArray>{"a.txt", "b.txt"}));
    // After the run and its undo, the hidden item must have been released together with the other
    // controls: it is not enough that a click shows it, it has to be enabled too.
    clickLine(positionOf(QStringLiteral("b.txt")));
    EXPECT_TRUE(DeleteFileMenu()->isVisible());
    EXPECT_TRUE(DeleteFileMenu()->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"a.txt"}));
}

TEST_F(MarquentTest, ADirectoryChangeDisarmsDeleteInBothDirectories) {
    // Both directories contain a "same.txt" with different content. A deletion that remembered
    // only the clicked name would remove the file of the directory entered afterwards.
    dir.makeDir("other");
    dir.touch("same.txt", "clicked");
    dir.touch("other/same.txt", "elsewhere");
    open();
    clickLine(positionOf(QStringLiteral("same.txt")));
    emit dirList()->directoryClicked(dir.path() + QStringLiteral("/other"));
    DeleteFileMenu()->trigger();
    EXPECT_EQ(dir.read("same.txt"), "clicked");
    EXPECT_EQ(dir.read("other/same.txt"), "elsewhere");
}

TEST_F(MarquentTest, DoubleClickOpensPreviewsOrLeavesProgramsAlone) {
    // These six go to the system's opener. Three of them look like an address or an option, and
    // two have image or document endings; "photo.png" is not among the kinds shown in the preview
    // here.
    const QList<const char*> opened{"readme.txt",        "photo.png",      "on-fat.doc",
                                    "http:evil.example", "mailto:someone", "--manual"};
    for (const char* name : opened + QList<const char*>{"setup.exe", "app.desktop", "fake.jpg"})
        dir.touch(name, "not really");
    dir.touch("run.sh", "#!/bin/sh\n");
    // As every file on a FAT mount: execute bits, yet a document.
    for (const char* name : {"run.sh", "on-fat.doc"})
        ::chmod((dir.nativePath() + '/' + name).constData(), 0755);
    open();
    // Programs are clicked along with the rest. The list of opened files compared below has no
    // entry for "setup.exe", "run.sh" or "app.desktop", so a double click on them must have
    // started nothing.
    for (const char* name : opened + QList<const char*>{"setup.exe", "run.sh", "app.desktop"})
        clickLine(positionOf(QLatin1String(name)), true);
    // The opener gets the full path as a file URL: no name reads as an
    // address or an option.
    QStringList urls;
    for (const char* name : opened)
        urls << QStringLiteral("file://") + dir.path() + QLatin1Char('/') + QLatin1String(name);
    EXPECT_EQ(platform.shellOpened, urls);
    // A double click below the rows opens nothing, not even the last clicked file.
    QWidget* surface = ListPlus1()->surface();
    const QPoint below(300, surface->height() - 30);
    QTest::mouseClick(surface, Qt::LeftButton, {}, below);
    QTest::mouseDClick(surface, Qt::LeftButton, {}, below);
    EXPECT_EQ(platform.shellOpened, urls);
    // The name ends in ".jpg" but the content is plain text, so the preview opens without a
    // picture and its centre is black.
    clickLine(positionOf(QStringLiteral("fake.jpg")), true);
    PicShow* preview = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        preview = preview ? preview : qobject_cast<PicShow*>(top);
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->picture().pixelColor(preview->width() / 2, preview->height() / 2),
              QColor(Qt::black));
    // A click on the preview closes it.
    QTest::mouseClick(preview, Qt::LeftButton);
    EXPECT_FALSE(preview->isVisible());
}

// Since the listing, the names came to stand for a pipe nobody writes to and
// an endless device: nothing may block or read without end.
TEST_F(MarquentTest, ANameThatBecameAPipeOrADeviceShowsBlackAndIsNotHandedOn) {
    // A picture that would be shown in red. It is the first content of the names that are
    // replaced, so a red centre for one of them would mean that old content was shown.
    const QByteArray bitmap = redBitmap();
    dir.touch("real.bmp", bitmap);
    for (const char* name : {"pipe.gif", "zero.jpg", "readme.txt"})
        dir.touch(name, bitmap);
    open();
    // Done after open(), so the rows stay in the list while the names they stand for are taken
    // away and given to other things.
    for (const char* name : {"pipe.gif", "readme.txt", "zero.jpg"})
        ASSERT_EQ(::unlink(name), 0);
    ASSERT_TRUE(makeFifo("pipe.gif"));
    ASSERT_TRUE(makeFifo("readme.txt"));
    std::string why;
    // Without the privilege to make a device node, a link to an endless device gives the same
    // endless reading.
    if (!makeZeroDevice("zero.jpg", why)) {
        std::cout << why << "; a link to /dev/zero stands in\n";
        ASSERT_EQ(::symlink("/dev/zero", "zero.jpg"), 0);
    }
    const Deadline deadline;
    // Opens the file by a double click and returns the colour in the middle of the preview. An
    // invalid colour comes back if there is no preview, so the comparison fails instead of the
    // test crashing.
    const auto centre = [&](const char* name) {
        clickLine(positionOf(QLatin1String(name)), true);
        PicShow* preview = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            preview = preview ? preview : qobject_cast<PicShow*>(top);
        EXPECT_TRUE(preview && preview->isVisible()) << name;
        return preview ? preview->picture().pixelColor(preview->width() / 2, preview->height() / 2)
                       : QColor();
    };
    // The real picture comes first and proves that the centre does show the image. Without it,
    // black for the other two could mean that the preview never draws anything.
    EXPECT_EQ(centre("real.bmp"), QColor(Qt::red));
    EXPECT_EQ(centre("pipe.gif"), QColor(Qt::black));
    EXPECT_EQ(centre("zero.jpg"), QColor(Qt::black));
    clickLine(positionOf(QStringLiteral("readme.txt")), true);
    // "readme.txt" would be handed to the opener as an ordinary file, as another test shows; as a
    // pipe it must not be.
    EXPECT_TRUE(platform.shellOpened.isEmpty());
}

TEST_F(MarquentTest, APickedModifiedDateReachesEveryFileAndADirectoryChangeClearsIt) {
    dir.touch("a.txt");
    dir.touch("b.txt");
    dir.makeDir("sub");
    open();
    // Picked by clicks in the calendar; "15 Dec 2021" has eleven characters
    // in the C locales, all of which must arrive.
    const CivilDateTime when{2021, 12, 15, 0, 0, 0};
    CalanderForm* picker = ListPlus1()->CalanderForm2();
    // Puts the picker into December 2021, so that the calendar opened next shows the month in
    // which the 15th is to be clicked.
    picker->setText(FormatDate(dateTimeValue({2021, 12, 1, 0, 0, 0})));
    QTest::mouseClick(picker->controls().CalanderButton[0], Qt::LeftButton);
    // Looks through the buttons for an enabled one that reads 15 and does not rely on its place in
    // the grid.
    for (QPushButton* day : picker->controls().Calandera)
        if (day->isEnabled() && day->text() == QStringLiteral("15"))
            QTest::mouseClick(day, Qt::LeftButton);
    const QString picked = FormatDate(dateTimeValue(when));
    EXPECT_EQ(ListPlus1()->GetDate2(), picked);
    // The second row shows the picked date too: a date in the header counts for the listed files
    // as a whole, not just for a current row.
    EXPECT_EQ(window->list().cellText(FileListModel::Date2Column, 1), picked);
    QTest::mouseClick(Command1(), Qt::LeftButton);
    // Checked by the new names, as the run renames and dates in one go. The picked day means local
    // midnight, so the expected seconds are converted from local time.
    for (const char* name : {"New_Filename_1.txt", "New_Filename_2.txt"})
        EXPECT_EQ(platform.fileTimes(here, QLatin1String(name))->modified.seconds,
                  stampFromLocal(when)->seconds)
            << name;
    // A date left in the header would be given to the files of the next directory by a run there,
    // so both header dates have to be empty.
    emit dirList()->directoryClicked(dir.path() + QStringLiteral("/sub"));
    EXPECT_EQ(ListPlus1()->GetDate1(), QString());
    EXPECT_EQ(ListPlus1()->GetDate2(), QString());
}

// A header date held across a new listing: the column shows it on the rows
// the run dates and the own date on the others, and the run dates exactly
// the rows that show it.
TEST_F(MarquentTest, TheModifiedColumnShowsWhatTheRunSetsRowByRow) {
    constexpr std::time_t kOld = 946684800; // 2000-01-01T00:00:00Z
    for (const char* name : {"a.txt", "b.txt", "c.jpg", ".hidden.txt", "sys.txt"}) {
        dir.touch(name, name);
        dir.setModified(name, kOld);
    }
    ASSERT_TRUE(platform.setAttributes(here, "sys.txt", FileAttribute::System));
    open();
    const CivilDateTime when{2021, 12, 15, 0, 0, 0};
    const QString picked = FormatDate(dateTimeValue(when));
    // Set before the new listing, which then has to keep the date and apply it to its own rows.
    ListPlus1()->CalanderForm2()->setText(picked);

    Combo1()->setEditText(QString());
    QTest::mouseClick(Combo1(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("*.txt"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // "c.jpg" is filtered out, while the hidden and the system file are listed. The three groups
    // get different treatment in the checks below.
    ASSERT_EQ(listed(), (QStringList{QStringLiteral(".hidden.txt"), QStringLiteral("a.txt"),
                                     QStringLiteral("b.txt"), QStringLiteral("sys.txt")}));
    const QString own = generalDateText(localValueFromStamp(FileStamp{kOld, 0}));
    const auto shown = [&](const char* name) {
        return window->list().cellText(FileListModel::Date2Column,
                                       window->list().rowAt(positionOf(QLatin1String(name))));
    };
    // The flag says whether the row takes the header date: the two ordinary files do, the hidden
    // and the system file keep their own.
    const std::pair<const char*, bool> rows[] = {
        {"a.txt", true}, {"b.txt", true}, {".hidden.txt", false}, {"sys.txt", false}};
    for (const auto& [name, dated] : rows)
        EXPECT_EQ(shown(name), dated ? picked : own) << name;

    // "Same" makes each new name equal to the present one, so the files can still be found under
    // their names after the run and only the dates change.
    Text1()->setCurrentIndex(Text1()->findText(QStringLiteral("Same")));
    emit Text1()->activated(Text1()->currentIndex());
    QTest::mouseClick(Command1(), Qt::LeftButton);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(QLatin1Char(';')).toStdString();
    // What is on disk has to match the column row by row. "c.jpg" was not listed and keeps its old
    // time, as do the two special files whose rows showed their own date.
    const std::pair<const char*, std::int64_t> times[] = {{"a.txt", stampFromLocal(when)->seconds},
                                                          {"b.txt", stampFromLocal(when)->seconds},
                                                          {"c.jpg", kOld},
                                                          {".hidden.txt", kOld},
                                                          {"sys.txt", kOld}};
    for (const auto& [name, seconds] : times)
        EXPECT_EQ(platform.fileTimes(here, QLatin1String(name))->modified.seconds, seconds) << name;
    // The same comparison after the run: the display must not change for rows whose date was set,
    // nor for those that were passed over.
    for (const auto& [name, dated] : rows)
        EXPECT_EQ(shown(name), dated ? picked : own) << name << " after the run";
}

} // namespace

TEST_F(MarquentTest, TheKeyboardAloneOpensAPreviewClosesItAndDeletesAFile) {
    for (const char* name : {"a.txt", "c.txt"})
        dir.touch(name);
    dir.touch("b.bmp", redBitmap());
    open();
    ListPlus1()->setFocus(Qt::TabFocusReason);
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    ASSERT_EQ(QApplication::focusWidget(), ListPlus1()->surface());
    // Starts from the first row, so that going down reaches "b.bmp" wherever the sort order puts
    // it.
    press(Qt::Key_Home);
    while (window->list().GetArrayItem() != positionOf(QStringLiteral("b.bmp")))
        press(Qt::Key_Down);
    // Earlier windows' previews may still stand: this window's is the new one.
    const QWidgetList before = QApplication::topLevelWidgets();
    press(Qt::Key_Return);
    // Becomes null by itself if the preview is destroyed on closing, which the wait after Escape
    // allows for as well as mere hiding.
    QPointer<PicShow> preview;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<PicShow*>(top); shown && !before.contains(top))
            preview = shown;
    ASSERT_TRUE(preview && preview->isVisible());
    // The next key goes to the widget with the focus, so Escape has to wait until the preview has
    // it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == preview; }));
    EXPECT_EQ(preview->picture().pixelColor(preview->width() / 2, preview->height() / 2),
              QColor(Qt::red));
    press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !preview || !preview->isVisible(); }));

    // Enter aimed Delete at b.bmp; a move aims it at nothing until Space.
    window->activateWindow();
    ListPlus1()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QApplication::focusWidget() == ListPlus1()->surface(); }));
    // Moving the highlight disarms Delete: the item disappears, and the key pressed next leaves
    // all three files in place.
    press(Qt::Key_Down);
    EXPECT_FALSE(DeleteFileMenu()->isVisible());
    press(Qt::Key_Delete);
    EXPECT_EQ(dir.names().size(), 3);
    press(Qt::Key_Up);
    // Space aims Delete at the highlighted row just as a click would, and the item's text names
    // the file before anything is removed.
    press(Qt::Key_Space);
    EXPECT_EQ(DeleteFileMenu()->text(), QStringLiteral("Delete ' b.bmp '..."));
    press(Qt::Key_Delete);
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"a.txt", "c.txt"}));
}

TEST_F(MarquentTest, ScreenReadersHearTextBoxesByTheirLabelsAndEveryButtonDescribed) {
    open();
    // Asks for the name as a screen reader would. A widget without an accessible interface gives
    // an empty text and so fails the comparison.
    const auto nameOf = [](QWidget* widget) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
        return iface ? iface->text(QAccessible::Name) : QString();
    };
    const CalanderForm* created = ListPlus1()->CalanderForm1();
    const CalanderForm* modified = ListPlus1()->CalanderForm2();
    // For the combo boxes the inner line edit is asked, since a name given to the box alone would
    // not cover it. The calendar buttons have to say which of the two dates they belong to.
    const std::pair<QWidget*, const char*> names[] = {
        {R1(0), "Replace :"},
        {R1(1), "With :"},
        {created->controls().DateX, "Creation Dates"},
        {created->controls().CalanderButton[0], "Creation Dates calendar"},
        {modified->controls().DateX, "Modified Dates"},
        {modified->controls().CalanderButton[0], "Modified Dates calendar"},
        {Combo1()->lineEdit(), "File type"},
        {Text1()->lineEdit(), "Pattern"},
        {Text2()->lineEdit(), "Extension"},
        {Zeros()->lineEdit(), "Numbering"},
        {Text3()->lineEdit(), "Batch command line"},
    };
    for (const auto& [widget, name] : names)
        EXPECT_EQ(nameOf(widget), QLatin1String(name)) << widget->objectName().toStdString();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Check boxes and hidden buttons are left out. Of the rest, each needs a name, and push
        // buttons need a description too.
        if (!button->isVisible() || qobject_cast<QCheckBox*>(button))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty())
            << button->objectName().toStdString();
        if (qobject_cast<QPushButton*>(button)) {
            EXPECT_FALSE(iface->text(QAccessible::Description).isEmpty())
                << button->objectName().toStdString();
        }
    }
}

TEST_F(MarquentTest, TheKeyboardClosesTheDirectoryDropDownItOpened) {
    open();
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    // Coming to the box by Tab opens the list, and the same key has to close it again on the way
    // out. Otherwise the list would remain lying over the controls below it.
    Dr()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(dirList()->isVisible());
    press(Qt::Key_Tab);
    EXPECT_FALSE(dirList()->isVisible()) << "Tab passed the box";

    Dr()->setFocus(Qt::BacktabFocusReason);
    ASSERT_TRUE(dirList()->isVisible());
    // Escape closes the list but leaves the focus in the box. Coming back to the box with
    // Shift+Tab opened it, so this covers the other direction as well.
    press(Qt::Key_Escape);
    EXPECT_FALSE(dirList()->isVisible());
    EXPECT_TRUE(Dr()->hasFocus());

    QTest::mouseClick(Command4(), Qt::LeftButton);
    ASSERT_TRUE(dirList()->hasFocus());
    press(Qt::Key_Escape);
    EXPECT_FALSE(dirList()->isVisible());
    EXPECT_TRUE(Dr()->hasFocus()) << "back to its box, which does not open it again";

    // Opened by the box's focus, closed by the press on Select.
    R1(0)->setFocus();
    // The focus is moved to another box first, so that the click on the Directory box brings it a
    // new focus, which is what opens the list.
    QTest::mouseClick(Dr(), Qt::LeftButton);
    ASSERT_TRUE(dirList()->isVisible());
    QTest::mouseClick(Command4(), Qt::LeftButton);
    EXPECT_FALSE(dirList()->isVisible());
}

TEST_F(MarquentTest, F10AndMnemonicsOpenTheMenus) {
    open();
    Text1()->setFocus();
    // Each row gives a key, pressed from inside a text box, and the object name of the menu that
    // has to open.
    const struct {
        const char* name;
        QKeyCombination key;
        const char* menu;
    } rows[] = {{"F10", Qt::Key_F10, "FileOption"},
                {"Alt+S", Qt::ALT | Qt::Key_S, "Sfd"},
                {"Alt+A", Qt::ALT | Qt::Key_A, "FilE"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTest::keyClick(QApplication::focusWidget(), row.key.key(), row.key.keyboardModifiers());
        // The popup may come up only after some events have been processed, so the test waits for
        // it, and below likewise for its end, before the next key is tried.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        EXPECT_EQ(QApplication::activePopupWidget()->objectName(), QLatin1String(row.menu));
        QApplication::activePopupWidget()->close();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        // Closing a menu need not leave the focus where it was, and the next key is sent to the
        // focused widget.
        Text1()->setFocus();
    }
}

TEST_F(MarquentTest, AnOpenCalendarLiesAboveTheDirectoryDropDown) {
    open();
    // Shown as it stood when Tab passed its box without closing it.
    dirList()->show();
    dirList()->raise();
    CalanderForm* picker = ListPlus1()->CalanderForm1();
    picker->CalanderButton_Click();
    ASSERT_TRUE(picker->controls().Calender->isVisible());
    QWidget* area = window->centralWidget();
    // Picker and list have different parents, so the picker's place is converted to the
    // coordinates of the central area before the two are compared. Its size is read after the
    // calendar has opened.
    const QRect calendar(picker->mapTo(area, QPoint(0, 0)), picker->size());
    const QRect both = calendar.intersected(dirList()->geometry());
    ASSERT_FALSE(both.isEmpty()) << "the test needs them to overlap";
    // childAt returns the topmost visible widget at the point, which can be a button deep inside
    // the calendar. Therefore any descendant of the picker counts as the picker.
    QWidget* top = area->childAt(both.center());
    EXPECT_TRUE(top == picker || picker->isAncestorOf(top));
}

namespace {

// The strongest contrast a pixel of the region has with the region's most
// common colour, its background: what the text drawn there reaches.
double inkContrast(const QImage& image, const QRect& region) {
    // Counts how often each colour occurs. Text covers less of its area than the ground it stands
    // on, so the most frequent colour is taken as the background.
    QHash<QRgb, int> counts;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    // 1 is the ratio of a colour with itself, so a region of a single colour, with no text in it,
    // comes out as 1 and fails a check for legibility.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, contrastRatio(QColor(it.key()), QColor(background)));
    return best;
}

// Inside a margin, so a button's outline does not count as text.
double inkContrast(QWidget* widget, int margin = 0) {
    const QImage image = widget->grab().toImage();
    // The margin is taken off on all four sides: 3 makes a picture of 89 by 25 pixels into a
    // region of 83 by 19.
    return inkContrast(image, image.rect().adjusted(margin, margin, -margin, -margin));
}

} // namespace

TEST_F(MarquentTest, EveryTextIsLegibleInTheLightAndInADarkPalette) {
    dir.touch("current-name.txt");
    // Adwaita-dark as the desktop's platform theme hands it to Qt.
    QPalette dark;
    const std::pair<QPalette::ColorRole, QColor> darkRoles[] = {
        {QPalette::Window, QColor(0x35, 0x35, 0x35)},
        {QPalette::WindowText, QColor(0xee, 0xee, 0xec)},
        {QPalette::Base, QColor(0x24, 0x24, 0x24)},
        {QPalette::Text, QColor(0xee, 0xee, 0xec)},
        {QPalette::Button, QColor(0x35, 0x35, 0x35)},
        {QPalette::ButtonText, QColor(0xee, 0xee, 0xec)},
        {QPalette::Highlight, QColor(0x15, 0x53, 0x9e)},
        {QPalette::HighlightedText, Qt::white}};
    for (const auto& [role, color] : darkRoles)
        dark.setColor(role, color);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette light = fusion->standardPalette();
    // The light desktop the fixed colours are paired with is Fusion's.
    EXPECT_EQ(colorPair(0, 0x80000005, dark).background, light.color(QPalette::Base));
    EXPECT_EQ(colorPair(0, 0x8000000F, dark).background, light.color(QPalette::Button));

    // The palette belongs to the application, not to this window, and is put back at the end so
    // that later tests see the one they started with.
    const QPalette before = QApplication::palette();
    for (const auto& [paletteName, palette] :
         {std::pair{"light", light}, std::pair{"dark", dark}}) {
        SCOPED_TRACE(paletteName);
        // Set before the window is built, so the window takes its colours from this palette from
        // the start.
        QApplication::setPalette(palette);
        open();
        ListPlus* list = ListPlus1();
        const QImage rows = list->surface()->grab().toImage();
        const auto column = [&](int k) {
            // Takes the horizontal extent from the header button of the column and the height of
            // the first row, trimmed so that the borders between columns do not enter the
            // measurement.
            const QRect button = list->SortButton(k)->geometry();
            return QRect(button.left() + 2, 18, button.width() - 14, list->RowHeight());
        };
        CalanderForm* picker = list->CalanderForm1();
        picker->controls().DateX->setText(QStringLiteral("01/02/2003"));
        picker->CalanderButton_Click();
        QLabel* weekday = picker->controls().Calander[2];
        // The label is enabled by hand, because disabled text is drawn paler and would not show
        // the colour being tested.
        weekday->setEnabled(true);
        CMDr()->setText(QStringLiteral("Execute 3 of 9"));
        CMDr()->adjustSize();
        QPushButton* sort4 = list->SortButton(4);
        // The header button of the new names may be hidden, and its own drawing is what gets
        // measured.
        sort4->show();
        const std::pair<const char*, double> texts[] = {
            {"current names", inkContrast(rows, column(3))},
            {"new names", inkContrast(rows, column(4))},
            {"pattern box", inkContrast(Text1()->lineEdit())},
            {"new names' header", inkContrast(sort4, 3)},
            {"date box", inkContrast(picker->controls().DateX)},
            {"day", inkContrast(picker->controls().Calandera[10], 3)},
            {"weekday", inkContrast(weekday)},
            {"command caption", inkContrast(CMDr())},
            {"a button", inkContrast(Command2(), 3)},
        };
        for (const auto& [name, contrast] : texts)
            EXPECT_GE(contrast, kLegibleContrast) << name;
        // Destroys the window before the palette changes, so that the second round starts with a
        // new one and not with the colours of the first.
        window.reset();
    }
    QApplication::setPalette(before);
}

TEST_F(MarquentTest, TheWindowAndThePreviewCarryTheProgramsIcon) {
    dir.touch("b.bmp", redBitmap());
    open();
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull());
    // Three sizes, in this order; a missing or doubled size would change the list.
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{48, 48}, {128, 128}, {256, 256}}));
    // The preview is a window of its own, without a frame to show it in.
    clickLine(positionOf(QStringLiteral("b.bmp")), true);
    QPointer<PicShow> preview;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<PicShow*>(top); shown && shown->isVisible())
            preview = shown;
    ASSERT_TRUE(preview);
    // Asks the native window for its icon, as that is what reaches the desktop. The sizes are
    // compared first and then the pixels of one of them.
    const QIcon shown = preview->windowHandle()->icon();
    EXPECT_EQ(shown.availableSizes(), icon.availableSizes());
    EXPECT_EQ(shown.pixmap(48).toImage(), icon.pixmap(48).toImage());
    // The preview is a top-level window of its own, and a test that searches the top-level windows
    // for a preview could otherwise come across this one.
    preview->close();
}
