#pragma once

// Percent-encoding of text for URLs and form-encoded request bodies.
//
// ASCII letters and digits and the four characters "-", "@", "*" and "_"
// are copied; a line feed becomes "%0D%0A"; every other ASCII character
// becomes "%" and its two lower-case hexadecimal digits (a blank is "%20",
// never "+"). A character outside ASCII becomes the percent escapes of its
// UTF-8 bytes, so that any server decodes it back: a surrogate pair counts
// as one character and a lone surrogate as U+FFFD.

#include <string>

std::u16string EncodeUrlForm(const std::u16string& text);
