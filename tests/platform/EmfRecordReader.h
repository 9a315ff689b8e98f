/*
 * Decodes an enhanced metafile held in memory and exposes its records by type and byte offset. The
 * constructor runs the checks once, in a fixed order; the first that fails leaves its message and
 * ends the reading, so a test looks at the error before it relies on the records. A record holds
 * only a position and a size, and the field and text readers go back to the shared bytes for the
 * contents.
 */
#pragma once

// A metafile read back record by record for the tests: the header checked
// against the format (type, signature, the totals it claims), every record's
// size checked, the end record last. Written from the format's description,
// independent of the writer.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct EmfRecord {
    std::uint32_t type = 0;
    // Counted from the start of the file, so the field at byte 8 of a record is read with
    // U32(offset + 8).
    std::size_t offset = 0;
    std::uint32_t size = 0;
};

class EmfRecordReader {
public:
    explicit EmfRecordReader(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) { Read(); }

    // Empty when the file is well formed and closed, else what is wrong.
    const std::string& Error() const { return error_; }
    const std::vector<EmfRecord>& Records() const { return records_; }
    const std::vector<unsigned char>& Bytes() const { return bytes_; }

    std::uint32_t U32(std::size_t offset) const
    {
        // A read past the end gives 0 instead of failing. Read() relies on this: with fewer than 8
        // bytes left the size comes out as 0 and is rejected.
        if (offset + 4 > bytes_.size())
            return 0;
        // Put together byte by byte, lowest first, so the result depends on neither the host's
        // byte order nor alignment.
        return std::uint32_t(bytes_[offset]) | std::uint32_t(bytes_[offset + 1]) << 8 |
               std::uint32_t(bytes_[offset + 2]) << 16 | std::uint32_t(bytes_[offset + 3]) << 24;
    }
    std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    std::uint16_t U16(std::size_t offset) const
    {
        return offset + 2 > bytes_.size() ? 0 : std::uint16_t(bytes_[offset] | bytes_[offset + 1] << 8);
    }

    // The header's fields (offsets of the format).
    struct Rect {
        std::int32_t left, top, right, bottom;
    };
    Rect Bounds() const { return {I32(8), I32(12), I32(16), I32(20)}; }
    Rect Frame() const { return {I32(24), I32(28), I32(32), I32(36)}; }
    std::uint16_t Handles() const { return U16(56); }
    // Pixels per millimetre of the reference device.
    double DevicePixelsPerMM() const { return U32(80) != 0 ? double(U32(72)) / U32(80) : 0; }
    std::u16string Description() const
    {
        std::u16string text;
        const std::uint32_t count = U32(60), offset = U32(64);
        for (std::uint32_t i = 0; i < count && offset + 2 * i + 2 <= bytes_.size(); ++i)
            text += static_cast<char16_t>(U16(offset + 2 * i));
        // Only zeros at the end are dropped; one between two parts of the description stays.
        while (!text.empty() && text.back() == u'\0')
            text.pop_back();
        return text;
    }

    std::vector<EmfRecord> OfType(std::uint32_t type) const
    {
        std::vector<EmfRecord> found;
        for (const EmfRecord& r : records_)
            if (r.type == type)
                found.push_back(r);
        return found;
    }
    // The UTF-16 text of an EMR_EXTTEXTOUTW record.
    std::u16string Text(const EmfRecord& r) const
    {
        // The string's offset counts from the start of the record, hence the bound by r.size and
        // r.offset added for the read.
        const std::uint32_t count = U32(r.offset + 44), offset = U32(r.offset + 48);
        std::u16string text;
        for (std::uint32_t i = 0; i < count && offset + 2 * i + 2 <= r.size; ++i)
            text += static_cast<char16_t>(U16(r.offset + offset + 2 * i));
        return text;
    }

private:
    void Fail(const std::string& why)
    {
        // The first message wins.
        if (error_.empty())
            error_ = why;
    }

    void Read()
    {
        if (bytes_.size() < 108 || U32(0) != 1)
            return Fail("no header record first");
        if (U32(40) != 0x464D4520)
            return Fail("no \" EMF\" signature at offset 40");
        if (U32(48) != bytes_.size())
            return Fail("the header's byte count " + std::to_string(U32(48)) + " is not the file's size " +
                        std::to_string(bytes_.size()));
        std::size_t at = 0;
        while (at < bytes_.size()) {
            const EmfRecord r{U32(at), at, U32(at + 4)};
            // Type and size alone take 8 bytes, and a size of 0 would keep the loop at the same
            // place for ever.
            if (r.size < 8 || r.size % 4 != 0 || at + r.size > bytes_.size())
                return Fail("bad record size " + std::to_string(r.size) + " at " + std::to_string(at));
            records_.push_back(r);
            at += r.size;
        }
        if (records_.size() != U32(52))
            return Fail("the header counts " + std::to_string(U32(52)) + " records, the file holds " +
                        std::to_string(records_.size()));
        // back() is valid here: at least 108 bytes were required, so the loop has stored at least
        // one record.
        if (records_.back().type != 14 || records_.back().size != 20)
            return Fail("the file does not end with the end record");
        for (std::size_t i = 0; i + 1 < records_.size(); ++i)
            if (records_[i].type == 14)
                return Fail("an end record before the end");
        // The high bit marks a stock object, which has no place in the table. With 3 handles, 2
        // passes, 3 fails and 0x80000008 passes.
        for (const EmfRecord& r : records_)
            for (const std::size_t field : HandleFields(r))
                if (U32(r.offset + field) >= Handles() && (U32(r.offset + field) & 0x80000000u) == 0)
                    return Fail("record " + std::to_string(r.type) + " uses a handle beyond the table");
    }

    // Where a record names an object of the handle table.
    static std::vector<std::size_t> HandleFields(const EmfRecord& r)
    {
        // These five record types keep the handle directly after type and size, at byte 8.
        switch (r.type) {
        case 37: case 39: case 40: case 82: case 95: return {8};
        default: return {};
        }
    }

    std::vector<unsigned char> bytes_;
    std::vector<EmfRecord> records_;
    std::string error_;
};
