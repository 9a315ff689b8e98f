#pragma once

// The docked tool panes of the main frame: their table (pane name, caption,
// resource name, initially hidden) and the factory that makes the window of
// each; the tool panels register their maker at start-up. GUI thread only.

#include <array>
#include <functional>

#include <wx/string.h>

class wxWindow;
struct ToolPanelModeMessage;

// A pane window that takes the frame's tool-panel messages (the tool
// panels); its answer is the frame's. The frame initialises it once, right
// after docking it.
class vxToolPanelReceiver {
public:
    virtual ~vxToolPanelReceiver() = default;
    virtual void InitPanel() = 0;
    virtual int HandleMessage(const ToolPanelModeMessage& message) = 0;
};

struct vxToolPaneSpec {
    const char* paneName;
    const char* caption;
    const char* resourceName;  // also the window id, through XRCID
    bool hidden;
    // The pane takes the height its dock leaves over (the Variables lists
    // show more rows), the others keep their controls' height.
    bool fillsHeight = false;
};

// The eight tool panes, in the order they are added.
extern const std::array<vxToolPaneSpec, 8> kToolPanes;

// Makes the pane's window as a child of the frame; null when it cannot be
// made (the pane is then left out).
using vxToolPaneMaker = std::function<wxWindow*(wxWindow* frame, const vxToolPaneSpec& pane)>;
// Installs the maker (empty: no panes) and returns the previous one.
vxToolPaneMaker SetToolPaneMaker(vxToolPaneMaker maker);
wxWindow* MakeToolPane(wxWindow* frame, const vxToolPaneSpec& pane);
