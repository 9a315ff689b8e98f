// Writers of the binary expression format. A value is written in two passes
// over the same objects: a measuring pass that only counts bytes and
// objects, then, after one allocation of exactly the needed size, a writing
// pass that stores the bytes. Every number is stored field by field in
// little-endian order: int32 two's complement, float64 IEEE 754 binary64,
// strings as an int32 count of 16-bit units followed by the units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "numeric/SCReal.h"
#include "symbolic/core/RefCountObject.h"
#include "symbolic/core/SCBufObject.h"

class SCSequenceableObject;

// A pass number that no earlier pass of this thread had, for walks that give
// objects ids the way a writer does (the writers take theirs from the same
// counter).
std::uint64_t SCNewObjectPass() noexcept;

// Counting writer: stores nothing itself (WriteRaw of the base drops the
// bytes); SCMemWriteFile stores into a buffer.
//
// Object references: the first reference to an object in a pass gives it the
// next id (1, 2, ...) and writes its record right after the id; later
// references write the id alone. Ids are counted per pass, so the measuring
// and the writing pass give every object the same id.
//
// Thread contract: a writer and the objects it writes belong to one thread.
class SCWriteFile {
public:
    SCWriteFile();
    virtual ~SCWriteFile() = default;
    SCWriteFile(const SCWriteFile&) = delete;
    SCWriteFile& operator=(const SCWriteFile&) = delete;

    // Stores the bytes; the base stores nothing and returns 0.
    virtual std::size_t WriteRaw(const void* source, std::size_t length);
    // Counts the bytes in the measuring pass, stores them in the writing pass.
    void Write(const void* source, std::size_t length);
    void WriteByte(std::uint8_t byte);
    void WriteInt32(std::int32_t value);
    void WriteDouble(double value);
    // int32 count of 16-bit units, then the units; no terminator.
    void WriteString(std::u16string_view text);
    // int32 kind, then float64 stored value.
    void WriteSCReal(SCReal value);
    // int32 id (0 for null), followed by the object's record at its first
    // reference in this pass.
    void WriteObjectRef(const SCSequenceableObject* object);

    // Switches to the writing pass: counters and ids start again.
    virtual void BeginWritingPass();
    bool IsWritingPass() const noexcept { return writingPass_; }
    // Bytes counted in the measuring pass (more than int32 can hold shows as
    // a failed measure, see HasOverflowed).
    std::int64_t GetCountedBytes() const noexcept { return countedBytes_; }
    std::int64_t GetWrittenBytes() const noexcept { return writtenBytes_; }
    std::int32_t GetObjectCounter() const noexcept { return objectCounter_; }
    // The value does not fit the format's 32-bit sizes and counts.
    bool HasOverflowed() const noexcept;

protected:
    void AddWrittenBytes(std::size_t length) noexcept { writtenBytes_ += static_cast<std::int64_t>(length); }

private:
    std::int32_t objectCounter_ = 0;
    std::int64_t countedBytes_ = 0;
    std::int64_t writtenBytes_ = 0;
    bool writingPass_ = false;
    bool tooManyObjects_ = false;
    // Number of the current pass; object ids count only within it.
    std::uint64_t pass_;
};

// Writes into one SCBufObject allocated when the writing pass begins:
// countedBytes + 8 bytes, the first eight holding the total size and the
// table size (objects + 1).
class SCMemWriteFile : public SCWriteFile {
public:
    SCMemWriteFile() = default;

    // Copies the bytes at the write position and advances it. Bytes beyond
    // the buffer's end are dropped (and not counted as written).
    std::size_t WriteRaw(const void* source, std::size_t length) override;
    // Allocates the buffer (nothing when the measure overflowed), then stores
    // the size header. Only once.
    void BeginWritingPass() override;

    // The buffer being filled; null before the writing pass.
    const RefHandle<SCBufObject>& GetBuffer() const noexcept { return buffer_; }

private:
    RefHandle<SCBufObject> buffer_;
    std::size_t writePosition_ = 0;
};

// The same bytes as SCMemWriteFile's two passes, written in one: the record
// grows in a block of its own and is copied into its buffer at the end, so
// the objects are walked once (walking them was most of a large value's
// cost). Writes from the start; BeginWritingPass does nothing.
class SCGrowingWriteFile : public SCWriteFile {
public:
    SCGrowingWriteFile();

    std::size_t WriteRaw(const void* source, std::size_t length) override;
    void BeginWritingPass() override {}
    // The buffer with SCMemWriteFile's header; null when the value does not
    // fit the format's 32-bit sizes and counts.
    RefHandle<SCBufObject> TakeBuffer();

private:
    std::vector<std::uint8_t> bytes_;
};
