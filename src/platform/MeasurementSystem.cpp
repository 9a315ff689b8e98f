// The locale's measurement system through glibc's LC_MEASUREMENT data.
#include "platform/MeasurementSystem.h"

#include <langinfo.h>
#include <locale.h>

bool UserLocaleUsesUsMeasurement()
{
    locale_t locale = newlocale(LC_MEASUREMENT_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr))
        return false;
    // glibc numbers the systems 1 (metric) and 2 (US).
    const char* value = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, locale);
    const bool us = value != nullptr && value[0] == 2;
    freelocale(locale);
    return us;
}
