// The user variables of a figure as the document hands them over: for each,
// its name, its variable expression (whose numeric value is the current
// value) and a flag byte.
#pragma once

#include <cstdint>
#include <vector>

#include "symbolic/core/SCName.h"
#include "symbolic/nodes/SymScalar.h"

class SymVariableArray {
public:
    void Append(const SCName& name, const SymScalar& element, std::uint8_t flag)
    {
        entries_.push_back(Entry{name, element, flag});
    }
    std::int32_t GetCount() const noexcept { return static_cast<std::int32_t>(entries_.size()); }
    const SCName& GetName(std::int32_t i) const { return entries_.at(static_cast<std::size_t>(i)).name; }
    const SymScalar& GetElement(std::int32_t i) const { return entries_.at(static_cast<std::size_t>(i)).element; }
    std::uint8_t GetFlag(std::int32_t i) const { return entries_.at(static_cast<std::size_t>(i)).flag; }

private:
    struct Entry {
        SCName name;
        SymScalar element;
        std::uint8_t flag;
    };
    std::vector<Entry> entries_;
};
