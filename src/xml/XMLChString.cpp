// The program's strings as the XML library's zero-terminated XMLCh arrays.
#include "xml/XMLChString.h"

#include <algorithm>

XMLChString::XMLChString(const char16_t* units)
{
    // Assigning from a null pointer would read through it in search of the terminator.
    if (units)
        assign(units);
}

XMLChString& XMLChString::operator=(const XMLChString& other)
{
    std::u16string::operator=(other);
    return *this;
}

XMLChString& XMLChString::operator=(XMLChString&& other) noexcept
{
    std::u16string::operator=(std::move(other));
    return *this;
}

const char16_t* XMLChString::GetXMLCh() const
{
    if (!copy_) {
        // The extra unit holds the terminator: "ab" takes three units, and an empty text still
        // yields a valid pointer to one zero.
        copy_ = std::make_unique<char16_t[]>(size() + 1);
        std::copy(begin(), end(), copy_.get());
        copy_[size()] = u'\0';
    }
    return copy_.get();
}
