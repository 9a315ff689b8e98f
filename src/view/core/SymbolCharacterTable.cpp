/*
 * Turns the id of a symbol command into the single UTF-16 character it types. A constant list
 * pairs XRC resource names with characters; the first lookup converts those names to numeric ids
 * through wxXmlResource and keeps the result in a map. Later calls only search that map and do not
 * go back to the names. An id that is not in the map gives the null character.
 */
#include "view/core/SymbolCharacterTable.h"

#include <map>

#include <wx/xrc/xmlres.h>

namespace {

struct SymbolEntry {
    const char* name;
    char16_t character;
};

// A name must match its XRC spelling exactly, LAMDA included: a differing name would get an id of
// its own, and the command would find no character. Two names may share a character, as
// SYMBOL_UC_DELTA and SYMBOL_TRIANGLE do, but if a name were repeated its last character would
// win.
const SymbolEntry kSymbols[] = {
    {"SYMBOL_LC_ALPHA", u'\u03B1'},      {"SYMBOL_LC_BETA", u'\u03B2'},    {"SYMBOL_LC_CHI", u'\u03C7'},
    {"SYMBOL_LC_DELTA", u'\u03B4'},      {"SYMBOL_LC_EPSILON", u'\u03B5'}, {"SYMBOL_LC_PHI", u'\u03C6'},
    {"SYMBOL_LC_GAMMA", u'\u03B3'},      {"SYMBOL_LC_ETA", u'\u03B7'},     {"SYMBOL_LC_IOTA", u'\u03B9'},
    {"SYMBOL_LC_KAPPA", u'\u03BA'},      {"SYMBOL_LC_LAMDA", u'\u03BB'},   {"SYMBOL_LC_MU", u'\u03BC'},
    {"SYMBOL_LC_NU", u'\u03BD'},         {"SYMBOL_LC_OMICRON", u'\u03BF'}, {"SYMBOL_LC_PI", u'\u03C0'},
    {"SYMBOL_LC_THETA", u'\u03B8'},      {"SYMBOL_LC_RHO", u'\u03C1'},     {"SYMBOL_LC_SIGMA", u'\u03C3'},
    {"SYMBOL_LC_TAU", u'\u03C4'},        {"SYMBOL_LC_UPSILON", u'\u03C5'}, {"SYMBOL_LC_OMEGA", u'\u03C9'},
    {"SYMBOL_LC_XI", u'\u03BE'},         {"SYMBOL_LC_PSI", u'\u03C8'},     {"SYMBOL_LC_ZETA", u'\u03B6'},
    {"SYMBOL_UC_ALPHA", u'\u0391'},      {"SYMBOL_UC_BETA", u'\u0392'},    {"SYMBOL_UC_CHI", u'\u03A7'},
    {"SYMBOL_UC_DELTA", u'\u0394'},      {"SYMBOL_UC_EPSILON", u'\u0395'}, {"SYMBOL_UC_PHI", u'\u03A6'},
    {"SYMBOL_UC_GAMMA", u'\u0393'},      {"SYMBOL_UC_ETA", u'\u0397'},     {"SYMBOL_UC_IOTA", u'\u0399'},
    {"SYMBOL_UC_KAPPA", u'\u039A'},      {"SYMBOL_UC_LAMDA", u'\u039B'},   {"SYMBOL_UC_MU", u'\u039C'},
    {"SYMBOL_UC_NU", u'\u039D'},         {"SYMBOL_UC_OMICRON", u'\u039F'}, {"SYMBOL_UC_PI", u'\u03A0'},
    {"SYMBOL_UC_THETA", u'\u0398'},      {"SYMBOL_UC_RHO", u'\u03A1'},     {"SYMBOL_UC_SIGMA", u'\u03A3'},
    {"SYMBOL_UC_TAU", u'\u03A4'},        {"SYMBOL_UC_UPSILON", u'\u03A5'}, {"SYMBOL_UC_OMEGA", u'\u03A9'},
    {"SYMBOL_UC_XI", u'\u039E'},         {"SYMBOL_UC_PSI", u'\u03A8'},     {"SYMBOL_UC_ZETA", u'\u0396'},
    {"SYMBOL_ANGLE", u'\u2220'},         {"SYMBOL_APPROX_EQUAL", u'\u2248'}, {"SYMBOL_CONGRUENT", u'\u2245'},
    {"SYMBOL_DEGREES", u'\u00B0'},       {"SYMBOL_GT", u'>'},              {"SYMBOL_GT_EQUAL", u'\u2265'},
    {"SYMBOL_LT", u'<'},                 {"SYMBOL_LT_EQUAL", u'\u2264'},   {"SYMBOL_MEASURED_ANGLE", u'\u2221'},
    {"SYMBOL_NOT_EQUAL", u'\u2260'},     {"SYMBOL_NOT_PARALLEL", u'\u2226'}, {"SYMBOL_PARALLEL", u'\u2225'},
    {"SYMBOL_PLUS_MINUS", u'\u00B1'},    {"SYMBOL_RIGHT_ANGLE", u'\u221F'}, {"SYMBOL_SIMILAR", u'\u223C'},
    // The triangle is typed as the capital delta.
    {"SYMBOL_TRIANGLE", u'\u0394'},
};

}  // namespace

char16_t SymbolCharacterTable::Get(int commandId)
{
    static const std::map<int, char16_t> table = [] {
        std::map<int, char16_t> filled;
        // GetXRCID gives the same id for a name throughout the process and allocates one for a
        // name it has not met, so the map may be filled before the resources that use the names
        // are loaded.
        for (const SymbolEntry& entry : kSymbols)
            filled[wxXmlResource::GetXRCID(entry.name)] = entry.character;
        return filled;
    }();
    const auto found = table.find(commandId);
    // No entry holds the null character, so it can stand for "not found".
    return found != table.end() ? found->second : u'\0';
}
