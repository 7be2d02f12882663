/*
 * Checks that rnd takes exact halves to the even neighbour and other values to the nearest.
 */
#include "common/Rnd.h"

#include <gtest/gtest.h>

TEST(Rnd, HalvesGoToTheEvenNeighbour) {
    const struct {
        double in, out;
    } rows[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {106.5, 106}, {2.51, 3}};
    for (const auto& row : rows)
        EXPECT_EQ(rnd(row.in), row.out) << row.in;
}
