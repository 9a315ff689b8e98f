// Helpers of the layout tests: UTF-8 views of wide texts and small trees.
#pragma once

#include <string>

#include "symbolic/layout/MUIObject.h"
#include "symbolic/layout/MUIString.h"

inline std::string Narrow(const std::u16string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

inline MUIObjectHandle Text(std::u16string_view text) { return MUIStringHandleFromText(text); }

template <class T, class... Args>
MUIObjectHandle Make(const Args&... args) {
    return MUIObjectHandle(new T(args...));
}

inline std::string StringOf(const MUIObjectHandle& h) {
    return h->GetKind() == MUIKind::String ? Narrow(static_cast<const MUIString&>(*h).GetText()) : "<not a string>";
}
