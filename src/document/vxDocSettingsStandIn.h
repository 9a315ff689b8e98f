// STAND-IN: the document's applet settings and HTML export settings, the
// data the document keeps and the figure file carries until the applet
// writers and the HTML export land with their behaviour.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <wx/string.h>

#include "numeric/SCReal.h"

// One row of an input or output table of an export.
struct vxAppletIOEntry {
    vxAppletIOEntry() = default;
    vxAppletIOEntry(const std::u16string& name, const std::u16string& label, std::int32_t uiType, bool shown)
        : name(name), label(label), uiType(uiType), shown(shown)
    {
    }
    std::u16string name;
    std::u16string label;
    std::int32_t uiType = 0;
    bool shown = false;
    std::int32_t index = -1;
    std::int32_t secondIndex = -1;
    SCReal size{0.0};
};

// Ordered by the names' 16-bit units.
using AppletIOMap = std::map<std::u16string, vxAppletIOEntry>;

struct vxExportSettings {
    AppletIOMap outputs;
    AppletIOMap inputs;
    wxString name;
    // The folder the export writes to, or the full output file name.
    wxString outputDirectory;
};

struct vxAppletSettings : vxExportSettings {
    bool autoScale = true;
    std::int32_t width = 350;
    std::int32_t height = 350;
    wxString title;
    wxString header;
    wxString footer;
    wxString styleSheet;
};

struct vxHtmlSettings : vxExportSettings {
    // The eight expression output forms the page may show, by name.
    std::map<std::u16string, bool> outputForms{{u"MathML", true}, {u"Maple", true},    {u"Mathematica", true},
                                               {u"Derive", true}, {u"Mupad", true},    {u"Maxima", true},
                                               {u"TI-Nspire", true}, {u"text", true}};
    wxString title;
    wxString header;
    wxString footer;
    bool includeResults = true;
};
