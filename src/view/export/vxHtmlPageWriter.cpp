// The HTML results page and the files next to it.
#include "view/export/vxHtmlPageWriter.h"

#include <iterator>
#include <utility>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/stream.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxResult.h"
#include "drawing/dc/ktDC.h"
#include "drawing/math/ResultLabels.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/nodes/SymExpression.h"
#include "toolkit/SafeFileWrite.h"
#include "toolkit/WxText.h"
#include "view/core/vxDataObjectFactory.h"
#include "view/core/vxDrawView.h"
#include "view/export/vxAppletExport.h"
#include "view/export/vxImageExport.h"

namespace {

// The page up to the title text.
const char kPageStart[] = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/><title>";

// After the title: the script that shows a clicked cell's text below its
// row, then the style sheet.
const char* const kHeadPieces[] = {
    "</title><script>\n",
    "\tfunction expand(src, id, str, clickedRow, mathml_type) \n",
    "\t{ \n",
    "\t\tvar i = src.substring(src.length - 1); \n",
    "\t\tvar source_name = src.substring(0, src.length - 1); \n",
    "\t\ts = new String(str); \n",
    "\t\ts = s.replace(/</g, \"&lt;\"); \n",
    "\t\ts = s.replace(/>/g, \"&gt; \"); \n",
    "\t\ts = s.replace(/,/g, \", \"); \n",
    "\t\ts = s.replace(/\\+/g, \" + \"); \n",
    "\t\ts = s.replace(/\\*/g, \" * \"); \n",
    "\t\tif (document.getElementById(id + \"_hidden\").value == (src + mathml_type)) \n",
    "\t\t{ \n",
    "\t\t\tdocument.getElementById(id).innerHTML = ''; \n",
    "\t\t\tdocument.getElementById(id).className = 'NoExpression';\n\t",
    "\t\t\tdocument.getElementById(src).className = 'unSelected';\n\t",
    "\t\t\tdocument.getElementById(id + \"_hidden\").value = ''; \n\t",
    "\t\t} \n",
    "\t\telse \n",
    "\t\t{ \n",
    "\t\t\tvar row = document.getElementById(clickedRow); \n",
    "\t\t\tcells=row.getElementsByTagName('td'); \n",
    "\t\t\tfor (var j=0; j<cells.length; j++) { \n",
    "\t\t\t\tif (cells[j].className == 'selectedExpression')  \n",
    "\t\t\t\t\tcells[j].className = 'unSelected'; } \n",
    "\t\t\tif (source_name == 'image')\n ",
    "\t\t\t{ \n",
    "\t\t\t\tdocument.getElementById(id).innerHTML = '<img src=\"' + s + '\"/>'; \n",
    "\t\t\t} \n",
    "\t\t\telse \n",
    "\t\t\t{ \n",
    "\t\t\t\tdocument.getElementById(id).innerHTML = s; \n",
    "\t\t\t} \n",
    "\t\t\tdocument.getElementById(id + \"_hidden\").value = (src + mathml_type); \n",
    "\t\t\tdocument.getElementById(src).className = 'selectedExpression'; \n",
    "\t\t\tdocument.getElementById(id).className = 'code'; \n",
    "\t\t} \n",
    "\t} \n",
    "</script><style>",
    ".code \n",
    "{ \n",
    "\tfont-family: courier; \n",
    "\tfont-size: 10pt; \n",
    "\tborder: 2px solid #DEDADC; \n",
    "\tmargin: 0px; \n",
    "\tpadding: 6px; \n",
    "} \n",
    ".NoExpression \n",
    "{ \n",
    "\tbackground-color: #ffffff; \n",
    "\tpadding: 4px; \n",
    "} \n",
    ".selectedExpression \n",
    "{ \n",
    "\tborder-right: 2px solid #DEDADC; \n",
    "\tborder-left: 2px solid #DEDADC; \n",
    "\tborder-top: 2px solid #DEDADC; \n",
    "\ttext-align: center; \n",
    "\tpadding: 4px; \n",
    "\tvertical-align: middle; \n",
    "} \n",
    ".unSelected \n",
    "{ \n",
    "\tborder-right: 2px solid #ffffff; \n",
    "\tborder-left: 2px solid #ffffff; \n",
    "\tborder-top: 2px solid #ffffff; \n",
    "\ttext-align: center; \n",
    "\tbackground-color: #ffffff; \n",
    "\tpadding: 4px; \n",
    "\tvertical-align: middle; \n",
    "} \n",
    "div img {\n",
    "\tvertical-align:middle;\n",
    "\tmargin:0 auto;\n",
    "}\n",
    ".mathLink {\tfont-size: 8pt; } \n",
    ".mathLink a {\tcolor: #666; }\t \n",
    ".name { font-weight: bold; text-align:center; }\t \n",
    "body \n",
    "{ \n",
    "\tfont-family: 'Trebuchet MS', 'Lucida Grande', Arial, Helvetica, sans-serif; \n",
    "\tfont-size: 12pt; \n",
    "} \n",
    ".Heading {\n",
    "\tfont-family: 'Trebuchet MS', 'Lucida Grande', Arial, Helvetica, sans-serif;\n",
    "\tfont-size: 17pt;\n",
    "\tcolor: #082642;\n",
    "\ttext-align: center;\n",
    "\tfont-weight: bold;\n",
    "\twidth: 800;\n",
    "}\n",
    "</style></head><body>\n",
};

// The output forms: name, icon file and which text of the value fills the
// cell.
struct OutputForm {
    // Compared exactly, case included, with the form names of the settings.
    const char* name;
    // A plain file name, used both under "html/" in the program folder and in the page's images
    // folder.
    const char* icon;
};
const OutputForm kOutputForms[] = {
    {"MathML", "mathML.png"}, {"Maple", "maple.png"},   {"Mathematica", "mathematica.png"},
    {"Derive", "derive.png"}, {"Mupad", "mupad.png"},   {"TI-Nspire", "nspire.png"},
    {"Maxima", "maxima.png"}, {"text", "text.png"},     {"image", "image.png"},
};

// An unknown form gives an empty name, which CopyFormIcon takes as nothing to copy.
wxString IconOf(const wxString& form)
{
    for (const OutputForm& f : kOutputForms)
        if (form == f.name)
            return f.icon;
    return wxString();
}

// Definitions shown, radian layout, seven digits, variable values in
// content MathML.
LayoutOptions PageLayoutOptions() { return ClipboardLayoutOptions(); }

constexpr int kLinearTextOptions = 15;

// The text of the value in one form, unescaped; empty for an unknown form.
std::u16string ValueText(const vxResult& result, const wxString& form)
{
    // The local handle is kept for the whole function because value is a raw pointer obtained from
    // it.
    const SymExpression expression = result.GetLatestValue().GetExpression(0);
    const SymExpressionObject* value = expression.GetObject();
    if (value == nullptr)
        return {};
    const LayoutOptions options = PageLayoutOptions();
    // The two flags select presentation and content markup, in that order. These three names come
    // from MathMLTexts; the plain form name "MathML" matches no branch here, which is why
    // WriteOutputRow handles that form separately.
    if (form == "MathML Content")
        return value->ToMathML(false, true, options);
    if (form == "MathML Presentation")
        return value->ToMathML(true, false, options);
    if (form == "MathML Both")
        return value->ToMathML(true, true, options);
    if (form == "Maple")
        return value->ToMapleText();
    if (form == "Mathematica")
        return value->ToMathematicaText();
    if (form == "Derive")
        return value->ToDeriveText();
    if (form == "Mupad")
        return value->ToMuPADText();
    if (form == "Maxima")
        return value->ToMaximaText();
    if (form == "TI-Nspire")
        return value->ToNspireText();
    if (form == "text")
        return value->ToLinearText(kLinearTextOptions);
    return {};
}

// One lookup serves the whole program. It is returned by reference so that SetProgramFolderLookup
// can replace it, and it is created empty on first use.
std::function<wxString()>& ProgramFolderLookup()
{
    static std::function<wxString()> lookup;
    return lookup;
}

wxString ProgramFolder()
{
    // The result of a custom lookup is used as it is. It must end in a separator, because
    // CopyFormIcon appends "html/" directly. The fallback takes the folder of the executable and
    // adds the separator itself.
    if (ProgramFolderLookup())
        return ProgramFolderLookup()();
    wxString folder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    if (!folder.empty() && !folder.EndsWith("/"))
        folder += "/";
    return folder;
}

// Fails without a log message when the file is missing, its length is unknown or fewer bytes
// arrive than expected; bytes may have been resized by then. An empty file counts as a success
// with no bytes.
bool ReadWholeFile(const wxString& path, std::string& bytes)
{
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    // A failed length query is negative and would turn into a huge size in the cast below.
    if (length < 0)
        return false;
    bytes.resize(static_cast<std::size_t>(length));
    return file.Read(bytes.data(), bytes.size()) == bytes.size();
}

// A folder that already exists counts as made, and missing parent folders are created along the
// way.
bool MakeFolder(const wxString& folder)
{
    wxLogNull quiet;
    return wxFileName::DirExists(folder) || wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
}

// "&" first, then "<", ">", "'" and (withQuote) the double quote.
wxString EscapeMarkup(const wxString& text, bool withQuote)
{
    wxString out = text;
    // Were the ampersand replaced later, the "&lt;" made from "<" would become "&amp;lt;" and show
    // up as literal text.
    out.Replace("&", "&amp;");
    out.Replace("<", "&lt;");
    out.Replace(">", "&gt;");
    out.Replace("'", "&#039;");
    if (withQuote)
        out.Replace("\"", "&quot;");
    return out;
}

}  // namespace

