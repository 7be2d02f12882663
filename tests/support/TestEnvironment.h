#pragma once
// Pins what a test run must not take from the machine: the locale, the time
// zone, the folder for program state and, for widget tests, a headless
// platform.
void pinTestEnvironment();
