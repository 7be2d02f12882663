// The save dialog driven as a user drives it, offscreen.
#include "export/widgets/LoadSave.h"

#include "export/widgets/FolderList.h"
#include "platform/LinuxPlatform.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
using namespace Qt::StringLiterals;

// Row texts in display order, so comparing them with a whole expected list also fails on an entry
// too many.
QStringList texts(const QListWidget& list) {
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result << list.item(row)->text();
    return result;
}

// Takes the row rowOf found, or -1. ASSERT_GE then marks the test failed and leaves only this
// helper; the caller runs on. A plain click goes first, as a user's double click also reaches the
// list as a click and then a double click.
void doubleClickRow(QListWidget& list, int row) {
    ASSERT_GE(row, 0);
    const QPoint at = list.visualItemRect(list.item(row)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

// Counts every read of a directory, by path, whichever call makes it.
class CountingPlatform : public LinuxPlatform {
public:
    using LinuxPlatform::enumerate;
    // Overriding one overload hides the base's others of that name, hence the using-declaration
    // above. The count goes up before the base call, so a read that fails is counted too.
    Status enumerate(const DirHandle& directory, const std::function<bool(const DirEntry&)>& visit,
                     const KnownEntries& known) const override {
        ++reads[directory.path()];
        return LinuxPlatform::enumerate(directory, visit, known);
    }
    Result<QStringList> subdirectories(const QString& directory) const override {
        ++reads[directory];
        return LinuxPlatform::subdirectories(directory);
    }
    Result<std::vector<FolderEntry>>
    folderEntries(const QString& directory,
                  const std::function<bool(const QString&, bool)>& wanted) const override {
        ++reads[directory];
        return LinuxPlatform::folderEntries(directory, wanted);
    }

    // Mutable because the overridden calls are const. The keys are paths exactly as the caller
    // spells them, and tests clear the hash between steps to see the reads of one step alone.
    mutable QHash<QString, int> reads;
};

// Compares full paths, not the text shown in the row. Gives -1 when the list has no such path,
// which callers must rule out before asking for the item.
int rowOf(const FolderList& list, const QString& path) {
    for (int row = 0; row < list.count(); ++row)
        if (list.pathAt(row) == path)
            return row;
    return -1;
}

// The fixture builds its members, the dialog among them, before SetUp creates the files. The lists
// can still show those files because the dialog reads no directory until it is shown.
class LoadSaveTest : public testing::Test {
protected:
    void SetUp() override {
        dir.touch("top.csv");
        dir.makeDir("sub");
        // Two of these must stay out of the lists: x.txt fits neither type the tests choose, and
        // .hidden.csv fits "*.csv" yet is expected to be left out.
        for (const char* name : {"sub/old.csv", "sub/old.rtf", "sub/x.txt", "sub/.hidden.csv"})
            dir.touch(name);
    }
    // Runs the dialog's modal ask with the user's steps played inside it.
    std::optional<SaveTarget> ask(const std::function<void()>& user) {
        // Queued before askSaveTarget, which blocks in its modal loop; the loop then fires the
        // timer. Capturing by reference works because this function's frame lives until the dialog
        // has closed.
        QTimer::singleShot(0, &dialog, [&] {
            // Key clicks and focus checks depend on the dialog being the active window, so no step
            // starts earlier.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            // A failed ASSERT inside the steps returns from their lambda only and leaves the
            // dialog open, which is the case the next lines deal with.
            user();
            if (dialog.isVisible()) // a step failed: end the modal loop anyway
                dialog.Command1(2)->click();
        });
        return dialog.askSaveTarget();
    }
    // A failed ASSERT here ends enterSub alone. The calling test goes on, with the failure already
    // recorded.
    void enterSub() {
        doubleClickRow(*dialog.dirList, rowOf(*dialog.dirList, dir.path() + u"/sub"_s));
        ASSERT_EQ(dialog.directory(), dir.path() + u"/sub"_s);
    }

    TempDir dir;
    CountingPlatform platform;
    // Holds on to the platform given here, so it is declared after it: built later and destroyed
    // first.
    LoadSave dialog{platform};
};

TEST_F(LoadSaveTest, TheUserPicksDirectoryTypeAndNameAndSaves) {
    const auto target = ask([&] {
        EXPECT_EQ(dialog.windowTitle(), u"Save As..."_s);
        EXPECT_EQ(dialog.Command1(1)->text(), u"Save"_s);
        EXPECT_EQ(dialog.Combo1->currentText(), u"*.csv"_s);
        EXPECT_EQ(dialog.SaveType(), u"csv"_s);
        // Only the file matching the selected type is listed; "sub" belongs to the other list.
        EXPECT_EQ(texts(*dialog.filList), QStringList{u"top.csv"_s});
        enterSub();
        EXPECT_EQ(texts(*dialog.filList), QStringList{u"old.csv"_s});

        // One step down in the combo box changes the type, lists the directory again for it, and
        // moves the focus on to the name box.
        QTest::keyClick(dialog.Combo1, Qt::Key_Down); // "*.rtf"
        EXPECT_EQ(dialog.SaveType(), u"rtf"_s);
        EXPECT_EQ(texts(*dialog.filList), QStringList{u"old.rtf"_s});
        EXPECT_TRUE(dialog.txtSearchSpec->hasFocus());

        // A single click only copies the file's name into the name box; the dialog stays open.
        QTest::mouseClick(dialog.filList->viewport(), Qt::LeftButton, {},
                          dialog.filList->visualItemRect(dialog.filList->item(0)).center());
        EXPECT_EQ(dialog.txtSearchSpec->text(), u"old.rtf"_s);
        dialog.txtSearchSpec->clear();
        QTest::keyClicks(dialog.txtSearchSpec, uR"(re\po/r:t*?"<>|.txt)"_s);
        EXPECT_EQ(dialog.txtSearchSpec->text(), u"report.txt"_s);
        EXPECT_EQ(dialog.SaveFileName(), u"report.txt"_s);

        // Return in the name box does not save yet. It moves the focus to the Save button, and the
        // second Return presses that.
        QTest::keyClick(dialog.txtSearchSpec, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.Command1(1)->hasFocus());
        QTest::keyClick(dialog.Command1(1), Qt::Key_Return);
    });
    ASSERT_TRUE(target);
    // The chosen type is reported separately and does not touch the name: "report.txt" keeps its
    // ending although the type is "rtf".
    EXPECT_EQ(target->fileName, dir.path() + u"/sub/report.txt"_s);
    EXPECT_EQ(target->type, u"rtf"_s);
    // Browsing leaves the directory the list's names are relative to.
    EXPECT_EQ(platform.currentDirectory(), dir.path());
}

// Made with the main window, the dialog reads nothing until it is shown;
// then each directory it shows is read once for both of its lists.
TEST_F(LoadSaveTest, EachDirectoryShownIsReadOnce) {
    using Reads = QHash<QString, int>;
    // The fixture has already constructed the dialog here, so this covers everything its
    // constructor does.
    EXPECT_EQ(platform.reads, Reads());
    ask([&] {
        // The whole hash is compared, so a second read of this directory fails, and so does a
        // single read of any other.
        EXPECT_EQ(platform.reads, (Reads{{dir.path(), 1}}));
        EXPECT_EQ(texts(*dialog.filList), QStringList{u"top.csv"_s});
        EXPECT_EQ(rowOf(*dialog.dirList, dir.path() + u"/sub"_s), dialog.dirList->count() - 1);
        // Cleared so that the next comparison sees only what entering "sub" reads; reading the
        // parent again would show up as an extra key.
        platform.reads.clear();
        enterSub();
        EXPECT_EQ(platform.reads, (Reads{{dir.path() + u"/sub"_s, 1}}));
        EXPECT_EQ(texts(*dialog.filList), QStringList{u"old.csv"_s});
        platform.reads.clear();
        // A new type reads the current directory once more instead of filtering names kept from
        // before.
        QTest::keyClick(dialog.Combo1, Qt::Key_Down); // "*.rtf"
        EXPECT_EQ(platform.reads, (Reads{{dir.path() + u"/sub"_s, 1}}));
        EXPECT_EQ(texts(*dialog.filList), QStringList{u"old.rtf"_s});
        dialog.Command1(2)->click();
    });
    platform.reads.clear();
    // Cancelling left the dialog in "sub". Showing it again reads that directory afresh, once, and
    // not the one it first started in.
    ask([&] {
        EXPECT_EQ(platform.reads, (Reads{{dir.path() + u"/sub"_s, 1}}));
        dialog.Command1(2)->click();
    });
}

// The highlighted directory is the one saved into: a click enters it.
TEST_F(LoadSaveTest, AClickedDirectoryIsTheOneSavedInto) {
    const auto target = ask([&] {
        const int row = rowOf(*dialog.dirList, dir.path() + u"/sub"_s);
        // On failure this leaves the lambda, ask presses Cancel, and the check on target below
        // fails as well instead of the test hanging.
        ASSERT_GE(row, 0);
        QTest::mouseClick(dialog.dirList->viewport(), Qt::LeftButton, {},
                          dialog.dirList->visualItemRect(dialog.dirList->item(row)).center());
        EXPECT_EQ(texts(*dialog.filList), QStringList{u"old.csv"_s});
        // The name has no ending and the type is still "csv", yet the result is plain "report": no
        // extension is added.
        dialog.txtSearchSpec->setText(u"report"_s);
        dialog.Command1(1)->click();
    });
    ASSERT_TRUE(target);
    EXPECT_EQ(target->fileName, dir.path() + u"/sub/report"_s);
}

TEST_F(LoadSaveTest, ADoubleClickedFileIsTakenAndAPathIsUsedAsTyped) {
    // The double click alone ends the dialog with a target; Save is not pressed. Row 0 is top.csv,
    // the one file listed.
    auto target = ask([&] { doubleClickRow(*dialog.filList, 0); });
    ASSERT_TRUE(target);
    EXPECT_EQ(target->fileName, dir.path() + u"/top.csv"_s);

    target = ask([&] {
        // setText puts in slashes that typing would refuse. A name starting with a slash is then
        // taken whole and not joined to the directory shown.
        dialog.txtSearchSpec->setText(u"/elsewhere/name"_s);
        dialog.Command1(1)->click();
    });
    ASSERT_TRUE(target);
    EXPECT_EQ(target->fileName, u"/elsewhere/name"_s);
}

// Pasting gets no further than typing: the refused characters drop out of
// what is pasted, and the cursor stays behind the pasted text.
TEST_F(LoadSaveTest, PastedTextLosesTheCharactersTypingRefuses) {
    // One case: the text and cursor before the paste, the clipboard, then the text and cursor
    // expected after it.
    struct Paste {
        QString before;
        int cursor;
        QString pasted;
        QString after;
        int cursorAfter;
    };
    // The cursor moves by the characters that survive. "../../moved-out.csv" has 19, loses two
    // slashes and leaves it at 17; in the last case only x survives, going in between a and b, so
    // it moves from 1 to 2.
    const std::vector<Paste> pastes = {
        {u""_s, 0, u"../../moved-out.csv"_s, u"....moved-out.csv"_s, 17},
        {u""_s, 0, u"/etc/passwd"_s, u"etcpasswd"_s, 9},
        {u"ab"_s, 1, uR"(/x:*?"<>|\)"_s, u"axb"_s, 2},
    };
    const auto target = ask([&] {
        for (const Paste& paste : pastes) {
            dialog.txtSearchSpec->setFocus();
            // The text is set before the cursor, since setText itself moves the cursor to the end.
            dialog.txtSearchSpec->setText(paste.before);
            dialog.txtSearchSpec->setCursorPosition(paste.cursor);
            QGuiApplication::clipboard()->setText(paste.pasted);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(dialog.txtSearchSpec->text(), paste.after) << paste.pasted.toStdString();
            EXPECT_EQ(dialog.txtSearchSpec->cursorPosition(), paste.cursorAfter);
        }
        // The name box still holds the result of the last paste, "axb", and that is what gets
        // saved.
        dialog.Command1(1)->click();
    });
    ASSERT_TRUE(target);
    EXPECT_EQ(target->fileName, dir.path() + u"/axb"_s);
}

TEST_F(LoadSaveTest, CancelAndTheCloseBoxGiveNothingAndTheDialogKeepsItsState) {
    // Becomes null if the dialog is deleted, so the test notices a close that destroys the dialog
    // instead of hiding it.
    QPointer<LoadSave> alive(&dialog);
    EXPECT_FALSE(ask([&] {
        enterSub();
        QTest::keyClicks(dialog.txtSearchSpec, u"keep"_s);
        dialog.Command1(2)->click();
    }));
    // The accepted name is empty after a cancel, while the name box keeps the "keep" that was
    // typed.
    EXPECT_TRUE(dialog.SaveFileName().isEmpty());
    EXPECT_FALSE(ask([&] {
        EXPECT_EQ(dialog.directory(), dir.path() + u"/sub"_s);
        EXPECT_EQ(dialog.txtSearchSpec->text(), u"keep"_s);
        // Closing the window counts as a cancel: the ask gives no target, just as with the Cancel
        // button.
        dialog.close();
    }));
    EXPECT_TRUE(dialog.SaveFileName().isEmpty());
    ASSERT_TRUE(alive);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.txtSearchSpec->text(), u"keep"_s);
}

TEST_F(LoadSaveTest, AClickOnAnyLabelPutsTheFocusInTheTypeBox) {
    ask([&] {
        for (const char* name : {"Label1", "Label2", "Label3", "Label4"}) {
            // The focus is put back for each label; otherwise the move made by the first would let
            // the others pass without doing anything.
            dialog.txtSearchSpec->setFocus();
            auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
            ASSERT_NE(label, nullptr) << name;
            QTest::mouseClick(label, Qt::LeftButton);
            EXPECT_TRUE(dialog.Combo1->hasFocus()) << name;
        }
        dialog.Command1(2)->click();
    });
}
} // namespace
