#pragma once

// A toolkit assertion fails the running test instead of opening a dialog
// that would wait for a click nobody gives (install with wxSetAssertHandler).

#include <gtest/gtest.h>

#include <wx/string.h>

inline void FailOnToolkitAssert(const wxString& file, int line, const wxString& function, const wxString& condition,
                                const wxString& message)
{
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << function << ": " << condition
                  << " " << message;
}