// ---- texts ----

wxString UrlPathSegment(const wxString& segment)
{
    // Works on the UTF-8 bytes, not the characters: "my page" gives "my%20page" and "é" gives
    // "%C3%A9". A slash is encoded as well, so a path has to be passed one segment at a time.
    const wxScopedCharBuffer utf8 = segment.utf8_str();
    wxString out;
    for (std::size_t i = 0; i < utf8.length(); ++i) {
        // Without the unsigned type, bytes above 127 could be negative and format as more than two
        // hex digits.
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~')
            out += wxUniChar(c);
        else
            out += wxString::Format("%%%02X", c);
    }
    return out;
}

wxString HtmlPageWriter::HtmlEscape(const wxString& text)
{
    // For the script string first, so that the attribute decodes to it.
    wxString script;
    // One pass over the characters keeps the backslashes added here from being escaped again. Then
    // the markup step runs: a"b<c becomes a\"b&lt;c, and a single quote becomes &#039;, so it
    // cannot end the onclick attribute around the script string.
    script.reserve(text.length());
    for (const wxUniChar c : text) {
        if (c == '\\')
            script += "\\\\";
        else if (c == '"')
            script += "\\\"";
        else if (c == '\n')
            script += "\\n";
        else if (c == '\r')
            script += "\\r";
        else
            script += c;
    }
    // The double quotes stay as the script escaped them: the attribute is
    // single-quoted.
    return EscapeMarkup(script, false);
}

