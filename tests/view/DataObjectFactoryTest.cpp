// The clipboard's data objects: the texts of results and annotations read by
// xmllint and the MathML readers, the value format's bytes, the bitmap of
// typeset results, and what another program (xclip) reads off the real
// clipboard.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/utils.h>

// Before the view tests' helpers, whose AddPoint its operations must not see.
#include "items/UndoHarness.h"

#include "ClipboardTestSupport.h"
#include "ExternalTools.h"
#include "FigureViewSupport.h"
#include "document/vxDisplayProperties.h"
#include "document/vxResult.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/MathDrawStyle.h"
#include "mathlayout/ContentMathMLReader.h"
#include "mathlayout/MUIEditor.h"
#include "mathlayout/PresentationMathMLReader.h"
#include "platform/EmfRecordReader.h"
#include "platform/PictureReadBack.h"
#include "toolkit/WxText.h"
#include "view/core/vxDataObjectFactory.h"
#include "view/core/vxResultTexts.h"
#include "view/modes/vxEditModes.h"

namespace {

std::string Utf8(const std::u16string& s) { return ToWxString(s).utf8_string(); }

// The process id keeps test programs running at the same time apart. Within one process the same
// name gives the same path, so a later write replaces the earlier file.
std::string TempPath(const std::string& name)
{
    return (wxFileName::GetTempDir() + "/pl_factory_" + std::to_string(::getpid()) + "_" + name).ToStdString();
}

bool WellFormed(const std::u16string& text)
{
    const std::string path = TempPath("doc.xml");
    // The stream is a temporary and is closed at the end of this statement, so the text is written
    // out before xmllint opens the file.
    std::ofstream(path) << Utf8(text);
    // Zero is xmllint's exit status for a text it could parse. A missing xmllint gives a non-zero
    // status as well, so callers ask HasTool first; otherwise its absence would read as bad
    // markup.
    return std::system(("xmllint --noout " + path + " 2>/dev/null").c_str()) == 0;
}

// Takes over the data object, which the makers return as a bare pointer, and deletes it on return.
// A null becomes the text "<null>", so a copy that produced nothing shows up as a failed
// comparison instead of a crash.
std::u16string TextOf(wxTextDataObject* data)
{
    std::unique_ptr<wxTextDataObject> owned(data);
    return owned ? ToU16String(owned->GetText()) : u"<null>";
}

// The selection is set and then announced by a call of its own. The order of the list does not
// decide which result is copied: a test below passes two measurements back to front.
void SelectOnly(vxDoc& doc, std::initializer_list<vxItemShared> items)
{
    doc.SetItemsSelected(vxItemWeakList(items.begin(), items.end()), true, true);
    doc.SelectionChanged();
}

// An annotation of the distance |AB| whose label is the text given.
struct AnnotatedFigure {
    // Declared first and so destroyed last: the shared pointers to the items let go before the
    // view does.
    FigureView view;
    vxItemShared a, b, annotation;
    explicit AnnotatedFigure(const std::u16string& text)
    {
        a = AddPoint(view.Doc(), 0, 0);
        b = AddPoint(view.Doc(), 2, 0);
        annotation = view.Doc().AddDistanceAnnotation(a, b, MUIStringHandleFromText(text)).lock();
        SelectOnly(view.Doc(), {annotation});
    }
};

}  // namespace

