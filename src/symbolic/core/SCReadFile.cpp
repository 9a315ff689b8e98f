/*
 * Decodes little-endian primitives from a byte source and rebuilds objects that refer to each
 * other by id. The typed reads go through Read, which gets its bytes from the virtual ReadRaw and
 * keeps a failure flag that stays set, so callers can read several fields and check once.
 * AllocateTable must run before ReadObjectRef, since a nonzero id is refused while the table is
 * empty.
 */
#include "symbolic/core/SCReadFile.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "symbolic/core/SCSequenceableObject.h"

SCSequenceableObject* SCObjectFactory::CreateFromStream(SCReadFile& file)
{
    const std::int32_t typeId = file.ReadInt32();
    // A failed read yields 0, which must not be mistaken for a type id taken from the data.
    if (file.HasFailed())
        return nullptr;
    return Create(typeId);
}

SCSequenceableObject* SCObjectFactory::Create(std::int32_t) { return nullptr; }

// ---------------------------------------------------------------------------

SCReadFile::SCReadFile(SCObjectFactory& factory) : factory_(factory) {}

std::size_t SCReadFile::ReadRaw(void*, std::size_t) { return 0; }

std::size_t SCReadFile::GetRemainingBytes() const { return 0; }

bool SCReadFile::Read(void* destination, std::size_t length)
{
    if (!failed_ && ReadRaw(destination, length) == length)
        return true;
    failed_ = true;
    // Clears the whole destination, including bytes a short ReadRaw may already have copied.
    std::memset(destination, 0, length);
    return false;
}

std::uint8_t SCReadFile::ReadByte()
{
    std::uint8_t byte = 0;
    Read(&byte, 1);
    return byte;
}

std::int32_t SCReadFile::ReadInt32()
{
    std::uint8_t b[4];
    Read(b, sizeof b);
    // Assembled by shifts, so the result doesn't depend on the byte order of the machine: bytes 01
    // 02 00 00 give 513.
    const std::uint32_t u = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                            (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return static_cast<std::int32_t>(u);
}

double SCReadFile::ReadDouble()
{
    std::uint8_t b[8];
    Read(b, sizeof b);
    std::uint64_t u = 0;
    for (int i = 7; i >= 0; --i)
        u = (u << 8) | b[i];
    return std::bit_cast<double>(u);
}

std::u16string SCReadFile::ReadString()
{
    // Requiring 2 bytes per unit bounds the reserve below by the data really present.
    const std::int32_t count = ReadCount(2);
    std::u16string text;
    text.reserve(static_cast<std::size_t>(count));
    bool ended = false;
    // Runs through all count units even after a zero unit, so that the next field starts at the
    // right place: units 'a', 0, 'b' give "a" but consume 6 bytes.
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t b[2];
        Read(b, sizeof b);
        const auto unit = static_cast<char16_t>(b[0] | (b[1] << 8));
        ended = ended || unit == 0;
        if (!ended)
            text.push_back(unit);
    }
    return text;
}

SCReal SCReadFile::ReadSCReal()
{
    const std::int32_t kind = ReadInt32();
    const double value = ReadDouble();
    if (kind < SCReal::Finite || kind > SCReal::Indeterminate) {
        Fail();
        return SCReal();
    }
    return kind == SCReal::Finite ? SCReal(value) : SCReal::ConstructFromKind(kind);
}

std::int32_t SCReadFile::ReadCount(std::size_t minBytesPerElement)
{
    const std::int32_t count = ReadInt32();
    const std::size_t perElement = std::max<std::size_t>(minBytesPerElement, 1);
    // Dividing the bytes left avoids the overflow a multiplication could have. With 10 bytes left
    // and 4 per element, a count of 2 passes and 3 fails.
    if (failed_ || count < 0 || static_cast<std::size_t>(count) > GetRemainingBytes() / perElement) {
        failed_ = true;
        return 0;
    }
    return count;
}

SCSequenceableObject* SCReadFile::ReadObjectRef()
{
    const std::int32_t id = ReadInt32();
    if (failed_ || id == 0)
        return nullptr;
    if (id < 0 || id >= GetTableSize()) {
        failed_ = true;
        return nullptr;
    }
    const Entry known = table_[static_cast<std::size_t>(id)];
    if (known.reading) {
        // A reference back into a record still being read would make a
        // cycle; the half-read object belongs to its first reference alone.
        failed_ = true;
        return nullptr;
    }
    if (known.object != nullptr)
        return known.object;
    if (!EnterNesting())
        return nullptr;
    SCSequenceableObject* object = factory_.CreateFromStream(*this);
    if (object == nullptr) {
        failed_ = true;
        LeaveNesting();
        return nullptr;
    }
    // Registered before the record is read, so that a reference back to this id from inside the
    // record is recognised by the reading mark.
    table_[static_cast<std::size_t>(id)] = Entry{object, true};
    object->Read(*this);
    table_[static_cast<std::size_t>(id)].reading = false;
    LeaveNesting();
    return object;
}

void SCReadFile::AllocateTable(std::int32_t size)
{
    // Replaces all former entries, so every id counts as new again.
    table_.assign(size > 0 ? static_cast<std::size_t>(size) : 0, Entry{});
}

bool SCReadFile::EnterNesting()
{
    // Refused before counting, so a caller that gets false must not call LeaveNesting.
    if (depth_ >= kMaxNestingDepth) {
        failed_ = true;
        return false;
    }
    ++depth_;
    return true;
}

// ---------------------------------------------------------------------------

SCMemReadFile::SCMemReadFile(SCObjectFactory& factory, const std::uint8_t* data, std::size_t length)
    : SCReadFile(factory), position_(data), end_(data + (data != nullptr ? length : 0))
{
}

std::size_t SCMemReadFile::ReadRaw(void* destination, std::size_t length)
{
    const std::size_t n = std::min(length, GetRemainingBytes());
    // memcpy must not be given a null pointer even for zero bytes, and position_ is null when the
    // reader was built on null data.
    if (n > 0)
        std::memcpy(destination, position_, n);
    position_ += n;
    AddBytesRead(n);
    return n;
}