// Escapes both kinds of quote, so the result fits element text as well as an attribute value in
// either quote style.
wxString HtmlPageWriter::HtmlText(const wxString& text) { return EscapeMarkup(text, true); }

wxString HtmlPageWriter::TextToHtml(const wxString& text)
{
    wxString out = text;
    // A closing tag marks the text as HTML already, whose line breaks are dropped; plain text gets
    // breaks instead. "One", newline, "Two" becomes "One<br/>Two", while "<p>One</p>", newline,
    // "Two" becomes "<p>One</p>Two".
    out.Replace("\n", text.Contains("</") ? "" : "<br/>");
    return out;
}

// The pieces begin by closing the title element and end by opening the body, so this text has to
// follow kPageStart and the title directly.
wxString HtmlPageWriter::HeadText()
{
    wxString head;
    for (const char* piece : kHeadPieces)
        head += piece;
    return head;
}

// Takes effect for every writer in the program. An empty function brings back the folder of the
// executable.
void HtmlPageWriter::SetProgramFolderLookup(std::function<wxString()> lookup)
{
    ProgramFolderLookup() = std::move(lookup);
}

// ---- the writer ----

HtmlPageWriter::HtmlPageWriter(vxDrawView* view, const vxHtmlSettings& settings, const wxRect& rect)
    : settings(settings), view(view), rect(rect)
{
}

