// The applet export commands (Java source, HTML5 page with JavaScript, Lua
// program, dashboard widget, Mathematica program, HTML results page), their
// region modes and the writers of the JavaScript page, the Lua program and
// the widget bundle. The program texts come from the document's applet
// generators; this file writes them out.
#include "view/export/vxAppletExport.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/stream.h>
#include <wx/textfile.h>

#include "document/vxDoc.h"
#include "drawing/images/vxResourcePath.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxViewTransform.h"
#include "toolkit/SafeFileWrite.h"
#include "toolkit/WxText.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFrameInterface.h"
#include "view/export/vxAppletGeneratorDialogs.h"
#include "view/export/vxHtmlExportDialog.h"
#include "view/export/vxHtmlPageWriter.h"
#include "view/export/vxImageExport.h"

namespace {

// The widget's picture is square, this many pixels on a side.
constexpr int kWidgetPictureSide = 768;

// The applet sizes the JavaScript page and the widget accept.
constexpr int kMinAppletSide = 30;
constexpr int kMaxAppletSide = 1500;

const wxRect kNoRegion(0, 0, 0, 0);

wxString WriteFailedMessage(const wxString& path, const wxString& reason)
{
    return wxString::Format(wxGetTranslation("The file \"%s\" could not be written.\n%s"), path, reason);
}

// The lines of a text file in the encoding its content shows; false when
// it is missing or cannot be read.
bool ReadTextFileLines(const wxString& path, std::vector<wxString>& lines)
{
    if (path.empty() || !wxFileName::FileExists(path))
        return false;
    wxLogNull quiet;
    wxTextFile file;
    if (!file.Open(path))
        return false;
    lines.clear();
    for (size_t i = 0; i < file.GetLineCount(); ++i)
        lines.push_back(file.GetLine(i));
    return true;
}

// The style sheet's text embedded in the JavaScript page: every line and
// one more line feed; empty without a readable file.
wxString StyleSheetText(const wxFileName& styleSheet)
{
    std::vector<wxString> lines;
    if (!ReadTextFileLines(styleSheet.GetFullPath(), lines))
        return wxString();
    wxString text;
    for (const wxString& line : lines)
        text += line + "\n";
    return text + "\n";
}

// A size outside the accepted range goes back to the one stored before.
void KeepSizeInRange(vxAppletSettings& s, const vxAppletSettings& before)
{
    const auto outside = [](int v) { return v < kMinAppletSide || v > kMaxAppletSide; };
    if (outside(s.width))
        s.width = before.width;
    if (outside(s.height))
        s.height = before.height;
}

// The figure's extent grown by a tenth about its centre becomes the
// applet's region, and the settings become the document's.
void StoreFigureRegion(vxDrawView& view, vxDoc& doc, vxAppletSettings& s)
{
    const wxRect2DDouble e = view.GetFigureWorldExtent();
    const double w = 1.1 * e.m_width, h = 1.1 * e.m_height;
    const double x = e.m_x + (e.m_width - w) / 2, y = e.m_y + (e.m_height - h) / 2;
    s.SetRegion(s_region::ConstructFromBounds(x, y, x + w, y + h));
    doc.GetAppletSettings().Assign(s);
}

// The common start of the applet file commands: the dialog on a copy of
// the document's settings; after OK, with the canvas frozen, the size
// checked (checkSize), the figure's region stored and the copy made the
// document's, then `write` with the dialog and the settings.
template <class Dialog, class Write>
void RunAppletCommand(vxDrawView& view, const wxString& title, bool checkSize, Write write)
{
    vxDoc* doc = view.GetDoc();
    if (doc == nullptr || view.GetTransform() == nullptr)
        return;
    const vxAppletSettings before = doc->GetAppletSettings();
    vxAppletSettings s = before;
    Dialog dialog(view.GetCanvas(), &view, &s, title);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const CanvasFreezeGuard freeze(view.GetCanvas());
    if (checkSize)
        KeepSizeInRange(s, before);
    StoreFigureRegion(view, *doc, s);
    write(dialog, s);
}

// The region a writer exports: its world image and its device corners
// (for the all-zero rectangle 0, -1, -1, 0) stored in the document.
void StoreDeviceRegion(vxDoc& doc, const vxViewTransform& transform, const wxRect& rect)
{
    vxAppletSettings s = doc.GetAppletSettings();
    s.SetRegion(transform.DeviceRectToWorld(rect));
    s.SetScreenRegion(s_region::ConstructFromBounds(rect.x, rect.y + rect.height - 1, rect.x + rect.width - 1,
                                                    rect.y));
    doc.GetAppletSettings().Assign(s);
}

// The program text and the support code of one resource after it.
wxString WithSupportCode(const wxString& text, const wxString& resource)
{
    wxString support;
    ReadResourceLines(resource, support);
    return text + support;
}

// The text as the open clipboard's only data (an empty composite for no
// text), then the clipboard closed.
void SetClipboardTextAndClose(const wxString& text)
{
    auto* data = new wxDataObjectComposite;
    if (!text.empty())
        data->Add(new wxTextDataObject(text), true);
    wxTheClipboard->SetData(data);
    wxTheClipboard->Close();
}

}  // namespace

