/*
 * Strings enter as fresh heap copies through AppendCopy and leave by being unlinked first and
 * deleted second; copying, assignment and destruction are built from these two moves.
 */
#include "symbolic/core/CEStringList.h"

#include <memory>

CEStringList::CEStringList(const CEStringList& other) : SCList<std::u16string>() {
    for (const std::u16string* s : other) {
        AppendCopy(*s);
    }
}

CEStringList& CEStringList::operator=(const CEStringList& other) {
    // Self-assignment would otherwise delete the strings before they could be copied.
    if (this != &other) {
        DeleteAll();
        SCList<std::u16string>::operator=(SCList<std::u16string>());
        for (const std::u16string* s : other) {
            AppendCopy(*s);
        }
    }
    return *this;
}

CEStringList::~CEStringList() {
    DeleteAll();
}

void CEStringList::AppendCopy(std::u16string_view text) {
    Append(std::make_unique<std::u16string>(text).release());
}

std::u16string* CEStringList::Find(std::u16string_view text) const {
    for (std::u16string* s : *this) {
        if (*s == text) {
            return s;
        }
    }
    return nullptr;
}

void CEStringList::Remove(std::u16string_view text) {
    std::u16string* found = Find(text);
    if (found != nullptr) {
        // Qualified because this class's own Remove hides the base one, which takes the element
        // pointer.
        SCList<std::u16string>::Remove(found);
        delete found;
    }
}

void CEStringList::DeleteAll() {
    // A null from RemoveFirst ends the loop.
    while (std::u16string* s = RemoveFirst()) {
        delete s;
    }
}