TEST(ClipboardTexts, AnAnnotationThatIsNoExpressionCopiesItsEscapedTextInTheWrapper)
{
    // "a<b & c" would break the markup, and "</mtext>..." would extend it.
    for (const std::u16string text : {u"a<b & c", u"x</mtext><mi>evil</mi><mtext>"}) {
        SCOPED_TRACE(Utf8(text));
        AnnotatedFigure f(text);
        ASSERT_TRUE(f.annotation);
        const std::u16string plain = TextOf(MakeMathMLTextDataObject(&f.view.Doc(), kCopyMathML));
        EXPECT_EQ(plain.rfind(u"<math><semantics><mrow><mtext>", 0), 0u) << Utf8(plain);
        // The label cannot be read as an expression, so the content half is present but empty, and
        // the content MathML by itself is an empty math element.
        EXPECT_NE(plain.find(u"<annotation-xml encoding='MathML-Content'></annotation-xml></semantics></math>"),
                  std::u16string::npos);
        EXPECT_EQ(TextOf(MakeMathMLTextDataObject(&f.view.Doc(), kCopyContentMathML)), u"<math></math>");
        const std::u16string presentation = TextOf(MakeMathMLTextDataObject(&f.view.Doc(), kCopyPresentationMathML));
        if (HasTool("xmllint")) {
            EXPECT_TRUE(WellFormed(plain)) << Utf8(plain);
            EXPECT_TRUE(WellFormed(presentation)) << Utf8(presentation);
        }
        // Read back, the text is the annotation's own.
        if (HasTool("xmllint")) {
            // string(//mtext) gives the first mtext with its escapes resolved. Had the markup in
            // the second label gone in unescaped, that element would have ended after "x" and the
            // comparison would fail. The newline on the right is the one that ends xmllint's
            // output.
            const std::string path = TempPath("mtext.xml");
            std::ofstream(path) << Utf8(plain);
            EXPECT_EQ(RunCommand("xmllint --xpath 'string(//mtext)' " + path), Utf8(text) + "\n");
        }
        // The program texts take the text itself.
        EXPECT_EQ(TextOf(MakeMathMLTextDataObject(&f.view.Doc(), kCopyMapleInput)), text);
    }
}

TEST(ClipboardTexts, AnAnnotationThatIsAnExpressionCopiesItsValue)
{
    AnnotatedFigure f(u"2*r");
    ASSERT_TRUE(f.annotation);
    const std::u16string content = TextOf(MakeMathMLTextDataObject(&f.view.Doc(), kCopyContentMathML));
    SymExpression value, typed;
    ASSERT_TRUE(ParseContentMathML(value, content, true)) << Utf8(content);
    // The expected value comes from the same label text read by the editor's parser, so two
    // readings of 2*r are compared and no spelling of the result is fixed here.
    ASSERT_TRUE(ParseMUIToSymExpression(MUIStringHandleFromText(u"2*r"), typed, true, false));
    EXPECT_EQ(value.ToText(15), typed.ToText(15));
    // Nothing selected: nothing to copy.
    f.view.Doc().ClearSelection();
    EXPECT_EQ(MakeMathMLTextDataObject(&f.view.Doc(), kCopyMathML), nullptr);
    EXPECT_EQ(MakeMathMLTextDataObject(nullptr, kCopyMathML), nullptr);
}

TEST(ClipboardTexts, AnIncompleteResultOffersNoTextAndAFirstCompleteOneWins)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 3, 4), c = AddPoint(doc, 0, 1);
    const vxResultSettings settings = vxResultSettings::ConstructDefault();
    const vxItemShared ab = doc.AddDistanceMeasure(a, b, 0, nullptr, &settings, true).lock();
    vxResult result;
    ab->GetResult(result);
    // Whether the result is still open at this point depends on timing, so the null answers are
    // checked just when it is; the rest of the test waits for completion.
    if (result.status != vxResultComplete) {
        SelectOnly(doc, {ab});
        EXPECT_EQ(MakeMathMLTextDataObject(&doc, kCopyMathML), nullptr);
        EXPECT_EQ(MakeSelectionTextDataObject(doc), nullptr);
    }
    ASSERT_TRUE(WaitForResult(doc, ab));
    const vxItemShared ac = doc.AddDistanceMeasure(a, c, 0, nullptr, &settings, true).lock();
    ASSERT_TRUE(WaitForResult(doc, ac));
    // Both selected: the first in item order.
    SelectOnly(doc, {ac, ab});
    // The distances are 5 for ab, from (0,0) to (3,4), and 1 for ac, from (0,0) to (0,1), so the
    // two texts differ and taking the wrong result would show. ab wins although it was listed
    // second.
    const std::u16string text = TextOf(MakeMathMLTextDataObject(&doc, kCopyStringInput));
    vxResult first;
    ab->GetResult(first);
    EXPECT_EQ(text, MakeResultText(first, kCopyStringInput));
    // Both MathML texts read back as the result (their entities are
    // checked with xmllint by the copy-as tests).
    for (const int kind : {kCopyMathML, kCopyContentMathML}) {
        // The combined text carries the content form inside its annotation element, which is why
        // the content reader can be used for both kinds.
        const std::u16string mathml = TextOf(MakeMathMLTextDataObject(&doc, kind));
        SymExpression read;
        ASSERT_TRUE(ParseContentMathML(read, mathml, false)) << Utf8(mathml);
        EXPECT_EQ(Utf8(read.ToText(15)), Utf8(first.GetLatestValue().GetExpression(0).ToText(15)));
    }
}