// ---- shared pieces ----

bool ReadResourceBytes(const wxString& name, std::string& bytes)
{
    const wxString path = GetResourcePath(name);
    if (path.empty())
        return false;
    wxLogNull quiet;
    wxFileSystem files;
    std::unique_ptr<wxFSFile> file(files.OpenFile(path, wxFS_READ));
    wxInputStream* in = file != nullptr ? file->GetStream() : nullptr;
    if (in == nullptr)
        return false;
    bytes.clear();
    char buffer[8192];
    while (true) {
        in->Read(buffer, sizeof buffer);
        const std::size_t got = in->LastRead();
        bytes.append(buffer, got);
        if (got == 0 || in->Eof() || !in->IsOk())
            break;
    }
    return in->Eof() || in->IsOk();
}

bool WriteExportBytes(const wxString& path, const char* data, std::size_t size, wxString& error)
{
    wxLogNull quiet;
    return WriteFileSafely(
        path,
        [&](wxOutputStream& out) {
            out.Write(data, size);
            return out.IsOk() && out.LastWrite() == size;
        },
        error);
}

void ReportFolderFailure(const wxString& folder)
{
    ReportExportError(wxString::Format(wxGetTranslation("The folder \"%s\" could not be made."), folder));
}

wxString NewGuidText() { return ToWxString(NewGuidString()); }

wxString WidgetPageName(const wxString& name) { return name.Capitalize() + ".html"; }

wxString XmlEscape(const wxString& text)
{
    wxString out = text;
    out.Replace("&", "&amp;");
    out.Replace("<", "&lt;");
    out.Replace(">", "&gt;");
    out.Replace("\"", "&quot;");
    out.Replace("'", "&apos;");
    return out;
}

