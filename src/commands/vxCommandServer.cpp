#include "commands/vxCommandServer.h"

#include <cerrno>
#include <cstdlib>

#include "view/core/vxFactorySlot.h"

namespace {

vxFactorySlot<vxCommandServerFactory> gFactory;

} // namespace

vxCommandServerFactory SetCommandServerFactory(vxCommandServerFactory factory)
{
    return gFactory.Set(std::move(factory));
}

std::unique_ptr<vxCommandServer> MakeCommandServer(const vxCommandServerRequest& request)
{
    return gFactory.Get() ? gFactory.Get()(request) : nullptr;
}

long ParsePortOption(const wxString& text)
{
    const std::string digits = text.ToStdString();
    if (digits.empty())
        return -1;
    // strtol alone would accept blanks in front and a sign; the option is
    // a plain decimal number, optionally negative.
    std::size_t first = digits[0] == '-' || digits[0] == '+' ? 1 : 0;
    if (first == digits.size())
        return -1;
    for (std::size_t i = first; i < digits.size(); ++i)
        if (digits[i] < '0' || digits[i] > '9')
            return -1;
    errno = 0;
    const long value = std::strtol(digits.c_str(), nullptr, 10);
    return errno == ERANGE ? -1 : value;
}
