// Patterns with tokens over real photo and audio files: what is read, when,
// and what the run does with a file that lacks a value.
#include "bench/support/TaggedSamples.h"
#include "support/ListOrder.h"
#include "support/WorkbenchRig.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Tests vary only the date, written as EXIF does with colons between year, month and day; the
// camera texts are the same for all photos.
QByteArray photoTaken(const char* taken) {
    return taggedJpeg({QString::fromLatin1(taken), QStringLiteral("Canon"),
                       QStringLiteral("Canon EOS 5D"), 16, 8});
}

// The message that sums up a run counts the files and quotes the token as typed; the reason on a
// marked row has no count.
const QString kNoDateTaken =
    QStringLiteral("1 file left out: no date taken in this file (<Taken yyyy-MM-dd>).");

class TokenRun : public ::testing::Test, public WorkbenchRig {
protected:
    // A photo taken on 2024-05-17 and a file without a date taken.
    void photoAndText() {
        dir.touch("a.jpg", photoTaken("2024:05:17 14:03:59"));
        dir.touch("notes.txt", "no tags\n");
    }
    // The reason of each marked row, by current name.
    std::map<QString, QString> marked() const {
        // Marks are kept by row, so each position is translated first. Keying by name makes the
        // comparison independent of the order shown.
        std::map<QString, QString> reasons;
        for (std::int32_t p = 0; p <= list.lastIndex(); ++p) {
            if (const std::int32_t row = list.rowAt(p); list.marks().isMarked(row))
                reasons[*list.SourceName(p)] = list.marks().reason(row);
        }
        return reasons;
    }
    QStringList newNames() const {
        QStringList names;
        for (std::int32_t p = 0; p <= list.lastIndex(); ++p)
            names << *list.DesName(p);
        return names;
    }
};

