// Checking a script's printf format against its one argument before use.
#include "commands/vxPrintFormat.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <vector>

namespace {

// Widths and precisions of more digits than this are refused: they would
// only ask for a line of megabytes.
constexpr std::size_t kMaxFieldDigits = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The conversions each type accepts (the argument is passed as double,
// long long or a C string).
bool Fits(char conversion, vxPrintType type)
{
    switch (type) {
    case vxPrintType::Real:
        return std::strchr("fFeEgGaA", conversion) != nullptr;
    case vxPrintType::Integer:
        return std::strchr("diouxX", conversion) != nullptr;
    case vxPrintType::Text:
        return conversion == 's';
    }
    return false;
}

// Reads one conversion at format[at] (just after its '%') into spec, the
// length modifier replaced by the one the argument needs; at moves past it.
// False for a conversion that does not fit or is malformed.
bool ReadConversion(const std::string& format, std::size_t& at, vxPrintType type, std::string& spec)
{
    spec = "%";
    while (at < format.size() && std::strchr("-+ #0", format[at]) != nullptr)
        spec += format[at++];
    for (int field = 0; field < 2; ++field) {
        if (field == 1) {
            if (at >= format.size() || format[at] != '.')
                break;
            spec += format[at++];
        }
        std::size_t digits = 0;
        while (at < format.size() && IsDigit(format[at])) {
            spec += format[at++];
            if (++digits > kMaxFieldDigits)
                return false;
        }
    }
    // Length modifiers are dropped: the argument's own is written instead.
    while (at < format.size() && std::strchr("hlLqjzt", format[at]) != nullptr)
        ++at;
    if (at >= format.size() || !Fits(format[at], type))
        return false;
    if (type == vxPrintType::Integer)
        spec += "ll";
    spec += format[at++];
    return true;
}

// The format with its one conversion rewritten; false unless there is
// exactly one conversion and it fits.
bool CheckedFormat(const std::string& format, vxPrintType type, std::string& checked)
{
    checked.clear();
    int conversions = 0;
    for (std::size_t at = 0; at < format.size();) {
        if (format[at] != '%') {
            checked += format[at++];
            continue;
        }
        ++at;
        if (at < format.size() && format[at] == '%') {
            checked += "%%";
            ++at;
            continue;
        }
        std::string spec;
        if (++conversions > 1 || !ReadConversion(format, at, type, spec))
            return false;
        checked += spec;
    }
    return conversions == 1;
}

// snprintf in the C locale, whatever the process runs in.
class CLocaleScope {
public:
    CLocaleScope() : c_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr)))
    {
        if (c_ != static_cast<locale_t>(nullptr))
            previous_ = uselocale(c_);
    }
    ~CLocaleScope()
    {
        if (c_ != static_cast<locale_t>(nullptr)) {
            uselocale(previous_);
            freelocale(c_);
        }
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t c_;
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

template <class T>
std::string Printed(const std::string& format, T value)
{
    CLocaleScope scope;
    const int size = std::snprintf(nullptr, 0, format.c_str(), value);
    if (size < 0)
        return format;
    std::vector<char> line(static_cast<std::size_t>(size) + 1);
    std::snprintf(line.data(), line.size(), format.c_str(), value);
    return std::string(line.data(), static_cast<std::size_t>(size));
}

} // namespace

std::string ApplyPrintFormat(const std::string& format, const vxPrintArgument& argument)
{
    std::string checked;
    if (!CheckedFormat(format, argument.type, checked))
        return format;
    switch (argument.type) {
    case vxPrintType::Real:
        return Printed(checked, argument.real);
    case vxPrintType::Integer:
        return Printed(checked, argument.integer);
    case vxPrintType::Text:
        return Printed(checked, argument.text.c_str());
    }
    return format;
}
