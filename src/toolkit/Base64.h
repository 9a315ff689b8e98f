#pragma once

// Base64 text (RFC 4648, standard alphabet, "=" as fill) for byte data in
// XML documents and HTTP bodies. Encoding never inserts line breaks.
// Decoding skips every character outside the alphabet and "=", and stops
// after the first group that held a fill character; a last group of one to
// three characters without fill yields nothing.

#include <cstddef>

#include <wx/string.h>

// (n + 2) div 3 * 4.
std::size_t Base64EncodedSize(std::size_t bytes);
// 3 * (n div 4, plus 1 when n is not a multiple of 4): an upper bound.
std::size_t Base64DecodedSize(std::size_t characters);

// Empty when data is null or length is not positive.
wxString Base64EncodeBytes(const void* data, long length);
// The file's whole content; empty when the file cannot be read.
wxString Base64EncodeFile(const wxString& path);
// The text's UTF-8 bytes.
wxString Base64EncodeText(const wxString& text);

// Decodes into `buffer`: false when it is null or *capacity is below
// Base64DecodedSize of the text's length; otherwise true with the number of
// decoded bytes in *capacity.
bool Base64Decode(const wxString& text, void* buffer, std::size_t* capacity);
// The decoded bytes read as UTF-8; empty when they are not valid UTF-8.
wxString Base64DecodeText(const wxString& text);