// Builds the page in memory while the pictures and icons go to the images folder, and saves the
// page last. The result tells whether the page itself was saved; a picture or icon that failed is
// reported but does not change it.
bool HtmlPageWriter::Write()
{
    // The records of an earlier call are dropped, so a writer used twice copies its icons and
    // hands out its picture names afresh.
    failures.clear();
    copiedIcons.clear();
    // The screenshot and the icons share the images folder with the result pictures, so their
    // names are taken from the start. An output called "Maple" is therefore saved as "Maple_2.png"
    // and does not replace maple.png.
    usedPictureNames = {"screenshot"};
    for (const OutputForm& f : kOutputForms)
        usedPictureNames.insert(wxFileName(f.icon).GetName().Lower());
    // Both folders first: when either cannot be made nothing is written.
    const wxString pageFolder = settings.outputDirectory.GetPath(wxPATH_GET_VOLUME);
    // The name is checked before any folder is made, as the images folder is named after it.
    if (settings.outputDirectory.GetFullName().empty()) {
        ReportExportError(wxGetTranslation("The page has no file name."));
        return false;
    }
    // An empty folder means a path relative to the current directory, where there is nothing to
    // create.
    if (!pageFolder.empty() && !MakeFolder(pageFolder)) {
        ReportFolderFailure(pageFolder);
        return false;
    }
    const wxString imagesFolder = GetImagesFolder().GetPath(wxPATH_GET_VOLUME);
    if (!MakeFolder(imagesFolder)) {
        ReportFolderFailure(imagesFolder);
        return false;
    }
    page.clear();
    WriteHead();
    WriteScreenshot();
    page += wxString::Format("<div>%s</div>", TextToHtml(settings.footer));
    WriteOutputs();
    page += "</body></html>\n";
    const bool saved = SaveToFile();
    // Failures gathered along the way are shown in one message, after the page has been saved or
    // has failed with a message of its own.
    if (!failures.empty()) {
        wxString list;
        for (const wxString& failure : failures)
            list += "\n" + failure;
        ReportExportError(wxGetTranslation("These files of the page could not be written:") + list);
    }
    return saved;
}

void HtmlPageWriter::NoteFailure(const wxString& path, const wxString& reason)
{
    // Gives "path (reason)", or the bare path when no reason is known.
    failures.push_back(reason.empty() ? path : path + " (" + reason + ")");
}

void HtmlPageWriter::WriteHead()
{
    // Escaped once and used twice, as the window title and as the heading. The header text goes
    // through TextToHtml instead, which leaves tags as they are.
    const wxString title = HtmlText(settings.title);
    page += kPageStart;
    page += title;
    page += HeadText();
    page += wxString::Format("<div class=\"Heading\">%s</div>", title);
    page += wxString::Format("<div>%s</div>", TextToHtml(settings.header));
}

wxFileName HtmlPageWriter::GetImagesFolder() const
{
    // /out/page.html gives /out/page_images. DirName makes the last part a folder; parsed as a
    // file path it would be taken for a file name, and GetDirs().Last() would return its parent.
    const wxString folder = settings.outputDirectory.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) +
                            settings.outputDirectory.GetName() + "_images";
    return wxFileName::DirName(folder);
}

void HtmlPageWriter::WriteScreenshot()
{
    const wxFileName folder = GetImagesFolder();
    const wxFileName picture(folder.GetPath(wxPATH_GET_VOLUME), "screenshot.png");
    // A failure is reported by the picture export itself.
    if (view != nullptr)
        view->ExportImage(picture.GetFullPath(), ScreenExportDpi(), kImageTypePNG, nullptr, rect);
    // The link is relative to the page, so page and images folder can be moved together. It is
    // written whether or not the picture could be made.
    page += wxString::Format("<div style=\"width:810px;text-align:center;\"><img src=\"./%s/screenshot.png\" /></div>\n",
                             UrlPathSegment(folder.GetDirs().Last()));
}

