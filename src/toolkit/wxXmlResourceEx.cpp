/*
 * Builds windows from XRC resources through one shared loader and a set of handlers that give
 * standard class names the toolkit's own controls. The loader keeps its handlers by name so that
 * their enabled flags can be switched, and it is also installed as the library's global loader.
 * Button handlers share their styles and one creation routine, and the tool panel handler picks
 * the control by the node's ID. The tool bar handler calls itself again for its tools and
 * separators and passes them the bar through its members. XRC text held in memory is parsed and
 * added to the same loader.
 */
#include "toolkit/wxXmlResourceEx.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/sstream.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

#include "toolkit/FlatButtons.h"
#include "toolkit/SmallControls.h"
#include "toolkit/wxDialogEx.h"

namespace {

// Returning a reference to a local static lets Get and Set share one pointer that is initialised
// at first use, whatever the order in which other static objects are constructed.
wxXmlResourceEx*& Installed()
{
    static wxXmlResourceEx* loader = nullptr;
    return loader;
}

}  // namespace

// Creates the loader on first use. After Set(nullptr) the next call creates a new one.
wxXmlResourceEx* wxXmlResourceEx::Get()
{
    if (Installed() == nullptr)
        // The program's resources do not change while it runs: without
        // wxXRC_NO_RELOADING every lookup opened each loaded file again (an
        // archive entry read whole) to compare its modification time.
        Set(new wxXmlResourceEx(wxXRC_USE_LOCALE | wxXRC_NO_RELOADING, wxString()));
    return Installed();
}

// The previous loader is returned and not deleted, so the caller has to dispose of it or keep it
// for putting back.
wxXmlResourceEx* wxXmlResourceEx::Set(wxXmlResourceEx* loader)
{
    wxXmlResourceEx* previous = Installed();
    Installed() = loader;
    // The library has its own global pointer; without this call, code that uses
    // wxXmlResource::Get() would work with a different loader.
    wxXmlResource::Set(loader);
    return previous;
}

// InsertHandler puts the handler in front, so it is asked before those already present, and the
// loader takes ownership; the map only refers to it. Using a name again redirects the name, while
// the earlier handler stays in the loader's list.
void wxXmlResourceEx::AddNamedHandler(wxXmlResourceHandlerEx* handler, const wxString& name)
{
    InsertHandler(handler);
    m_named[name] = handler;
}

wxXmlResourceHandlerEx* wxXmlResourceEx::FindNamedHandler(const wxString& name) const
{
    const auto found = m_named.find(name);
    return found != m_named.end() ? found->second : nullptr;
}

// Changes this one handler and leaves the others as they are; an unknown name gives false.
bool wxXmlResourceEx::EnableHandler(const wxString& name)
{
    wxXmlResourceHandlerEx* handler = FindNamedHandler(name);
    if (handler == nullptr)
        return false;
    handler->enabled = true;
    return true;
}

// Reaches only handlers added with a name. The result counts all of them, including those that
// were already disabled.
int wxXmlResourceEx::DisableAllHandlers()
{
    for (auto& entry : m_named)
        entry.second->enabled = false;
    return static_cast<int>(m_named.size());
}

// The node is looked up by the class name in the resource, but the result is only required to be a
// window, so a handler may build another class for it. Nothing found gives null.
wxWindow* wxXmlResourceEx::LoadNotebook(wxWindow* parent, const wxString& name)
{
    return wxDynamicCast(LoadObjectRecursively(parent, name, "wxNotebook"), wxWindow);
}

