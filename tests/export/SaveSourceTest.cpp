// Saving the listing as the user does it: the prompt's answer, the file
// written under the chosen type, and what a failure shows.
#include "export/core/SaveSource.h"

#include "ListingFixture.h"
#include "RecordingExportUi.h"
#include "ScriptedPrompt.h"
#include "export/core/DiskErrors.h"
#include "export/core/FileError.h"
#include "export/core/NameExt.h"
#include "export/core/PrintSelection.h"
#include "support/FaultyPlatform.h"
#include "support/SmallTmpfs.h"

#include <QFile>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
using namespace Qt::StringLiterals;

// Shared by the save tests and both DiskErrors tables: the message for number 61, which ENOSPC and
// EDQUOT reach as well.
const QString kFull = u"The Current Drive is full, Cannot read or write file"_s;

class SaveSourceTest : public testing::Test {
protected:
    // The working directory becomes the listed one, so a test can reach a listed file by its bare
    // name, as unlink("a.txt") does below.
    void SetUp() override {
        fixture.list({{"a.txt", "12345", u"d1"_s}, {"b.txt", "", u"d2"_s}});
        ASSERT_TRUE(fixture.platform.changeDirectory(fixture.directory()));
    }
    // Saves into the temporary directory, beside the listed one.
    QStringList save(const QString& name, const QString& type) {
        // The name goes to the prompt's answer unchanged, so it may carry an extension to be
        // replaced or a subdirectory, as "missing/report" does.
        return saveAs(fixture.dir.path() + u'/' + name, type);
    }
    // Runs one whole save with a fresh prompt and a fresh recorder, so the events returned belong
    // to this save alone. The prompt must have been asked exactly once, also when the save fails.
    QStringList saveAs(const QString& path, const QString& type) {
        ScriptedPrompt prompt(SaveTarget{path, type});
        RecordingExportUi ui;
        SaveSource(fixture.model, fixture.platform, fixture.handle(), prompt, ui, 15);
        EXPECT_EQ(prompt.asked, 1);
        return ui.events;
    }

    ListingFixture fixture;
};

TEST_F(SaveSourceTest, ACancelledPromptWritesAndShowsNothing) {
    ScriptedPrompt prompt(std::nullopt);
    RecordingExportUi ui;
    SaveSource(fixture.model, fixture.platform, fixture.handle(), prompt, ui, 15);
    EXPECT_EQ(prompt.asked, 1);
    EXPECT_TRUE(ui.events.isEmpty());
    // The temporary directory still holds just the listed directory, so a cancelled save leaves no
    // file behind.
    EXPECT_EQ(fixture.dir.names(), QList<QByteArray>{"listed"});
}

// The type replaces whatever extension was typed and keeps its own letter case: "notes.old" with
// "RTF" becomes "notes.RTF", and the upper-case type still picks the RTF writer.
TEST_F(SaveSourceTest, TheChosenTypeGivesTheExtensionAndTheWriter) {
    struct Case {
        QString name, type;
        QByteArray file, start;
    };
    // The xls start is the first record in little-endian words: type 9, length 4, then the values
    // 2 and 0x10.
    const Case cases[] = {
        {u"report.txt"_s, u"xls"_s, "report.xls", QByteArray::fromHex("0900040002001000")},
        {u"report"_s, u"csv"_s, "report.csv", "No,Date/Time,Byte Size,Filenames at Directory "},
        {u"notes.old"_s, u"RTF"_s, "notes.RTF", R"({\rtf1\ansi)"},
    };
    // An older file already has the csv name. If saving wrote over it without dropping its tail,
    // leftover z bytes would follow the last row and the endsWith check would fail.
    fixture.dir.touch("report.csv", QByteArray(1000, 'z'));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.constData());
        // A save that succeeds shows nothing at all, not even the pointer reset that comes before
        // an error message.
        EXPECT_TRUE(save(c.name, c.type).isEmpty());
        EXPECT_TRUE(fixture.dir.read(c.file).startsWith(c.start));
    }
    // The rows follow the display order, which has b.txt first here, while the number stays that
    // of the file's own row. Size 5 is the length of "12345", and a file without content gives 0.
    EXPECT_TRUE(fixture.dir.read("report.csv").endsWith("\r\n2,d2,0,b.txt\r\n1,d1,5,a.txt\r\n"));
    // The full list of names also proves that no "report.txt", "notes.old" or temporary file is
    // left beside the results.
    EXPECT_EQ(fixture.dir.names(),
              (QList<QByteArray>{"listed", "notes.RTF", "report.csv", "report.xls"}));
}