void HtmlPageWriter::WriteOutputs()
{
    vxDoc* doc = view != nullptr ? view->GetDoc() : nullptr;
    if (doc == nullptr)
        return;
    vxDoc::ResultMap measurements, expressions;
    doc->GetMeasurementsAndExpressions(measurements, expressions);
    // With no output switched on, heading and table are left out altogether. The test looks at the
    // settings, not at the results found in the document.
    bool anyShown = false;
    for (const auto& [name, entry] : settings.outputs)
        anyShown = anyShown || entry.shown;
    if (!anyShown)
        return;
    page += wxString::Format("<div class=\"Heading\">%s</div>", wxGetTranslation("Expressions"));
    page += "<table width=\"800\" cellpadding=\"0\" cellspacing=\"0\">\n";
    int forms = 0;
    for (const auto& [form, shown] : settings.outputForms)
        forms += shown ? 1 : 0;
    page += wxString::Format("<tr><th>Name</th><th colspan=\"%d\">Input</th></tr>\n", forms);
    // The number runs on from the measurements into the expressions and goes up for written rows
    // alone. The element ids are built from it, so starting again for the second map would produce
    // duplicates.
    int row = 0;
    for (const vxDoc::ResultMap* results : {&measurements, &expressions})
        for (const auto& [name, result] : *results) {
            // A result without an entry in the settings is skipped in the same way as one switched
            // off.
            const auto entry = settings.outputs.find(name);
            if (entry == settings.outputs.end() || !entry->second.shown)
                continue;
            WriteOutputRow(result, row);
            ++row;
        }
    page += "</table>\n";
}

// Writes two table rows for one result. The first, "prerowN", holds the label, one cell per chosen
// form and the picture cell; the second holds the div "rowN", which the page's expand script fills
// with the text of the clicked cell, and the hidden field in which it remembers that cell.
void HtmlPageWriter::WriteOutputRow(const vxResult& result, int row)
{
    // The picture comes first because its path supplies both the folder name used by the icon
    // links and the file name used by the last cell.
    const wxFileName picture = WriteResultPicture(result);
    const wxString dir = UrlPathSegment(picture.GetDirs().empty() ? wxString() : picture.GetDirs().Last());
    const wxString rowId = wxString::Format("row%d", row);
    const wxString preId = wxString::Format("prerow%d", row);
    page += wxString::Format("\n<tr align=\"center\" id=\"%s\">\n", preId);

    const std::u16string name = result.GetName().GetText();
    wxString label = ToWxString(name);
    vxAppletIOEntry entry;
    // The label from the settings replaces the result's own name, even when that label is empty.
    if (FindOutputEntry(name, entry))
        label = ToWxString(entry.label);
    page += wxString::Format("<td width=\"100\" class=\"name\">%s</td>\n", HtmlText(label));

    int cells = 0;
    for (const auto& [formName, shown] : settings.outputForms) {
        if (!shown)
            continue;
        const wxString form = ToWxString(formName);
        const wxString icon = UrlPathSegment(CopyFormIcon(form, picture));
        const wxString formText = HtmlText(form);
        const wxString cellId = form + wxString::Format("%d", row);
        // The same id is needed in two forms: escaped for the id attribute, and escaped for a
        // script string inside the onclick attribute.
        const wxString cellAttr = HtmlText(cellId);
        const wxString cellArg = HtmlEscape(cellId);
        if (form != "MathML") {
            // FormText has already escaped the text for its place between double quotes in a
            // single-quoted attribute, so it is inserted unchanged.
            const wxString text = FormText(result, form);
            page += wxString::Format("<td width=\"45\" valign=\"top\" class=\"unSelected\" id=\"%s\">", cellAttr);
            page += wxString::Format("<a title=\"%s Input\" href=\"javascript:void 0;\" onclick='expand(\"%s\", "
                                     "\"%s\", \"%s\", \"%s\", \"0\");'>",
                                     formText, cellArg, rowId, text, preId);
            page += wxString::Format("<img border=\"0\" alt=\"%s Input\" src=\"./%s/%s\" /> ", formText, dir, icon);
            page += "</a>";
            page += "</td>\n\n";
        } else {
            wxString content, presentation, both;
            // The three links share one cell id and differ in the last argument, 0, 1 or 2. The
            // script stores id and argument together, so in row 0 the Presentation link is
            // "MathML01": clicking it again closes the text, while Content, "MathML00", replaces
            // it.
            MathMLTexts(result, content, presentation, both);
            page += wxString::Format("<td width=\"180\" valign=\"top\" class=\"unSelected\" id=\"%s\">", cellAttr);
            page += wxString::Format("<img alt=\"%s Input\" src=\"./%s/%s\" /><br/> ", formText, dir, icon);
            page += wxString::Format("<span class=\"mathLink\"><a href=\"javascript:void 0;\" onclick='expand(\"%s\", "
                                     "\"%s\", \"%s\", \"%s\", \"0\");'>Content</a> | \n",
                                     cellArg, rowId, content, preId);
            page += wxString::Format("<a href=\"javascript:void 0;\" onclick='expand(\"%s\", \"%s\", \"%s\", \"%s\", "
                                     "\"1\");'>Presentation</a> | \n",
                                     cellArg, rowId, presentation, preId);
            page += wxString::Format("<a href=\"javascript:void 0;\" onclick='expand(\"%s\", \"%s\", \"%s\", \"%s\", "
                                     "\"2\");'>Both</a></span>\n",
                                     cellArg, rowId, both, preId);
            page += "</td>\n\n";
        }
        ++cells;
    }
    // The picture cell below is written for each row whatever forms are chosen, so its icon is
    // requested here and not in the loop.
    CopyFormIcon("image", picture);
    // This cell passes the address of the picture where the others pass a text. The script puts
    // spaces around or after ",", "+" and "*" in what it receives; percent-encoding has removed
    // these from the address, so it arrives intact.
    page += wxString::Format("<td width=\"45\" valign=\"top\" class=\"unSelected\" id=\"image%d\"><a title=\"Image\" "
                             "href=\"javascript:void 0;\" onclick='expand(\"image%d\", \"row%d\", \"./%s/%s\", "
                             "\"prerow%d\", \"0\");'><img border=\"0\" alt=\"Image\" src=\"./%s/image.png\" /> ",
                             row, row, row, dir, UrlPathSegment(picture.GetFullName()), row, dir) +
            "</a></td>";
    page += "</tr>\n";
    // The text row spans the form cells plus the label and picture cells: two chosen forms give a
    // colspan of 4.
    page += wxString::Format("<tr><td width=\"800\" colspan=\"%d\"><input type=\"hidden\" id=\"%s_hidden\"/><div "
                             "class=\"NoExpression\" id=\"%s\"></div></td></tr>\n\n",
                             cells + 2, rowId, rowId);
}

