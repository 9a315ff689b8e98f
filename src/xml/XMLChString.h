#pragma once

// The bridge between the program's strings and the XML library's strings:
// a std::u16string (the library's XMLCh is char16_t) with a cached,
// zero-terminated copy of its units for calls that want a plain pointer.

#include <memory>
#include <string>

class XMLChString : public std::u16string {
public:
    XMLChString() = default;
    XMLChString(std::u16string text) : std::u16string(std::move(text)) {}
    // All units before the terminating zero; empty for a null pointer.
    explicit XMLChString(const char16_t* units);

    // A copy takes the text, never the cache; assignment changes the text
    // and leaves the cache as it was (see GetXMLCh).
    XMLChString(const XMLChString& other) : std::u16string(other) {}
    XMLChString(XMLChString&& other) noexcept : std::u16string(std::move(other)) {}
    XMLChString& operator=(const XMLChString& other);
    XMLChString& operator=(XMLChString&& other) noexcept;
    ~XMLChString() = default;

    // The zero-terminated copy of the units: made on the first call (length
    // + 1 units) and returned unchanged by later calls until destruction, even
    // when the text has changed since. Meant for texts that no longer change.
    const char16_t* GetXMLCh() const;

private:
    mutable std::unique_ptr<char16_t[]> copy_;
};
