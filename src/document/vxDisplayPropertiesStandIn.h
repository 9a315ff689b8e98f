// STAND-IN: the least of the item display style record that the document
// core needs until the real record lands (the visible, pinned, decimal-digits
// and show-arrowheads properties, the number format and the override set). Its members carry the
// real record's names, so the real record replaces it as a superset. Only
// vxItem.h includes this file.
#pragma once

#include <cstdint>

class vxDisplayProperties {
public:
    // Override bits of the properties held here.
    static constexpr int kVisibleBit = 11;
    static constexpr int kPinnedBit = 15;
    static constexpr int kDecimalDigitsBit = 17;
    static constexpr int kShowArrowheadsBit = 27;

    // Without per-kind default records every getter falls back to the
    // built-in value when the record's own bit is clear.
    bool GetVisible(int /*kind*/) const { return Has(kVisibleBit) ? visible_ : true; }
    bool GetPinned(int /*kind*/) const { return Has(kPinnedBit) ? pinned_ : false; }
    std::int32_t GetDecimalDigits(int /*kind*/) const { return Has(kDecimalDigitsBit) ? decimalDigits_ : 8; }
    bool GetShowArrowheads(int /*kind*/) const { return Has(kShowArrowheadsBit) ? showArrowheads_ : true; }
    // The digits-and-mode argument of number formatting: the decimal digits
    // (this record holds no precision type, so they count significant digits).
    int GetNumberFormat(int kind) const { return GetDecimalDigits(kind); }

    void SetVisible(bool flag) { visible_ = flag, Set(kVisibleBit); }
    void SetPinned(bool flag) { pinned_ = flag, Set(kPinnedBit); }
    void SetDecimalDigits(std::int32_t digits) { decimalDigits_ = digits, Set(kDecimalDigitsBit); }
    void SetShowArrowheads(bool flag) { showArrowheads_ = flag, Set(kShowArrowheadsBit); }

    // Whether the override set shares a bit with the given 41-bit set.
    bool HasAnyOf(std::uint64_t set) const { return (overrides_ & set) != 0; }
    void ClearOverrides() { overrides_ = 0; }
    void Assign(const vxDisplayProperties& other) { *this = other; }

private:
    bool Has(int bit) const { return (overrides_ >> bit) & 1u; }
    void Set(int bit) { overrides_ |= std::uint64_t{1} << bit; }

    bool visible_ = false;
    bool pinned_ = false;
    std::int32_t decimalDigits_ = 0;
    bool showArrowheads_ = false;
    std::uint64_t overrides_ = 0;
};
