/*
 * Extends the toolkit's docking manager and tabbed notebook, and keeps the window layouts in the
 * settings store. PerspectiveStore deals in layout strings: it reads and writes them under two
 * groups, one for the current layout and one for named ones, and falls back to two built-in
 * layouts generated from a table. Such a string takes effect through LoadPerspectiveTranslated,
 * which also sets the pane captions to the user's language. The store's path is shared state, so
 * the storing methods set it before they touch an entry.
 */
#include "toolkit/wxAuiManagerEx.h"

#include <algorithm>
#include <array>

#include <wx/aui/dockart.h>
#include <wx/config.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/statusbr.h>

#include "toolkit/SettingsStore.h"

// Refresh only marks the status bar as needing paint; Update paints it at once, before the base
// removes the hint. A managed window that is not a frame, or has no status bar, goes straight to
// the base.
void wxAuiManagerEx::HideHint()
{
    if (auto* frame = dynamic_cast<wxFrame*>(GetManagedWindow()))
        if (wxStatusBar* status = frame->GetStatusBar()) {
            status->Refresh(true);
            status->Update();
        }
    wxAuiManager::HideHint();
}

// Returns the manager's own entry, so changes made through the reference alter the layout. When
// nothing matches, GetPane is asked for a name no pane should have and returns the toolkit's
// shared null pane; test the result with IsOk before using it.
wxAuiPaneInfo& wxAuiManagerEx::GetPaneByWindowId(int id)
{
    wxAuiPaneInfoArray& panes = GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        wxAuiPaneInfo& pane = panes[i];
        if (pane.window != nullptr && pane.window->GetId() == id)
            return pane;
    }
    return GetPane(wxString("\x01no pane\x01"));
}

// Ends like GetPaneByWindowId: an unknown name gives the null pane, not an error.
wxAuiPaneInfo& wxAuiManagerEx::FindPaneByName(const wxString& name)
{
    wxAuiPaneInfoArray& panes = GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        wxAuiPaneInfo& pane = panes[i];
        if (pane.name == name)
            return pane;
    }
    return GetPane(wxString("\x01no pane\x01"));
}

void wxAuiManagerEx::FloatPanesOutsideFrame()
{
    // Lays the panes out first, so that the screen rectangles compared below are current.
    Update();
    wxWindow* managed = GetManagedWindow();
    if (managed == nullptr)
        return;
    wxRect frame = managed->GetScreenRect();
    int step = 20;
    if (wxAuiDockArt* art = GetArtProvider()) {
        step = art->GetMetric(wxAUI_DOCKART_CAPTION_SIZE) + art->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
        // The area is shortened by one caption and border, so a pane that reaches into no more
        // than that bottom strip counts as outside.
        frame.height -= step;
    }
    int y = frame.y;
    bool changed = false;
    wxAuiPaneInfoArray& panes = GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        wxAuiPaneInfo& pane = panes[i];
        if (!pane.IsShown() || pane.IsFloating() || pane.window == nullptr)
            continue;
        // Panes that do not touch the frame are floated at its left edge, one below the other.
        // With a caption of 17 and a border of 1 the first lies at frame.y and the second 18
        // pixels lower, which keeps the captions visible.
        if (!pane.window->GetScreenRect().Intersects(frame)) {
            pane.Float().FloatingPosition(frame.x, y);
            y += step;
            changed = true;
        }
    }
    if (changed)
        Update();
}

// A layout string carries captions of its own, so they are replaced after loading, by the
// translation of the pane's name. The name itself stays untranslated, as it is the key that ties a
// pane to its layout entry.
bool wxAuiManagerEx::LoadPerspectiveTranslated(const wxString& layout, bool update)
{
    const bool loaded = LoadPerspective(layout, update);
    wxAuiPaneInfoArray& panes = GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        wxAuiPaneInfo& pane = panes[i];
        pane.caption = wxGetTranslation(pane.name);
    }
    return loaded;
}

wxIMPLEMENT_DYNAMIC_CLASS(wxAuiNotebookEx, wxAuiNotebook);

wxBEGIN_EVENT_TABLE(wxAuiNotebookEx, wxAuiNotebook)
    EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, wxAuiNotebookEx::OnPageRequest)
    EVT_AUINOTEBOOK_PAGE_CHANGING(wxID_ANY, wxAuiNotebookEx::OnPageRequest)
wxEND_EVENT_TABLE()

wxAuiNotebookEx::~wxAuiNotebookEx() { ClearImageList(); }

