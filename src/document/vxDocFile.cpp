// Opening and saving figure files, and the engine's object order that the
// figure writer and reader keep.
#include <cstring>
#include <fstream>
#include <istream>
#include <new>
#include <optional>
#include <ostream>

#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <zlib.h>

#include "document/vxDoc.h"

namespace {

// The file's bytes, at most limit + 1 of them (so that a larger file shows).
bool ReadBytes(const wxString& path, std::size_t limit, std::string& bytes)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    if (!in)
        return false;
    bytes.clear();
    char buffer[65536];
    while (in && bytes.size() <= limit) {
        in.read(buffer, sizeof buffer);
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    return !in.bad();
}

enum class InflateOutcome { Ok, Damaged, TooLarge };

// zlib or gzip data (told apart by their headers), inflated to at most
// limit bytes: a small file must not be able to fill the memory.
InflateOutcome Inflate(const std::string& in, std::size_t limit, std::string& out)
{
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK)
        return InflateOutcome::Damaged;
    out.clear();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    char buffer[65536];
    int status = Z_OK;
    InflateOutcome outcome = InflateOutcome::Ok;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        const std::size_t produced = sizeof buffer - z.avail_out;
        if (out.size() + produced > limit) {
            outcome = InflateOutcome::TooLarge;
            break;
        }
        out.append(buffer, produced);
        if (status == Z_OK && produced == 0 && z.avail_in == 0) {
            status = Z_BUF_ERROR;  // the data ends before the stream does
            break;
        }
    }
    inflateEnd(&z);
    if (outcome == InflateOutcome::Ok && status != Z_STREAM_END)
        outcome = InflateOutcome::Damaged;
    return outcome;
}

// UTF-16 (either byte order) after its byte order mark, else UTF-8.
bool DecodeText(const std::string& bytes, std::u16string& text)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    if (n >= 2 && ((b[0] == 0xff && b[1] == 0xfe) || (b[0] == 0xfe && b[1] == 0xff))) {
        if (n % 2 != 0)
            return false;
        const bool little = b[0] == 0xff;
        text.resize(n / 2 - 1);
        for (std::size_t i = 1; i < n / 2; ++i)
            text[i - 1] = static_cast<char16_t>(little ? b[2 * i] | (b[2 * i + 1] << 8) : (b[2 * i] << 8) | b[2 * i + 1]);
        return true;
    }
    std::size_t start = n >= 3 && b[0] == 0xef && b[1] == 0xbb && b[2] == 0xbf ? 3 : 0;
    const wxString decoded = wxString::FromUTF8(bytes.data() + start, n - start);
    if (decoded.empty() && n > start)
        return false;
    text.clear();
    for (wxUniChar c : decoded) {
        const wxUint32 cp = c.GetValue();
        if (cp >= 0x10000) {
            text.push_back(static_cast<char16_t>(0xd800 + ((cp - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xdc00 + ((cp - 0x10000) & 0x3ff)));
        } else {
            text.push_back(static_cast<char16_t>(cp));
        }
    }
    return true;
}

// Runs read; a figure too large for the memory left is refused as any
// other that cannot be read, with the reason in error.
template <class Read>
bool WithinMemory(Read&& read, wxString& error)
{
    try {
        return read();
    } catch (const std::bad_alloc&) {
        error = _("There is not enough memory to open this file.");
        return false;
    }
}

} // namespace

bool vxDoc::ReadFigureFile(const wxString& path, bool compressed, std::u16string& text, wxString& error,
                           std::size_t limit)
{
    std::string bytes;
    if (!ReadBytes(path, limit, bytes)) {
        error = _("The file cannot be read.");
        return false;
    }
    return DecodeFigureBytes(std::move(bytes), compressed, text, error, limit);
}

bool vxDoc::DecodeFigureBytes(std::string bytes, bool compressed, std::u16string& text, wxString& error,
                              std::size_t limit)
{
    if (bytes.size() > limit) {
        error = _("The file is too large.");
        return false;
    }
    if (compressed) {
        std::string inflated;
        switch (Inflate(bytes, limit, inflated)) {
        case InflateOutcome::Ok: break;
        case InflateOutcome::TooLarge: error = _("The file is too large once uncompressed."); return false;
        case InflateOutcome::Damaged: error = _("The compressed file is damaged or incomplete."); return false;
        }
        bytes.swap(inflated);
    }
    if (bytes.empty() || !DecodeText(bytes, text)) {
        error = _("The file holds no readable text.");
        return false;
    }
    return true;
}

vxDoc::FileAngleModeChecker& vxDoc::FileAngleModeCheck()
{
    static FileAngleModeChecker check;
    return check;
}

