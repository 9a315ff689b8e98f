// A list of strings owned by the list, on the program's list container.
#pragma once

#include "symbolic/core/SCList.h"

#include <string>
#include <string_view>

// The list owns its elements (heap strings): DeleteAll, Remove and the
// destructor delete them; a copy copies every string. One thread at a time.
class CEStringList : public SCList<std::u16string> {
public:
    CEStringList() = default;
    CEStringList(const CEStringList& other);
    CEStringList& operator=(const CEStringList& other);
    ~CEStringList() override;

    void AppendCopy(std::u16string_view text);
    // The first element equal to the text (whole string), or null.
    std::u16string* Find(std::u16string_view text) const;
    bool Contains(std::u16string_view text) const { return Find(text) != nullptr; }
    // Removes and deletes the first element equal to the text; nothing when absent.
    void Remove(std::u16string_view text);
    void DeleteAll();
};
