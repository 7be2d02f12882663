#include "platform/AheadReader.h"

#include <atomic>
#include <gtest/gtest.h>

namespace {

struct Case {
    std::size_t count;
    unsigned workers;
};

class AheadReaderOrder : public ::testing::TestWithParam<Case> {};

TEST_P(AheadReaderOrder, GivesEveryItemInOrder) {
    const auto [count, workers] = GetParam();
    AheadReader<std::size_t> reader(count, workers,
                                    [](std::size_t i, std::size_t& item) { item = i * 3 + 1; });
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(reader.next(), i * 3 + 1) << "item " << i;
}

// Around the block size of 256, and more blocks than the workers keep ahead.
INSTANTIATE_TEST_SUITE_P(Counts, AheadReaderOrder,
                         ::testing::Values(Case{0, 3}, Case{1, 3}, Case{255, 2}, Case{256, 2},
                                           Case{257, 2}, Case{700, 0}, Case{5000, 1},
                                           Case{20000, 4}));

TEST(AheadReader, StopsEarlyWithoutReadingFarAhead) {
    constexpr unsigned kWorkers = 4;
    std::atomic<std::size_t> reads{0};
    {
        AheadReader<int> reader(100'000, kWorkers, [&](std::size_t, int& item) {
            item = 1;
            ++reads;
        });
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ(reader.next(), 1);
    }
    // Four slots per worker, and each worker may be filling one more.
    EXPECT_LE(reads.load(), (kWorkers * 4 + kWorkers) * AheadReader<int>::kBlock);
}

} // namespace
