#pragma once
// Pins what a test run must not take from the machine: the locale, the time
// zone and, for widget tests, a headless platform.
void pinTestEnvironment();
