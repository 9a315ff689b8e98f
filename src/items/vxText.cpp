// Text boxes: their rich text, restyled from their style, and the reader of
// the HTML subset that text may be handed over in.
#include "items/vxText.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/html/htmlpars.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/tokenzr.h>

namespace {

// The largest font size a span may ask for; larger sizes are brought to it
// (a font of millions of points takes the drawing down).
constexpr long kMaxFontPoints = 1000;

// The colour names of HTML 4.01, the reader's own: the toolkit's colour
// database keeps its own names (its "green" differs) for the rest of the
// program.
struct NamedColour {
    const char* name;
    unsigned char r, g, b;
};
constexpr std::array<NamedColour, 16> kHtmlColours = {{
    {"aqua", 0, 255, 255},    {"gray", 128, 128, 128}, {"navy", 0, 0, 128},     {"silver", 192, 192, 192},
    {"black", 0, 0, 0},       {"green", 0, 128, 0},    {"olive", 128, 128, 0},  {"teal", 0, 128, 128},
    {"blue", 0, 0, 255},      {"lime", 0, 255, 0},     {"purple", 128, 0, 128}, {"white", 255, 255, 255},
    {"fuchsia", 255, 0, 255}, {"maroon", 128, 0, 0},   {"red", 255, 0, 0},      {"yellow", 255, 255, 0},
}};

// The deepest nesting of elements the markup's parser would descend into
// (each element closed by its end tag), by one scan with a stack of open
// tag names. The toolkit's parser descends by recursion: markup nested
// deeper than this is stored as it is instead.
constexpr std::size_t kMaxHtmlNesting = 1000;

std::size_t ClosedElementDepth(const wxString& html)
{
    // Open tags as (name, position); an end tag closes the nearest open one
    // of its name, and those opened after it are left without content.
    std::vector<std::pair<wxString, std::size_t>> open;
    std::map<wxString, std::size_t> openCount;
    std::vector<std::pair<std::size_t, int>> bounds;  // position, +1 open, -1 close
    const std::size_t n = html.length();
    auto readName = [&](std::size_t from) {
        std::size_t end = from;
        while (end < n && (wxIsalnum(html[end]) || html[end] == '-' || html[end] == ':'))
            ++end;
        return html.Mid(from, end - from).Upper();
    };
    std::size_t i = 0;
    while ((i = html.find('<', i)) != wxString::npos) {
        const std::size_t close = html.find('>', i);
        if (close == wxString::npos)
            break;
        if (i + 1 < n && html[i + 1] == '/') {
            const wxString name = readName(i + 2);
            if (openCount[name] > 0) {
                while (!open.empty()) {
                    const auto [top, at] = open.back();
                    open.pop_back();
                    --openCount[top];
                    if (top == name) {
                        bounds.emplace_back(at, 1);
                        bounds.emplace_back(i, -1);
                        break;
                    }
                }
            }
        } else if (i + 1 < n && wxIsalpha(html[i + 1]) && html[close - 1] != '/') {
            const wxString name = readName(i + 1);
            open.emplace_back(name, i);
            ++openCount[name];
        }
        i = close + 1;
    }
    // The closed elements nest or follow each other: the deepest point of
    // the running count is their nesting.
    std::sort(bounds.begin(), bounds.end());
    std::size_t depth = 0, deepest = 0;
    for (const auto& [at, step] : bounds) {
        depth = step > 0 ? depth + 1 : depth - 1;
        deepest = std::max(deepest, depth);
    }
    return deepest;
}

// A colour value: an HTML name, a name the toolkit knows, or hexadecimal
// digits in single quotes; an invalid colour otherwise.
wxColour ParseColourValue(const wxString& value)
{
    for (const NamedColour& c : kHtmlColours)
        if (value.IsSameAs(c.name, false))
            return wxColour(c.r, c.g, c.b);
    if (wxTheColourDatabase != nullptr) {
        const wxColour known = wxTheColourDatabase->Find(value);
        if (known.IsOk())
            return known;
    }
    const int first = value.Find('\''), last = value.Find('\'', true);
    if (first == wxNOT_FOUND || last <= first + 1)
        return wxColour();
    const wxString digits = value.Mid(static_cast<size_t>(first) + 1, static_cast<size_t>(last - first - 1));
    unsigned long number = 0;
    if (!digits.ToULong(&number, 16))
        return wxColour();
    wxColour colour;
    colour.Set("#" + digits);
    return colour;
}

// One run of text with its character style, inside the paragraph being read.
struct Run {
    wxString text;
    wxRichTextAttr style;
};

// Every run of white space (line breaks included) is one space, as HTML
// shows it.
wxString CollapseSpace(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    bool space = false;
    for (const wxUniChar c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            space = true;
            continue;
        }
        if (space)
            out += ' ';
        space = false;
        out += c;
    }
    if (space)
        out += ' ';
    return out;
}

