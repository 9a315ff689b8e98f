#pragma once

// Bounds on what one parse of the XML layer accepts. Figure files, clipboard
// data, socket requests, gallery replies and MathML all come from outside, so
// every parse refuses a document type declaration (no DTD is ever loaded, no
// entity other than the five predefined ones and character references can
// exist), never opens a resource the document names, and stops with a failure
// at the first element nested deeper, or carrying more attributes, than the
// caps below.

#include <cstddef>

// Deepest element nesting a parse accepts; the root element is at depth 1.
// Far above any figure file or formula the program writes, and low enough
// that recursive code over the result (the library's own text collection,
// the readers' expression builders) stays well within the stack.
inline constexpr std::size_t kMaxXMLElementDepth = 1024;

// Attributes one element may carry. The library's DOM checks every new
// attribute against those already set one by one, so an element with tens of
// thousands of attributes costs seconds; no element the program reads has
// more than a few dozen.
inline constexpr std::size_t kMaxXMLAttributes = 1024;

// Entity expansions the library allows per document. Unreachable while
// document type declarations are refused; kept as a second line of defence.
inline constexpr unsigned kMaxXMLEntityExpansions = 10000;

// Nodes one DOM walk visits at most (the walk then stops and fails). A parsed
// document is finite, so this only guards against a visitor that grows the
// tree it is walking.
inline constexpr std::size_t kMaxXMLWalkNodes = std::size_t{1} << 24;
