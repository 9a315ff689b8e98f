#pragma once

// The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320, initial value
// all ones, result complemented), with which the program checks data it has
// encoded itself and reads back (hexadecimal expression blobs in figure
// files).

#include <cstddef>
#include <cstdint>

// The checksum of count bytes; 0 for a count of 0 (or null bytes).
std::uint32_t Crc32(const void* bytes, std::size_t count);