TEST_F(SaveSourceTest, AFileGoneSinceTheListingEndsTheSaveBeforeAnythingIsWritten) {
    // The file disappears after it was listed but before the save, so the listing still names it
    // when SaveSource runs.
    ASSERT_EQ(::unlink("a.txt"), 0);
    EXPECT_EQ(save(u"report"_s, u"csv"_s),
              (QStringList{u"<pointer reset>"_s, u"File or drive may be dammaged 53"_s}));
    // The target is missing altogether: the check of the listed files comes before the target is
    // created.
    EXPECT_FALSE(fixture.dir.exists("report.csv"));
}

TEST_F(SaveSourceTest, AFileThatCannotBeWrittenShowsItsMessageOnce) {
    // Directories occupy the names the saves will form, so the target exists but cannot become a
    // file.
    fixture.dir.makeDir("taken.csv");
    fixture.dir.makeDir("taken.xls");
    // A device is never written, not even through a link.
    ASSERT_EQ(::symlink("/dev/full", (fixture.dir.nativePath() + "/full.csv").constData()), 0);
    ASSERT_EQ(::symlink("/dev/full", (fixture.dir.nativePath() + "/full.xls").constData()), 0);
    const QString pointer = u"<pointer reset>"_s;
    const QString readOnly =
        u"Cannot Read or Write file to the current protected Read-Only drive or directory"_s;
    EXPECT_EQ(save(u"taken"_s, u"csv"_s), (QStringList{pointer, readOnly}));
    EXPECT_EQ(save(u"taken"_s, u"xls"_s), (QStringList{pointer, readOnly}));
    // A missing target directory gives 76, the number ENOENT maps to below, whereas a missing
    // listed file gives 53.
    EXPECT_EQ(save(u"missing/report"_s, u"rtf"_s),
              (QStringList{pointer, u"File or drive may be dammaged 76"_s}));
    // Writing to /dev/full fails with ENOSPC, so the disk-full message here would mean that the
    // device had been opened and written. The read-only message shows that the save stopped before
    // that.
    EXPECT_EQ(save(u"full"_s, u"csv"_s), (QStringList{pointer, readOnly}));
    EXPECT_EQ(save(u"full"_s, u"xls"_s), (QStringList{pointer, readOnly}));
}

// Needs a small file system of its own that can really be filled, and is skipped where none can be
// mounted. The test after it covers the same promise with simulated failures.
TEST_F(SaveSourceTest, AFullDiskKeepsTheOlderFileByteForByteAndSaysTheDiskIsFull) {
    SmallTmpfs disk;
    if (!disk.mounted())
        GTEST_SKIP() << disk.reason();
    // Long names, so the listing passes the write buffer before it is finished.
    std::vector<ListedFile> files;
    // Each name is 204 bytes, the number padded to 200 plus ".txt", so the names alone come to
    // 408,000 bytes.
    for (int i = 0; i < 2000; ++i)
        files.push_back({QByteArray::number(i).rightJustified(200, 'n') + ".txt", "", u"d"_s});
    fixture.list(files);
    for (const char* type : {"csv", "rtf", "xls"}) {
        const QByteArray old = "an older listing of another directory\r\n";
        const QByteArray name = QByteArray("list.") + type;
        {
            // The inner block closes the file, which writes out its buffered bytes before the disk
            // is filled. Left open, the old text might find no room later.
            QFile file(disk.path() + u'/' + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(old), old.size());
        }
        // Filled only once the older file is in place, so the new listing is what runs out of
        // space.
        disk.fill();
        EXPECT_EQ(saveAs(disk.path() + u"/list"_s, QLatin1String(type)),
                  (QStringList{u"<pointer reset>"_s, kFull}))
            << type;
        EXPECT_EQ(readFileAt(disk.nativePath() + '/' + name), old);
        // Only the filler and the older file remain, so a failed save also removes whatever it had
        // begun to write.
        EXPECT_EQ(namesIn(disk.nativePath()), (QList<QByteArray>{"filler", name}));
        // Both files go, so that the next type starts with free space for its own older file.
        ASSERT_EQ(::unlink((disk.nativePath() + '/' + name).constData()), 0);
        ASSERT_EQ(::unlink((disk.nativePath() + "/filler").constData()), 0);
    }
}

// A disk that fails the writes of a save, whatever the medium: nothing but
// the message, and the older file as it was.
TEST_F(SaveSourceTest, AFailingWriteKeepsTheOlderFileAndSaysWhy) {
    FaultyPlatform platform;
    const QByteArray old = "an older listing\r\n";
    for (const char* type : {"csv", "rtf", "xls"}) {
        SCOPED_TRACE(type);
        const QByteArray name = QByteArray("list.") + type;
        fixture.dir.touch(name, old);
        const QString path = fixture.dir.path() + u'/' + QLatin1String(name);
        // The failure is tied to the final path with its extension, while the prompt below answers
        // just "list". A save that wrote under some other path would not meet it.
        platform.failOn(FaultyPlatform::Op::SaveWrite, path, PlatformError::fromErrno(ENOSPC));
        ScriptedPrompt prompt(SaveTarget{fixture.dir.path() + u"/list"_s, QLatin1String(type)});
        RecordingExportUi ui;
        // Calls SaveSource directly because saveAs always passes the fixture's own platform, which
        // does not fail.
        SaveSource(fixture.model, platform, fixture.handle(), prompt, ui, 15);
        EXPECT_EQ(ui.events, (QStringList{u"<pointer reset>"_s, kFull}));
        EXPECT_EQ(fixture.dir.read(name), old);
    }
    EXPECT_EQ(fixture.dir.names(),
              (QList<QByteArray>{"list.csv", "list.rtf", "list.xls", "listed"}));
}