// The buffer written as rich-text XML; empty when writing fails.
wxString WriteXml(wxRichTextBuffer& buffer);

} // namespace

class vxText::HTMLParser : public wxHtmlParser {
public:
    HTMLParser();
    wxObject* GetProduct() override { return nullptr; }
    void AddText(const wxString& text) override;

    // The paragraph being read ends; a new one begins with the style given.
    void EndParagraph();
    void BeginParagraph(const wxRichTextAttr& paragraphStyle);
    wxRichTextAttr& CharacterStyle() { return styles_.back(); }
    void PushStyle() { styles_.push_back(styles_.back()); }
    void PopStyle()
    {
        if (styles_.size() > 1)
            styles_.pop_back();
    }
    wxRichTextBuffer& Buffer() { return buffer_; }

private:
    wxRichTextBuffer buffer_;
    std::vector<wxRichTextAttr> styles_{wxRichTextAttr()};
    wxRichTextAttr paragraphStyle_;
    std::vector<Run> runs_;
};

// The character-style tags: each begins its style, reads the element's
// content in it and ends the style.
class vxText::TagHandler : public wxHtmlTagHandler {
public:
    TagHandler(HTMLParser& parser, const char* tag) : parser_(parser), tag_(tag) {}
    wxString GetSupportedTags() override { return tag_; }
    bool HandleTag(const wxHtmlTag& tag) override
    {
        parser_.PushStyle();
        ApplyStyle(tag, parser_.CharacterStyle());
        ParseInner(tag);
        parser_.PopStyle();
        return true;
    }

protected:
    virtual void ApplyStyle(const wxHtmlTag& tag, wxRichTextAttr& style) = 0;
    HTMLParser& parser_;

private:
    const char* tag_;
};

class vxText::BTagHandler : public vxText::TagHandler {
public:
    explicit BTagHandler(HTMLParser& parser) : TagHandler(parser, "B") {}
    void ApplyStyle(const wxHtmlTag&, wxRichTextAttr& style) override { style.SetFontWeight(wxFONTWEIGHT_BOLD); }
};

class vxText::ITagHandler : public vxText::TagHandler {
public:
    explicit ITagHandler(HTMLParser& parser) : TagHandler(parser, "I") {}
    void ApplyStyle(const wxHtmlTag&, wxRichTextAttr& style) override { style.SetFontStyle(wxFONTSTYLE_ITALIC); }
};

class vxText::UTagHandler : public vxText::TagHandler {
public:
    explicit UTagHandler(HTMLParser& parser) : TagHandler(parser, "U") {}
    void ApplyStyle(const wxHtmlTag&, wxRichTextAttr& style) override { style.SetFontUnderlined(true); }
};

class vxText::SpanTagHandler : public vxText::TagHandler {
public:
    explicit SpanTagHandler(HTMLParser& parser) : TagHandler(parser, "SPAN") {}
    void ApplyStyle(const wxHtmlTag& tag, wxRichTextAttr& style) override
    {
        if (!tag.HasParam("STYLE"))
            return;
        wxStringTokenizer parts(tag.GetParam("STYLE"), ";");
        while (parts.HasMoreTokens()) {
            const wxString declaration = parts.GetNextToken();
            const int colon = declaration.Find(':');
            if (colon == wxNOT_FOUND)
                continue;
            wxString property = declaration.Left(static_cast<size_t>(colon));
            wxString value = declaration.Mid(static_cast<size_t>(colon) + 1);
            property.Trim(true).Trim(false);
            value.Trim(true).Trim(false);
            if (property == "font-family")
                ApplyFontFamily(value, style);
            else if (property == "font-size")
                ApplyFontSize(value, style);
            else if (property == "color")
                ApplyColour(value, style);
        }
    }

private:
    // A quoted name loses its quotes; an unquoted one is taken as it is.
    static void ApplyFontFamily(const wxString& value, wxRichTextAttr& style)
    {
        wxString face = value;
        if (face.length() >= 2 && (face[0] == '\'' || face[0] == '"') && face.Last() == face[0])
            face = face.Mid(1, face.length() - 2);
        if (!face.empty())
            style.SetFontFaceName(face);
    }
    // A number followed by two unit letters, in points; 0 or less, or no
    // number, leaves the size unset.
    static void ApplyFontSize(const wxString& value, wxRichTextAttr& style)
    {
        if (value.length() <= 2)
            return;
        long points = 0;
        if (!value.Left(value.length() - 2).ToLong(&points) || points <= 0)
            return;
        style.SetFontPointSize(static_cast<int>(std::min(points, kMaxFontPoints)));
    }
    static void ApplyColour(const wxString& value, wxRichTextAttr& style)
    {
        const wxColour colour = ParseColourValue(value);
        if (colour.IsOk())
            style.SetTextColour(colour);
    }
};

