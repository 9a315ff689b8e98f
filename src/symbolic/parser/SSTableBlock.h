// An owned copy of one binary table block, read as unsigned little-endian
// values at byte offsets. Readers check ranges with fits() when they load a
// block; the accessors themselves assume a checked offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class SSTableBlock {
public:
    SSTableBlock() = default;
    explicit SSTableBlock(std::span<const std::uint8_t> bytes) : data_(bytes.begin(), bytes.end()) {}

    std::size_t size() const noexcept { return data_.size(); }
    // True when [offset, offset + length) lies inside the block (no overflow).
    bool fits(std::uint64_t offset, std::uint64_t length) const noexcept
    {
        return offset <= data_.size() && length <= data_.size() - offset;
    }
    std::uint32_t word(std::size_t offset) const noexcept
    {
        return static_cast<std::uint32_t>(data_[offset]) | static_cast<std::uint32_t>(data_[offset + 1]) << 8 |
               static_cast<std::uint32_t>(data_[offset + 2]) << 16 |
               static_cast<std::uint32_t>(data_[offset + 3]) << 24;
    }
    std::uint16_t half(std::size_t offset) const noexcept
    {
        return static_cast<std::uint16_t>(data_[offset] | data_[offset + 1] << 8);
    }
    std::uint8_t byte(std::size_t offset) const noexcept { return data_[offset]; }
    std::span<const std::uint8_t> bytes() const noexcept { return data_; }

private:
    std::vector<std::uint8_t> data_;
};

// The four bytes of a block's magic as the little-endian word that holds them.
constexpr std::uint32_t SSMagicWord(const char (&magic)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(magic[0])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(magic[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(magic[2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(magic[3])) << 24;
}
