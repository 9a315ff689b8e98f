/*
 * Keeps decoded pictures in a map from a generated text key to the image, its encoded bytes, a
 * source name and one cached rotation. The three ways in, from a file, an in-memory image or
 * Base64 text, each arrive at encoded bytes, decode them through ReadImage and pass the entry to
 * Store, which makes the key. ReadImage has the side lengths parsed out of the file header first,
 * so an oversized claim is turned down before decoding starts. Getters and mask methods look the
 * entry up and answer an unknown key with an empty value or false. Images are shared by pointer,
 * so a mask change reaches every holder.
 */
#include "items/vxImageManager.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "toolkit/Base64.h"

namespace {

// A function-local static, so GetInstance and ReleaseInstance work on the same pointer; it is
// empty before the first use and again after a release.
std::unique_ptr<vxImageManager>& Instance()
{
    static std::unique_ptr<vxImageManager> instance;
    return instance;
}

// Bytes are widened to unsigned 32 bits before shifting, so a high byte of 0x80 or more cannot run
// into a sign bit. Big32 of 00 00 40 00 is 0x4000, or 16384. None of the four readers checks a
// length; the caller must.
std::uint32_t Big16(const unsigned char* b) { return (std::uint32_t{b[0]} << 8) | b[1]; }
std::uint32_t Big32(const unsigned char* b) { return (Big16(b) << 16) | Big16(b + 2); }
std::uint32_t Little16(const unsigned char* b) { return (std::uint32_t{b[1]} << 8) | b[0]; }
std::uint32_t Little32(const unsigned char* b) { return (Little16(b + 2) << 16) | Little16(b); }

// The first frame's size of a JPEG: the first start-of-frame segment.
std::optional<std::pair<long, long>> JpegSize(const unsigned char* b, std::size_t n)
{
    // Starts behind the two-byte start-of-image marker, which HeaderSize has already matched.
    std::size_t at = 2;
    // Four bytes cover a marker and its length field; the frame's size fields reach to nine and
    // are tested separately.
    while (at + 4 <= n) {
        if (b[at] != 0xFF)
            return std::nullopt;
        const unsigned marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone without a length field, so only their own two bytes are
        // skipped; a length read here would really be the next segment's bytes.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const std::size_t length = Big16(b + at + 2);
        // C4, C8 and CC lie inside the start-of-frame range but do not introduce a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // The segment holds the height (offset 5) before the width (offset 7), so the two are
        // swapped here to return width first.
        if (frame && at + 9 <= n)
            return std::make_pair(static_cast<long>(Big16(b + at + 7)), static_cast<long>(Big16(b + at + 5)));
        // The length counts its own two bytes, so a value below 2 is malformed. A length of 16
        // moves on by 18, to the next marker.
        if (length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

// The image size of a TIFF: tags 256 and 257 of its first directory.
std::optional<std::pair<long, long>> TiffSize(const unsigned char* b, std::size_t n)
{
    const bool little = b[0] == 'I';
    auto u16 = [&](std::size_t at) { return little ? Little16(b + at) : Big16(b + at); };
    auto u32 = [&](std::size_t at) { return little ? Little32(b + at) : Big32(b + at); };
    const std::size_t directory = u32(4);
    // The subtraction is reached only when directory does not exceed n; being unsigned, it would
    // otherwise wrap to a huge value and pass.
    if (directory > n || n - directory < 2)
        return std::nullopt;
    const std::size_t count = u16(directory);
    long width = -1, height = -1;
    // Entries of 12 bytes follow the two-byte count. With the directory at 8, entry 0 spans bytes
    // 10 to 21 and needs n of at least 22; a count larger than the data holds just ends the loop
    // early.
    for (std::size_t i = 0; i < count && directory + 2 + 12 * (i + 1) <= n; ++i) {
        const std::size_t entry = directory + 2 + 12 * i;
        const std::uint32_t tag = u16(entry), type = u16(entry + 2);
        // A type 3 value is 16 bits wide and sits in the first two bytes of the four-byte field;
        // reading all four in a big-endian file would shift it up by 16 bits.
        const long value = type == 3 ? static_cast<long>(u16(entry + 8)) : static_cast<long>(u32(entry + 8));
        if (tag == 256)
            width = value;
        else if (tag == 257)
            height = value;
    }
    // Still -1 means the tag was not met, and one side alone is no answer.
    if (width < 0 || height < 0)
        return std::nullopt;
    return std::make_pair(width, height);
}

// Width and height as the header of a picture file gives them; nothing for
// another kind of file or a header cut short.
std::optional<std::pair<long, long>> HeaderSize(const unsigned char* b, std::size_t n)
{
    // Each test asks for as many bytes as its branch then reads: the PNG height ends at byte 23,
    // hence 24.
    if (n >= 24 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0)
        return std::make_pair(static_cast<long>(Big32(b + 16)), static_cast<long>(Big32(b + 20)));
    if (n >= 10 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0))
        return std::make_pair(static_cast<long>(Little16(b + 6)), static_cast<long>(Little16(b + 8)));
    if (n >= 26 && b[0] == 'B' && b[1] == 'M') {
        // A negative height is a picture stored top row first.
        const auto height = static_cast<std::int32_t>(Little32(b + 22));
        return std::make_pair(static_cast<long>(static_cast<std::int32_t>(Little32(b + 18))),
                              height < 0 ? -static_cast<long>(height) : static_cast<long>(height));
    }
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return JpegSize(b, n);
    if (n >= 8 && ((b[0] == 'I' && b[1] == 'I' && b[2] == 42 && b[3] == 0) ||
                   (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && b[3] == 42)))
        return TiffSize(b, n);
    return std::nullopt;
}

// The picture of any installed format in the bytes; not valid when none,
// or when its header claims more pixels than a picture may have.
wxImageEx ReadImage(const void* bytes, std::size_t size)
{
    wxImageEx image;
    wxString tooLarge;
    // The message put into tooLarge is dropped here; a caller that wants to show it calls
    // CheckPictureSize or CheckPictureData itself.
    if (size == 0 || !vxImageManager::CheckPictureSize(bytes, size, tooLarge))
        return image;
    wxLogNull quiet;  // an unreadable picture is answered, not shown
    wxMemoryInputStream in(bytes, size);
    image.LoadFile(in, wxBITMAP_TYPE_ANY);
    return image;
}

std::string Base64Of(const void* bytes, std::size_t size)
{
    return Base64EncodeBytes(bytes, static_cast<long>(size)).ToStdString();
}

} // namespace

bool vxImageManager::CheckPictureSize(const void* bytes, std::size_t size, wxString& error)
{
    const auto header = HeaderSize(static_cast<const unsigned char*>(bytes), size);
    // One side is enough to fail: 20000 x 10 is refused, while 16384 x 16384 passes.
    if (!header || (header->first <= kMaxPictureSide && header->second <= kMaxPictureSide))
        return true;
    error = wxString::Format(_("The picture claims %ld x %ld pixels; a picture may have at most %ld x %ld."),
                             header->first, header->second, kMaxPictureSide, kMaxPictureSide);
    return false;
}

bool vxImageManager::CheckPictureData(const std::string& data, wxString& error)
{
    const wxString text = wxString::FromAscii(data.c_str());
    std::size_t size = Base64DecodedSize(text.length());
    std::vector<unsigned char> bytes(size);
    // The decode has to run first, as it fills the bytes and gets size by address. Text that does
    // not decode returns true with error untouched, there being no header to measure.
    return !Base64Decode(text, bytes.data(), &size) || CheckPictureSize(bytes.data(), size, error);
}

vxImageManager& vxImageManager::GetInstance()
{
    std::unique_ptr<vxImageManager>& instance = Instance();
    if (!instance) {
        // AddImage saves through this handler. The lookup avoids registering a second one, and
        // wxImage owns what is added, so the handler outlives ReleaseInstance.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        instance = std::make_unique<vxImageManager>();
    }
    return *instance;
}

// A reference taken earlier from GetInstance dangles afterwards, while pictures still held through
// an ImageRef live until their last holder lets go.
void vxImageManager::ReleaseInstance() { Instance().reset(); }

// The pointer stays valid while other entries are added, because std::map does not move its nodes.
vxImageManager::Entry* vxImageManager::Find(const wxString& key)
{
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

const vxImageManager::Entry* vxImageManager::Find(const wxString& key) const
{
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &found->second;
}

bool vxImageManager::Contains(const wxString& key) const { return !key.empty() && Find(key) != nullptr; }

wxString vxImageManager::Store(Entry entry)
{
    // "%H:%M:%S:%08x": the time of day and the running number.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char time[16];
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    // With counter_ at 31, a picture added at 14:05:09 gets the key 14:05:09:0000001f; the counter
    // tells apart pictures added within the same second.
    const wxString key = wxString::Format("%s:%08x", time, static_cast<unsigned>(counter_++));
    entries_[key] = std::move(entry);
    return key;
}

wxString vxImageManager::AddImageFromFile(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return wxString();
    std::ifstream in(path.fn_str(), std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened ends here too, since its stream yields no bytes.
    if (in.bad() || bytes.empty())
        return wxString();
    wxImageEx image = ReadImage(bytes.data(), bytes.size());
    if (!image.IsOk())
        return wxString();
    Entry entry;
    entry.image = std::make_shared<wxImageEx>(image);
    // The file's own bytes are kept, not a re-encoding, so a JPEG stays a JPEG without further
    // loss.
    entry.data = Base64Of(bytes.data(), bytes.size());
    entry.name = path;
    return Store(std::move(entry));
}

wxString vxImageManager::AddImage(const wxImage& image)
{
    if (!image.IsOk())
        return wxString();
    wxMemoryOutputStream out;
    {
        wxLogNull quiet;
        if (!image.SaveFile(out, wxBITMAP_TYPE_PNG))
            return wxString();
    }
    std::vector<char> bytes(out.GetSize());
    if (bytes.empty())
        return wxString();
    out.CopyTo(bytes.data(), bytes.size());
    Entry entry;
    // Decoding the bytes just written gives the entry a picture of its own that agrees with its
    // data.
    entry.image = std::make_shared<wxImageEx>(ReadImage(bytes.data(), bytes.size()));
    entry.data = Base64Of(bytes.data(), bytes.size());
    return Store(std::move(entry));
}

wxString vxImageManager::AddImageFromData(const std::string& data, const wxString& name)
{
    if (data.empty())
        return wxString();
    const wxString text = wxString::FromAscii(data.c_str());
    std::size_t size = Base64DecodedSize(text.length());
    std::vector<unsigned char> bytes(size);
    // size goes in as the buffer's capacity and is used afterwards as the number of bytes decoded.
    if (!Base64Decode(text, bytes.data(), &size) || size == 0)
        return wxString();
    Entry entry;
    entry.image = std::make_shared<wxImageEx>(ReadImage(bytes.data(), size));
    entry.data = data;
    entry.name = name;
    return Store(std::move(entry));
}

vxImageManager::ImageRef vxImageManager::GetImage(const wxString& key) const
{
    const Entry* entry = Find(key);
    return entry ? entry->image : ImageRef();
}

vxImageManager::ImageRef vxImageManager::GetRotatedImage(const wxString& key, int degrees)
{
    Entry* entry = Find(key);
    if (entry == nullptr || !entry->image)
        return ImageRef();
    if (degrees == 0)
        return entry->image;
    // One rotation is kept per entry, so asking for 30, 60 and 30 again rotates three times.
    // Angles are compared as given.
    if (!entry->rotated || entry->rotation != degrees) {
        wxImageEx& image = *entry->image;
        if (!image.IsOk())
            return entry->image;
        if (!image.HasAlpha()) {
            // The toolkit turns a mask into alpha when it adds the plane; the
            // mask is kept apart so that clearing it still gives the pixels
            // back.
            const bool masked = image.HasMask();
            const wxColour mask(image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue());
            // This changes the stored image, not a copy, and so is done once: HasAlpha holds on
            // later calls.
            image.SetMask(false);
            image.InitAlpha();
            if (masked)
                image.SetMaskColour(mask.Red(), mask.Green(), mask.Blue());
        }
        const wxPoint centre(image.GetWidth() / 2, image.GetHeight() / 2);
        entry->rotated = std::make_shared<wxImageEx>(image.Rotate(-degrees * M_PI / 180.0, centre, true, nullptr));
        entry->rotation = degrees;
    }
    return entry->rotated;
}

wxString vxImageManager::GetName(const wxString& key) const
{
    const Entry* entry = Find(key);
    return entry ? entry->name : wxString();
}

std::string vxImageManager::GetData(const wxString& key)
{
    Entry* entry = Find(key);
    if (entry == nullptr)
        return std::string();
    // The text is kept once made. An entry that already has data returns it as it is, so mask
    // changes do not show in it.
    if (entry->data.empty() && entry->image && entry->image->IsOk()) {
        wxString text;
        if (entry->image->ToBase64(text))
            entry->data = text.ToStdString();
    }
    return entry->data;
}

bool vxImageManager::SetMaskColour(const wxString& key, const wxColour& colour)
{
    Entry* entry = Find(key);
    if (entry == nullptr || !entry->image || !entry->image->IsOk())
        return false;
    entry->image->SetMaskColour(colour.Red(), colour.Green(), colour.Blue());
    entry->rotated.reset();  // the rotated copy shows the old mask
    return true;
}

// Succeeds as well when no mask is set, and then keeps the rotated copy.
bool vxImageManager::ClearMask(const wxString& key)
{
    Entry* entry = Find(key);
    if (entry == nullptr || !entry->image || !entry->image->IsOk())
        return false;
    if (entry->image->HasMask()) {
        entry->image->SetMask(false);
        entry->rotated.reset();
    }
    return true;
}

// An unknown key, an invalid image and an image without a mask all give the same empty answer.
std::optional<wxColour> vxImageManager::GetMaskColour(const wxString& key) const
{
    const Entry* entry = Find(key);
    if (entry == nullptr || !entry->image || !entry->image->IsOk() || !entry->image->HasMask())
        return std::nullopt;
    return wxColour(entry->image->GetMaskRed(), entry->image->GetMaskGreen(), entry->image->GetMaskBlue());
}