// Works on a deep copy because wxImage objects share their pixels, and writing through GetData
// would change the caller's picture too. An invalid image is returned as it is.
wxImage GreyedPicture(const wxImage& image)
{
    wxImage grey = image.Copy();
    if (!grey.IsOk())
        return grey;
    unsigned char* data = grey.GetData();
    const long pixels = static_cast<long>(grey.GetWidth()) * grey.GetHeight();
    for (long i = 0; i < pixels; ++i) {
        unsigned char* pixel = data + 3 * i;
        const double r = pixel[0];
        const double g = pixel[1];
        const double b = pixel[2];
        // Brightness is the length of the colour vector, which reaches 441 for white and is
        // therefore capped at 255.
        const int v = std::min(255, static_cast<int>(std::sqrt(r * r + g * g + b * b)));
        // Moves the brightness halfway towards 192, which flattens the contrast: black becomes 96
        // and white 223.
        const int value = std::clamp(static_cast<int>((192 - v) * 0.5 + v), 0, 255);
        pixel[0] = pixel[1] = pixel[2] = static_cast<unsigned char>(value);
    }
    return grey;
}

// Registers the flag names that GetStyle can translate for the button handlers; each handler must
// do this in its constructor, before it reads a node.
void wxXmlResourceHandlerEx::AddButtonStyles()
{
    XRC_ADD_STYLE(wxBU_AUTODRAW);
    XRC_ADD_STYLE(wxBU_LEFT);
    XRC_ADD_STYLE(wxBU_RIGHT);
    XRC_ADD_STYLE(wxBU_TOP);
    XRC_ADD_STYLE(wxBU_BOTTOM);
    AddWindowStyles();
}

wxObject* wxXmlResourceHandlerEx::CreateBitmapButtonEx()
{
    // The macro uses the instance the caller supplied, if there is one, and otherwise makes a new
    // button, hence the separate Create call.
    XRC_MAKE_INSTANCE(button, wxBitmapButtonEx)
    button->Create(m_parentAsWindow, GetID(), GetBitmap("bitmap", wxART_OTHER), GetPosition(), GetSize(),
                   GetStyle("style", wxBU_AUTODRAW), wxDefaultValidator, GetName());
    if (GetBool("default", false))
        button->SetDefault();
    SetupWindow(button);
    // A property that is present but names no loadable picture changes nothing.
    auto picture = [this](const char* name, auto apply) {
        if (!HasParam(name))
            return;
        const wxBitmap bitmap = GetBitmap(name, wxART_OTHER);
        if (bitmap.IsOk())
            apply(bitmap);
    };
    picture("selected", [button](const wxBitmap& b) { button->SetBitmapPressed(b); });
    picture("focus", [button](const wxBitmap& b) { button->SetBitmapFocus(b); });
    picture("disabled", [button](const wxBitmap& b) { button->SetBitmapDisabled(b); });
    picture("default", [button](const wxBitmap& b) { button->SetOffBitmap(b); });
    // The "selected" picture serves twice, for the pressed state above and for the on state here.
    picture("selected", [button](const wxBitmap& b) { button->SetOnBitmap(b); });
    return button;
}

wxIMPLEMENT_DYNAMIC_CLASS(vxToolPanelButtonXmlHandler, wxXmlResourceHandler);

vxToolPanelButtonXmlHandler::vxToolPanelButtonXmlHandler()
{
    AddButtonStyles();
    // GetXRCID gives the same number for a name throughout the run, so the IDs collected here
    // equal those GetID returns for nodes with these names. Buttons in this set become
    // wxBitmapButtonEx.
    for (const char* name : {"wxID_BUTTON_CLOSE", "wxID_BUTTON_DETACH", "wxID_BUTTON_EXPAND", "wxID_PVD_LOCKED",
                             "wxID_PVD_BEGINNING", "wxID_PVD_END", "wxID_PVD_PAUSE", "wxID_PVD_PLAY",
                             "wxID_PVD_STOP"})
        m_bitmapButtonIds.insert(wxXmlResource::GetXRCID(name));
    // Buttons with these names become radio buttons; an ID in neither set gives a plain awxButton.
    for (const char* name :
         {"DRAW_CIRCLE_MODE", "DRAW_EXPRESSION_MODE", "DRAW_EXPRESSION_ANNOTATION_MODE", "DRAW_FUNCTION",
          "DRAW_LINE_INFINITE_MODE", "DRAW_LINE_SEGMENT_MODE", "DRAW_LINE_VECTOR_MODE", "DRAW_PICTURE_MODE",
          "DRAW_POINT_MODE", "DRAW_POLYGON_MODE", "DRAW_TEXT_MODE", "EDIT_SELECT_MODE", "DRAW_ELLIPSE_MODE",
          "DRAW_PARABOLA_MODE", "DRAW_HYPERBOLA_MODE", "DRAW_CURVE_APPROXIMATION", "DRAW_ARC",
          "DRAW_NGON_MODE", "DRAW_PLOT_MODE", "DRAW_TABLE_MODE"})
        m_radioButtonIds.insert(wxXmlResource::GetXRCID(name));
}

