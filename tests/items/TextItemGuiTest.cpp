// Text boxes with a display (the rich-text buffer needs the toolkit's
// fonts): the HTML subset read into rich text, every word kept; the
// toolkit's colour names left as they were; restyling from the style;
// bad input stored without harm.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/log.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>
#include <wx/tokenzr.h>

#include "TestSeed.h"
#include "DocumentOperations.h"
#include "items/vxItemsRegistration.h"
#include "items/vxText.h"
#include "operations/vxDocOperationsRegistration.h"
#include "fileformat/vxFigureSnapshotIO.h"

namespace {

// One run of the stored rich text.
struct ReadRun {
    wxString text;
    bool bold = false, italic = false, underlined = false;
    wxString colour;  // "#RRGGBB", empty when unset
    int size = 0;     // points, 0 when unset
    wxString face;
};
struct ReadParagraph {
    int alignment = 0;  // the toolkit's codes; 0 unset
    std::vector<ReadRun> runs;
    wxString Text() const
    {
        wxString t;
        for (const ReadRun& r : runs)
            t += r.text;
        return t;
    }
};

// The stored text read back as rich text; false when it is none.
bool ReadRichText(const wxString& xml, std::vector<ReadParagraph>& out)
{
    // Plain text is no XML and makes the handler log errors; failure is told by the return value
    // alone, so the log is muted for this scope.
    wxLogNull quiet;
    wxRichTextBuffer buffer;
    wxRichTextXMLHandler handler;
    wxStringInputStream in(xml);
    if (!handler.LoadFile(&buffer, in))
        return false;
    // Cleared after the load has succeeded: on failure the caller's list is left as it was.
    out.clear();
    for (wxRichTextObjectList::compatibility_iterator p = buffer.GetChildren().GetFirst(); p; p = p->GetNext()) {
        auto* paragraph = wxDynamicCast(p->GetData(), wxRichTextParagraph);
        if (paragraph == nullptr)
            continue;
        ReadParagraph read;
        if (paragraph->GetAttributes().HasAlignment())
            read.alignment = paragraph->GetAttributes().GetAlignment();
        for (wxRichTextObjectList::compatibility_iterator c = paragraph->GetChildren().GetFirst(); c; c = c->GetNext()) {
            auto* text = wxDynamicCast(c->GetData(), wxRichTextPlainText);
            if (text == nullptr || text->GetText().empty())
                continue;
            // These are the run's own attributes, not combined with the paragraph's or the
            // buffer's, so a style inherited from either one reads here as unset.
            const wxRichTextAttr& a = text->GetAttributes();
            ReadRun run;
            run.text = text->GetText();
            run.bold = a.HasFontWeight() && a.GetFontWeight() == wxFONTWEIGHT_BOLD;
            run.italic = a.HasFontItalic() && a.GetFontStyle() == wxFONTSTYLE_ITALIC;
            run.underlined = a.HasFontUnderlined() && a.GetFontUnderlined();
            if (a.HasTextColour())
                run.colour = a.GetTextColour().GetAsString(wxC2S_HTML_SYNTAX);
            // A size counts here when it is stored in points. The 9px row of the span table
            // expects 9, so it also checks that a pixel size is stored as points.
            if (a.HasFontPointSize())
                run.size = a.GetFontSize();
            if (a.HasFontFaceName())
                run.face = a.GetFontFaceName();
            read.runs.push_back(run);
        }
        if (!read.runs.empty())
            out.push_back(read);
    }
    return true;
}

// The check is an EXPECT because an ASSERT cannot be used in a function that returns a value. When
// the stored text is no rich text the list comes back empty, and the size check in the caller
// stops the test.
std::vector<ReadParagraph> Stored(const wxString& html)
{
    vxText text(wxRect2DDouble(0, 0, 100, 50));
    text.SetText(html);
    std::vector<ReadParagraph> paragraphs;
    EXPECT_TRUE(ReadRichText(text.GetText(), paragraphs)) << text.GetText();
    return paragraphs;
}

TEST(TextHtml, CentredParagraphWithABoldWordIsOneCentredBoldParagraph)
{
    const auto p = Stored("  <html><p align=\"center\"><b>word</b></p></html>  ");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].alignment, wxTEXT_ALIGNMENT_CENTRE);
    ASSERT_EQ(p[0].runs.size(), 1u);
    EXPECT_EQ(p[0].runs[0].text, "word");
    EXPECT_TRUE(p[0].runs[0].bold);
}

