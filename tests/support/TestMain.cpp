// Shared test entry point: every test runs headless, in a pinned locale and
// time zone, so results do not depend on the machine that runs them.
#include <QApplication>
#include <QLocale>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {
const char* envOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}
} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("LC_ALL", envOr("VELLICOR_TEST_LANG", "en_US.UTF-8"), 1);
    ::setenv("TZ", envOr("VELLICOR_TEST_TZ", "UTC"), 1);
    ::tzset();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