TEST(ClipboardValues, TheValueFormatReadsBackAndRefusesOtherFormatsAndTruncatedBytes)
{
    const SymExpression value = vxValue::ConstructFromText(u"sqrt(2)/x+1", 0).GetExpression(0);
    // An empty value would let the refusals below pass for nothing, since a refusal is recognised
    // by an empty expression.
    ASSERT_FALSE(value.IsEmpty());
    std::unique_ptr<wxCustomDataObject> data(MakeSymExpressionDataObject(value));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetFormat().GetId(), "SymExpression");
    EXPECT_EQ(ReadSymExpressionDataObject(*data).ToText(15), value.ToText(15));
    // The same bytes under the XML format: the data is whole, so the refusal has to come from the
    // format alone.
    wxCustomDataObject other(MakeXmlDataFormat());
    other.SetData(data->GetSize(), data->GetData());
    EXPECT_TRUE(ReadSymExpressionDataObject(other).IsEmpty());
    // Drops the last byte, the last four, and half of the data: 40 bytes would be offered as 39,
    // 36 and 20. A shortened value must read as empty, not as a partly filled expression.
    for (const std::size_t cut : {std::size_t{1}, std::size_t{4}, data->GetSize() / 2}) {
        wxCustomDataObject shorter(MakeSymExpressionDataFormat());
        shorter.SetData(data->GetSize() - cut, data->GetData());
        EXPECT_TRUE(ReadSymExpressionDataObject(shorter).IsEmpty()) << cut;
    }
}