TEST(TextHtml, InlineRunsStayInOneParagraphAndTextAfterTheLastElementIsKept)
{
    const auto p = Stored("<html><p align=\"right\">a <b>bold</b> and <i>slanted</i> word</p> after</html>");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].alignment, wxTEXT_ALIGNMENT_RIGHT);
    EXPECT_EQ(p[0].Text(), "a bold and slanted word");
    // The runs are "a ", "bold", " and ", "slanted" and " word": the spaces beside a tag belong to
    // the unstyled runs, and indices 1 and 3 are the styled ones.
    ASSERT_EQ(p[0].runs.size(), 5u);
    EXPECT_TRUE(p[0].runs[1].bold);
    EXPECT_FALSE(p[0].runs[2].bold);
    EXPECT_TRUE(p[0].runs[3].italic);
    EXPECT_EQ(p[1].Text(), "after");
}

TEST(TextHtml, SpanDeclarationsTable)
{
    // An empty colour or face and a size of 0 mean that the declaration must leave the attribute
    // unset. The rows show the rules: a hex colour counts when quoted and without the hash sign, a
    // size of zero, without digits or too large to read is ignored, and a readable one above the
    // limit is brought down to 1000.
    struct Case {
        const char* style;
        const char* colour;
        int size;
        const char* face;
    } cases[] = {
        {"color:'ff8000'", "#FF8000", 0, ""},
        {"color:#ff8000", "", 0, ""},
        {"color: green", "#008000", 0, ""},  // the HTML green, not the toolkit's
        {"color:'zz'", "", 0, ""},
        {"font-size:12pt", "", 12, ""},
        {"font-size:0pt", "", 0, ""},
        {"font-size:pt", "", 0, ""},
        {"font-size:99999999999999999999pt", "", 0, ""},
        {"font-size:5000000pt", "", 1000, ""},  // brought to the largest size
        {"font-family:'Serif'", "", 0, "Serif"},
        {"font-family:Sans", "", 0, "Sans"},
        {" font-size : 9px ; color : 'a0b0c0' ; margin: 3px", "#A0B0C0", 9, ""},
        {"font-size", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // The style attribute is in double quotes, so the single quotes of a row pass through as
        // part of the declaration. The row with a margin also shows that an unknown declaration is
        // skipped and that spaces around names and values do not matter.
        const auto p = Stored(wxString("<html><span style=\"") + c.style + "\">x</span></html>");
        ASSERT_EQ(p.size(), 1u);
        ASSERT_EQ(p[0].runs.size(), 1u);
        EXPECT_EQ(p[0].runs[0].colour, c.colour);
        EXPECT_EQ(p[0].runs[0].size, c.size);
        EXPECT_EQ(p[0].runs[0].face, c.face);
    }
}

TEST(TextHtml, OnlyTextBeginningWithTheLowerCaseTagIsRead)
{
    // An upper-case tag, text before the tag, or no tag at all makes the input plain text, which
    // GetText must hand back unchanged instead of as rich-text XML.
    for (const char* text : {"<HTML><p>word</p></HTML>", "x <html><p>word</p></html>", "plain words"}) {
        vxText box(wxRect2DDouble(0, 0, 10, 10));
        box.SetText(text);
        EXPECT_EQ(box.GetText(), text);
    }
    vxText box(wxRect2DDouble(0, 0, 10, 10));
    box.SetText("  padded  \n");
    EXPECT_EQ(box.GetText(), "padded");
}

TEST(TextHtml, BadMarkupIsStoredWithEveryWord)
{
    // The words are what must be left once the tags are gone: paragraphs are joined by one space,
    // runs within a paragraph by nothing, as in "xy" from two neighbouring spans.
    struct Case {
        const char* html;
        const char* words;
    } cases[] = {
        {"<html><p>open paragraph", "open paragraph"},
        {"<html><b>unclosed <i>styles", "unclosed styles"},
        {"<html></b>stray</p> ends", "stray ends"},
        {"<html><blink>unknown</blink> <p foo=bar align=middle>tags</p>", "unknown tags"},
        {"<html><p align=\"center\"", ""},
        {"<html><span style=\"color:\">x</span><span style=\";;:;\">y</span>", "xy"},
        {"<html>a &amp; b &lt;c&gt;", "a & b <c>"},
        {"<html><", ""},
        {"<html>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        const auto p = Stored(c.html);
        wxString all;
        for (const ReadParagraph& paragraph : p)
            all += (all.empty() ? "" : " ") + paragraph.Text();
        EXPECT_EQ(all, c.words);
    }
}

TEST(TextHtml, MarkupNestedTooDeepIsStoredAsItIs)
{
    // Nested deeper than the reader may go: kept as text, never a crash.
    for (const int depth : {10, 900, 1100, 200000}) {
        wxString html = "<html>";
        for (int i = 0; i < depth; ++i)
            html += "<b>";
        html += "deep";
        for (int i = 0; i < depth; ++i)
            html += "</b>";
        vxText box(wxRect2DDouble(0, 0, 10, 10));
        box.SetText(html);
        // Unchanged text means the reader gave the markup up. Depths 10 and 900 must be read, so
        // the stored text differs from the input; 1100 and 200000 must come back as they were,
        // which places the limit between 900 and 1100.
        EXPECT_EQ(box.GetText() == html, depth > 1000) << depth;
    }
    // Open tags that are never closed nest nothing.
    wxString flat = "<html><p>";
    // 5000 is far above the depth refused above, so the text would stay plain if a line-break tag
    // counted as an open level.
    for (int i = 0; i < 5000; ++i)
        flat += "<br>word ";
    const auto p = Stored(flat + "</p></html>");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].Text().StartsWith("word word"));
}

