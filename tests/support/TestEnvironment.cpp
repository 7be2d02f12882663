#include "support/TestEnvironment.h"

#include <cstdlib>
#include <ctime>

namespace {
const char* envOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}
} // namespace

void pinTestEnvironment() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("LC_ALL", envOr("VELLICOR_TEST_LANG", "en_US.UTF-8"), 1);
    ::setenv("TZ", envOr("VELLICOR_TEST_TZ", "UTC"), 1);
    ::tzset();
}
