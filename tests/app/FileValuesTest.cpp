#include "app/workbench/FileValues.h"

#include "bench/support/TaggedSamples.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

const SamplePhoto kPhoto{QStringLiteral("2024:05:17 14:03:59"), QStringLiteral("Canon"),
                         QStringLiteral("Canon EOS 5D"), 16, 8};
const SampleSong kSong{QStringLiteral("Nina Simone"), QStringLiteral("Pastel Blues"),
                       QStringLiteral("Sinnerman"), 7, 1965};

FileValues valuesOf(const QByteArray& content) {
    FileValues values;
    readPhotoTags(content, values);
    readAudioTags(content, values);
    return values;
}

bool hasAnyValue(const FileValues& v) {
    return v.taken || !v.camera.isEmpty() || v.width || v.height || !v.artist.isEmpty() ||
           !v.album.isEmpty() || !v.title.isEmpty() || v.track || v.year;
}

struct SampleCase {
    const char* label;
    QByteArray (*make)();
    bool photo;
};

class TaggedFiles : public ::testing::TestWithParam<SampleCase> {};

TEST_P(TaggedFiles, GiveTheValuesTheyWereWrittenWith) {
    const FileValues values = valuesOf(GetParam().make());
    if (GetParam().photo) {
        ASSERT_TRUE(values.taken);
        EXPECT_EQ(values.taken->toString(Qt::ISODate), QStringLiteral("2024-05-17T14:03:59Z"));
        EXPECT_EQ(values.camera, QStringLiteral("Canon EOS 5D"));
        EXPECT_EQ(values.width, 16);
        EXPECT_EQ(values.height, 8);
        EXPECT_TRUE(values.artist.isEmpty());
    } else {
        EXPECT_EQ(values.artist, kSong.artist);
        EXPECT_EQ(values.album, kSong.album);
        EXPECT_EQ(values.title, kSong.title);
        EXPECT_EQ(values.track, 7);
        EXPECT_EQ(values.year, 1965);
        EXPECT_FALSE(values.taken);
    }
}

// Every cut of the file and a few hundred with bytes overwritten at random:
// run under the address sanitizer, this is where a reader that trusts a
// length would read past its buffer.
TEST_P(TaggedFiles, DamagedCopiesGiveNoValueButNeverACrash) {
    const QByteArray whole = GetParam().make();
    for (qsizetype length = 0; length < whole.size(); ++length) {
        const FileValues values = valuesOf(whole.left(length));
        if (length < 12) {
            EXPECT_FALSE(hasAnyValue(values)) << length;
        }
    }
    QRandomGenerator random(31);
    for (int copy = 0; copy < 300; ++copy) {
        QByteArray damaged = whole;
        const int flips = 1 + int(random.bounded(8));
        for (int flip = 0; flip < flips; ++flip)
            damaged[qsizetype(random.bounded(quint32(damaged.size())))] = char(random.bounded(256));
        valuesOf(damaged);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TaggedFiles,
    ::testing::Values(SampleCase{"jpeg", [] { return taggedJpeg(kPhoto); }, true},
                      SampleCase{"tiff", [] { return taggedTiff(kPhoto); }, true},
                      SampleCase{"mp3", [] { return taggedMp3(kSong); }, false},
                      SampleCase{"flac", [] { return taggedFlac(kSong); }, false},
                      SampleCase{"ogg", [] { return taggedOgg(kSong); }, false}),
    [](const auto& info) { return std::string(info.param.label); });

// Only a file's first bytes are read: a picture whose headers go on past
// them keeps the Exif that came before the cut.
TEST(TaggedFiles, APhotoCutShortAfterItsExifKeepsItsDate) {
    const QByteArray whole = taggedJpeg(kPhoto);
    const qsizetype imageData = whole.indexOf(QByteArray::fromHex("ffda"));
    ASSERT_GT(imageData, 0);
    EXPECT_TRUE(valuesOf(whole.left(imageData - 1)).taken);
}

// The length a song's leading tag gives decides how much of it is read.
TEST(TaggedFiles, ALeadingTagSaysHowLongItIs) {
    const struct {
        const char* hex;
        std::optional<std::size_t> bytes;
    } cases[] = {
        // "ID3", version 4.0, flags, then a size of 7 bits a byte: 2 * 128 + 1.
        {"49443304000000000201", 10 + 257},
        // A footer (flag 0x10) repeats the header at the tag's end.
        {"49443304001000000201", 10 + 257 + 10},
        // A size byte with its top bit set is no size: the header alone.
        {"49443304000000008001", 10},
        {"494433040000000002", std::nullopt},   // cut short
        {"664c6143000000220000", std::nullopt}, // FLAC
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadingTagBytes(QByteArray::fromHex(c.hex)), c.bytes) << c.hex;
}

TEST(TaggedFiles, APhotoWithoutADateTakenHasNoneAndAForeignFileNothing) {
    SamplePhoto undated = kPhoto;
    undated.taken.clear();
    const FileValues photo = valuesOf(taggedJpeg(undated));
    EXPECT_FALSE(photo.taken);
    EXPECT_EQ(photo.camera, QStringLiteral("Canon EOS 5D"));
    EXPECT_FALSE(hasAnyValue(valuesOf(QByteArray("plain text, no tags at all\n").repeated(40))));
}

} // namespace