TEST_F(TokenRun, ReadsFilesOnlyForATokenAndOncePerListing) {
    dir.touch("a.jpg", photoTaken("2024:05:17 14:03:59"));
    dir.touch("b.mp3", taggedMp3({QStringLiteral("Nina Simone"), {}, {}, 1, 0}));
    bench.ListRefresh();
    // The listing already knows modified dates and names, so these tokens must not open a file.
    controls.Text1 = QStringLiteral("Holiday # <Modified yyyy> <Name>");
    bench.Generate();
    EXPECT_TRUE(platform.contentsRead.isEmpty()) << platform.contentsRead.join(u',').toStdString();

    controls.Text1 = QStringLiteral("<Taken yyyy-MM-dd>_#");
    // The second call must do with what the first one read. That holds for b.mp3 too, which has no
    // date taken: a value found missing is remembered as well.
    bench.Generate();
    bench.Generate();
    EXPECT_EQ(platform.contentsRead,
              (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.mp3")}));
    bench.ListRefresh();
    // A refresh forgets what was read, so both files are read once more: 2 + 2.
    EXPECT_EQ(platform.contentsRead.size(), 4);
}

TEST_F(TokenRun, RenamesByDateTakenAndLeavesAFileWithoutOneAlone) {
    dir.touch("IMG_2.jpg", photoTaken("2024:05:17 14:03:59"));
    dir.touch("IMG_1.jpg", photoTaken("2023:01:02 08:00:00"));
    dir.touch("notes.txt", "no tags\n");
    controls.Text1 = QStringLiteral("<Taken yyyy-MM-dd>_#");
    bench.ListRefresh();
    // The number is the place in the list, where IMG_1.jpg comes first though it was made second.
    // The text file uses up number 3 and keeps the token unfilled in its new name, which is why
    // its row is marked and the run passes it by.
    EXPECT_EQ(newNames(),
              (QStringList{QStringLiteral("2023-01-02_1.jpg"), QStringLiteral("2024-05-17_2.jpg"),
                           QStringLiteral("<Taken yyyy-MM-dd>_3.txt")}));
    EXPECT_EQ(marked(), (std::map<QString, QString>{
                            {QStringLiteral("notes.txt"),
                             QStringLiteral("No date taken in this file (<Taken yyyy-MM-dd>)")}}));
    bench.StartRenaming();
    EXPECT_EQ(dir.names(),
              (QList<QByteArray>{"2023-01-02_1.jpg", "2024-05-17_2.jpg", "notes.txt"}));
    EXPECT_EQ(ui.messages, QStringList{kNoDateTaken});
}

TEST_F(TokenRun, TheBatchCommandHandsOnNoNameThatHoldsAToken) {
    photoAndText();
    dir.makeDir("copies");
    controls.Text1 = QStringLiteral("<Taken yyyy-MM-dd>_#");
    controls.Text3 = QStringLiteral("Filecopy Sourcefiles$ copies/Destnames$");
    bench.ListRefresh();
    bench.Execute();
    // The command ran for the photo alone; a copy of notes.txt would have carried the raw token in
    // its name.
    EXPECT_EQ(namesIn(dir.nativePath() + "/copies"), QList<QByteArray>{"2024-05-17_1.jpg"});
    EXPECT_EQ(ui.messages, QStringList{kNoDateTaken});
}

TEST_F(TokenRun, AFallbackGivesTheFileWithoutADateTakenItsModifiedDate) {
    photoAndText();
    // This is midnight exactly, so a zone west of UTC would already name the file 2023-01-01.
    dir.setModified("notes.txt", 1672617600); // 2023-01-02 UTC, the tests' zone
    controls.Text1 = QStringLiteral("<Taken|Modified yyyy-MM-dd>");
    bench.ListRefresh();
    EXPECT_EQ(newNames(),
              (QStringList{QStringLiteral("2024-05-17.jpg"), QStringLiteral("2023-01-02.txt")}));
}

TEST_F(TokenRun, OneDateTakenGivesOneNameAndNumbersFollowTheOrderShown) {
    dir.touch("a.jpg", photoTaken("2024:05:17 14:03:59"));
    dir.touch("b.jpg", photoTaken("2024:05:17 14:03:59"));
    controls.Text1 = QStringLiteral("<Taken yyyy-MM-dd>");
    bench.ListRefresh();
    EXPECT_EQ(newNames(),
              (QStringList{QStringLiteral("2024-05-17.jpg"), QStringLiteral("2024-05-17.jpg")}));
    // Of two rows with the same new name the first shown keeps it, and the later one is marked
    // with the number of the row that won.
    EXPECT_EQ(marked(),
              (std::map<QString, QString>{
                  {QStringLiteral("b.jpg"), QStringLiteral("No. 1 gets this name first")}}));

    controls.Text1 = QStringLiteral("<Taken yyyy-MM-dd>#");
    reverseOrder(list);
    bench.Generate();
    EXPECT_EQ(*list.SourceName(0), QStringLiteral("b.jpg"));
    // The number follows the date with nothing between: 2024-05-17 and 1 give 2024-05-171. After
    // the reversal b.jpg stands first and gets the 1.
    EXPECT_EQ(newNames(),
              (QStringList{QStringLiteral("2024-05-171.jpg"), QStringLiteral("2024-05-172.jpg")}));
    EXPECT_TRUE(marked().empty());
}

// A name a file already has is its own, whatever it holds: kept, the file
// is not left out, gets its attributes and is handed on.
TEST_F(TokenRun, AFileKeepingANameWithBracketsIsNoFileLeftOut) {
    // The name is lower case already, so the pattern leaves it unchanged, and its brackets must
    // not be taken for a token without a value.
    dir.touch("a<b>.txt", "x");
    dir.makeDir("copies");
    controls.Text1 = QStringLiteral("LowerCase");
    controls.Text3 = QStringLiteral("Filecopy Sourcefiles$ copies/Destnames$");
    controls.readOnly = true;
    bench.ListRefresh();
    ASSERT_EQ(*list.DesName(0), QStringLiteral("a<b>.txt"));
    EXPECT_TRUE(marked().empty());
    bench.StartRenaming();
    bench.Execute();
    // The attribute shows that the run handled the file although there was nothing to rename.
    EXPECT_EQ(*platform.attributes(dir.handle(), "a<b>.txt"), FileAttribute::ReadOnly);
    EXPECT_EQ(namesIn(dir.nativePath() + "/copies"), QList<QByteArray>{"a<b>.txt"});
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'|').toStdString();
}

// With no rows there is nothing to lack a date, so the run must not report a count of zero.
TEST_F(TokenRun, AnEmptyListingLeavesNoFileOut) {
    controls.Text1 = QStringLiteral("<Taken yyyy-MM-dd>_#");
    bench.ListRefresh();
    bench.StartRenaming();
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(u'|').toStdString();
}

// Only a file's first MiB is read, but all of a tag that says it is longer.
TEST_F(TokenRun, ASongWhoseCoverComesBeforeItsTextsKeepsItsArtist) {
    // 3 << 20 is 3,145,728 bytes of cover, so the artist lies beyond the first 1,048,576 and is
    // found only if the rest of the tag is read too.
    dir.touch("x.mp3", taggedMp3({QStringLiteral("Nina Simone"), {}, {}, 1, 0}, 3 << 20));
    controls.Text1 = QStringLiteral("<Artist>");
    bench.ListRefresh();
    EXPECT_EQ(*list.DesName(0), QStringLiteral("Nina Simone.mp3"));
}

TEST_F(TokenRun, SongsAreNamedByArtistTrackAndTitle) {
    dir.touch("x.mp3",
              taggedMp3({QStringLiteral("AC/DC"), {}, QStringLiteral("Hells Bells"), 1, 0}));
    dir.touch("y.flac",
              taggedFlac({QStringLiteral("Nina Simone"), {}, QStringLiteral("Sinnerman"), 7, 0}));
    controls.Text1 = QStringLiteral("<Artist> - <Track> <Title>");
    bench.ListRefresh();
    bench.StartRenaming();
    // A slash cannot stand in a file name and becomes "_", and track numbers are padded to two
    // digits, 1 to 01 and 7 to 07.
    EXPECT_EQ(dir.names(),
              (QList<QByteArray>{"AC_DC - 01 Hells Bells.mp3", "Nina Simone - 07 Sinnerman.flac"}));
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace
