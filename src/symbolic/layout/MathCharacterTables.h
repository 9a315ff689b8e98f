// Character tables of MathML and TeX: named character references (the HTML
// 4.01 entity sets) for MathML leaving and entering the program, and TeX
// commands for the characters a TeX text may still hold after the layout's
// own conversion (degree sign, middle dot, Greek letters, relations).
//
// The tables are process-wide, built once on first use (thread-safe) and
// never changed afterwards.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// --- reader side: references to characters ---
// Builds the reader table (the HTML 4.01 references except "&amp;", "&lt;"
// and "&gt;", which are left for the XML parser) unless it is built.
void FillEntityReaderTable();
std::size_t EntityReaderTableSize();
// Replaces every known reference ("&" name ";", case-sensitive) in the text
// by its character. A text replacement, not an XML step: it also acts in
// attribute values, comments and CDATA sections.
void ReplaceEntityReferences(std::u16string& text);
// The character of a known reference ("&sum;"), or 0.
char16_t EntityCodeOf(std::u16string_view reference);

// --- writer side: characters to references and commands ---
void FillMathMLEntityTableOnce();
void FillTexCommandTableOnce();
std::size_t MathMLEntityTableSize();
std::size_t TexCommandTableSize();
// Every unit from U+0080 up that has a reference is written as that
// reference; everything else (ASCII, unnamed characters, surrogates) passes.
std::u16string ToMathMLEntityText(std::u16string_view text);
// Every unit from U+0080 up that has a TeX command is written as it. Each
// command ends in a space or a closing brace, so a following letter never
// joins the command word.
std::u16string ToTexCommandText(std::u16string_view text);
