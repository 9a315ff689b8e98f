/*
 * Turns a graph of objects into one flat little-endian record. The typed writes funnel into Write,
 * which either adds to a byte count or hands the bytes to the virtual WriteRaw, depending on the
 * pass. SCMemWriteFile needs the objects walked twice, with BeginWritingPass between the walks,
 * because the first walk sizes the buffer; SCGrowingWriteFile starts in the writing pass and is
 * finished by TakeBuffer. Values too large for 32-bit sizes raise no error at the write itself:
 * they show in HasOverflowed and leave no buffer.
 */
#include "symbolic/core/SCWriteFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "symbolic/core/SCSequenceableObject.h"

namespace {

// Pass numbers of this thread; objects never cross threads, so a per-thread
// counter keeps every pass distinct from every earlier one they met.
thread_local std::uint64_t lastPass = 0;

// The increment comes first, so the first pass is 1 and 0 stays free for ids set outside every
// pass.
std::uint64_t NextPass() noexcept { return ++lastPass; }

constexpr std::int64_t kMaxBufferSize = std::numeric_limits<std::int32_t>::max();

void EncodeInt32(std::int32_t value, std::uint8_t (&bytes)[4]) noexcept
{
    // Shifting an unsigned copy gives the same bytes on any host: 258 becomes 02 01 00 00 and -1
    // becomes FF FF FF FF.
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

}  // namespace

std::uint64_t SCNewObjectPass() noexcept { return NextPass(); }

SCWriteFile::SCWriteFile() : pass_(NextPass()) {}

std::size_t SCWriteFile::WriteRaw(const void*, std::size_t) { return 0; }

void SCWriteFile::Write(const void* source, std::size_t length)
{
    if (writingPass_)
        WriteRaw(source, length);
    else
        countedBytes_ += static_cast<std::int64_t>(length);
}

void SCWriteFile::WriteByte(std::uint8_t byte) { Write(&byte, 1); }

void SCWriteFile::WriteInt32(std::int32_t value)
{
    std::uint8_t bytes[4];
    EncodeInt32(value, bytes);
    Write(bytes, sizeof bytes);
}

void SCWriteFile::WriteDouble(double value)
{
    const auto u = std::bit_cast<std::uint64_t>(value);
    std::uint8_t bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<std::uint8_t>(u >> (8 * i));
    Write(bytes, sizeof bytes);
}

void SCWriteFile::WriteString(std::u16string_view text)
{
    // A unit takes two bytes, so half the int32 range is the most whose byte count still fits.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2)) {
        // Cannot be described by the format; the measure reports it.
        countedBytes_ = kMaxBufferSize + 1;
        // Later writes only add to the count, so the overflow mark survives to the end of the
        // walk. It also works in SCGrowingWriteFile, whose count otherwise stays 0.
        return;
    }
    WriteInt32(static_cast<std::int32_t>(text.size()));
    for (char16_t unit : text) {
        const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(unit & 0xFF), static_cast<std::uint8_t>(unit >> 8)};
        Write(bytes, sizeof bytes);
    }
}

void SCWriteFile::WriteSCReal(SCReal value)
{
    WriteInt32(value.kind);
    WriteDouble(value.value);
}

void SCWriteFile::WriteObjectRef(const SCSequenceableObject* object)
{
    if (object == nullptr) {
        WriteInt32(0);
        return;
    }
    const std::int32_t known = object->GetSerialIdInPass(pass_);
    if (known != 0) {
        WriteInt32(known);
        return;
    }
    // Stops one short of the int32 maximum because the header stores the counter plus one.
    if (objectCounter_ == std::numeric_limits<std::int32_t>::max() - 1) {
        tooManyObjects_ = true;
        WriteInt32(0);
        return;
    }
    ++objectCounter_;
    // The id must be set before the record is written: an object reached again from inside its own
    // record then writes just its id instead of recursing without end. References to A, B, A, with
    // no references inside them, give 1, record of A, 2, record of B, 1.
    object->SetSerialId(objectCounter_, pass_);
    WriteInt32(objectCounter_);
    object->Write(*this);
}

