#include "platform/BackgroundLoop.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Case {
    std::size_t count;
    unsigned workers;
};

class BackgroundLoopCounts : public ::testing::TestWithParam<Case> {};

TEST_P(BackgroundLoopCounts, DoesEveryIndexOnceByTheTimeItIsWaitedFor) {
    const auto [count, workers] = GetParam();
    const auto done = std::make_unique<std::atomic<int>[]>(count + 1);
    {
        BackgroundLoop loop(count, workers, [&](std::size_t i) { done[i].fetch_add(1); });
        loop.wait();
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(done[i].load(), 1) << "index " << i;
    }
    EXPECT_EQ(done[count].load(), 0);
}

// Around the block size of 256, more blocks than workers, and none at all.
INSTANTIATE_TEST_SUITE_P(Counts, BackgroundLoopCounts,
                         ::testing::Values(Case{0, 3}, Case{1, 3}, Case{256, 2}, Case{257, 2},
                                           Case{700, 0}, Case{20000, 4}));

} // namespace
