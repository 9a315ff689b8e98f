// Copying a result as text and sending it to a front end, on a real view
// and the real clipboard: the texts read back by the tools that take them
// (xmllint, LaTeX, the C and C++ compilers), the commands' enable rule, and
// the packets a scripted link receives.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "../ExternalTools.h"
#include "ClipboardTestSupport.h"
#include "../platform/FakeMathLink.h"
#include "FigureViewSupport.h"
#include "document/vxDisplayProperties.h"
#include "document/vxResult.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/core/WideString.h"
#include "toolkit/WxText.h"
#include "view/core/vxResultTexts.h"
#include "view/core/vxSendToMathematica.h"

namespace fs = std::filesystem;

namespace {

std::string Utf8(const std::u16string& s) { return wide_string_detail::ToUtf8(s); }

// Replaces the whole selection; with an empty list nothing is selected. SelectionChanged has to
// follow, since the commands are asked about the selection straight afterwards.
void SelectOnly(vxDoc& doc, std::initializer_list<vxItemShared> items)
{
    vxItemWeakList list(items.begin(), items.end());
    doc.SetItemsSelected(list, true, true);
    doc.SelectionChanged();
}

// What the clipboard's text is; empty when it holds none.
std::u16string ClipboardText()
{
    std::u16string text;
    // A clipboard that cannot be opened reads as empty, just like one without text. Each
    // successful Open is paired with a Close, as the clipboard stays held by this program
    // otherwise and the next Open would fail.
    if (wxTheClipboard->Open()) {
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                text = ToU16String(data.GetText());
        }
        wxTheClipboard->Close();
    }
    return text;
}

