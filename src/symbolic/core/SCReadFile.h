// Readers of the binary expression format (see SCWriteFile.h for the layout
// of the primitive fields) and the factory interface that creates objects by
// type id.
//
// A buffer is outside input (clipboard data, figure files), so a reader
// trusts nothing in it: every read stays inside the buffer, every id must
// name an entry of the object table, a reference to an object whose record
// is still being read is refused, counts are checked against the bytes left,
// and nesting is capped. Any such error marks the reader failed; reads after
// that return zeros, and the caller discards everything read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "numeric/SCReal.h"

class SCSequenceableObject;
class SCReadFile;

// Creates an empty object for a type id, which then reads its own record.
class SCObjectFactory {
public:
    virtual ~SCObjectFactory() = default;
    // Reads the int32 type id and returns Create of it (null when unknown).
    // The caller owns the result.
    SCSequenceableObject* CreateFromStream(SCReadFile& file);
    // A new empty object of the type; the base creates nothing.
    virtual SCSequenceableObject* Create(std::int32_t typeId);
};

// Reader base: the primitive reads, the object table and the failure state.
// The base reads nothing (ReadRaw returns 0); SCMemReadFile reads a buffer.
//
// Ownership: the table only lists the objects read; each object belongs to
// the handle that took it when ReadObjectRef returned it (nodes are counted
// by their handles), so the table never frees them.
//
// Thread contract: one thread at a time.
class SCReadFile {
public:
    // Nested records (objects inside objects, functions inside functions)
    // deeper than this fail the read instead of exhausting the stack.
    static constexpr int kMaxNestingDepth = 1000;

    explicit SCReadFile(SCObjectFactory& factory);
    virtual ~SCReadFile() = default;
    SCReadFile(const SCReadFile&) = delete;
    SCReadFile& operator=(const SCReadFile&) = delete;

    // Copies up to length bytes to the destination; returns how many. The
    // base reads nothing.
    virtual std::size_t ReadRaw(void* destination, std::size_t length);
    // Bytes left to read; the base has none.
    virtual std::size_t GetRemainingBytes() const;

    // Reads exactly length bytes, or fails and zero-fills the destination.
    bool Read(void* destination, std::size_t length);
    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    double ReadDouble();
    // int32 count n, then n units; the text ends at the first zero unit. A
    // negative count or one beyond the bytes left fails the read.
    std::u16string ReadString();
    // int32 kind (0 to 3, anything else fails), then float64; a non-finite
    // kind takes its canonical stored value.
    SCReal ReadSCReal();
    // int32 count of elements that take at least minBytesPerElement bytes
    // each; a negative count or more elements than the bytes left can hold
    // fails the read and gives 0.
    std::int32_t ReadCount(std::size_t minBytesPerElement);
    // int32 id. 0 gives null. A known id gives its object. A new id creates
    // the object through the factory (reading its type id), stores it under
    // the id and lets it read its record. Ids outside 1 .. table size - 1,
    // unknown type ids, references to an object still being read and records
    // nested too deep fail the read; the object created (possibly half read)
    // is still returned, for its handle to own and discard.
    SCSequenceableObject* ReadObjectRef();

    // A table of size entries (entry 0 unused); a size below 1 gives no
    // entries, and any id then fails.
    void AllocateTable(std::int32_t size);
    std::int32_t GetTableSize() const noexcept { return static_cast<std::int32_t>(table_.size()); }

    // Enters one level of nested records; false (and failed) beyond
    // kMaxNestingDepth. Every true is matched by LeaveNesting.
    bool EnterNesting();
    void LeaveNesting() noexcept { --depth_; }

    void Fail() noexcept { failed_ = true; }
    bool HasFailed() const noexcept { return failed_; }
    std::int64_t GetBytesRead() const noexcept { return bytesRead_; }

protected:
    void AddBytesRead(std::size_t n) noexcept { bytesRead_ += static_cast<std::int64_t>(n); }

private:
    struct Entry {
        SCSequenceableObject* object = nullptr;
        bool reading = false;
    };

    std::vector<Entry> table_;
    SCObjectFactory& factory_;
    std::int64_t bytesRead_ = 0;
    int depth_ = 0;
    bool failed_ = false;
};

// Reads from a byte range owned by the caller, never beyond its end.
class SCMemReadFile : public SCReadFile {
public:
    SCMemReadFile(SCObjectFactory& factory, const std::uint8_t* data, std::size_t length);

    std::size_t ReadRaw(void* destination, std::size_t length) override;
    std::size_t GetRemainingBytes() const override { return static_cast<std::size_t>(end_ - position_); }

private:
    const std::uint8_t* position_;
    const std::uint8_t* end_;
};
