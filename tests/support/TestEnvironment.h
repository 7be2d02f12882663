#pragma once
// Pins what a test run must not take from the machine: the locale, the time
// zone, the folders for program state and data (where the Trash is) and, for
// widget tests, a headless platform.
void pinTestEnvironment();
