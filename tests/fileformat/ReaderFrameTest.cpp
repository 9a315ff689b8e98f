// The reader frame's reading functions and shared child elements, and the
// item writer's shared elements, against the values the format fixes.
#include <gtest/gtest.h>

#include <wx/mstream.h>

#include "document/vxDoc.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "FileFormatTestSupport.h"
#include "FuzzFigureFile.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxPoint.h"
#include "toolkit/Crc32.h"

namespace {

using H = vxDocXmlParser::vxDocXmlHandler;

// The elements the visitor's calls write (after the declaration).
template <class Calls>
std::u16string Written(Calls calls)
{
    wxMemoryOutputStream memory;
    {
        wxUnicodeOutputStream unicode(memory, false);
        wxXmlOutputStream writer(unicode, u"1.0", u"UTF-16");
        vxDocXmlOutputVisitor visitor(nullptr, writer, false, false);
        calls(visitor);
        unicode.Flush();
    }
    const std::u16string text = Utf16(MemoryBytes(memory));
    return text.substr(text.find(u'\n') + 1);
}

bool Parse(vxDocXmlParser& parser, const std::u16string& body)
{
    return parser.ParseString(u"<vx><document>" + body + u"</document></vx>");
}

} // namespace

TEST(ReaderFrame, ParseIndexBoolAndColour)
{
    const std::pair<std::u16string, std::int32_t> indices[] = {
        {u"", -1}, {u"abc", -1}, {u"12a", -1}, {u"4294967296", -1}, {u"12", 12}, {u" -7", -7}, {u"+3", 3}};
    for (const auto& [text, value] : indices)
        EXPECT_EQ(H::ParseIndex(text), value);
    for (const char16_t* t : {u"1", u"true", u"t"})
        EXPECT_TRUE(vxXMLHandler::ParseBool(t));
    for (const char16_t* t : {u"TRUE", u"yes", u"0", u""})
        EXPECT_FALSE(vxXMLHandler::ParseBool(t));
    EXPECT_EQ(H::ParseColour(u"ff0000"), wxColour(255, 0, 0));
    EXPECT_EQ(H::ParseColour(u"00ff00"), wxColour(0, 255, 0));
    EXPECT_EQ(H::ParseColour(u""), wxColour(0, 0, 0));
    EXPECT_EQ(H::ParseColour(u"zz"), wxColour(0, 0, 0));
    double v = 0;
    EXPECT_TRUE(H::ParseNumber(u"inf", v));
    EXPECT_TRUE(std::isinf(v));
    EXPECT_TRUE(H::ParseNumber(u"nan", v));
    EXPECT_TRUE(std::isnan(v));
}

TEST(ReaderFrame, WriterColourPropertiesAndParents)
{
    EXPECT_EQ(Written([](vxDocXmlOutputVisitor& v) {
                  v.GetWriter().StartElement(u"e");
                  v.WriteColour(wxColour(255, 0, 16), u"color");
                  v.GetWriter().EndElement();
              }),
              u"<e color=\"ff0010\"/>\n");
    // No override: no property element at all.
    EXPECT_EQ(Written([](vxDocXmlOutputVisitor& v) { v.WriteDisplayProperties(vxDisplayProperties(), 0); }), u"");
    vxDisplayProperties transparent;
    transparent.SetTransparency(40);
    EXPECT_EQ(Written([&](vxDocXmlOutputVisitor& v) { v.WriteDisplayProperties(transparent, 0); }),
              u"<fill_properties/>\n<misc_properties transparency=\"40\"/>\n"
              u"<envelope_properties transparency=\"40\"/>\n");
    vxDisplayProperties labels;
    labels.SetAxisLabels(true);
    EXPECT_EQ(Written([&](vxDocXmlOutputVisitor& v) { v.WriteAxisProperties(labels, 11); }),
              u"<axis_properties labels=\"1\"/>\n");
}

// Ids count from 1 in the order asked for, the same item always the same id.
TEST(ReaderFrame, IdsAreAPerWriteCounter)
{
    auto a = std::make_shared<vxPoint>(SCGObject());
    auto b = std::make_shared<vxPoint>(SCGObject());
    Written([&](vxDocXmlOutputVisitor& v) {
        EXPECT_EQ(v.ItemId(b), 1u);
        EXPECT_EQ(v.ItemId(a), 2u);
        EXPECT_EQ(v.ItemId(b), 1u);
        EXPECT_EQ(v.ItemId(vxItemWeak()), 0u);
    });
}

