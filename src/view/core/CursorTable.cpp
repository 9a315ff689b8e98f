// The mode cursors: made from the resource pictures on first use.
#include "view/core/CursorTable.h"

#include <memory>

#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "drawing/images/vxResourcePath.h"
#include "toolkit/FileSystemLinks.h"

// The view's own pictures, built in (ViewResources.cpp).
struct ViewBuiltInResource {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};
extern const ViewBuiltInResource kViewBuiltInResources[];
extern const std::size_t kViewBuiltInResourceCount;

namespace {

// Hot spots are in pixels of the picture. The id is the key its cursor is stored under, so if an
// id were repeated the later row would win.
struct CursorRow {
    int id;
    const char* picture;
    int hotSpotX;
    int hotSpotY;
};

// In loading order.
constexpr CursorRow kCursorRows[] = {
    {11, "CUR_copy_marquee.png", 9, 9},   {0, "CUR_drag_geometry.png", 16, 16}, {1, "CUR_drag_grid.png", 16, 16},
    {2, "CUR_edit.png", 4, 13},           {3, "CUR_edit_symbolic.png", 4, 13},  {4, "CUR_expression.png", 9, 9},
    {12, "CUR_hide_show.png", 4, 7},      {5, "CUR_picture.png", 9, 9},         {6, "CUR_plot.png", 9, 9},
    {7, "CUR_scale_select.png", 9, 9},    {8, "CUR_table.png", 9, 9},           {9, "CUR_text.png", 9, 9},
    {10, "CUR_zoom_select.png", 9, 9},
};

bool LoadBuiltIn(const wxString& name, wxImage& image)
{
    // The first entry with the name settles the result: if its data cannot be decoded, the search
    // ends with false. The stream reads the array in place, and wxLogNull keeps a failed decode
    // from being reported.
    for (std::size_t i = 0; i < kViewBuiltInResourceCount; ++i)
        if (name == kViewBuiltInResources[i].name) {
            wxMemoryInputStream stream(kViewBuiltInResources[i].data, kViewBuiltInResources[i].size);
            wxLogNull quiet;
            return image.LoadFile(stream, wxBITMAP_TYPE_ANY);
        }
    return false;
}

bool LoadPicture(const wxString& path, wxImage& image)
{
    wxFileSystem files;
    // The wxFSFile owns its stream, so it has to stay alive until the decoding below is done.
    std::unique_ptr<wxFSFile> file(files.OpenFile(path, wxFS_READ));
    if (!file || file->GetStream() == nullptr)
        return false;
    wxLogNull quiet;
    return LoadImageFromStream(image, *file->GetStream());
}

}  // namespace

CursorTable& CursorTable::Instance()
{
    static CursorTable* table = [] {
        // Never deleted, so no cursor is destroyed during static destruction, when the toolkit may
        // be gone. Fill runs once, on the first call, so the image handlers must be registered
        // before then.
        auto* made = new CursorTable();
        made->Fill();
        return made;
    }();
    return *table;
}

const wxCursor& CursorTable::Get(int id) const
{
    const auto found = cursors_.find(id);
    return found != cursors_.end() ? found->second : *wxSTANDARD_CURSOR;
}

void CursorTable::SetHotSpot(wxImage& image, int x, int y)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // The upper limit is applied first, the negative case second: with a width of 32, x = 40 gives
    // 31 and x = -1 gives 16.
    if (x >= width)
        x = width - 1;
    if (y >= height)
        y = height - 1;
    if (x < 0)
        x = width / 2;
    if (y < 0)
        y = height / 2;
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, x);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, y);
}

bool CursorTable::Load(int id, const wxString& path, int hotSpotX, int hotSpotY)
{
    wxImage image;
    if (path.empty() || !LoadPicture(path, image) || !image.IsOk())
        return false;
    // The options must be set before the cursor is made, since wxCursor reads them from the image
    // at that moment.
    SetHotSpot(image, hotSpotX, hotSpotY);
    cursors_[id] = wxCursor(image);
    return true;
}

void CursorTable::Fill()
{
    for (const CursorRow& row : kCursorRows) {
        // With a lookup installed, a picture that fails to load leaves its id out; the built-in
        // copy is not tried.
        if (HasResourcePathLookup()) {
            Load(row.id, GetResourcePath(row.picture), row.hotSpotX, row.hotSpotY);
            continue;
        }
        wxImage image;
        if (!LoadBuiltIn(row.picture, image))
            continue;
        SetHotSpot(image, row.hotSpotX, row.hotSpotY);
        cursors_[row.id] = wxCursor(image);
    }
}
