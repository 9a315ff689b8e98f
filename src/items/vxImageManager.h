// The process-wide picture store: every picture a figure shows is kept here
// under a generated text key with its encoded bytes and its source name, so
// that copies of an item, items restored by undo and items of other
// documents that carry the same key share one decoded picture. Entries are
// never removed while the program runs (undo and redo find them again); the
// store ends with ReleaseInstance. GUI thread only.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <wx/colour.h>
#include <wx/string.h>

#include "toolkit/wxImageEx.h"

class vxImageManager {
public:
    using ImageRef = std::shared_ptr<wxImageEx>;

    virtual ~vxImageManager() = default;

    // Created on first use (with the PNG handler the store writes with).
    static vxImageManager& GetInstance();
    // Destroys the store, releasing every picture; the next use makes a new,
    // empty one whose keys count from 0 again.
    static void ReleaseInstance();

    // The largest width and height a picture may have: a file's header is
    // checked against it before any pixel is decoded.
    static constexpr long kMaxPictureSide = 16384;
    // False, with the reason in error, when the header of the picture file's
    // bytes (PNG, GIF, BMP, JPEG, TIFF) gives a side beyond kMaxPictureSide;
    // true otherwise (a header of another kind is left to the decoder).
    static bool CheckPictureSize(const void* bytes, std::size_t size, wxString& error);
    // The same for Base64 text of such bytes.
    static bool CheckPictureData(const std::string& data, wxString& error);

    // False for the empty key and for unknown keys.
    bool Contains(const wxString& key) const;
    // The file read as a picture of any format the installed handlers read;
    // name = path, data = the Base64 of the file's bytes. Empty on failure.
    wxString AddImageFromFile(const wxString& path);
    // The image written as PNG and read back from those bytes; data = the
    // Base64 of the PNG bytes, name empty. Empty when no PNG was produced.
    wxString AddImage(const wxImage& image);
    // The picture read from the decoded bytes; stored even when they are no
    // readable picture (its image is then not valid). Empty, storing
    // nothing, when the text yields no bytes.
    wxString AddImageFromData(const std::string& data, const wxString& name);

    // The entry's image; empty for an unknown key.
    ImageRef GetImage(const wxString& key) const;
    // The image rotated by degrees (counterclockwise on screen), kept until
    // another angle is asked for; the image itself for 0.
    ImageRef GetRotatedImage(const wxString& key, int degrees);
    wxString GetName(const wxString& key) const;
    // The Base64 data; filled from the raw pixels when an entry has an
    // image but no data. Empty for an unknown key.
    std::string GetData(const wxString& key);

    // The transparent colour of the stored picture (every item with the key
    // shows it); ClearMask gives the unmasked pixels back. False for an
    // unknown key or an image that is not valid.
    bool SetMaskColour(const wxString& key, const wxColour& colour);
    bool ClearMask(const wxString& key);
    std::optional<wxColour> GetMaskColour(const wxString& key) const;

private:
    struct Entry {
        ImageRef image;
        ImageRef rotated;
        int rotation = 0;
        std::string data;
        wxString name;
    };

    wxString Store(Entry entry);
    Entry* Find(const wxString& key);
    const Entry* Find(const wxString& key) const;

    int counter_ = 0;
    std::map<wxString, Entry> entries_;
};