TEST(ReaderFrame, LinePropertiesPackedStyleAndWidth)
{
    vxDoc doc;
    struct Case {
        std::u16string attributes;
        int style, width;
    };
    const Case cases[] = {{u"style=\"8294\"", 102, 2}, {u"style=\"8294\" width=\"0\"", 102, 1},
                          {u"style=\"101\" width=\"3\"", 101, 3}};
    for (const Case& c : cases) {
        vxDocXmlParser parser(&doc, false);
        ASSERT_TRUE(Parse(parser, u"<line_properties " + c.attributes + u"/>"));
        const vxDisplayProperties p = parser.GetCurrentDisplayProperties();
        EXPECT_EQ(p.GetLineStyle(1), c.style);
        EXPECT_EQ(p.GetLineWidth(1), c.width);
    }
}

TEST(ReaderFrame, ParentAndChildFormOneListAndIdsResolveOnlyBackwards)
{
    vxDoc doc;
    vxDocXmlParser parser(&doc, false);
    ASSERT_TRUE(Parse(parser, u"<x><parent id=\"3\"/><child id=\"5\"/><parent id=\"4\"/></x>"));
    ASSERT_EQ(parser.CountChildValues(u"parent"), 3u);
    EXPECT_EQ(parser.GetParentId(0), u"3");
    EXPECT_EQ(parser.GetParentId(1), u"5");
    EXPECT_EQ(parser.GetParentId(2), u"4");
    EXPECT_EQ(parser.GetParentId(3), u"");
    auto first = std::make_shared<vxPoint>(SCGObject());
    auto second = std::make_shared<vxPoint>(SCGObject());
    EXPECT_TRUE(parser.FindItemById(u"7").expired());  // a late parent
    parser.RegisterItem(u"7", first, -1);
    EXPECT_EQ(parser.FindItemById(u"7").lock(), first);
    parser.RegisterItem(u"7", second, -1);  // a duplicate id
    EXPECT_EQ(parser.FindItemById(u"7").lock(), second);
    parser.RecordDrawIndex(-1, first);
    EXPECT_EQ(parser.GetDrawIndices().at(first.get()), -first->GetCategory());
}

TEST(ReaderFrame, HexExpressionsAndMathML)
{
    const SymExpression value(SymScalar::ConstructReal(SCReal(2.5)));
    const RefHandle<SCBufObject> buffer = value.WriteToBuffer();
    ASSERT_FALSE(buffer.IsNull());
    std::u16string hex;
    for (std::size_t i = 0; i < static_cast<std::size_t>(buffer->GetSize()); ++i) {
        const char16_t* digits = u"0123456789abcdef";
        hex += digits[buffer->GetData()[i] >> 4];
        hex += digits[buffer->GetData()[i] & 15];
    }
    const auto length = static_cast<std::uint32_t>(buffer->GetSize());
    const std::uint32_t crc = Crc32(buffer->GetData(), length);
    const SymExpression read = ReadHexExpression(u"\n\t" + hex + u"\n", length, crc);
    ASSERT_FALSE(read.IsEmpty());
    EXPECT_DOUBLE_EQ(read.AsSymScalar().GetValue().value, 2.5);
    EXPECT_TRUE(ReadHexExpression(hex, length, crc ^ 1).IsEmpty());
    std::u16string upper = hex;
    upper[upper.find_first_of(u"abcdef") == std::u16string::npos ? 0 : upper.find_first_of(u"abcdef")] = u'A';
    EXPECT_TRUE(ReadHexExpression(upper, length, crc).IsEmpty());

    // The writer's MathML form reads back.
    wxMemoryOutputStream memory;
    {
        wxUnicodeOutputStream unicode(memory, false);
        wxXmlOutputStream writer(unicode, u"1.0", u"UTF-16");
        writer.StartElement(u"vx");
        writer.StartElement(u"x");
        WriteSymScalar(writer, u"v", value, true);
        writer.EndElement();
        writer.EndElement();
    }
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    vxDoc doc;
    vxDocXmlParser parser(&doc, false);
    ASSERT_TRUE(parser.ParseBuffer(bytes.data(), bytes.size()));
    ASSERT_FALSE(parser.GetExpression(u"v").IsEmpty());
    EXPECT_DOUBLE_EQ(parser.GetExpression(u"v").AsSymScalar().GetValue().value, 2.5);
}

