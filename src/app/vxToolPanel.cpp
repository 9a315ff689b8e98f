#include "app/vxToolPanel.h"

#include <cstring>

#include <wx/xrc/xmlres.h>

#include "app/vxToolPanelVariables.h"
#include "toolkit/wxXmlResourceEx.h"

wxIMPLEMENT_DYNAMIC_CLASS(vxToolPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(vxToolPanelDrawing, vxToolPanel);
wxIMPLEMENT_DYNAMIC_CLASS(vxToolPanelAnnotation, vxToolPanel);

namespace {

struct KindButton {
    int kind;
    const char* button;
};

// The view's mode kinds that have a drawing button. No mode reports 31, so
// the function button is only ever pressed by a click. (The envelope button
// runs a generator, like the menu item: no mode, so no kind.)
const KindButton kKindButtons[] = {
    {0, "EDIT_SELECT_MODE"},         {4, "DRAW_POINT_MODE"},
    {5, "DRAW_LINE_SEGMENT_MODE"},   {6, "DRAW_LINE_INFINITE_MODE"},
    {7, "DRAW_POLYGON_MODE"},        {8, "DRAW_LINE_VECTOR_MODE"},
    {9, "DRAW_CIRCLE_MODE"},         {10, "DRAW_ELLIPSE_MODE"},
    {11, "DRAW_HYPERBOLA_MODE"},     {12, "DRAW_PARABOLA_MODE"},
    {13, "DRAW_CURVE_APPROXIMATION"},
    {23, "DRAW_TEXT_MODE"},          {24, "DRAW_EXPRESSION_MODE"},
    {31, "DRAW_FUNCTION"},           {32, "DRAW_PICTURE_MODE"},
    {33, "DRAW_PLOT_MODE"},          {34, "DRAW_TABLE_MODE"},
    {37, "DRAW_ARC"},                {39, "DRAW_NGON_MODE"},
};

const char* const kSelectButton = "EDIT_SELECT_MODE";

// The id of a resource name. (A look-up with a fallback value would store
// that value for the name, so every name is looked up plainly; a name whose
// button the panel lacks is caught by the group.)
int DefinedId(const char* name) { return wxXmlResource::GetXRCID(name); }

bool IsNamed(const vxToolPaneSpec& pane, const char* name) { return std::strcmp(pane.resourceName, name) == 0; }

} // namespace

const std::vector<const char*> kDrawingToolButtons = {
    "DRAW_CIRCLE_MODE",       "DRAW_EXPRESSION_MODE",  "DRAW_FUNCTION",      "DRAW_LINE_INFINITE_MODE",
    "DRAW_LINE_SEGMENT_MODE", "DRAW_LINE_VECTOR_MODE", "DRAW_PICTURE_MODE",  "DRAW_POINT_MODE",
    "DRAW_POLYGON_MODE",      "DRAW_ELLIPSE_MODE",     "DRAW_PARABOLA_MODE", "DRAW_HYPERBOLA_MODE",
    "DRAW_TEXT_MODE",         "DRAW_CURVE_APPROXIMATION", "DRAW_ARC",        "DRAW_NGON_MODE",
    "EDIT_SELECT_MODE",       "DRAW_TABLE_MODE",       "DRAW_PLOT_MODE"};

const char* const kExpressionAnnotationButton = "DRAW_EXPRESSION_ANNOTATION_MODE";

const char* DrawingToolButtonForKind(int kind)
{
    for (const KindButton& entry : kKindButtons)
        if (entry.kind == kind)
            return entry.button;
    return nullptr;
}

// ---- the radio group window ----

awxRadioButtonBoxWindow::awxRadioButtonBoxWindow(wxWindow* panel)
    : wxWindow(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel")
{
    Hide();
}

awxRadioButtonBoxWindow::~awxRadioButtonBoxWindow()
{
    // The buttons may outlive the group while their panel goes.
    for (awxRadioButton* button : m_buttons)
        if (button->group == this)
            button->group = nullptr;
}

void awxRadioButtonBoxWindow::AddButton(awxRadioButton* button)
{
    if (button != nullptr)
        m_buttons.push_back(button);
}

void awxRadioButtonBoxWindow::ReleaseAll()
{
    for (awxRadioButton* button : m_buttons)
        button->Release();
}

void awxRadioButtonBoxWindow::Select(int id)
{
    for (awxRadioButton* button : m_buttons)
        if (button->GetId() == id) {
            ReleaseAll();
            button->Press();
            return;
        }
}

// ---- panels with a tool group ----

vxToolButtonPanel::~vxToolButtonPanel()
{
    if (m_box != nullptr)
        m_box->Destroy();
    m_box = nullptr;
}

int vxToolButtonPanel::HandleMessage(const ToolPanelModeMessage& message)
{
    if (m_box == nullptr || (message.what != 0 && message.what != 1))
        return 0;
    const char* name = message.what == 1 ? ButtonForKind(message.kind) : nullptr;
    if (name == nullptr)
        m_box->ReleaseAll();
    else
        PressNamed(name);
    return 1;
}

void vxToolButtonPanel::CreateButtonBox()
{
    if (m_box == nullptr)
        m_box = new awxRadioButtonBoxWindow(this);
}

void vxToolButtonPanel::AddButton(const char* resourceName)
{
    const int id = DefinedId(resourceName);
    if (id == 0)
        return;
    auto* button = dynamic_cast<awxRadioButton*>(FindWindow(id));
    if (button == nullptr || button->GetParent() != this)
        return;
    button->group = m_box;
    m_box->AddButton(button);
}

void vxToolButtonPanel::PressNamed(const char* resourceName)
{
    const int id = DefinedId(resourceName);
    for (awxRadioButton* button : m_box->GetButtons())
        if (id != 0 && button->GetId() == id) {
            m_box->Select(id);
            return;
        }
    // A kind whose button the panel lacks leaves no tool shown as active.
    m_box->ReleaseAll();
}

void vxToolPanelDrawing::InitPanel()
{
    CreateButtonBox();
    for (const char* name : kDrawingToolButtons)
        AddButton(name);
    PressNamed(kSelectButton);
}

const char* vxToolPanelDrawing::ButtonForKind(int kind) const { return DrawingToolButtonForKind(kind); }

void vxToolPanelAnnotation::InitPanel()
{
    CreateButtonBox();
    AddButton(kExpressionAnnotationButton);
}

const char* vxToolPanelAnnotation::ButtonForKind(int kind) const
{
    return kind == kExpressionAnnotationKind ? kExpressionAnnotationButton : nullptr;
}

// ---- the pane maker ----

namespace {

// The command and symbol panes are plain panels: their buttons send their
// commands and take their enabled state from the view's update rules.
vxToolPanel* NewPanelFor(const vxToolPaneSpec& pane)
{
    if (IsNamed(pane, "wxID_PANEL_DRAWING_AUI"))
        return new vxToolPanelDrawing;
    if (IsNamed(pane, "wxID_PANEL_ANNOTATIONS_AUI"))
        return new vxToolPanelAnnotation;
    if (IsNamed(pane, "wxID_PANEL_VARIABLES_AUI"))
        return new vxToolPanelVariables;
    return new vxToolPanel;
}

} // namespace

wxWindow* MakeToolPanel(wxWindow* frame, const vxToolPaneSpec& pane)
{
    wxXmlResourceEx* loader = wxXmlResourceEx::Get();
    // A panel whose resource is missing or does not load is left out.
    if (loader->GetResourceNode(pane.resourceName) == nullptr)
        return nullptr;
    vxToolPanel* panel = NewPanelFor(pane);
    if (!loader->LoadPanel(panel, frame, pane.resourceName)) {
        delete panel;
        return nullptr;
    }
    return panel;
}
