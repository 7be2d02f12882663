#pragma once
// The program's one rounding rule for computed lengths: nearest integer,
// halves to even. Stays a double so callers can clamp before narrowing.
#include <cmath>

inline double rnd(double x) {
    return std::nearbyint(x);
}