// Turns a result name into a file name not yet used in this run. "a/b" gives "a_b", and a later
// "a:b" gives "a_b_2". Names are compared in lower case because some file systems treat "A.png"
// and "a.png" as one file.
wxString HtmlPageWriter::PictureFileName(const std::u16string& name)
{
    wxString base;
    for (const wxUniChar c : ToWxString(name)) {
        // The dot is replaced too, so the name cannot seem to have an extension of its own before
        // "png" is added.
        const bool unsafe = c < 0x20 || c == 0x7f || wxString("/\\:*?\"<>|.").Find(c) != wxNOT_FOUND;
        base += unsafe ? wxUniChar('_') : c;
    }
    if (base.empty())
        base = "_";
    wxString candidate = base;
    // Numbering starts at 2, as the name without a number counts as the first. The set is finite,
    // so a free name is reached.
    for (int n = 2; usedPictureNames.count(candidate.Lower()) != 0; ++n)
        candidate = base + wxString::Format("_%d", n);
    usedPictureNames.insert(candidate.Lower());
    return candidate;
}

// Draws the value twice: once on a one-pixel bitmap to learn its size, then on a bitmap made to
// fit. The path is returned even when saving fails, since the row needs it for its links.
wxFileName HtmlPageWriter::WriteResultPicture(const vxResult& result)
{
    const wxFileName picture(GetImagesFolder().GetPath(wxPATH_GET_VOLUME),
                             PictureFileName(result.GetName().GetText()), "png");
    wxBitmap probe(1, 1);
    // A memory DC needs a bitmap selected before it can measure text, hence the one-pixel probe.
    wxMemoryDC memory(probe);
    ktDC dc(&memory);
    // At least one pixel of margin stays on each side, however thin the line width is.
    const int margin = std::max(1, vxDisplayProperties().GetLineWidth(7));
    MathDrawStyle style;
    style.SetColour(*wxBLACK);
    style.SetFont(wxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
    // Called with false for its extent alone; the later call with true does the drawing.
    const wxSize extent = DrawResultValue(&dc, result, margin, margin, style, 0, false);
    // The margin is added on both sides. An extent of 40 by 20 with a margin of 2 gives 44 by 24,
    // and the value is then drawn about (2 + 20, 2 + 10) = (22, 12), the middle of the bitmap.
    wxBitmap bitmap(std::max(1, extent.x + 2 * margin), std::max(1, extent.y + 2 * margin));
    memory.SelectObject(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    // A new bitmap has undefined contents, so it is filled with white first. Clear goes to the
    // memory DC directly, so the ktDC's enabled flag is tested here.
    if (dc.enabled)
        memory.Clear();
    // The value is drawn about its centre.
    DrawResultValue(&dc, result, margin + extent.x / 2, margin + extent.y / 2, style, 0, true);
    // The bitmap has to be released from the DC before it is converted; wxWidgets does not support
    // reading one that is still selected.
    memory.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    wxString error;
    bool saved = false;
    {
        // The log is silenced for the save alone. The reason for a failure comes back in error and
        // ends up in the list that Write shows.
        wxLogNull quiet;
        saved = WriteFileSafely(
            picture.GetFullPath(), [&](wxOutputStream& out) { return image.SaveFile(out, wxBITMAP_TYPE_PNG); },
            error);
    }
    if (!saved)
        NoteFailure(picture.GetFullPath(), error);
    return picture;
}

wxString HtmlPageWriter::CopyFormIcon(const wxString& form, const wxFileName& picture)
{
    const wxString icon = IconOf(form);
    // The icon is marked as copied before the attempt, so each is tried once per page, however
    // many rows use it, and a failed copy is reported once. The name is returned in every case,
    // because the link is written regardless.
    if (icon.empty() || !copiedIcons.insert(icon).second)
        return icon;
    const wxString target = picture.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + icon;
    std::string bytes;
    // Icons the program was installed without are left out of the folder.
    if (!ReadWholeFile(ProgramFolder() + "html/" + icon, bytes))
        return icon;
    wxString error;
    if (!WriteExportBytes(target, bytes.data(), bytes.size(), error))
        NoteFailure(target, error);
    return icon;
}

wxString HtmlPageWriter::FormText(const vxResult& result, const wxString& form)
{
    // A result without a value, or a form ValueText does not know, gives an empty string; the cell
    // is still written.
    return HtmlEscape(ToWxString(ValueText(result, form)));
}

void HtmlPageWriter::MathMLTexts(const vxResult& result, wxString& content, wxString& presentation, wxString& both)
{
    content = FormText(result, "MathML Content");
    presentation = FormText(result, "MathML Presentation");
    both = FormText(result, "MathML Both");
}

// Leaves entry untouched when the name is not in the settings, so the caller has to look at the
// result before using it.
bool HtmlPageWriter::FindOutputEntry(const std::u16string& name, vxAppletIOEntry& entry) const
{
    const auto found = settings.outputs.find(name);
    if (found == settings.outputs.end())
        return false;
    entry = found->second;
    return true;
}

bool HtmlPageWriter::SaveToFile()
{
    const wxString path = settings.outputDirectory.GetFullPath();
    // The bytes match the UTF-8 charset declared in kPageStart. The length passed on is that of
    // the encoded buffer, which exceeds the character count as soon as the page has a non-ASCII
    // character.
    const wxScopedCharBuffer utf8 = page.utf8_str();
    wxString error;
    if (!WriteExportBytes(path, utf8.data(), utf8.length(), error)) {
        ReportExportError(
            wxString::Format(wxGetTranslation("The file \"%s\" could not be written.\n%s"), path, error));
        return false;
    }
    // The buffer is emptied after a successful save; after a failure it keeps the page until the
    // next Write clears it.
    page.clear();
    return true;
}