// Random markup of the subset: paragraphs, bold, italic, underline and
// spans with colour and size, with text before, between and after them.
class RandomHtml {
public:
    explicit RandomHtml(unsigned seed) : rng_(seed) {}
    // Appends to words the words put into the markup, in reading order; that list is what the test
    // expects back. A word is named by its index there, so none occurs twice.
    wxString Make(std::vector<wxString>& words)
    {
        wxString html = "<html>";
        const int parts = 1 + Pick(6);
        for (int i = 0; i < parts; ++i)
            html += Part(words, 0);
        return html + (Pick(2) ? "</html>" : "");
    }

private:
    int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    wxString Words(std::vector<wxString>& words)
    {
        wxString text;
        const int n = Pick(3);
        const char* spaces[] = {" ", "  ", "\n", "\t ", " \r\n "};
        for (int i = 0; i < n; ++i) {
            const wxString word = wxString::Format("w%d", static_cast<int>(words.size()));
            words.push_back(word);
            // White space on both sides keeps a word apart from its neighbours even across a tag;
            // without it "w1" and "w2" around a closing tag would be read back as the one token
            // "w1w2".
            text += spaces[Pick(5)] + word + spaces[Pick(5)];
        }
        return text;
    }
    // Recursion ends at depth 4, where just words are made, or by chance one time in three before
    // that, so at most four tags are nested.
    wxString Part(std::vector<wxString>& words, int depth)
    {
        wxString html = Words(words);
        if (depth > 3 || Pick(3) == 0)
            return html;
        static const char* opens[] = {"<p>", "<p align=\"center\">", "<b>", "<i>", "<u>",
                                      "<span style=\"color:'12ab34'\">", "<span style=\"font-size:14pt\">",
                                      "<span style=\"color:red;font-size:8px\">", "<em>"};
        // Runs parallel to opens: entry i closes entry i, and Pick(9) below must match the length
        // of both.
        static const char* closes[] = {"</p>", "</p>", "</b>", "</i>", "</u>", "</span>", "</span>", "</span>", "</em>"};
        const int tag = Pick(9);
        html += opens[tag];
        const int inner = Pick(3);
        for (int i = 0; i < inner; ++i)
            html += Part(words, depth + 1);
        html += Words(words);
        html += closes[tag];
        return html + Words(words);
    }
    std::mt19937 rng_;
};

TEST(TextHtml, RandomMarkupKeepsEveryWordInOrder)
{
    const unsigned seed = TestSeed(6603);
    std::printf("random html seed %u\n", seed);
    RandomHtml random(seed);
    for (int trial = 0; trial < 200; ++trial) {
        std::vector<wxString> words;
        const wxString html = random.Make(words);
        SCOPED_TRACE(html.utf8_string());
        std::vector<wxString> stored;
        for (const ReadParagraph& p : Stored(html)) {
            // Splitting at spaces passes over repeated ones, but a tab or newline left in the
            // stored text would stay attached to a word and fail the comparison.
            wxStringTokenizer tokens(p.Text(), " ");
            while (tokens.HasMoreTokens())
                stored.push_back(tokens.GetNextToken());
        }
        ASSERT_EQ(stored, words);
    }
}

TEST(TextHtml, TheToolkitsColourNamesStayItsOwn)
{
    const wxColour before = wxTheColourDatabase->Find("GREEN");
    const wxColour lime = wxTheColourDatabase->Find("LIME");
    // Called for its side effect: reading "green" as the HTML colour #008000 must not be done by
    // changing the toolkit's shared colour database.
    Stored("<html><span style=\"color:green\">x</span></html>");
    EXPECT_EQ(wxTheColourDatabase->Find("GREEN"), before);
    // LIME is compared with its state before, whichever that was, while FUCHSIA is expected to be
    // absent outright: reading HTML must not add names.
    EXPECT_EQ(wxTheColourDatabase->Find("LIME").IsOk(), lime.IsOk());
    EXPECT_EQ(wxTheColourDatabase->Find("FUCHSIA").IsOk(), false);
}