// Paragraphs: the text before the element ends its paragraph, the element's
// content makes one of its own with the alignment asked for.
class vxText::PTagHandler : public wxHtmlTagHandler {
public:
    explicit PTagHandler(HTMLParser& parser) : parser_(parser) {}
    wxString GetSupportedTags() override { return "P"; }
    bool HandleTag(const wxHtmlTag& tag) override
    {
        wxRichTextAttr paragraph;
        const wxString align = tag.GetParam("ALIGN");
        if (align == "left")
            paragraph.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
        else if (align == "center")
            paragraph.SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
        else if (align == "right")
            paragraph.SetAlignment(wxTEXT_ALIGNMENT_RIGHT);
        parser_.BeginParagraph(paragraph);
        ParseInner(tag);
        parser_.BeginParagraph(wxRichTextAttr());
        return true;
    }

private:
    HTMLParser& parser_;
};

vxText::HTMLParser::HTMLParser()
{
    AddTagHandler(new BTagHandler(*this));
    AddTagHandler(new ITagHandler(*this));
    AddTagHandler(new UTagHandler(*this));
    AddTagHandler(new SpanTagHandler(*this));
    AddTagHandler(new PTagHandler(*this));
}

void vxText::HTMLParser::AddText(const wxString& text)
{
    const wxString decoded = GetEntitiesParser()->Parse(text);
    runs_.push_back(Run{CollapseSpace(decoded), CharacterStyle()});
}

void vxText::HTMLParser::BeginParagraph(const wxRichTextAttr& paragraphStyle)
{
    EndParagraph();
    paragraphStyle_ = paragraphStyle;
}

void vxText::HTMLParser::EndParagraph()
{
    // Spaces between runs stay; those at the paragraph's ends go (Trim
    // trims the run in place).
    while (!runs_.empty() && runs_.front().text.Trim(false).empty())
        runs_.erase(runs_.begin());
    while (!runs_.empty() && runs_.back().text.Trim(true).empty())
        runs_.pop_back();
    if (runs_.empty())
        return;
    auto* paragraph = new wxRichTextParagraph(&buffer_, &paragraphStyle_);
    for (Run& run : runs_)
        if (!run.text.empty())
            paragraph->AppendChild(new wxRichTextPlainText(run.text, paragraph, &run.style));
    buffer_.AppendChild(paragraph);
    runs_.clear();
}

namespace {

wxString WriteXml(wxRichTextBuffer& buffer)
{
    buffer.UpdateRanges();
    wxRichTextXMLHandler handler;
    wxStringOutputStream out;
    if (!handler.SaveFile(&buffer, out))
        return wxString();
    // Trimmed as stored texts are, so that setting a stored text again keeps it.
    wxString xml = out.GetString();
    return xml.Trim(true);
}

} // namespace

vxText::vxText(const wxRect2DDouble& rect) : vxResizeableBox(rect) {}

wxString vxText::GetTypeName() const { return _("text"); }

void vxText::SetDisplayProperties(const vxDisplayProperties& style)
{
    vxResizeableBox::SetDisplayProperties(style);
    const int kind = GetDisplayKind();
    ApplyTextStyle(style.GetTextFont(kind), style.GetTextColour(kind));
}

void vxText::SetText(const wxString& text)
{
    text_ = text;
    text_.Trim(true).Trim(false);
    if (text_.StartsWith("<html>") && ClosedElementDepth(text_) <= kMaxHtmlNesting)
        text_ = HtmlToRichTextXml(text_);
}

void vxText::ApplyTextStyle(const wxFont& font, const wxColour& colour)
{
    if (text_.empty())
        return;
    wxLogNull quiet;  // plain text is no XML: that is answered, not shown
    wxRichTextBuffer buffer;
    wxRichTextXMLHandler handler;
    wxStringInputStream in(text_);
    if (!handler.LoadFile(&buffer, in))
        return;
    wxRichTextAttr basic;
    if (font.IsOk())
        basic.SetFont(font);
    if (colour.IsOk())
        basic.SetTextColour(colour);
    buffer.SetBasicStyle(basic);
    const wxString written = WriteXml(buffer);
    if (!written.empty())
        text_ = written;
}

wxString vxText::HtmlToRichTextXml(const wxString& html)
{
    HTMLParser parser;
    parser.Parse(html);
    parser.EndParagraph();  // the text after the last element
    return WriteXml(parser.Buffer());
}