// While locked is set, both closing a page and changing to another are refused.
void wxAuiNotebookEx::OnPageRequest(wxAuiNotebookEvent& event)
{
    if (locked)
        event.Veto();
    else
        event.Skip();
}

// The notebook becomes the owner, and ClearImageList or the destructor deletes the list.
void wxAuiNotebookEx::AssignImageList(wxImageList* list)
{
    m_images = list;
    m_ownsImages = true;
}

// The list stays with the caller and must outlive its use here.
void wxAuiNotebookEx::SetImageList(wxImageList* list)
{
    m_images = list;
    m_ownsImages = false;
}

void wxAuiNotebookEx::ClearImageList()
{
    if (m_ownsImages)
        delete m_images;
    m_images = nullptr;
    m_ownsImages = false;
}

// An index out of range, or no list, gives the null bitmap, so AddPageWithImage still adds the
// page, just without a picture.
wxBitmap wxAuiNotebookEx::ImageAt(int image) const
{
    if (m_images == nullptr || image < 0 || image >= m_images->GetImageCount())
        return wxNullBitmap;
    return m_images->GetBitmap(image);
}

bool wxAuiNotebookEx::AddPageWithImage(wxWindow* page, const wxString& caption, bool select, int image)
{
    return AddPage(page, caption, select, ImageAt(image));
}

bool wxAuiNotebookEx::SetPageImage(size_t page, int image)
{
    // Unlike ImageAt, a bad index is refused here, so the page keeps the picture it has.
    if (page >= GetPageCount() || m_images == nullptr || image < 0 || image >= m_images->GetImageCount())
        return false;
    SetPageBitmap(page, m_images->GetBitmap(image));
    return true;
}

namespace {

constexpr const char* kCurrentGroup = "Current3";
constexpr const char* kSavedGroup = "Saved3";
const wxString kDynamicGeometry = "Dynamic Geometry";
const wxString kGeometryPublishing = "Geometry Publishing";

// One pane in both built-in layouts. The first line of numbers is common to them, the other two
// belong to one layout each; -1 stands for no stored floating place or size.
struct PaneRow {
    const char* name;
    long dir, layer, bestw, besth;
    long state1, pos1;                                 // "Dynamic Geometry"
    long state2, pos2, floatx, floaty, floatw, floath;  // "Geometry Publishing"
};

constexpr std::array<PaneRow, 10> kPanes{{
    {"Main Toolbar", 1, 10, 855, 34, 2106096, 0, 2106096, 0, -1, -1, -1, -1},
    {"FrameNotebook", 5, 0, 430, 200, 768, 0, 768, 0, -1, -1, -1, -1},
    {"Draw", 2, 0, 211, 94, 18876156, 0, 18876156, 0, -1, -1, -1, -1},
    {"Constrain (Input)", 2, 0, 206, 66, 18876156, 113, 18876156, 113, 1459, 272, 222, 100},
    {"Annotate", 2, 0, 206, 66, 18876158, 0, 18876156, 198, 938, 416, 222, 100},
    {"Construct", 2, 0, 206, 66, 18876156, 198, 18876156, 285, -1, -1, -1, -1},
    {"Calculate (Output)", 2, 0, 181, 92, 18876156, 283, 18876158, 373, -1, -1, -1, -1},
    {"Symbols", 2, 0, 221, 132, 18876156, 394, 18876156, 370, 971, 451, 237, 166},
    {"Annotation Symbols", 2, 0, 202, 58, 18876158, 0, 18876156, 522, 1458, 706, 218, 92},
    {"Variables", 2, 0, 216, 306, 18876156, 545, 18876158, 629, -1, -1, -1, -1},
}};

// Writes the table in the toolkit's perspective format, one section for each pane. For "Annotate",
// publishing gives pos=198 and the floating place 938,416, while the other layout gives pos=0 and
// -1 throughout.
wxString MakeLayout(bool publishing)
{
    wxString text = "layout2|";
    for (const PaneRow& pane : kPanes) {
        const long state = publishing ? pane.state2 : pane.state1;
        const long pos = publishing ? pane.pos2 : pane.pos1;
        const long fx = publishing ? pane.floatx : -1;
        const long fy = publishing ? pane.floaty : -1;
        const long fw = publishing ? pane.floatw : -1;
        const long fh = publishing ? pane.floath : -1;
        text += wxString::Format("name=%s;caption=%s;state=%ld;dir=%ld;layer=%ld;row=0;pos=%ld;prop=100000;"
                                 "bestw=%ld;besth=%ld;minw=-1;minh=-1;maxw=-1;maxh=-1;"
                                 "floatx=%ld;floaty=%ld;floatw=%ld;floath=%ld|",
                                 pane.name, pane.name, state, pane.dir, pane.layer, pos, pane.bestw, pane.besth, fx,
                                 fy, fw, fh);
    }
    // The sizes are keyed by direction, layer and row, and must match the table: 1,10,0 is the
    // dock of "Main Toolbar", 5,0,0 that of "FrameNotebook" and 2,0,0 that of the other panes.
    return text + "dock_size(1,10,0)=36|dock_size(5,0,0)=432|dock_size(2,0,0)=223|";
}

// The store with its path set to the root followed by `group`, or null.
wxConfigBase* StoreAt(const wxString& root, const char* group)
{
    // Passing false means no store is created here; callers must handle null. Root and group are
    // joined as they are, so the root needs its own trailing slash. The path stays changed
    // afterwards.
    wxConfigBase* store = GetSettingsStore(false);
    if (store != nullptr)
        store->SetPath(root + group);
    return store;
}

}  // namespace

