// Helpers of the layout tests: UTF-8 views of wide texts and small trees.
#pragma once

#include <string>

#include "symbolic/core/WideString.h"
#include "symbolic/layout/MUIObject.h"
#include "symbolic/layout/MUIString.h"

inline std::string Narrow(const std::u16string& text) { return wide_string_detail::ToUtf8(text); }

inline MUIObjectHandle Text(std::u16string_view text) { return MUIStringHandleFromText(text); }

template <class T, class... Args>
MUIObjectHandle Make(const Args&... args) {
    return MUIObjectHandle(new T(args...));
}

inline std::string StringOf(const MUIObjectHandle& h) {
    return h->GetKind() == MUIKind::String ? Narrow(static_cast<const MUIString&>(*h).GetText()) : "<not a string>";
}
