#pragma once

// The process-wide table of the cursors the interaction modes show, by mode
// cursor id (0 drag geometry, 1 drag grid, 2 edit, 3 edit symbolic,
// 4 expression, 5 picture, 6 plot, 7 scale select, 8 table, 9 text, 10 zoom
// select, 11 copy marquee, 12 hide/show). Filled from the resource pictures
// on first use; a picture that cannot be loaded leaves its id out, and Get
// then answers the standard cursor. GUI thread only.

#include <map>

#include <wx/cursor.h>
#include <wx/string.h>

class wxImage;

class CursorTable {
public:
    static CursorTable& Instance();
    // The standard cursor for an id that is absent.
    const wxCursor& Get(int id) const;
    bool Has(int id) const { return cursors_.count(id) != 0; }

    // The hot spot as a cursor of the image keeps it: inside the picture
    // (x >= width gives width - 1, a negative x width / 2; y likewise),
    // stored in the image's "HotSpotX" and "HotSpotY" options.
    static void SetHotSpot(wxImage& image, int x, int y);
    // Loads the picture (any type) and stores its cursor under the id,
    // replacing an earlier one; false, and nothing stored, when it cannot be
    // loaded.
    bool Load(int id, const wxString& path, int hotSpotX, int hotSpotY);

private:
    CursorTable() = default;
    void Fill();

    std::map<int, wxCursor> cursors_;
};