TEST(ClipboardPictures, TwoLayoutsStandOneUnderTheOtherOnABitmapOfTheirSumsPlusOne)
{
    const std::vector<MUIObjectHandle> layouts = {
        ClipboardLayout(vxValue::ConstructFromText(u"sqrt(2)", 0).GetExpression(0)),
        ClipboardLayout(vxValue::ConstructFromText(u"1/(x+y)", 0).GetExpression(0))};
    // The sizes as the drawing context measures them in the pictures' style.
    MathDrawStyle style;
    const vxDisplayProperties defaults;
    style.SetFont(defaults.GetTextFont(5));
    std::vector<wxSize> sizes;
    {
        // One pixel is enough, as the bitmap just gives the memory context something to stand on
        // and measuring needs no room. The inner block ends the contexts before the picture is
        // made.
        wxBitmap probe(1, 1);
        wxMemoryDC memory(probe);
        ktDC dc(&memory);
        for (const MUIObjectHandle& layout : layouts)
            sizes.push_back(dc.GetLayoutSize(layout, style));
    }
    std::unique_ptr<wxBitmapDataObject> data(MakeMathBitmapDataObject(layouts));
    ASSERT_TRUE(data);
    const wxImage image = data->GetBitmap().ConvertToImage();
    FigureView::Save(image, "clipboard_two_layouts");
    // The layouts stand one under the other, yet the width is the sum of both widths and not the
    // larger one: widths of 30 and 50 give 81. The check for white columns below therefore goes by
    // the wider layout, not by the picture.
    EXPECT_EQ(image.GetWidth(), sizes[0].x + sizes[1].x + 1);
    EXPECT_EQ(image.GetHeight(), sizes[0].y + sizes[1].y + 1);
    // Ink in each band, within the layout's own width; white right of both.
    const int widest = std::max(sizes[0].x, sizes[1].x);
    int top = 0;
    for (const wxSize& size : sizes) {
        bool ink = false;
        for (int y = top; y < top + size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                ink = ink || !Near(image, x, y, *wxWHITE, 60);
        EXPECT_TRUE(ink);
        // The bands follow each other without a gap: heights of 20 and 30 give rows 0 to 19 and 20
        // to 49, and the added one leaves row 50 below them.
        top += size.y;
    }
    // Column number widest is left out of the check; from the next one on, a tolerance of 0 asks
    // for exact white.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = widest + 1; x < image.GetWidth(); ++x)
            ASSERT_TRUE(Near(image, x, y, *wxWHITE, 0)) << x << "," << y;
    EXPECT_EQ(MakeMathBitmapDataObject({}), nullptr);
}

TEST(ClipboardPictures, AValueEditsCopyIsReadByAnotherProgramInEachFormat)
{
    if (!HasTool("xclip"))
        GTEST_SKIP() << "xclip is not installed";
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 3, 0);
    const vxItemShared d = doc.AddDistanceConstraint(a, b, vxValue::ConstructFromText(u"3/7", 0)).lock();
    v.Paint();
    ASSERT_TRUE(v.View().EditNewValue(d, nullptr, nullptr, nullptr, false));
    v.Paint();
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    v.View().OnCopy(copy);
    // The value's own bytes.
    const std::string bytes = ReadWithXclip("SymExpression");
    SymExpression read;
    ASSERT_TRUE(read.ReadFromBuffer(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(read.ToText(15), u"3/7");
    // The selection's presentation MathML behind its declaration.
    const std::string text = ReadWithXclip("UTF8_STRING");
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", 0), 0u) << text;
    MUIObjectHandle layout;
    // The reader gets the text from just behind the declaration, two characters past the start of
    // "?>".
    EXPECT_TRUE(ParsePresentationMathML(layout, ToU16String(wxString::FromUTF8(text.substr(text.find("?>") + 2)))));
    // The picture as PNG, of the value's layout.
    const std::string png = ReadWithXclip("image/png");
    // The stream reads the string's memory in place, so png has to stay alive and unchanged until
    // the picture is loaded.
    wxMemoryInputStream stream(png.data(), png.size());
    wxImage picture(stream, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(picture.IsOk()) << png.size();
    // Made from the value just read off the clipboard, so the picture's size is held against that
    // of 3/7 as the program itself draws it.
    std::unique_ptr<wxBitmapDataObject> expected(MakeExpressionBitmapDataObject(read));
    ASSERT_TRUE(expected);
    EXPECT_EQ(picture.GetSize(), expected->GetBitmap().GetSize());
    // The program reads its own value back in the edit of another value.
    const vxItemShared e = doc.AddDistanceConstraint(a, AddPoint(doc, 0, 2), vxValue::ConstructFromText(u"2", 0)).lock();
    // Leaves the first edit, so that the paste goes into the one opened next.
    v.View().SetSelectMode();
    v.Paint();
    ASSERT_TRUE(v.View().EditNewValue(e, nullptr, nullptr, nullptr, false));
    v.Paint();
    wxCommandEvent paste(wxEVT_MENU, wxID_PASTE);
    v.View().OnPaste(paste);
    v.Paint();
    auto* mode = dynamic_cast<vxDrawView::EditMode*>(v.View().GetCurrentMode().get());
    ASSERT_NE(mode, nullptr);
    SymExpression pasted;
    ASSERT_TRUE(ParseMUIToSymExpression(mode->GetEditor()->GetRoot(), pasted, true, false));
    // The second value was 2 when its edit opened. The editor must now hold 3/7 alone, so the
    // paste has to replace the old text, not add to it.
    EXPECT_EQ(pasted.ToText(15), u"3/7");
}

// A plain Copy of one measurement as another program reads it: the figure
// data in UTF-16LE without a byte-order mark, the MathML, and both pictures
// of the typeset result at the layout's size plus one, the metafile drawing
// what the bitmap shows; pasted into an empty figure the data gives the same
// items.
TEST(ClipboardPictures, ACopiedMeasurementIsReadByAnotherProgramInEachFormat)
{
    if (!HasTool("xclip"))
        GTEST_SKIP() << "xclip is not installed";
    // Outlives the block below. The first view is destroyed before the paste, so the pasted items
    // have to come from the clipboard and not from a figure still open.
    std::string dump;
    {
        FigureView v;
        vxDoc& doc = v.Doc();
        const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 3, 4);
        const vxResultSettings settings = vxResultSettings::ConstructDefault();
        const vxItemShared ab = doc.AddDistanceMeasure(a, b, 0, nullptr, &settings, true).lock();
        ASSERT_TRUE(WaitForResult(doc, ab));
        v.Paint();
        SelectOnly(doc, {ab});
        std::vector<MUIObjectHandle> layouts;
        CollectSelectionLayouts(doc, layouts);
        ASSERT_EQ(layouts.size(), 1u);
        wxSize size;
        {
            wxBitmap probe(1, 1);
            wxMemoryDC memory(probe);
            ktDC dc(&memory);
            MathDrawStyle style;
            style.SetFont(vxDisplayProperties().GetTextFont(5));
            size = dc.GetLayoutSize(layouts[0], style);
        }
        wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
        v.View().OnCopy(copy);

        const std::string targets = ReadWithXclip("TARGETS");
        for (const char* target : {"XML", "UTF8_STRING", "image/png", "image/emf"})
            EXPECT_NE(targets.find(target), std::string::npos) << target << " in " << targets;
        // One bitmap only: the view adds no pictures of its own to a result's.
        EXPECT_EQ(targets.find("image/png"), targets.rfind("image/png")) << targets;

        const std::string xml = ReadWithXclip("XML");
        ASSERT_GE(xml.size(), 2u);
        EXPECT_EQ(xml.size() % 2, 0u);
        // The length is given because the literal holds zero bytes; without it the string would
        // end after "<". A byte-order mark would stand in front of the "<" and fail the
        // comparison.
        EXPECT_EQ(xml.substr(0, 4), std::string("<\0?\0", 4)) << "no byte-order mark";
        std::u16string units;
        // Low byte first: 3C 00 becomes 0x003C, the "<". The casts to unsigned char keep a byte
        // such as 0xE9 from being extended with its sign, which would fill the high half with
        // ones.
        for (std::size_t i = 0; i + 1 < xml.size(); i += 2)
            units += static_cast<char16_t>(static_cast<unsigned char>(xml[i]) | static_cast<unsigned char>(xml[i + 1]) << 8);
        EXPECT_EQ(units.rfind(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>", 0), 0u) << Utf8(units.substr(0, 60));

        const std::string mathml = ReadWithXclip("UTF8_STRING");
        SymExpression read;
        EXPECT_TRUE(ParseContentMathML(read, ToU16String(wxString::FromUTF8(mathml)), false)) << mathml;
        vxResult result;
        ab->GetResult(result);
        EXPECT_EQ(Utf8(read.ToText(15)), Utf8(result.GetLatestValue().GetExpression(0).ToText(15)));

        const std::string png = ReadWithXclip("image/png");
        wxMemoryInputStream stream(png.data(), png.size());
        const wxImage bitmap(stream, wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(bitmap.IsOk()) << png.size();
        EXPECT_EQ(bitmap.GetSize(), wxSize(size.x + 1, size.y + 1));

        const std::string emf = ReadWithXclip("image/emf");
        const EmfRecordReader reader(std::vector<unsigned char>(emf.begin(), emf.end()));
        ASSERT_EQ(reader.Error(), "");
        // A metafile's bounds include their last pixel, so a right edge of size.x spans size.x + 1
        // columns, the same as the bitmap's width.
        EXPECT_EQ(reader.Bounds().right, size.x);
        EXPECT_EQ(reader.Bounds().bottom, size.y);
        if (HasTool("emf2svg-conv") && HasTool("rsvg-convert")) {
            const std::string file = TempPath("result.emf"), rendered = TempPath("result_emf.png");
            std::ofstream(file, std::ios::binary) << emf;
            std::string log;
            ASSERT_TRUE(readback::EmfToPng(file, rendered, bitmap.GetWidth(), bitmap.GetHeight(), log)) << log;
            wxImage picture;
            ASSERT_TRUE(picture.LoadFile(rendered, wxBITMAP_TYPE_PNG));
            FigureView::Save(picture, "clipboard_result_metafile");
            FigureView::Save(bitmap, "clipboard_result_bitmap");
            // Glyphs rasterise differently: the ink lies in the same place.
            const long differing = readback::TolerantDifferingPixels(picture, bitmap, 2);
            EXPECT_GE(differing, 0);
            // Fewer than one pixel in twenty may differ: a picture of 200 by 60 has 12000 pixels,
            // so the limit there is 600.
            EXPECT_LT(differing, bitmap.GetWidth() * bitmap.GetHeight() / 20);
        }
        wxCommandEvent none(wxEVT_MENU, wxID_COPY);
        doc.ClearSelection();
        // A copy with nothing selected. The paste below still has to bring the measurement, so
        // this copy must leave the clipboard's contents in place.
        v.View().OnCopy(none);
        // Taken with the selection cleared, as the target's is before the comparison, so that what
        // is selected cannot make the two dumps differ.
        dump = CanonicalDump(doc);
    }
    FigureView target;
    wxCommandEvent paste(wxEVT_MENU, wxID_PASTE);
    target.View().OnPaste(paste);
    // What was pasted stays selected, to be moved.
    target.Doc().ClearSelection();
    EXPECT_EQ(CanonicalDump(target.Doc()), dump);
}
