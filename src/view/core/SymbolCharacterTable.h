#pragma once

// The character each symbol command types (the Greek letters, relations and
// marks of the symbol menus and panels), looked up by command id. Shared by
// the drawing view, which hands the character to the active mode, and the
// menus that offer the same symbols. Filled on first use and kept for the
// life of the process. GUI thread only.

class SymbolCharacterTable {
public:
    // The UTF-16 character of the symbol command; 0 for any other id.
    static char16_t Get(int commandId);
};
