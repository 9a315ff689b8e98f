#pragma once

// The byte form of the command server's replies and what cuts one request
// out of a connection's bytes. Requests arrive as UTF-8; replies leave as
// ISO 8859-1, one byte per character, with every backslash doubled and
// no-break spaces as spaces. A reply holding a character above U+00FF is
// replaced by the translated invalid-characters text, sent as UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

#include <wx/string.h>

// The end tag that closes a request.
inline constexpr std::string_view kCasRequestTerminator = "</command>";
// More bytes than this without a complete request are refused.
inline constexpr std::size_t kMaxCasRequestBytes = std::size_t{16} << 20;

// The reply's bytes as the client receives them.
std::string EncodeCasReply(const wxString& reply);

// The request's text: the bytes read as UTF-8; false for bytes that are not
// UTF-8 (a zero byte included, which would cut the text short).
bool DecodeCasRequest(std::string_view bytes, wxString& text);
