#pragma once

// The measurement system of the user's locale: the LC_MEASUREMENT category
// that the environment selects (LC_ALL, LC_MEASUREMENT, LANG), read without
// changing the process's own locale. Any thread.

// True when that locale measures in the US system (inches); false for the
// metric system and when the locale cannot be loaded.
bool UserLocaleUsesUsMeasurement();
