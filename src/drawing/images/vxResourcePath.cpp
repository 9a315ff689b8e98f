/*
 * Keeps one process-wide lookup that maps a resource name to a path, and separately searches the
 * built-in table by name. Neither falls back to the other, so a caller picks between them with
 * HasResourcePathLookup.
 */
#include "drawing/images/vxResourcePath.h"

#include <cstddef>
#include <utility>

struct BuiltInResource {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};
// Generated at build time from src/drawing/res.
extern const BuiltInResource kBuiltInResources[];
extern const std::size_t kBuiltInResourceCount;

namespace {
vxResourcePathLookup& Lookup()
{
    // Constructed at first use, so a registration made during another file's static initialisation
    // finds it ready.
    static vxResourcePathLookup lookup;
    return lookup;
}
}  // namespace

void SetResourcePathLookup(vxResourcePathLookup lookup) { Lookup() = std::move(lookup); }
bool HasResourcePathLookup() { return static_cast<bool>(Lookup()); }
wxString GetResourcePath(const wxString& name) { return Lookup() ? Lookup()(name) : wxString(); }

std::basic_string_view<unsigned char> GetBuiltInResource(const wxString& name)
{
    for (std::size_t i = 0; i < kBuiltInResourceCount; ++i)
        if (name == kBuiltInResources[i].name)
            return {kBuiltInResources[i].data, kBuiltInResources[i].size};
    return {};
}
