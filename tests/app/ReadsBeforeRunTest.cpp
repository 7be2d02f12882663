// The reads before a run, on the caller's thread and on workers: each moving
// file read once under its current name, each of its new names looked up
// once where lookups pay, and nothing read of a row that stays.
#include "app/workbench/ReadsBeforeRun.h"

#include "support/FaultyPlatform.h"
#include "support/TempDir.h"

#include <QMap>
#include <algorithm>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>

namespace {

class CountingPlatform : public FaultyPlatform {
public:
    Result<::FileIdentity> fileIdentity(const DirHandle& dir, QByteArrayView name) const override {
        count(lookedUp, name);
        return FaultyPlatform::fileIdentity(dir, name);
    }
    Result<FileAsListed> fileAsListed(const DirHandle& dir, QByteArrayView name,
                                      FileStamp listed) const override {
        count(read, name);
        return FaultyPlatform::fileAsListed(dir, name, listed);
    }
    mutable QMap<QByteArray, int> read;
    mutable QMap<QByteArray, int> lookedUp;

private:
    void count(QMap<QByteArray, int>& calls, QByteArrayView name) const {
        const std::lock_guard lock(mutex_);
        ++calls[name.toByteArray()];
    }
    mutable std::mutex mutex_;
};

QByteArray numbered(const char* stem, std::size_t i) {
    return stem + QByteArray::number(qulonglong(i));
}

TEST(ReadsBeforeRun, ReadsEveryMovingFileOnceAndLooksItsNewNameUpWherePaid) {
    struct Case {
        std::size_t rows;
        bool lookUp;
        bool looksUp; // whether the new names are looked up
    };
    // Small runs read on the caller alone and look nothing up; the large
    // ones read on workers, past many blocks and the end of a last short one.
    for (const Case& test :
         {Case{7, true, false}, Case{3001, true, true}, Case{3001, false, false}}) {
        SCOPED_TRACE(test.rows);
        TempDir dir;
        CountingPlatform platform;
        std::vector<std::uint8_t> moves(test.rows);
        std::vector<QByteArray> current(test.rows), next(test.rows);
        for (std::size_t i = 0; i < test.rows; ++i) {
            current[i] = numbered("f", i);
            next[i] = numbered("n", i);
            moves[i] = i % 3 != 0; // every third row stays
            if (i != 2)            // the file of row 2 has gone since the listing
                dir.touch(current[i]);
        }
        platform.failOn(FaultyPlatform::Op::FileIdentity, QStringLiteral("f4"),
                        PlatformError::other(EIO));
        const DirHandle handle = dir.handle();
        {
            ReadsBeforeRun reads(
                platform, handle, FileStamp{}, moves,
                [&](std::size_t i) { return QByteArrayView(current[i]); },
                [&](std::size_t i) { return QByteArrayView(next[i]); }, test.lookUp);
            reads.waitForFiles();
            // One file per moving row, in order.
            const FlatArray<::FileIdentity> files = reads.takeFiles();
            ASSERT_EQ(files.size(), std::size_t(std::count(moves.begin(), moves.end(), 1)));
            std::size_t moving = 0;
            for (std::size_t i = 0; i < test.rows; ++i) {
                if (!moves[i])
                    continue;
                const ::FileIdentity& file = files[moving++];
                using Seen = ReadsBeforeRun::Seen;
                if (i == 2) {
                    EXPECT_EQ(reads.seen(i), Seen::Gone);
                } else if (i == 4) {
                    EXPECT_EQ(reads.seen(i), Seen::Unreadable);
                } else {
                    struct stat info;
                    ASSERT_EQ(::stat(current[i].constData(), &info), 0);
                    EXPECT_NE(reads.seen(i), Seen::Gone);
                    EXPECT_NE(reads.seen(i), Seen::Unreadable);
                    EXPECT_EQ(file.inode, info.st_ino) << i;
                }
            }
        }
        for (std::size_t i = 0; i < test.rows; ++i) {
            EXPECT_EQ(platform.read.value(current[i]), moves[i] ? 1 : 0) << i;
            EXPECT_EQ(platform.lookedUp.value(next[i]), moves[i] && test.looksUp ? 1 : 0) << i;
        }
    }
}

} // namespace
