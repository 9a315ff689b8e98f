#pragma once

// The docked tool panels of the main frame. Each is loaded from its
// interface resource into a vxToolPanel (or a subclass) and then initialised
// once; afterwards the view and the frame reach it only through
// ToolPanelModeMessage records handed over by pane:
//   what 0: reset (tool panels release every tool button),
//   what 1: the active mode's kind (the matching tool button is pressed).
// The drawing panel's tool buttons, and the annotation panel's one, act as
// one radio group through an invisible group window. GUI thread only.

#include <vector>

#include <wx/panel.h>

#include "app/vxToolPanes.h"
#include "toolkit/FlatButtons.h"
#include "view/core/vxFrameInterface.h"

class vxToolPanel : public wxPanel, public vxToolPanelReceiver {
public:
    vxToolPanel() = default;
    // Called once, right after the panel was loaded and docked.
    void InitPanel() override {}
    // 1 when the panel acted on the message, 0 when it ignored it.
    int HandleMessage(const ToolPanelModeMessage&) override { return 0; }

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(vxToolPanel);
};

// The invisible window that makes a panel's tool buttons behave as radio
// buttons: a hidden child of the panel named "panel". It knows its buttons
// (in the order added) but does not own them; they are the panel's children.
class awxRadioButtonBoxWindow : public wxWindow, public awxRadioButtonBox {
public:
    explicit awxRadioButtonBoxWindow(wxWindow* panel);
    ~awxRadioButtonBoxWindow() override;

    void AddButton(awxRadioButton* button) override;
    void ReleaseAll() override;
    // Releases every button and presses the first with the id; an id no
    // button has changes nothing. Only the drawn state changes: no command.
    void Select(int id) override;

    const std::vector<awxRadioButton*>& GetButtons() const { return m_buttons; }

private:
    std::vector<awxRadioButton*> m_buttons;
};

// A tool panel with a radio group of tool buttons: a reset releases them
// all, a mode kind presses the kind's button (or releases all for a kind
// without one). Messages before InitPanel are ignored.
class vxToolButtonPanel : public vxToolPanel {
public:
    ~vxToolButtonPanel() override;
    int HandleMessage(const ToolPanelModeMessage& message) override;
    // Null until InitPanel ran.
    awxRadioButtonBoxWindow* GetButtonBox() const { return m_box; }

protected:
    // The resource name of the kind's button; null for none.
    virtual const char* ButtonForKind(int kind) const = 0;
    void CreateButtonBox();
    // The child button with the resource name's id joins the group, when it
    // is a radio tool button.
    void AddButton(const char* resourceName);
    // Presses the button of the resource name; releases all when the name
    // has no id.
    void PressNamed(const char* resourceName);

    awxRadioButtonBoxWindow* m_box = nullptr;
};

// The drawing tools; the button of the active drawing mode is pressed.
class vxToolPanelDrawing : public vxToolButtonPanel {
public:
    vxToolPanelDrawing() = default;
    void InitPanel() override;

protected:
    const char* ButtonForKind(int kind) const override;

private:

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(vxToolPanelDrawing);
};

// The annotation tools: one button, pressed in the expression-annotation mode.
class vxToolPanelAnnotation : public vxToolButtonPanel {
public:
    vxToolPanelAnnotation() = default;
    void InitPanel() override;

protected:
    const char* ButtonForKind(int kind) const override;

private:

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(vxToolPanelAnnotation);
};

// The drawing panel's button resource name for a mode kind; null for a kind
// without a button.
const char* DrawingToolButtonForKind(int kind);
// The drawing panel's buttons in the order they join its group.
extern const std::vector<const char*> kDrawingToolButtons;
// The mode kind whose messages press the annotation panel's button.
constexpr int kExpressionAnnotationKind = 25;
extern const char* const kExpressionAnnotationButton;

// The frame's pane maker for the tool panels: registered at start-up.
wxWindow* MakeToolPanel(wxWindow* frame, const vxToolPaneSpec& pane);