// Nodes keep the standard class name in the resource; the actual control is chosen by ID in
// DoCreateResource.
bool vxToolPanelButtonXmlHandler::CanHandleWhenEnabled(wxXmlNode* node)
{
    return IsOfClass(node, "wxBitmapButton");
}

wxObject* vxToolPanelButtonXmlHandler::DoCreateResource()
{
    const int id = GetID();
    if (m_bitmapButtonIds.count(id) != 0)
        return CreateBitmapButtonEx();
    const bool radio = m_radioButtonIds.count(id) != 0;

    // Gives null when the property is absent, empty or names no loadable picture. The detour
    // through an image makes a bitmap of its own instead of one that shares data with the loaded
    // one.
    auto load = [this](const char* name) -> std::unique_ptr<wxBitmap> {
        if (!HasParam(name) || GetParamValue(name).empty())
            return nullptr;
        const wxBitmap bitmap = GetBitmap(name, wxART_OTHER);
        if (!bitmap.IsOk())
            return nullptr;
        return std::make_unique<wxBitmap>(bitmap.ConvertToImage());
    };
    std::unique_ptr<wxBitmap> normal = load("bitmap");
    std::unique_ptr<wxBitmap> hover = load("focus");
    std::unique_ptr<wxBitmap> pressed = load("selected");
    std::unique_ptr<wxBitmap> disabled = load("disabled");
    // A greyed picture is derived only when none was loaded and there is a normal one to derive it
    // from; otherwise the button gets null.
    if (!disabled && normal)
        disabled = std::make_unique<wxBitmap>(GreyedPicture(normal->ConvertToImage()));

    const wxPoint pos = GetPosition();
    wxSize size = GetSize();
    // Without a stated size the button is the picture plus 4 pixels each way, so a 16 x 16 picture
    // gives 20 x 20.
    if ((!HasParam("size") || GetParamValue("size").empty()) && normal)
        size = wxSize(normal->GetWidth() + 4, normal->GetHeight() + 4);

    awxButton* button = nullptr;
    // Each release gives up ownership to the button, which receives raw pointers, any of which may
    // be null.
    if (radio)
        button = new awxRadioButton(m_parentAsWindow, id, pos, size, normal.release(), hover.release(),
                                    pressed.release(), disabled.release(), nullptr);
    else
        button = new awxButton(m_parentAsWindow, id, pos, size, normal.release(), hover.release(), pressed.release(),
                               disabled.release());
    SetupWindow(button);
    return button;
}

wxIMPLEMENT_DYNAMIC_CLASS(wxAuiToolbarXmlHandler, wxXmlResourceHandler);

wxAuiToolbarXmlHandler::wxAuiToolbarXmlHandler()
{
    // The names keep the ordinary tool bar's spelling but take the AUI
    // tool bar's flags; names without an AUI meaning add nothing.
    AddStyle("wxTB_FLAT", 0);
    AddStyle("wxTB_DOCKABLE", 0);
    AddStyle("wxTB_VERTICAL", wxAUI_TB_VERTICAL);
    AddStyle("wxTB_HORIZONTAL", wxAUI_TB_HORIZONTAL);
    AddStyle("wxTB_3DBUTTONS", 0);
    AddStyle("wxTB_TEXT", wxAUI_TB_TEXT);
    AddStyle("wxTB_NOICONS", 0);
    AddStyle("wxTB_NODIVIDER", 0);
    AddStyle("wxTB_NOALIGN", 0);
    AddStyle("wxTB_HORZ_LAYOUT", wxAUI_TB_HORZ_LAYOUT);
    AddStyle("wxTB_HORZ_TEXT", wxAUI_TB_HORZ_TEXT);
    // The edge names are reduced to an orientation: top and bottom lie horizontally, left and
    // right vertically.
    AddStyle("wxTB_TOP", wxAUI_TB_HORIZONTAL);
    AddStyle("wxTB_LEFT", wxAUI_TB_VERTICAL);
    AddStyle("wxTB_RIGHT", wxAUI_TB_VERTICAL);
    AddStyle("wxTB_BOTTOM", wxAUI_TB_HORIZONTAL);
    AddWindowStyles();
}