wxString TextLines(const wxString& text)
{
    wxString out;
    wxString line;
    for (const wxUniChar c : text) {
        if (c == '\n') {
            if (line.EndsWith("\r"))
                line.RemoveLast();
            out += line + "\n";
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        out += line + "\n";
    return out;
}

wxString FillWidgetPropertyList(const wxString& templateText, const wxString& name, int width, int height,
                                const wxString& page, const wxString& id)
{
    wxString out;
    const wxString lines = TextLines(templateText);
    for (wxString line : wxSplit(lines, '\n', '\0')) {
        line.Replace("%NAME%", XmlEscape(name));
        line.Replace("%WIDTH%", wxString::Format("%d", width));
        line.Replace("%HEIGHT%", wxString::Format("%d", height));
        line.Replace("%HTML%", XmlEscape(page));
        line.Replace("%ID%", id);
        out += line + "\n";
    }
    // wxSplit gives one empty piece after the last line feed.
    if (!lines.empty() && out.EndsWith("\n\n"))
        out.RemoveLast();
    return lines.empty() ? wxString() : out;
}

bool ReadResourceLines(const wxString& name, wxString& text)
{
    std::string bytes;
    if (!ReadResourceBytes(name, bytes))
        return false;
    text = TextLines(wxString::FromUTF8(bytes.data(), bytes.size()));
    return true;
}

bool WriteExportTextFile(const wxString& path, const wxString& text)
{
    wxString crlf;
    crlf.reserve(text.length() + text.length() / 16);
    wxUniChar previous = 0;
    for (const wxUniChar c : text) {
        if (c == '\n' && previous != '\r')
            crlf += '\r';
        crlf += c;
        previous = c;
    }
    const wxScopedCharBuffer utf8 = crlf.utf8_str();
    wxString error;
    if (WriteExportBytes(path, utf8.data(), utf8.length(), error))
        return true;
    ReportExportError(WriteFailedMessage(path, error));
    return false;
}

// ---- the commands ----

void vxDrawView::OnExportJavaApplet(wxCommandEvent&)
{
    RunAppletCommand<vxJavaAppletGeneratorDialog>(
        *this, wxGetTranslation("Java Applet Generator"), false, [this](auto& dialog, const vxAppletSettings&) {
            // The support code comes from the program's resources, never
            // from the working folder: what is there would be published
            // with the applet.
            vxDoc* doc = GetDoc();
            const wxString text =
                WithSupportCode(WithSupportCode(doc->GetJavaAppletText(), "Utility.j"), "RealCanv.j");
            WriteExportTextFile(dialog.GetOutputFilePath(), text);
        });
}

void vxDrawView::OnExportJavaScript(wxCommandEvent&)
{
    RunAppletCommand<vxJavaScriptGeneratorDialog>(
        *this, wxGetTranslation("JavaScript Applet Generator"), true, [this](auto& dialog, const vxAppletSettings& s) {
            const wxString styleText = StyleSheetText(s.styleSheet);
            if (s.autoScale)
                WriteJavaScriptApplet(dialog.GetOutputFilePath(), dialog.GetHtmlFilePath(), kNoRegion, 1, styleText, 1);
            else
                PushMode(std::make_shared<AppletExportMode>(this, dialog.GetOutputFilePath(),
                                                            dialog.GetHtmlFilePath(), styleText, 1));
        });
}

void vxDrawView::OnExportLua(wxCommandEvent&)
{
    RunAppletCommand<vxLuaGeneratorDialog>(
        *this, wxGetTranslation("Lua App Generator"), false, [this](auto& dialog, const vxAppletSettings& s) {
            if (s.autoScale)
                WriteLuaApp(dialog.GetOutputFilePath(), kNoRegion);
            else
                PushMode(std::make_shared<LuaAppletExportMode>(this, dialog.GetOutputFilePath()));
        });
}

void vxDrawView::OnExportWidget(wxCommandEvent&)
{
    RunAppletCommand<vxWidgetGeneratorDialog>(
        *this, wxGetTranslation("OS X Dashboard Widget Generator"), true,
        [this](auto& dialog, const vxAppletSettings& s) {
            if (s.autoScale)
                WriteDashboardWidget(dialog.GetOutputFilePath(), kNoRegion);
            else
                PushMode(std::make_shared<WidgetExportMode>(this, dialog.GetOutputFilePath()));
        });
}

void vxDrawView::OnCopyMathematicaApplet(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    vxAppletSettings s = doc->GetAppletSettings();
    vxMathematicaAppletGeneratorDialog dialog(canvas, this, &s);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Without the clipboard the work is dropped, the settings included.
    if (!wxTheClipboard->Open())
        return;
    StoreFigureRegion(*this, *doc, s);
    SetClipboardTextAndClose(doc->GetMathematicaAppletText());
}

void vxDrawView::OnExportHTML(wxCommandEvent&)
{
    vxDoc* doc = GetDoc();
    if (doc == nullptr)
        return;
    vxHtmlSettings h = doc->GetHtmlSettings();
    vxHtmlExportDialog dialog(canvas, this, &h);
    if (dialog.ShowModal() != wxID_OK)
        return;
    doc->GetHtmlSettings() = h;
    const CanvasFreezeGuard freeze(canvas);
    if (vxFrameInterface* frame = GetMainFrame(); frame != nullptr && frame->GetFrameWindow() != nullptr)
        frame->GetFrameWindow()->SetFocus();
    PushMode(std::make_shared<HTMLExportMode>(this));
}

// ---- the writers ----

bool vxDrawView::WriteJavaScriptApplet(const wxString&, const wxString& pagePath, const wxRect& rect, int credit,
                                       const wxString& style, int embedStyle)
{
    vxDoc* doc = GetDoc();
    vxViewTransform* transform = GetTransform();
    if (doc == nullptr || transform == nullptr)
        return false;
    StoreDeviceRegion(*doc, *transform, rect);
    wxString start, program, end;
    doc->GenerateJavaScriptApplet(start, program, end, credit, style, embedStyle != 0);
    return WriteExportTextFile(pagePath, WithSupportCode(start + program, "common.js") + end);
}

bool vxDrawView::WriteLuaApp(const wxString& path, const wxRect& rect)
{
    vxDoc* doc = GetDoc();
    vxViewTransform* transform = GetTransform();
    if (doc == nullptr || transform == nullptr)
        return false;
    StoreDeviceRegion(*doc, *transform, rect);
    wxString program;
    doc->GenerateLuaApplet(program);
    const wxString text = WithSupportCode(program, "common.lua");
    const bool written = WriteExportTextFile(path, text);
    // The clipboard gets the program even when the file failed: the user
    // can still paste it.
    if (GetDoc() != nullptr && wxTheClipboard->Open())
        SetClipboardTextAndClose(text);
    return written;
}

namespace {

// The files of a folder (names only); empty for a missing folder.
std::set<wxString> FolderFiles(const wxString& path)
{
    std::set<wxString> names;
    wxLogNull quiet;
    wxDir dir(path);
    if (!dir.IsOpened())
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name))
        names.insert(name);
    return names;
}

// A bundle written part way is taken back: the files it added go, and the
// folder too when the export made it.
class BundleUndo {
public:
    explicit BundleUndo(const wxString& path)
        : path_(path), existed_(wxFileName::DirExists(path)), before_(FolderFiles(path))
    {
    }
    ~BundleUndo()
    {
        if (kept_)
            return;
        wxLogNull quiet;
        if (!existed_) {
            wxFileName::Rmdir(path_, wxPATH_RMDIR_RECURSIVE);
            return;
        }
        for (const wxString& name : FolderFiles(path_))
            if (before_.count(name) == 0)
                wxRemoveFile(wxFileName(path_, name).GetFullPath());
    }
    void Keep() { kept_ = true; }

private:
    wxString path_;
    bool existed_;
    std::set<wxString> before_;
    bool kept_ = false;
};

}  // namespace

