#pragma once

// The line a script's "Print" writes: the script's format applied to one
// argument. Only a format holding exactly one conversion that fits the
// argument's type is applied ("%%" is no conversion); any other format (no
// conversion, two, "%n", "%s" for a number, a "*" width) is the line as it
// stands, so a format from a script never reads what it was not given.
// Numbers are written in the C locale whatever the process's locale.

#include <string>

enum class vxPrintType { Real, Integer, Text };

struct vxPrintArgument {
    vxPrintType type = vxPrintType::Text;
    double real = 0;
    long long integer = 0;
    std::string text;  // UTF-8
};

// format and the result are UTF-8.
std::string ApplyPrintFormat(const std::string& format, const vxPrintArgument& argument);