// Outside a bar only the bar itself is claimed, inside one only its tools and separators, so these
// names are left to other handlers elsewhere.
bool wxAuiToolbarXmlHandler::CanHandleWhenEnabled(wxXmlNode* node)
{
    return (!m_inside && IsOfClass(node, "wxToolBar")) ||
           (m_inside && (IsOfClass(node, "tool") || IsOfClass(node, "separator")));
}

wxObject* wxAuiToolbarXmlHandler::DoCreateResource()
{
    if (m_class == "tool") {
        if (m_toolbar == nullptr)
            return nullptr;
        wxItemKind kind = wxITEM_NORMAL;
        // The toggle property is tested after this one, so it wins when a node sets both.
        if (GetBool("radio"))
            kind = wxITEM_RADIO;
        if (GetBool("toggle"))
            kind = wxITEM_CHECK;
        m_toolbar->AddTool(GetID(), GetText("label"), GetBitmap("bitmap", wxART_TOOLBAR),
                           GetBitmap("bitmap2", wxART_TOOLBAR), kind, GetText("tooltip"), GetText("longhelp"),
                           nullptr);
        // The tool has to be in the bar before it can be disabled by its ID.
        if (GetBool("disabled"))
            m_toolbar->EnableTool(GetID(), false);
        // A tool is no window of its own, so the bar is returned to show that the node was
        // handled; the loop over the children allows for this.
        return m_toolbar;
    }
    if (m_class == "separator") {
        if (m_toolbar == nullptr)
            return nullptr;
        m_toolbar->AddSeparator();
        return m_toolbar;
    }

    const int style = GetStyle("style", wxAUI_TB_DEFAULT_STYLE);
    XRC_MAKE_INSTANCE(toolbar, wxAuiToolBar)
    toolbar->Create(m_parentAsWindow, GetID(), GetPosition(), GetSize(), style);
    GetSize("bitmapsize");
    const wxSize margins = GetSize("margins");
    // One pair serves four sides: "4,2" gives 4 left and right and 2 top and bottom. An absent
    // property leaves the bar's own margins.
    if (margins != wxDefaultSize)
        toolbar->SetMargins(margins.x, margins.x, margins.y, margins.y);
    // Here -1 stands for an absent property, so writing -1 in the resource also keeps the default.
    const long packing = GetLong("packing", -1);
    if (packing != -1)
        toolbar->SetToolPacking(static_cast<int>(packing));
    const long separation = GetLong("separation", -1);
    if (separation != -1 && toolbar->GetArtProvider() != nullptr)
        toolbar->GetArtProvider()->SetElementSize(wxAUI_TBART_SEPARATOR_SIZE, static_cast<int>(separation));

    wxXmlNode* children = GetParamNode("object");
    if (children == nullptr)
        children = GetParamNode("object_ref");
    if (children == nullptr)
        return toolbar;

    // Both members must be set before the loop, because CreateResFromNode comes back to this
    // handler for each tool and separator. They are cleared afterwards so that the next bar is
    // recognised as one.
    m_inside = true;
    m_toolbar = toolbar;
    for (wxXmlNode* node = children; node != nullptr; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE || (node->GetName() != "object" && node->GetName() != "object_ref"))
            continue;
        wxObject* built = CreateResFromNode(node, toolbar, nullptr);
        auto* control = wxDynamicCast(built, wxControl);
        const wxString kind = node->GetAttribute("class");
        // Tools and separators return the bar, which is itself a control; without the class check
        // the bar would be added to itself.
        if (control != nullptr && kind != "tool" && kind != "separator")
            toolbar->AddControl(control, wxString());
    }
    m_inside = false;
    m_toolbar = nullptr;
    // Lays out the bar, so it has to follow the last added item.
    toolbar->Realize();
    return toolbar;
}