void PutClipboardText(const wxString& text)
{
    if (wxTheClipboard->Open()) {
        // The clipboard takes ownership of the data object, so it must be allocated with new and
        // not be deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
}

fs::path WorkDir(const char* name)
{
    // The process id keeps test programs that run at the same time out of each other's files.
    // Parent directories are created as needed, and a directory that already exists is no error.
    const fs::path dir = fs::temp_directory_path() / ("pl_copyas_" + std::to_string(::getpid())) / name;
    fs::create_directories(dir);
    return dir;
}

// Placing a point does not hold it there; the coordinate constraint does. Its coordinates are
// built from integers and stay exact, which lets a distance come out as sqrt(2) and not as a
// rounded decimal.
vxItemShared Fixed(vxDoc& doc, int x, int y)
{
    const vxItemShared p = AddPoint(doc, x, y);
    doc.AddCoordinateConstraint(p, vxValue::ConstructExpression(SymExpression(SymPoint(
                                       SymScalar::ConstructInt(x), SymScalar::ConstructInt(y))),
                                   0));
    return p;
}

// A point fixed at (0, 0), B at (1, 1), C at (1, 0); the measured distance
// |AB| (sqrt 2), the segments AB and AC and the angle between them
// (pi / 4, 45 degrees), the distance selected.
struct Figure {
    // Declared first and so destroyed last, after the item references below have been released.
    FigureView view;
    vxItemShared a, b, c, ab, ac, distance, angle;
    Figure()
    {
        vxDoc& doc = view.Doc();
        a = Fixed(doc, 0, 0);
        b = Fixed(doc, 1, 1);
        c = Fixed(doc, 1, 0);
        ab = doc.AddLineSegment(a, b).lock();
        ac = doc.AddLineSegment(a, c).lock();
        // One settings object serves both measurements, so their results are made under the same
        // conditions.
        const vxResultSettings settings = vxResultSettings::ConstructDefault();
        distance = doc.AddDistanceMeasure(a, b, 0, nullptr, &settings, true).lock();
        angle = doc.AddAngleMeasure(ktAngleQuadrant(true, true), ab, ac, 0, nullptr, &settings, true).lock();
        view.Paint();
        SelectOnly(doc, {distance});
        // Results are not taken to be there at once, so both are waited for. The null checks come
        // first, and a measurement that was not created is never waited on. The outcome is kept in
        // a flag because a constructor cannot use the ASSERT macros; each test checks it before
        // using the figure.
        ready = distance && angle && WaitForResult(doc, distance) && WaitForResult(doc, angle);
    }
    // The command's text as it reaches the clipboard.
    std::u16string Copy(void (vxDrawView::*command)(wxCommandEvent&))
    {
        // A marker tells a command that copied nothing from one that copied: if "before" is still
        // there afterwards, the result is an empty string. Without it, the text of the previous
        // command would pass for this one's.
        PutClipboardText("before");
        // The handler is called directly through the member pointer, so the menu's enable rule
        // plays no part in what is copied.
        wxCommandEvent event(wxEVT_MENU);
        (view.View().*command)(event);
        const std::u16string text = ClipboardText();
        return text == u"before" ? std::u16string() : text;
    }
    bool ready = false;
};

// Restores the program's default angle mode.
struct AngleModeScope {
    // The old mode is read in the initializer, before the body sets the new one. The mode is
    // shared by the whole program, so leaving it changed would alter the angle texts of later
    // tests.
    explicit AngleModeScope(int mode) : saved(GetDefaultAngleMode()) { SetDefaultAngleMode(mode); }
    ~AngleModeScope() { SetDefaultAngleMode(saved); }
    int saved;
};

// Ties a menu handler to the format it must produce. The name only labels failures; it is not
// looked up as a menu id.
struct CommandCase {
    const char* name;
    void (vxDrawView::*command)(wxCommandEvent&);
    int format;
};

const CommandCase kCommands[] = {
    {"COPY_CONTENT_MATHML", &vxDrawView::OnCopyContentMathml, kCopyContentMathML},
    {"COPY_PRESENTATION_MATHML", &vxDrawView::OnCopyPresentationMathml, kCopyPresentationMathML},
    {"COPY_TEX_WIKIPEDIA", &vxDrawView::OnCopyTexWikipedia, kCopyTexWikipedia},
    {"COPY_TEX_INLINE", &vxDrawView::OnCopyTexInline, kCopyTexInline},
    {"COPY_TEX_STANDALONE", &vxDrawView::OnCopyTexStandalone, kCopyTexStandalone},
    {"COPY_MATHEMATICA_INPUT", &vxDrawView::OnCopyMathematicaInput, kCopyMathematicaInput},
    {"COPY_MAPLE_INPUT", &vxDrawView::OnCopyMapleInput, kCopyMapleInput},
    {"COPY_DERIVE_INPUT", &vxDrawView::OnCopyDeriveInput, kCopyDeriveInput},
    {"COPY_MUPAD_INPUT", &vxDrawView::OnCopyMupadInput, kCopyMupadInput},
    {"COPY_MAXIMA_INPUT", &vxDrawView::OnCopyMaximaInput, kCopyMaximaInput},
    {"COPY_NSPIRE_INPUT", &vxDrawView::OnCopyNspireInput, kCopyNspireInput},
    {"COPY_STRING_INPUT", &vxDrawView::OnCopyStringInput, kCopyStringInput},
    {"COPY_C", &vxDrawView::OnCopyC, kCopyC},
    {"COPY_CPP", &vxDrawView::OnCopyCpp, kCopyCpp},
    {"COPY_JAVA", &vxDrawView::OnCopyJava, kCopyJava},
    {"COPY_JAVASCRIPT", &vxDrawView::OnCopyJavascript, kCopyJavaScript},
    {"COPY_ACTIONSCRIPT", &vxDrawView::OnCopyActionscript, kCopyActionScript},
    {"COPY_CSHARP", &vxDrawView::OnCopyCsharp, kCopyCSharp},
    {"COPY_LUA", &vxDrawView::OnCopyLua, kCopyLua},
    {"COPY_VBA", &vxDrawView::OnCopyVba, kCopyVBA},
    {"COPY_VB_DOTNET", &vxDrawView::OnCopyVbDotnet, kCopyVBDotNet},
};

// The length check comes first for two reasons: head and tail may not share characters, so a
// single "$" does not count as "$" followed by "$", and the subtraction below cannot wrap round
// for a string shorter than the tail.
bool StartsEnds(const std::u16string& s, const std::u16string& head, const std::u16string& tail)
{
    return s.size() >= head.size() + tail.size() && s.compare(0, head.size(), head) == 0 &&
           s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(CopyAsTexts, EachCommandPutsItsFormatOfTheSelectedResultOnTheClipboard)
{
    Figure f;
    ASSERT_TRUE(f.ready);
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.name);
        const std::u16string text = f.Copy(c.command);
        EXPECT_FALSE(text.empty());
        // The handler's clipboard text is compared with the text made directly for the same
        // selection, so a handler using the wrong format shows up wherever the two formats differ.
        EXPECT_EQ(text, MakeSelectedResultText(f.view.Doc(), c.format));
    }
    // The TeX wrappings of one TeX text; C and C++ agree for a scalar.
    const std::u16string inl = f.Copy(&vxDrawView::OnCopyTexInline);
    // Must be a fatal check: the next line removes one character from each end, and size minus 2
    // would wrap round for a shorter text.
    ASSERT_TRUE(StartsEnds(inl, u"$", u"$"));
    const std::u16string tex = inl.substr(1, inl.size() - 2);
    EXPECT_NE(tex.find(u"sqrt"), std::u16string::npos) << Utf8(tex);
    EXPECT_EQ(f.Copy(&vxDrawView::OnCopyTexStandalone), u"$$" + tex + u"$$");
    EXPECT_EQ(f.Copy(&vxDrawView::OnCopyTexWikipedia), u"<math>" + tex + u"</math>");
    // The distance is a plain number, so both languages write it the same way.
    EXPECT_EQ(f.Copy(&vxDrawView::OnCopyC), f.Copy(&vxDrawView::OnCopyCpp));
    EXPECT_TRUE(StartsEnds(f.Copy(&vxDrawView::OnCopyContentMathml), u"<math>", u"</math>"));
}