void SCWriteFile::BeginWritingPass()
{
    writingPass_ = true;
    writtenBytes_ = 0;
    objectCounter_ = 0;
    // A fresh pass number makes the ids of the measuring walk read as 0, so records are written
    // again. The counted bytes and the too-many-objects flag are kept, so the measure can still be
    // queried.
    pass_ = NextPass();
}

bool SCWriteFile::HasOverflowed() const noexcept
{
    // The 8 is the header, which the counted bytes leave out.
    return tooManyObjects_ || countedBytes_ + 8 > kMaxBufferSize;
}

// ---------------------------------------------------------------------------

std::size_t SCMemWriteFile::WriteRaw(const void* source, std::size_t length)
{
    // There is no buffer before the writing pass or after an overflowed measure; the bytes are
    // then dropped.
    if (!buffer_)
        return 0;
    const auto size = static_cast<std::size_t>(buffer_->GetSize());
    const std::size_t n = writePosition_ < size ? std::min(length, size - writePosition_) : 0;
    if (n > 0)
        std::memcpy(buffer_->GetData() + writePosition_, source, n);
    writePosition_ += n;
    AddWrittenBytes(n);
    return n;
}

void SCMemWriteFile::BeginWritingPass()
{
    if (IsWritingPass())
        return;
    // These three values must be read before the base call, which sets the object counter back to
    // 0. With 40 counted bytes and 3 objects, the size is 48 and the table size 4.
    const bool overflowed = HasOverflowed();
    const std::int64_t size = GetCountedBytes() + 8;
    const std::int32_t tableSize = GetObjectCounter() + 1;
    SCWriteFile::BeginWritingPass();
    if (overflowed)
        return;
    buffer_ = RefHandle<SCBufObject>(new SCBufObject(static_cast<std::int32_t>(size)));
    writePosition_ = 0;
    // The header is not part of the counted bytes: stored directly.
    const std::int32_t header[2] = {static_cast<std::int32_t>(size), tableSize};
    for (std::int32_t field : header) {
        std::uint8_t bytes[4];
        EncodeInt32(field, bytes);
        // Going through WriteRaw moves the position to 8, where the first value belongs, and
        // includes the header in the written bytes.
        WriteRaw(bytes, sizeof bytes);
    }
}

// ---------------------------------------------------------------------------

// The header's eight bytes are kept free at the front and filled at the end.
SCGrowingWriteFile::SCGrowingWriteFile() : bytes_(8, 0)
{
    bytes_.reserve(4096);
    // The base version is named because the override here does nothing; without this call Write
    // would only count and the block would never grow.
    SCWriteFile::BeginWritingPass();
}

std::size_t SCGrowingWriteFile::WriteRaw(const void* source, std::size_t length)
{
    const auto* first = static_cast<const std::uint8_t*>(source);
    bytes_.insert(bytes_.end(), first, first + length);
    AddWrittenBytes(length);
    return length;
}

RefHandle<SCBufObject> SCGrowingWriteFile::TakeBuffer()
{
    if (HasOverflowed() || bytes_.size() > static_cast<std::size_t>(kMaxBufferSize))
        return {};
    const auto size = static_cast<std::int32_t>(bytes_.size());
    const std::int32_t header[2] = {size, GetObjectCounter() + 1};
    for (int h = 0; h < 2; ++h) {
        std::uint8_t field[4];
        EncodeInt32(header[h], field);
        // Overwrites the zero bytes reserved by the constructor: the size at offset 0, the table
        // size at 4.
        std::memcpy(bytes_.data() + 4 * h, field, sizeof field);
    }
    RefHandle<SCBufObject> buffer(new SCBufObject(size));
    std::memcpy(buffer->GetData(), bytes_.data(), bytes_.size());
    return buffer;
}
