#include "support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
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
    // Renaming runs write journals under the state folder: never the user's.
    // A child process that a test starts is handed its parent's folder.
    if (const char* given = std::getenv("VELLICOR_TEST_STATE_HOME"); given && *given) {
        ::setenv("XDG_STATE_HOME", given, 1);
    } else {
        static QTemporaryDir state; // removed when the test program ends
        ::setenv("XDG_STATE_HOME", QFile::encodeName(state.path()).constData(), 1);
    }
    // A file deleted from the list goes to the Trash under the data folder:
    // never the user's either.
    static QTemporaryDir data;
    ::setenv("XDG_DATA_HOME", QFile::encodeName(data.path()).constData(), 1);
}