// The same angle is copied under mode 0, radians, and mode 1, degrees. Presentation MathML and the
// plain string must change from pi / 4 to 45, while the Maple input must stay the same, since it
// is read by a program that computes in radians.
TEST(CopyAsTexts, TheAngleModeFormatsFollowTheDefaultAngleModeTheOthersStayInRadians)
{
    Figure f;
    ASSERT_TRUE(f.ready);
    SelectOnly(f.view.Doc(), {f.angle});
    // Declared outside the block so that the radian texts outlive the scope that sets the mode.
    std::u16string radianMathML, radianString, radianMaple;
    {
        AngleModeScope radians(0);
        radianMathML = f.Copy(&vxDrawView::OnCopyPresentationMathml);
        radianString = f.Copy(&vxDrawView::OnCopyStringInput);
        radianMaple = f.Copy(&vxDrawView::OnCopyMapleInput);
    }
    AngleModeScope degrees(1);
    const std::u16string degreeMathML = f.Copy(&vxDrawView::OnCopyPresentationMathml);
    const std::u16string degreeString = f.Copy(&vxDrawView::OnCopyStringInput);
    EXPECT_NE(degreeMathML, radianMathML);
    EXPECT_NE(degreeString, radianString);
    EXPECT_EQ(f.Copy(&vxDrawView::OnCopyMapleInput), radianMaple);
    // pi / 4 times 180 / pi is 45, written as a bare number without a degree sign.
    EXPECT_EQ(degreeString, u"45");
    EXPECT_NE(degreeMathML.find(u"<mn>45</mn>"), std::u16string::npos) << Utf8(degreeMathML);
    EXPECT_NE(radianMathML.find(u"&pi;"), std::u16string::npos) << Utf8(radianMathML);
    EXPECT_NE(radianMaple.find(u"Pi"), std::u16string::npos) << Utf8(radianMaple);
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string and
// no error, so a missing entity set shows up later as an undeclared reference in xmllint.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every text the copy commands make of both results, in both angle modes.
std::vector<std::u16string> TextsOf(Figure& f, std::initializer_list<int> formats)
{
    // Two modes, two results and the given formats: three formats give 12 texts. An empty text is
    // kept in the list, and the angle is left selected at the end.
    std::vector<std::u16string> texts;
    for (const int mode : {0, 1}) {
        AngleModeScope scope(mode);
        for (const vxItemShared& item : {f.distance, f.angle}) {
            SelectOnly(f.view.Doc(), {item});
            for (const int format : formats)
                texts.push_back(MakeSelectedResultText(f.view.Doc(), format));
        }
    }
    return texts;
}

// Each reader is used only where it is installed, so a machine without any of them checks just
// that the figure gets its results.
TEST(CopyAsTexts, TheToolsThatTakeTheTextsReadThem)
{
    Figure f;
    ASSERT_TRUE(f.ready);
    const fs::path dir = WorkDir("readers");
    if (HasTool("xmllint")) {
        // The entity sets declared in the internal subset, so that an
        // undeclared reference is an error.
        const std::string sets = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-xhtml-modularization-20100729/";
        std::ofstream doc(dir / "copied.xml", std::ios::binary);
        doc << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE copied [\n";
        for (const char* set : {"xhtml-lat1.ent", "xhtml-symbol.ent", "xhtml-special.ent"})
            doc << ReadFile(sets + set) << "\n";
        // XML allows one root element, so all the fragments are put inside a single one and
        // checked in one run.
        doc << "]>\n<copied>\n";
        for (const std::u16string& text : TextsOf(f, {kCopyMathML, kCopyContentMathML, kCopyPresentationMathML}))
            doc << Utf8(text) << "\n";
        doc << "</copied>\n";
        // Closing writes out what is still buffered; the tool would otherwise read a truncated
        // file.
        doc.close();
        // RunCommand hands back output, so the shell appends the exit status as text. Error
        // messages are merged in and appear in the failure report.
        const std::string out = RunCommand("xmllint --noout '" + (dir / "copied.xml").string() + "' 2>&1; echo rc=$?");
        EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    }
    if (HasTool("latex")) {
        std::ofstream doc(dir / "copied.tex", std::ios::binary);
        doc << "\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n";
        for (const std::u16string& text : TextsOf(f, {kCopyTexInline, kCopyTexStandalone}))
            doc << Utf8(text) << "\\par\n";
        doc << "\\end{document}\n";
        doc.close();
        // Running inside the directory keeps the files LaTeX writes there. With nonstopmode and
        // halt-on-error it never waits for input and ends with a failure status at the first
        // error.
        const std::string out = RunCommand("cd '" + dir.string() +
                                           "' && latex -interaction=nonstopmode -halt-on-error copied.tex 2>&1; echo rc=$?");
        EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
    }
    // The C and C++ texts as expressions of a program that prints them:
    // sqrt 2 and pi / 4.
    for (const auto& [tool, format, file] : {std::tuple{"gcc", kCopyC, "p.c"}, std::tuple{"g++", kCopyCpp, "p.cpp"}}) {
        if (!HasTool(tool))
            continue;
        SCOPED_TRACE(tool);
        std::ofstream program(dir / file);
        program << "#include <math.h>\n#include <stdio.h>\nint main(void) {\n";
        for (const vxItemShared& item : {f.distance, f.angle}) {
            SelectOnly(f.view.Doc(), {item});
            // The cast makes the argument fit the printf conversion even if the copied expression
            // has an integer type.
            program << "  printf(\"%.12f\\n\", (double)(" << Utf8(MakeSelectedResultText(f.view.Doc(), format))
                    << "));\n";
        }
        program << "  return 0;\n}\n";
        program.close();
        // The program runs only if it compiled. Compiler messages go into the same output, so even
        // a warning breaks the exact comparison below. The maths library comes after the source
        // file because the linker resolves names in that order.
        const std::string out = RunCommand(std::string(tool) + " -Wall -o '" + (dir / "p").string() + "' '" +
                                           (dir / file).string() + "' -lm 2>&1 && '" + (dir / "p").string() + "'");
        // sqrt 2 and pi / 4 to twelve places, in the order of the loop above. The angle is in
        // radians, as C's own functions expect.
        EXPECT_EQ(out, "1.414213562373\n0.785398163397\n");
    }
}

TEST(CopyAsTexts, TheCommandsAreEnabledOnlyForOneValueInTheSelectMode)
{
    Figure f;
    ASSERT_TRUE(f.ready);
    vxDoc& doc = f.view.Doc();
    vxDrawView& view = f.view.View();
    // A constraint item, needed below as something that can be selected but offers no value to
    // copy.
    const vxItemShared parallel = doc.AddParallelConstraint(f.ab, doc.AddLineSegment(f.b, f.c).lock(), false).lock();
    // A new event for each question, so that no earlier answer can carry over.
    const auto enabled = [&] {
        wxUpdateUIEvent event;
        view.OnUpdateCopyAs(event);
        return event.GetEnabled();
    };
    SelectOnly(doc, {f.distance});
    EXPECT_TRUE(enabled());
    SelectOnly(doc, {f.angle});
    EXPECT_TRUE(enabled());
    SelectOnly(doc, {f.distance, f.angle});
    EXPECT_FALSE(enabled());
    SelectOnly(doc, {f.a});
    EXPECT_FALSE(enabled());
    ASSERT_TRUE(parallel);
    SelectOnly(doc, {parallel});
    EXPECT_FALSE(enabled());
    SelectOnly(doc, {});
    EXPECT_FALSE(enabled());
    // A drawing tool in place of the select mode.
    SelectOnly(doc, {f.distance});
    // The distance stays selected while the mode changes, so the refusal comes from the mode
    // alone, and popping it is enough to enable the commands again.
    view.PushMode(std::make_shared<KindMode>(5));
    EXPECT_FALSE(enabled());
    view.PopMode();
    EXPECT_TRUE(enabled());
}

TEST(CopyAsTexts, OnlyACompleteResultGivesText)
{
    const vxValue value = vxValue::ConstructFromText(u"sqrt(2)", 0);
    for (const auto& [status, hasText] : {std::pair{vxResultNone, false}, std::pair{vxResultPending, false},
                                          std::pair{vxResultPartial, false}, std::pair{vxResultComplete, true}}) {
        // The value is the same for every status, so only the status can decide whether there is
        // text. A partial result counts as no result, although it carries a value.
        const vxResult result = vxResult::ConstructValue(value, status);
        for (int format = 0; format < kCopyFormatCount; ++format)
            EXPECT_EQ(MakeResultText(result, format).empty(), !hasText) << status << " " << format;
    }
    // Formats run from 0 to one below the count. The count itself is the first number outside the
    // range and must give an empty text, even for a complete result.
    EXPECT_TRUE(MakeResultText(vxResult::ConstructValue(value, vxResultComplete), kCopyFormatCount).empty());
}

// ---- Send to Mathematica against a scripted front end ----

using Token = FakeMathLink::Token;

// Starts with the quote that closes the string, so that a comparison from that quote onwards
// covers everything after the argument.
const std::string kSuffix = "\", \"Input\", ShowSpecialCharacters->True]";

// Reads the cell text back as a front end's parser would: the one string
// argument of Cell, with its escapes undone; false unless the rest is
// exactly the cell's own options.
bool ReadCellString(const std::string& sent, std::string& content)
{
    const std::string head = "Cell[\"";
    if (sent.compare(0, head.size(), head) != 0)
        return false;
    content.clear();
    // Stops at the first quote that has no backslash before it as an escape. An escaped quote or
    // backslash loses its first backslash; a backslash before any other character is kept. Sent as
    // 2*\\:03b1, the text is read back as 2*\:03b1.
    std::size_t i = head.size();
    for (; i < sent.size() && sent[i] != '"'; ++i) {
        if (sent[i] == '\\' && i + 1 < sent.size() && (sent[i + 1] == '\\' || sent[i + 1] == '"'))
            ++i;
        content += sent[i];
    }
    // If no closing quote was found, the index equals the length, the remainder is empty and the
    // answer is false. The content may already be filled then, so it counts only when the result
    // is true.
    return sent.substr(i) == kSuffix;
}

struct SendCase {
    const char* what;
    std::u16string text;
    bool notebook;
    std::vector<std::string> expected;  // the packet after the title query
};

TEST(SendToMathematica, TheTextGoesIntoTheInputNotebookOrBecomesAnInputCell)
{
    // In the expected packets, F stands before a function with its number of arguments and S
    // before a string. NotebookWrite takes two: the InputNotebook call, which has none of its own,
    // and the text. On the way a quote gains one backslash, a backslash is doubled and alpha,
    // U+03B1, is sent as \\:03b1.
    const std::vector<SendCase> cases = {
        {"with a notebook", u"Sqrt[2]", true,
         {"packet", "F FrontEnd`NotebookWrite 2", "F FrontEnd`InputNotebook 0", "S Sqrt[2]", "end", "flush"}},
        {"without one", u"Sqrt[2]", false,
         {"packet", "F ToExpression 1", "S Cell[\"Sqrt[2]" + kSuffix, "end", "flush"}},
        {"a Greek letter", u"2*\u03b1", false,
         {"packet", "F ToExpression 1", "S Cell[\"2*\\\\:03b1" + kSuffix, "end", "flush"}},
        {"a Greek letter into the notebook", u"\u03b1", true,
         {"packet", "F FrontEnd`NotebookWrite 2", "F FrontEnd`InputNotebook 0", "S \\\\:03b1", "end", "flush"}},
        {"quotes and backslashes", u"a\"\\b", false,
         {"packet", "F ToExpression 1", "S Cell[\"a\\\"\\\\b" + kSuffix, "end", "flush"}},
    };
    for (const SendCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeMathLink link;
        // The scripted reply to the title query picks the route: a list holding a title means
        // there is a notebook to write into, and $Failed leads to a new cell.
        if (c.notebook)
            link.replies = {{MLTKFUNC, "", 1}, {MLTKSYM, "List"}, {MLTKSTR, "Untitled-1"}};
        else
            link.replies = {{MLTKSYM, "$Failed"}};
        FakeMathLinkSession session;
        session.links = {&link};
        EXPECT_TRUE(SendTextToMathematica(session, c.text));
        // First the title query of the input notebook.
        const std::vector<std::string> query = {"packet", "F FrontEnd`AbsoluteOptions 2", "F FrontEnd`InputNotebook 0",
                                                "S WindowTitle", "end", "flush"};
        // Fatal, because the next line takes the first six entries.
        ASSERT_GE(link.sent.size(), query.size());
        EXPECT_EQ(std::vector<std::string>(link.sent.begin(), link.sent.begin() + 6), query);
        EXPECT_EQ(link.SentAfterQuery(), c.expected);
        // No reply may be left over, or it would be read as the answer to a later request.
        EXPECT_TRUE(link.replies.empty());
    }
}

TEST(SendToMathematica, AResultCannotBreakOutOfTheInputCell)
{
    // Unescaped, the first quote would end the cell's string early and the rest would be read as
    // further expressions. The backslash at the end would swallow the closing quote.
    const std::string hostile = "x\"], Quit[], Cell[\"y\\";
    FakeMathLink link;
    link.replies = {{MLTKSYM, "$Failed"}};
    FakeMathLinkSession session;
    session.links = {&link};
    // Widening character by character is correct here because the text is plain ASCII.
    ASSERT_TRUE(SendTextToMathematica(session, std::u16string(hostile.begin(), hostile.end())));
    const std::vector<std::string> sent = link.SentAfterQuery();
    // Five entries make up the packet of the cell route, so the text added no expression of its
    // own. The string is the third entry, and its first two characters are the S mark and a space.
    ASSERT_EQ(sent.size(), 5u);
    ASSERT_EQ(sent[2].substr(0, 2), "S ");
    std::string content;
    EXPECT_TRUE(ReadCellString(sent[2].substr(2), content)) << sent[2];
    EXPECT_EQ(content, hostile);
}

TEST(SendToMathematica, StopsQuietlyWithoutALinkAnEmptyTextOrALinkThatStaysBroken)
{
    FakeMathLinkSession none;
    EXPECT_FALSE(SendTextToMathematica(none, u"1"));

    FakeMathLink unused;
    // This session does have a working link, so the refusal is due to the empty text. Not even the
    // title query may go out.
    FakeMathLinkSession idle;
    idle.links = {&unused};
    EXPECT_FALSE(SendTextToMathematica(idle, u""));
    EXPECT_TRUE(unused.sent.empty());

    // A broken link is closed with Exit and replaced once.
    FakeMathLink broken, fresh;
    broken.error = 1;
    fresh.replies = {{MLTKSYM, "$Failed"}};
    FakeMathLinkSession reconnect;
    // The order matters: the first link is the one in use, and the second takes its place after
    // the close.
    reconnect.links = {&broken, &fresh};
    EXPECT_TRUE(SendTextToMathematica(reconnect, u"1"));
    EXPECT_EQ(reconnect.closes, std::vector<bool>{true});
    EXPECT_TRUE(broken.sent.empty());
    EXPECT_FALSE(fresh.sent.empty());

    FakeMathLink broken2, alsoBroken;
    broken2.error = alsoBroken.error = 1;
    // Two broken links in a row end the attempt, and nothing is sent over the second one either.
    FakeMathLinkSession stays;
    stays.links = {&broken2, &alsoBroken};
    EXPECT_FALSE(SendTextToMathematica(stays, u"1"));
    EXPECT_TRUE(alsoBroken.sent.empty());
}

// The command sends the text it made itself, not what the clipboard holds
// by then, and copies it too.
TEST(SendToMathematica, TheCommandCopiesAndSendsTheSelectedResultsMathematicaInput)
{
    Figure f;
    ASSERT_TRUE(f.ready);
    auto session = std::make_shared<FakeMathLinkSession>();
    FakeMathLink link;
    // A bare string is also accepted as the title, without a list around it.
    link.replies = {{MLTKSTR, "Untitled-1"}};
    session->links = {&link};
    SetMathLinkSession(session);
    const std::u16string expected = MakeSelectedResultText(f.view.Doc(), kCopyMathematicaInput);
    ASSERT_FALSE(expected.empty());
    // Other text is put on the clipboard first, so finding the expected text afterwards proves
    // that the command copied it.
    PutClipboardText("something else");
    wxCommandEvent event(wxEVT_MENU);
    f.view.View().OnSendToMathematica(event);
    EXPECT_EQ(ClipboardText(), expected);
    const std::vector<std::string> sent = link.SentAfterQuery();
    // Six entries are the notebook route, with the text as the fourth; the cell route would give
    // five.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[3], "S " + Utf8(expected));

    // A mode that takes the copy, or nothing selected: nothing is sent.
    struct TakesCopy : KindMode {
        // Returning true tells the view that the mode has dealt with the copy itself, so there is
        // no result text to send.
        TakesCopy() : KindMode(0) {}
        bool Copy(wxCommandEvent&) override { return true; }
    };
    FakeMathLink second;
    session->links.push_back(&second);
    // The first link is given up, so anything still sent would show on the second.
    session->CloseMathLink(false);
    // The distance is still selected here, so only the mode can hold the command back. The second
    // call runs without that mode but with nothing selected, which covers the other reason.
    f.view.View().PushMode(std::make_shared<TakesCopy>());
    f.view.View().OnSendToMathematica(event);
    f.view.View().PopMode();
    SelectOnly(f.view.Doc(), {});
    f.view.View().OnSendToMathematica(event);
    EXPECT_TRUE(second.sent.empty());
    // The session is shared by the program and holds plain pointers to the two links, which are
    // local to this test. It must be uninstalled before they go out of scope.
    SetMathLinkSession(nullptr);
}

}  // namespace