bool vxDrawView::WriteDashboardWidget(const wxString& bundlePath, const wxRect& rect)
{
    vxDoc* doc = GetDoc();
    vxViewTransform* transform = GetTransform();
    if (doc == nullptr || transform == nullptr)
        return false;
    const vxAppletSettings n = doc->GetAppletSettings();
    if (!IsUsableExportName(n.name)) {
        ReportExportError(wxString::Format(wxGetTranslation("\"%s\" cannot serve as the widget's name."), n.name));
        return false;
    }
    // The picture's rectangle and resolution first: a figure with nothing
    // to show is refused before anything is written.
    const wxRect r = rect.width == 0 ? transform->WorldRegionToDevice(n.worldRegion) : rect;
    const wxRect2DDouble m = transform->DeviceRectToLogical(r);
    const double fit = std::min(kWidgetPictureSide / m.m_width * 25.4, kWidgetPictureSide / m.m_height * 25.4);
    const bool emptyRegion = rect.width == 0 && (!(n.worldRegion.xmax.value > n.worldRegion.xmin.value) ||
                                                 !(n.worldRegion.ymax.value > n.worldRegion.ymin.value));
    if (emptyRegion || r.width <= 0 || r.height <= 0 || !(m.m_width > 0) || !(m.m_height > 0) ||
        !std::isfinite(fit) || fit < 1) {
        ReportExportError(wxGetTranslation("The figure has nothing to show: the widget's picture cannot be made."));
        return false;
    }
    const int dpi = static_cast<int>(std::min(fit, 1.0e6));

    const wxFileName bundle = wxFileName::DirName(bundlePath);
    const wxString folder = bundle.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    BundleUndo undo(bundlePath);
    {
        wxLogNull quiet;
        if (!wxFileName::DirExists(bundlePath))
            wxFileName::Mkdir(bundlePath, 0777);
    }
    if (!wxFileName::DirExists(bundlePath)) {
        ReportFolderFailure(bundlePath);
        return false;
    }
    const wxString page = WidgetPageName(n.name);
    const wxString styleName = n.styleSheet.GetFullName();
    if (!WriteJavaScriptApplet(bundlePath, folder + page, rect, 0, styleName, 0))
        return false;

    wxImage picture;
    if (!RenderImage(picture, dpi, kImageTypePNG, true, r) || !picture.IsOk())
        return false;
    picture.Resize(wxSize(kWidgetPictureSide, kWidgetPictureSide),
                   wxPoint((kWidgetPictureSide - picture.GetWidth()) / 2,
                           (kWidgetPictureSide - picture.GetHeight()) / 2),
                   255, 255, 255);
    wxString error;
    bool saved = false;
    {
        wxLogNull quiet;
        saved = WriteFileSafely(
            folder + "Default.png", [&](wxOutputStream& out) { return picture.SaveFile(out, wxBITMAP_TYPE_PNG); },
            error);
    }
    if (!saved) {
        ReportExportError(WriteFailedMessage(folder + "Default.png", error));
        return false;
    }

    std::string icon;
    if (!ReadResourceBytes("widget.png", icon)) {
        ReportExportError(wxString::Format(wxGetTranslation("The program's file \"%s\" is missing."), "widget.png"));
        return false;
    }
    if (!WriteExportBytes(folder + "Icon.png", icon.data(), icon.size(), error)) {
        ReportExportError(WriteFailedMessage(folder + "Icon.png", error));
        return false;
    }

    std::vector<wxString> styleLines;
    if (!styleName.empty() && ReadTextFileLines(n.styleSheet.GetFullPath(), styleLines)) {
        wxString copy;
        for (const wxString& line : styleLines)
            copy += line + "\r\n";
        copy += "\r\n";
        const wxScopedCharBuffer utf8 = copy.utf8_str();
        if (!WriteExportBytes(folder + styleName, utf8.data(), utf8.length(), error)) {
            ReportExportError(WriteFailedMessage(folder + styleName, error));
            return false;
        }
    }

    std::string plistTemplate;
    if (!ReadResourceBytes("widget.plist", plistTemplate)) {
        ReportExportError(
            wxString::Format(wxGetTranslation("The program's file \"%s\" is missing."), "widget.plist"));
        return false;
    }
    const wxString id = "com.pentaline.widget." + NewGuidText();
    if (!WriteExportTextFile(folder + "Info.plist",
                             FillWidgetPropertyList(wxString::FromUTF8(plistTemplate.data(), plistTemplate.size()),
                                                    n.name, kWidgetPictureSide, kWidgetPictureSide, page, id)))
        return false;
    undo.Keep();
    return true;
}

// ---- the region modes ----

void vxDrawView::AppletExportMode::ApplyRegion(const wxRect& rect)
{
    if (view != nullptr)
        view->WriteJavaScriptApplet(appletPath, pagePath, rect, 1, styleText, embedStyle);
}

void vxDrawView::LuaAppletExportMode::ApplyRegion(const wxRect& rect)
{
    if (view != nullptr)
        view->WriteLuaApp(targetPath, rect);
}

void vxDrawView::WidgetExportMode::ApplyRegion(const wxRect& rect)
{
    if (view != nullptr)
        view->WriteDashboardWidget(targetPath, rect);
}

void vxDrawView::HTMLExportMode::ApplyRegion(const wxRect& rect)
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr)
        return;
    HtmlPageWriter writer(view, doc->GetHtmlSettings(), rect);
    writer.Write();
}