// The comparison is exact, including case; another name gives an empty string.
wxString PerspectiveStore::BuiltInLayout(const wxString& name)
{
    if (name == kDynamicGeometry)
        return MakeLayout(false);
    if (name == kGeometryPublishing)
        return MakeLayout(true);
    return wxString();
}

wxString PerspectiveStore::LoadCurrent() const
{
    wxConfigBase* store = StoreAt(path, kCurrentGroup);
    return store != nullptr ? store->Read("Current", wxString()) : wxString();
}

bool PerspectiveStore::SaveCurrent(const wxString& layout) const
{
    wxConfigBase* store = StoreAt(path, kCurrentGroup);
    // An empty layout is refused, since LoadCurrent returns an empty string for a missing entry
    // and the two could not be told apart.
    if (store == nullptr || layout.empty())
        return false;
    return store->Write("Current", layout);
}

int PerspectiveStore::CountSaved() const
{
    wxConfigBase* store = StoreAt(path, kSavedGroup);
    // Counts the entries of this group without its subgroups, plus the two built-in layouts: three
    // stored ones give 5, and no store gives 2.
    return (store != nullptr ? static_cast<int>(store->GetNumberOfEntries(false)) : 0) + 2;
}

// Appends to names without clearing it, and the final sort covers what the caller had in it too.
void PerspectiveStore::ListSaved(wxArrayString& names) const
{
    if (wxConfigBase* store = StoreAt(path, kSavedGroup)) {
        wxString entry;
        long cookie = 0;
        for (bool more = store->GetFirstEntry(entry, cookie); more; more = store->GetNextEntry(entry, cookie))
            names.Add(entry);
    }
    names.Add(kDynamicGeometry);
    names.Add(kGeometryPublishing);
    names.Sort();
}

bool PerspectiveStore::SaveNamed(const wxString& name, const wxString& layout) const
{
    wxConfigBase* store = StoreAt(path, kSavedGroup);
    // Trim changes the string it is called on, so a copy is trimmed, first at the right end and
    // then at the left. The same is done when loading and deleting, so " My " and "My" are one
    // entry.
    const wxString trimmed = wxString(name).Trim(true).Trim(false);
    if (store == nullptr || trimmed.empty() || layout.empty())
        return false;
    return store->Write(trimmed, layout);
}

bool PerspectiveStore::DeleteNamed(const wxString& name) const
{
    wxConfigBase* store = StoreAt(path, kSavedGroup);
    const wxString trimmed = wxString(name).Trim(true).Trim(false);
    if (store == nullptr || trimmed.empty())
        return false;
    // The false keeps the group even when its last entry goes. Deleting a stored layout that has a
    // built-in name brings the built-in one back in LoadNamed.
    return store->DeleteEntry(trimmed, false);
}

wxString PerspectiveStore::LoadNamed(const wxString& name) const
{
    wxConfigBase* store = StoreAt(path, kSavedGroup);
    if (store == nullptr)
        return wxString();
    const wxString trimmed = wxString(name).Trim(true).Trim(false);
    if (!trimmed.empty()) {
        // A stored layout wins over the built-in one of the same name. Without a store the result
        // is empty even for a built-in name.
        const wxString stored = store->Read(trimmed, wxString());
        if (!stored.empty())
            return stored;
    }
    return BuiltInLayout(name);
}