TEST(ReaderFrame, SectionDefaultsAndDroppedValues)
{
    vxDoc doc;
    vxDocXmlParser parser(&doc, false);
    ASSERT_TRUE(Parse(parser,
                      u"<variables><variable name=\"v\" value=\"2\" locked=\"2\" anim_mode=\"Once\"/></variables>"
                      u"<settings index=\"36\"><line_properties width=\"5\"/></settings>"
                      u"<settings index=\"-1\"><line_properties width=\"5\"/></settings>"
                      u"<settings index=\"4\"><misc_properties line_eq_style=\"slope_intercept\"/></settings>"
                      u"<page_settings paper_width=\"210\" paper_height=\"0\" margin_left=\"5\" margin_top=\"x\"/>"
                      u"<applet_settings><applet_input name=\"n\" label=\"in\"/><applet_output name=\"n\" label=\"out\"/></applet_settings>"
                      u"<html_settings/>"
                      u"<document_header>\n\t\t  Two\n lines  \n</document_header>"));
    const vxVariable& v = doc.GetVariables().GetVariable(u"v");
    EXPECT_DOUBLE_EQ(v.maximum.value, 1.0);
    EXPECT_DOUBLE_EQ(v.minimum.value, 0.0);
    EXPECT_TRUE(v.flag);
    EXPECT_EQ(v.animationMode, 0);
    for (int kind = 0; kind < kDisplayKindCount; ++kind)
        EXPECT_EQ(parser.GetKindDefaults(kind).HasAnyOf(vxPropertyBit(vxDisplayProperties::kLineWidthBit)), false);
    EXPECT_EQ(parser.GetKindDefaults(4).GetLineEquationStyle(4), 1);
    EXPECT_EQ(doc.GetPageSetupData().GetMarginTopLeft(), vxDoc().GetPageSetupData().GetMarginTopLeft());
    EXPECT_EQ(doc.GetPageSetupData().GetPaperSize(), vxDoc().GetPageSetupData().GetPaperSize());
    EXPECT_EQ(doc.GetAppletSettings().inputs.at(u"n").label, u"in");
    EXPECT_EQ(doc.GetAppletSettings().outputs.at(u"n").label, u"out");
    EXPECT_TRUE(doc.GetAppletSettings().autoScale);
    EXPECT_EQ(doc.GetAppletSettings().width, 350);
    for (const auto& [name, on] : doc.GetHtmlSettings().outputForms)
        EXPECT_FALSE(on) << std::string(name.begin(), name.end());
    EXPECT_EQ(doc.documentHeader, u"Two\n lines");
}

// Codes the toolkit has no value for (found by fuzzing: an orientation of 11
// was cast to the toolkit's enumeration) are ignored.
TEST(ReaderFrame, UnknownToolkitCodesAreIgnored)
{
    vxDoc doc;
    const wxPrintOrientation orientation = doc.GetPageSetupData().GetPrintData().GetOrientation();
    vxDocXmlParser parser(&doc, false);
    ASSERT_TRUE(Parse(parser, u"<page_settings paper_orientation=\"11\" paper_id=\"100000\"/>"
                              u"<x><text_properties size=\"9\" family=\"999\" style=\"-4\" weight=\"77777\"/></x>"));
    EXPECT_EQ(doc.GetPageSetupData().GetPrintData().GetOrientation(), orientation);
    const wxFont font = parser.GetCurrentDisplayProperties().GetTextFont(0);
    EXPECT_EQ(font.GetPointSize(), 9);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);
}

// The inputs kept from the fuzz runs: none crashes the reader, none that
// fails to load changes the document.
TEST(FuzzInputs, KeptInputsReplayWithoutHarm)
{
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / ("pl-fuzz-replay-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    int count = 0;
    for (const auto& entry : fs::directory_iterator(PL_FUZZ_INPUTS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_TRUE(FuzzOneFigureFile(bytes, scratch)) << entry.path();
        ++count;
    }
    fs::remove_all(scratch);
    EXPECT_GT(count, 0);
}
