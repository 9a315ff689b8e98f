// The export settings a document keeps for its applet and HTML page exports:
// which variables, functions and results become controls and labels, how
// each looks, and where the export goes. The export dialogs edit copies; the
// figure file stores them.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <wx/filename.h>
#include <wx/string.h>

#include "engine/graph/gobject.h"
#include "numeric/SCReal.h"
#include "numeric/s_region.h"

// One row of an input or output table.
struct vxAppletIOEntry {
    vxAppletIOEntry() = default;
    vxAppletIOEntry(const std::u16string& name, const std::u16string& label, std::int32_t uiType, bool shown)
        : name(name), label(label), uiType(uiType), shown(shown)
    {
    }
    void Assign(const vxAppletIOEntry& other) { *this = other; }

    // Variable inputs: the variable's Maple-form name; function inputs: the
    // function's name; outputs: the result's name.
    std::u16string name;
    std::u16string label;
    // 0 output, 1 slider, 2 text box, 3 drag handle of a coordinate pair,
    // 4 point dragged along a path, 5 one-line and 6 multi-line function box.
    std::int32_t uiType = 0;
    bool shown = false;
    // Position in the engine's list of user variables (types 1 to 4) or
    // functions (5, 6); the y variable of a drag handle.
    std::int32_t index = -1;
    std::int32_t secondIndex = -1;
    // Handle size of a drag handle or a draggable point.
    SCReal size{0.0};
    // The figure object a control moves, the object its point runs along and
    // an optional further object of that path. Set again before each export.
    SCGObject point;
    SCGObject path;
    SCGObject pathEnd;
};

// Ordered by the names' 16-bit units; looked up by exact name.
using AppletIOMap = std::map<std::u16string, vxAppletIOEntry>;

class vxExportSettings {
public:
    virtual ~vxExportSettings() = default;
    // The row of the entry's name becomes a copy of the entry.
    virtual void SetOutput(const vxAppletIOEntry& entry) { outputs[entry.name] = entry; }
    virtual void SetInput(const vxAppletIOEntry& entry) { inputs[entry.name] = entry; }
    // Both tables emptied; name and folder stay.
    virtual void ClearEntries()
    {
        inputs.clear();
        outputs.clear();
    }

    AppletIOMap outputs;
    AppletIOMap inputs;
    // The applet or widget name.
    wxString name;
    // Where the export goes: the folder, and for an HTML page also its file.
    wxFileName outputDirectory;
};

class vxAppletSettings : public vxExportSettings {
public:
    void Assign(const vxAppletSettings& other) { *this = other; }
    // The exported area in figure coordinates; until the pixel rectangle is
    // set, the screen region holds the same.
    void SetRegion(const s_region& region)
    {
        worldRegion = region;
        screenRegion = region;
    }
    void SetScreenRegion(const s_region& region) { screenRegion = region; }

    // Read by the applet only when autoScale is off.
    s_region worldRegion;
    s_region screenRegion;
    bool autoScale = true;
    std::int32_t width = 350;
    std::int32_t height = 350;
    wxString title;
    // Line breaks are real line feeds.
    wxString header;
    wxString footer;
    // Optional style sheet of the page; not kept in the figure file.
    wxFileName styleSheet;
};

// The eight expression output forms an HTML page may show, in name order
// ("Derive" first, "text" last).
std::set<std::u16string> HtmlOutputFormNames();

class vxHtmlSettings : public vxExportSettings {
public:
    // Every output form on, the texts empty.
    vxHtmlSettings();

    std::map<std::u16string, bool> outputForms;
    wxString title;
    wxString header;
    wxString footer;
};