wxIMPLEMENT_DYNAMIC_CLASS(wxBitmapButtonExXmlHandler, wxXmlResourceHandler);

wxBitmapButtonExXmlHandler::wxBitmapButtonExXmlHandler()
{
    AddButtonStyles();
}

wxIMPLEMENT_DYNAMIC_CLASS(wxDialogExXmlHandler, wxXmlResourceHandler);

wxDialogExXmlHandler::wxDialogExXmlHandler()
{
    XRC_ADD_STYLE(wxSTAY_ON_TOP);
    XRC_ADD_STYLE(wxCAPTION);
    XRC_ADD_STYLE(wxDEFAULT_DIALOG_STYLE);
    XRC_ADD_STYLE(wxSYSTEM_MENU);
    XRC_ADD_STYLE(wxRESIZE_BORDER);
    XRC_ADD_STYLE(wxCLOSE_BOX);
    XRC_ADD_STYLE(wxDIALOG_NO_PARENT);
    XRC_ADD_STYLE(wxTAB_TRAVERSAL);
    // An extra style: accepted in "style" but applied as the extra style.
    AddStyle("wxWS_EX_VALIDATE_RECURSIVELY", 0);
    XRC_ADD_STYLE(wxCLIP_CHILDREN);
    XRC_ADD_STYLE(wxMAXIMIZE_BOX);
    XRC_ADD_STYLE(wxMINIMIZE_BOX);
    AddWindowStyles();
}

wxObject* wxDialogExXmlHandler::DoCreateResource()
{
    XRC_MAKE_INSTANCE(dialog, wxDialogEx)
    dialog->Create(m_parentAsWindow, GetID(), GetText("title"), wxDefaultPosition, wxDefaultSize,
                   GetStyle("style", wxDEFAULT_DIALOG_STYLE), GetName());
    // The flag is registered with the value 0, so GetStyle cannot report it and the style text is
    // searched again. "wxCAPTION | wxWS_EX_VALIDATE_RECURSIVELY" splits into two names, of which
    // the second is applied here.
    wxStringTokenizer names(GetParamValue("style"), "| \t\n");
    while (names.HasMoreTokens())
        if (names.GetNextToken() == "wxWS_EX_VALIDATE_RECURSIVELY")
            dialog->SetExtraStyle(dialog->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    // Read only once the dialog exists, because a size in dialog units is converted with that
    // window's font. It sets the client area, without title bar and borders.
    if (HasParam("size"))
        dialog->SetClientSize(GetSize("size", dialog));
    if (HasParam("pos"))
        dialog->Move(GetPosition());
    SetupWindow(dialog);
    CreateChildren(dialog);
    // Comes last, when the size is final, and so overrides a position given by "pos".
    if (GetBool("centered", false))
        dialog->Centre(wxBOTH);
    return dialog;
}

// The probe names a resource the text is expected to define: if the loader already knows it,
// nothing is parsed and the result is true, so repeated calls do not add the document twice.
bool wxXmlResourceEx::LoadEmbedded(const char* xrcText, const wxString& probeResource, const wxString& documentName)
{
    if (GetResourceNode(probeResource) != nullptr)
        return true;
    wxStringInputStream input(wxString::FromUTF8(xrcText));
    auto document = std::make_unique<wxXmlDocument>();
    if (!document->Load(input, "UTF-8") || !document->IsOk())
        return false;
    // LoadDocument takes ownership of the document, hence the release; on the failure path above
    // the unique_ptr frees it.
    return LoadDocument(document.release(), documentName);
}