void vxDoc::SetFileAngleModeCheck(FileAngleModeChecker check) { FileAngleModeCheck() = std::move(check); }

bool vxDoc::OnOpenDocument(const wxString& path)
{
    const bool gui = wxTheApp != nullptr && wxTheApp->IsGUI();
    std::optional<wxBusyCursor> busy;
    if (gui)
        busy.emplace();
    if (!OnSaveModified())
        return false;
    std::u16string text;
    wxString error;
    const bool read =
        WithinMemory([&] { return ReadFigureFile(path, IsCompressedFileName(path), text, error); }, error);
    if (!(read ? OpenFigureText(text, path) : (lastOpenError_ = error, false))) {
        const wxString caption = gui && !wxTheApp->GetAppDisplayName().empty()
                                     ? wxTheApp->GetAppDisplayName()
                                     : _("File error");
        const wxString message = _("Sorry, could not open this file.") + "\n\n" + lastOpenError_;
        if (QuietOpenFailures::Active())
            return false;  // the reason stays in lastOpenError_
        if (gui)
            wxMessageBox(message, caption, wxOK | wxICON_EXCLAMATION, GetDocumentWindow());
        else
            wxLogError("%s", message);
        return false;
    }
    return true;
}

bool vxDoc::OpenFigureBytes(const std::string& bytes, const wxString& path)
{
    std::u16string text;
    if (!WithinMemory([&] { return DecodeFigureBytes(bytes, IsCompressedFileName(path), text, lastOpenError_); },
                      lastOpenError_))
        return false;
    return OpenFigureText(text, path);
}

bool vxDoc::OpenFigureText(const std::u16string& text, const wxString& path)
{
    lastOpenError_.clear();
    loading_ = true;
    bool loaded = true;
    // The file's angle mode may differ from the program's: the check lets
    // the user choose, and a file it cannot parse is not opened.
    bool keepAngleMode = true;
    wxString memory;
    const bool checked = static_cast<bool>(FileAngleModeCheck());
    if (checked && !WithinMemory([&] { return FileAngleModeCheck()(*this, text, keepAngleMode); }, memory)) {
        loaded = false;
        lastOpenError_ = memory.empty() ? _("The file is not a figure this program can read.") : memory;
    }
    if (loaded) {
        // Read into fresh contents first: a file that fails leaves the open
        // figure and its history as they were.
        wxCommandProcessor* processor = GetCommandProcessor();
        vxDocUndo undo(this, _("Load File"));
        {
            vxDocResolveConstraints hold(this);
            // What the figure names (its pictures) is found beside it.
            readingPath_ = path;
            if (checked)
                parsedWhole_ = text;
            loaded = SwapInSnapshotText(text);
            parsedWhole_ = {};
            readingPath_.clear();
            if (loaded) {
                SetFilename(path, true);
                Modify(false);
                SetDocumentSaved(true);
                if (processor != nullptr) {
                    processor->ClearCommands();
                    undo.Commit();
                }
                if (!keepAngleMode)
                    InvalidateExpressions();
            } else {
                lastOpenError_ = readRefusal_.empty() ? _("The file is not a figure this program can read.")
                                                      : readRefusal_;
            }
        }
    }
    loading_ = false;
    // The figure is taken as the file has it; changed variables found while
    // reading it remove nothing later.
    plotsWaitForVariables_ = false;
    if (!loaded)
        return false;
    Modify(false);
    UpdateSymbolicResults(false);
    return true;
}

wxSTD ostream& vxDoc::SaveObject(wxSTD ostream& stream)
{
    std::u16string text;
    WriteFileText(text);
    // A text the writer refused (saveRefusal_ says why) writes nothing.
    if (text.empty() && !saveRefusal_.empty()) {
        stream.setstate(std::ios::failbit);
        return stream;
    }
    std::string bytes{"\xff\xfe", 2};
    bytes.reserve(2 + 2 * text.size());
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xff));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    if (!IsCompressedFileName(GetFilename())) {
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return stream;
    }
    uLongf length = compressBound(static_cast<uLong>(bytes.size()));
    std::string packed(length, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &length, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION) != Z_OK) {
        stream.setstate(std::ios::failbit);
        return stream;
    }
    stream.write(packed.data(), static_cast<std::streamsize>(length));
    return stream;
}

int vxDoc::GetObjectOrder(const SCGObject& object) const
{
    return engine_ && object.Get() != nullptr ? engine_->GetObjectIndex(object) : -1;
}

bool vxDoc::SetObjectOrder(const SCGObject& object, int position)
{
    return position >= 0 && engine_ && engine_->SetObjectIndex(object, position);
}
