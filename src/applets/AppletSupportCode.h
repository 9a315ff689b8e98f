// The runtime library appended to a written program: "Utility.j" and
// "RealCanv.j" after a Java applet, "common.js" inside the HTML page after
// its program, "common.lua" after a Lua program. The files are the
// program's own resources; the application registers the reader that finds
// them (its resource archive or folder), never the working folder, whose
// files would be published with the applet.
//
// Each line of the resource is written followed by a line feed, empty
// lines included. The bytes are read as UTF-8, or as UTF-16 when a
// byte-order mark says so. A resource that cannot be read adds nothing.
// Exporting thread only; the reader is registered once at start-up.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The bytes of the named resource; false when it cannot be read.
using AppletResourceReader = std::function<bool(const std::u16string& name, std::string& bytes)>;

// Replaces the reader (an empty one reads nothing).
void SetAppletResourceReader(AppletResourceReader reader);

// The text of resource bytes: a UTF-8 or UTF-16 (either order) byte-order
// mark is honoured and dropped; otherwise UTF-8.
std::u16string DecodeSupportText(std::string_view bytes);

// Each appends to stream; false when the resource (either Java file) could
// not be read.
bool AppendJavaSupportCode(std::u16string& stream);
bool AppendJavaScriptSupportCode(std::u16string& stream);
// Also appends the same lines to text.
bool AppendLuaSupportCode(std::u16string& stream, std::u16string& text);