TEST(TextStyle, RichTextTakesTheStylesFontAndColourAndPlainTextIsKept)
{
    vxText box(wxRect2DDouble(0, 0, 10, 10));
    box.SetText("<html><p>styled words</p></html>");
    vxDisplayProperties style;
    const wxFont font(wxFontInfo(17).Family(wxFONTFAMILY_ROMAN));
    style.SetTextFont(font);
    style.SetTextColour(wxColour(10, 20, 30));
    box.SetDisplayProperties(style);
    wxLogNull quiet;
    // ReadRichText reports the runs' attributes alone; the font and colour from the style are
    // expected in the buffer's basic style, so the buffer is loaded here directly.
    wxRichTextBuffer buffer;
    wxRichTextXMLHandler handler;
    wxStringInputStream in(box.GetText());
    ASSERT_TRUE(handler.LoadFile(&buffer, in));
    EXPECT_EQ(buffer.GetBasicStyle().GetFontSize(), 17);
    EXPECT_EQ(buffer.GetBasicStyle().GetTextColour(), wxColour(10, 20, 30));
    std::vector<ReadParagraph> p;
    ASSERT_TRUE(ReadRichText(box.GetText(), p));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].Text(), "styled words");

    vxText plain(wxRect2DDouble(0, 0, 10, 10));
    plain.SetText("just words, no markup");
    plain.SetDisplayProperties(style);
    EXPECT_EQ(plain.GetText(), "just words, no markup");
}

} // namespace

namespace {

// Everything a text box keeps, for comparing before and after undo.
std::string BoxState(const vxText& box)
{
    const wxRect2DDouble r = box.GetStoredRect();
    const vxViewPlacement& p = box.GetPlacement();
    // Seventeen significant digits tell any two different doubles apart, so equal strings mean
    // that the geometry came back exactly, not just closely.
    return wxString::Format("%.17g %.17g %.17g %.17g edges %d aspect %d %.17g anchored %d %.17g %.17g text ", r.m_x,
                            r.m_y, r.m_width, r.m_height, box.GetEdgeFlags(), box.GetAspectMode(),
                            box.GetAspectRatio(), p.IsAnchored(), p.GetAnchor().x.value, p.GetAnchor().y.value)
               .utf8_string() +
           box.GetText().utf8_string();
}

// With several text boxes the last in priority order would be returned, and with none a null
// pointer; the test keeps exactly one in the document.
std::shared_ptr<vxText> OnlyText(vxDoc& doc)
{
    std::shared_ptr<vxText> found;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (auto text = std::dynamic_pointer_cast<vxText>(item))
            found = text;
    return found;
}

TEST(TextUndo, UndoAndRedoRestoreATextBoxExactly)
{
    vxRegisterItems();
    vxRegisterDocumentOperations();
    vxRegisterFileFormat();
    vxDoc doc;
    std::vector<std::string> states;
    {
        vxDocUndo undo(&doc, "Add Text");
        auto box = std::make_shared<vxText>(wxRect2DDouble(10.25, 20.5, 40, 30));
        box->SetText("<html><p align=\"center\">first <b>words</b></p>\n<p>line\tbreaks</p></html>");
        doc.AddItem(box);
        undo.Commit();
    }
    states.push_back(BoxState(*OnlyText(doc)));
    {
        vxDocUndo undo(&doc, "Move");
        const auto box = OnlyText(doc);
        box->SetEdgeFlags(vxResizeableBox::kRightEdge | vxResizeableBox::kBottomEdge);
        box->MoveByInView(s_vector(3.125, 1), 1, true);
        box->SetAnchor(s_point(1.5, -2.75));
        box->SetText("plain\ntext with\ttabs & <marks>");
        undo.Commit();
    }
    states.push_back(BoxState(*OnlyText(doc)));
    {
        vxDocUndo undo(&doc, "Restyle");
        const auto box = OnlyText(doc);
        box->SetText("<html><i>slanted</i> then restyled</html>");
        vxDisplayProperties style;
        style.SetTextColour(wxColour(200, 10, 10));
        box->SetDisplayProperties(style);
        undo.Commit();
    }
    states.push_back(BoxState(*OnlyText(doc)));
    // Without a difference between the states the comparisons below could pass with an undo that
    // did nothing.
    ASSERT_NE(states[0], states[1]);
    // Two undos lead from states[2] back to states[0]. A third would take back the adding, so it
    // is not made and OnlyText has a box to return.
    for (int i = 1; i >= 0; --i) {
        ASSERT_TRUE(ops::History(doc).Undo());
        ASSERT_TRUE(OnlyText(doc));
        EXPECT_EQ(BoxState(*OnlyText(doc)), states[static_cast<std::size_t>(i)]);
    }
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(ops::History(doc).Redo());
        EXPECT_EQ(BoxState(*OnlyText(doc)), states[i]);
    }
}

} // namespace
