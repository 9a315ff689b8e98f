#include "items/vxImageManager.h"

#include <cmath>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "toolkit/Base64.h"

namespace {

std::unique_ptr<vxImageManager>& Instance()
{
    static std::unique_ptr<vxImageManager> instance;
    return instance;
}

// The picture of any installed format in the bytes; not valid when none.
wxImageEx ReadImage(const void* bytes, std::size_t size)
{
    wxImageEx image;
    if (size == 0)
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

vxImageManager& vxImageManager::GetInstance()
{
    std::unique_ptr<vxImageManager>& instance = Instance();
    if (!instance) {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        instance = std::make_unique<vxImageManager>();
    }
    return *instance;
}

void vxImageManager::ReleaseInstance() { Instance().reset(); }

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
    if (in.bad() || bytes.empty())
        return wxString();
    wxImageEx image = ReadImage(bytes.data(), bytes.size());
    if (!image.IsOk())
        return wxString();
    Entry entry;
    entry.image = std::make_shared<wxImageEx>(image);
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

std::optional<wxColour> vxImageManager::GetMaskColour(const wxString& key) const
{
    const Entry* entry = Find(key);
    if (entry == nullptr || !entry->image || !entry->image->IsOk() || !entry->image->HasMask())
        return std::nullopt;
    return wxColour(entry->image->GetMaskRed(), entry->image->GetMaskGreen(), entry->image->GetMaskBlue());
}
