// The separate copy of an expression that writing it in the binary
// expression format and reading it back gives, made node by node without the
// buffer. Starting a background evaluation copies every measurement this
// way on the GUI thread, where the round trip through bytes was most of the
// cost for large exact values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "symbolic/nodes/SymScalar.h"

class RValue;

class DeepTreeCopy {
public:
    // The tree the round trip reads back: the same node classes, the fields
    // each record carries (all else as a fresh node of the class has it), the
    // handles' cached values as read, and the sharing inside the tree; nothing
    // shared with the source. False, with out unchanged, when the tree holds a
    // record this copy does not reproduce or one the round trip could not read
    // back: the caller then takes the round trip, which decides those.
    static bool Copy(const SymScalar& source, SymScalar& out);

private:
    // Numbers and names go through their own record templates, so they read
    // back exactly as from a file; one pipe is reused for every record.
    struct TokenPipe {
        std::vector<std::int32_t> ints;
        std::vector<std::u16string> strings;
        std::size_t nextInt = 0, nextString = 0;
        bool failed = false;

        void Clear();
        void WriteByte(std::uint8_t b) { ints.push_back(b); }
        void WriteInt32(std::int32_t v) { ints.push_back(v); }
        void WriteString(std::u16string_view text) { strings.emplace_back(text); }
        std::uint8_t ReadByte() { return static_cast<std::uint8_t>(ReadInt32()); }
        std::int32_t ReadInt32();
        std::u16string ReadString();
    };

    DeepTreeCopy();
    // A handle's record: its cached value as read, then its node by
    // reference (copied at the first one, shared at the others).
    bool CopyHandle(const SymScalar& from, SymScalar& to);
    // The record of the node after its reference, into a fresh node of the
    // factory's class for its type id.
    bool CopyRecord(const RValue& from, RValue& to);
    bool CopyOperands(const RValue& from, RValue& to);

    std::uint64_t pass_;
    // The copies by object id - 1, null while a record is being copied.
    std::vector<RValue*> copies_;
    int depth_ = 0;
    TokenPipe pipe_;
};