// Only a dot after the last slash counts, so "/my.dir/report" stays whole. A leading dot counts
// too, which leaves nothing of ".csv", and of several extensions just the last one goes.
TEST(NameExt, StripsTheLastExtensionOfTheLastComponent) {
    const std::pair<QString, QString> cases[] = {
        {u"list.txt"_s, u"list"_s},
        {u"a.b.c"_s, u"a.b"_s},
        {u"name."_s, u"name"_s},
        {u".csv"_s, u""_s},
        {u"plain"_s, u"plain"_s},
        {u"/my.dir/report"_s, u"/my.dir/report"_s},
        {u"/my.dir/r.txt"_s, u"/my.dir/r"_s},
        {u""_s, u""_s},
    };
    for (const auto& [name, stripped] : cases)
        EXPECT_EQ(NameExt(name), stripped) << name.toStdString();
}

// A number without a message of its own falls back to the general text with the number appended,
// as 52, 53 and 76 do. The order of events matters: the pointer is reset before the message is
// shown.
TEST(DiskErrors, ResetsThePointerThenShowsTheMessageForTheNumber) {
    const std::pair<qint16, QString> cases[] = {
        {7, u"Out of Memmory"_s},
        {56, u"Drive Failed, Cannot read or write"_s},
        {57, u"Drive Failed, Cannot read or write"_s},
        {61, kFull},
        {68, u"The device you are trying to access either is not online or doesn't exist"_s},
        {70, u"Permission denied, An attempt was made to write to a write-protected disk or to "
             "access a locked file"_s},
        {71, u"No disk in selected drive"_s},
        {75, u"Cannot Read or Write file to the current protected Read-Only drive or directory"_s},
        {52, u"File or drive may be dammaged 52"_s},
        {53, u"File or drive may be dammaged 53"_s},
        {76, u"File or drive may be dammaged 76"_s},
    };
    for (const auto& [number, message] : cases) {
        RecordingExportUi ui;
        DiskErrors(number, ui);
        EXPECT_EQ(ui.events, (QStringList{u"<pointer reset>"_s, message})) << number;
    }
}

// The conditions the messages name, as Linux reports them.
TEST(DiskErrors, SystemErrorsReachTheConditionsTheyName) {
    const std::pair<int, QString> cases[] = {
        {ENOMEM, u"Out of Memmory"_s},
        {EIO, u"Drive Failed, Cannot read or write"_s},
        {ENOSPC, kFull},
        {EDQUOT, kFull},
        {ENODEV, u"The device you are trying to access either is not online or doesn't exist"_s},
        {EACCES, u"Permission denied, An attempt was made to write to a write-protected disk or "
                 "to access a locked file"_s},
        {EROFS, u"Permission denied, An attempt was made to write to a write-protected disk or "
                "to access a locked file"_s},
        {ENOMEDIUM, u"No disk in selected drive"_s},
        {EISDIR, u"Cannot Read or Write file to the current protected Read-Only drive or "
                 "directory"_s},
        {ENOENT, u"File or drive may be dammaged 76"_s},
    };
    // Asks for the text alone, without a UI, so this checks the mapping from errno to message and
    // not the pointer reset.
    for (const auto& [errnoValue, message] : cases)
        EXPECT_EQ(diskErrorMessage(FileError::fromErrno(errnoValue)), message) << errnoValue;
}

// The result counts from 1 while the argument counts from 0: selected row 1 gives 2. An unselected
// row and an index outside the list both give -1.
TEST(PrintSelection, GivesTheNumberOfASelectedRowOnly) {
    FileListModel model;
    RowTexts texts;
    for (const char* name : {"a", "b", "c"})
        texts.append(u"d|m|"_s + QLatin1String(name));
    model.AddArray(texts);
    model.setSelected(1, true);
    EXPECT_EQ(PrintSelection(model, 0), -1);
    EXPECT_EQ(PrintSelection(model, 1), 2);
    EXPECT_EQ(PrintSelection(model, 3), -1);
    EXPECT_EQ(PrintSelection(model, -1), -1);
}
} // namespace
