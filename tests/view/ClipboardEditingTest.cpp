// The clipboard, deletion and item editing commands of the view on the real
// wxGTK clipboard: copy and paste between figures and with another program
// (xclip), refused clipboard data, the placement of pasted items and
// pictures, the undo steps of each command, the update rules, the
// properties command and the context menu.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>

#include <wx/clipbrd.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

// Before the view tests' helpers, whose AddPoint its operations must not see.
#include "items/UndoHarness.h"

#include "ClipboardTestSupport.h"
#include "ExternalTools.h"
#include "FigureViewSupport.h"
#include "TestSeed.h"
#include "drawing/images/vxItemImage.h"
#include "fileformat/vxDocIO.h"
#include "items/vxLabel.h"
#include "items/vxLineInfinite.h"
#include "items/vxPicture.h"
#include "items/vxViewTransform.h"
#include "view/core/vxDataObjectFactory.h"
#include "ScriptedStyleDialogs.h"

namespace {

// The tests call the view's handlers directly, not through the event loop, so this event carries
// no command id. Where the id matters, as for undo and the update rules, the test builds its own
// event.
wxCommandEvent Command() { return wxCommandEvent(wxEVT_MENU); }

// The count may already be above zero when a test begins, so the tests take it before a command
// and compare the difference: plus one for a recorded step, plus zero for none.
int HistoryCount(vxDoc& doc) { return ops::History(doc).GetCount(); }

// With no current command the result is an empty string, so a comparison with an expected step
// name fails as an ordinary test failure instead of crashing on a null pointer.
wxString LastStepName(vxDoc& doc)
{
    wxCommand* current = ops::History(doc).GetCurrentCommand();
    return current != nullptr ? current->GetName() : wxString();
}

// Replaces the selection instead of adding to it; an empty list just clears it. The document is
// told once, after all flags are set, so its listeners see the finished selection. The items are
// dereferenced without a check, so a label obtained with lock() must exist.
void Select(vxDoc& doc, const std::vector<vxItemShared>& items)
{
    doc.ClearSelection();
    for (const vxItemShared& item : items)
        item->SetSelected(true);
    doc.SelectionChanged();
}

// Keeps the draw order, which the repeated paste test depends on when it takes the last point as
// the newest. The cast also accepts classes derived from Kind.
template <class Kind>
std::vector<std::shared_ptr<Kind>> ItemsOf(vxDoc& doc)
{
    std::vector<std::shared_ptr<Kind>> found;
    for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items())
        if (auto kind = std::dynamic_pointer_cast<Kind>(item))
            found.push_back(kind);
    return found;
}

// The process id keeps test programs that run at the same time from writing to each other's files.
// Within one process the same name gives the same path, so a later call overwrites the earlier
// file.
std::string TempPath(const std::string& name)
{
    return (wxFileName::GetTempDir() + "/pl_clipboard_" + std::to_string(::getpid()) + "_" + name).ToStdString();
}

// Lets the toolkit answer another program's requests for a while.
void PumpEvents(int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 10) {
        wxYield();
        wxMilliSleep(10);
    }
}

// Another program puts the bytes on the clipboard under the target.
void OfferWithXclip(const std::string& bytes, const char* target)
{
    const std::string path = TempPath("in");
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete before xclip opens it. Binary mode keeps the bytes as given, including zero
    // bytes.
    std::ofstream(path, std::ios::binary) << bytes;
    // xclip stays in the background to serve the selection after its command returns. With its
    // output redirected it does not keep the test program's own output open.
    const std::string command =
        std::string("xclip -i -selection clipboard -t ") + target + " " + path + " >/dev/null 2>&1";
    // A failed ASSERT leaves only this helper, and needs it to return void. The calling test
    // records the failure but goes on.
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The change of clipboard owner reaches this program as an event, so the event loop must run
    // before the format is asked for. The locker below then opens the clipboard for the query and
    // closes it when the function ends.
    PumpEvents(100);
    wxClipboardLocker clipboard;
    ASSERT_TRUE(!!clipboard && wxTheClipboard->IsSupported(wxDataFormat(target))) << target;
}

// The figure XML of the document's selection, as the clipboard takes it.
std::string FigureXml(vxDoc& doc)
{
    wxCustomDataObject data(MakeXmlDataFormat());
    EXPECT_TRUE(vxDocIO::CopyToClipboard(doc, data));
    // The size is passed along because the data may hold zero bytes, at which a string built from
    // the pointer alone would end.
    return std::string(static_cast<const char*>(data.GetData()), data.GetSize());
}

// False means either that the format is absent or that the clipboard could not be opened. The
// locker closes the clipboard on return, so a copy or paste that follows can open it again.
bool ClipboardHas(const wxDataFormat& format)
{
    wxClipboardLocker clipboard;
    return !!clipboard && wxTheClipboard->IsSupported(format);
}

class ClipboardTest : public ::testing::Test {
protected:
    // The clipboard outlives each view and each test, so without this a paste could pick up what
    // an earlier test had copied.
    void SetUp() override { wxTheClipboard->Clear(); }
};

} // namespace

// ---- copy, and copy and paste between figures -----------------------------------------

TEST_F(ClipboardTest, CopyWithNothingSelectedPutsTheWholeFigureAndChangesNothing)
{
    // (One view at a time: each registers its own test frame. The clipboard
    // keeps what was copied after the view is gone.)
    {
        FigureView source;
        vxDoc& doc = source.Doc();
        const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 3, 1);
        ops::AddSegment(doc, a, b);
        doc.ClearSelection();
        // Both states are needed: a copy that marked the figure as modified would show only in the
        // first round, and one that reset the mark only in the second.
        for (const bool modified : {false, true}) {
            doc.Modify(modified);
            const int steps = HistoryCount(doc);
            wxCommandEvent copy = Command();
            source.View().OnCopy(copy);
            EXPECT_EQ(doc.GetSelectionCount(), 0u);
            EXPECT_EQ(doc.IsModified(), modified);
            EXPECT_EQ(HistoryCount(doc), steps);
        }
    }
    // What was copied is the whole figure: pasted into an empty one it
    // gives every item back.
    FigureView target;
    wxCommandEvent paste = Command();
    target.View().OnPaste(paste);
    // Two points and one segment went in, and the target held nothing before, so these counts show
    // both that nothing is lost and that nothing is doubled.
    EXPECT_EQ(ItemsOf<vxPoint>(target.Doc()).size(), 2u);
    EXPECT_EQ(ItemsOf<vxLineSegment>(target.Doc()).size(), 1u);
    EXPECT_EQ(LastStepName(target.Doc()), "Paste");
}

// Copy in one figure, paste into another, save both: the pasted items'
// elements are the copied ones.
TEST_F(ClipboardTest, CopiedItemsPasteIntoAnotherFigureAsTheSameElements)
{
    // Index 0 holds the saved text of the source figure, index 1 that of the target. They live
    // outside the blocks because the two views exist one after the other.
    std::u16string saved[2];
    {
        FigureView source;
        vxDoc& doc = source.Doc();
        const vxItemShared a = AddPoint(doc, -2, 1), b = AddPoint(doc, 4, 3), c = AddPoint(doc, 1, -2);
        const vxItemShared ab = ops::AddSegment(doc, a, b);
        ops::AddCircle(doc, c, a);
        // The point c and the circle stay out of the selection on purpose: if the copy took them
        // along, the target would hold more than the three elements expected below.
        Select(doc, {a, b, ab});
        wxCommandEvent copy = Command();
        source.View().OnCopy(copy);
        // Two or more items put no text object.
        EXPECT_FALSE(ClipboardHas(wxDF_UNICODETEXT));
        doc.WriteFileText(saved[0]);
    }
    {
        FigureView target;
        wxCommandEvent paste = Command();
        target.View().OnPaste(paste);
        target.Doc().WriteFileText(saved[1]);
    }
    // The point and segment elements (UTF-16 text read as its low bytes).
    auto elements = [](const std::u16string& utf16) {
        std::string text;
        // The patterns look only for ASCII names and attributes, so a unit from 0x80 upwards can
        // become a question mark. Both texts go through the same replacement and stay comparable.
        for (char16_t unit : utf16)
            text += unit < 0x80 ? static_cast<char>(unit) : '?';
        const std::regex element(R"(<(point|line_segment)\b[^>]*>)");
        std::vector<std::string> found;
        // The numbering of a figure's own (ids, places) is the pasting figure's.
        const std::regex numbering(R"( (id|index|draw_index|pt1|pt2)="[^"]*")");
        // The iterator refers to the text and the pattern without copying them, so both must stay
        // alive for the whole loop. A default-constructed iterator marks the end.
        for (std::sregex_iterator at(text.begin(), text.end(), element), end; at != end; ++at)
            found.push_back(std::regex_replace(at->str(), numbering, ""));
        return found;
    };
    const std::vector<std::string> copied = elements(saved[0]), pasted = elements(saved[1]);
    // Three elements are two points and one segment. The source text also has the point c, so the
    // loop below asks only that each pasted element occurs among the copied ones, not that the
    // lists are equal.
    ASSERT_EQ(pasted.size(), 3u) << saved[1].size();
    for (const std::string& e : pasted)
        EXPECT_NE(std::find(copied.begin(), copied.end(), e), copied.end()) << e << "\n" << testing::PrintToString(copied);
}

TEST_F(ClipboardTest, ALabelsTextIsReadableByAnotherProgram)
{
    if (!HasTool("xclip"))
        GTEST_SKIP() << "xclip is not installed";
    FigureView v;
    const vxItemShared point = AddPoint(v.Doc(), 1, 1);
    const vxItemShared label = v.Doc().FindLabelForPoint(point).lock();
    ASSERT_TRUE(label);
    Select(v.Doc(), {label});
    wxCommandEvent copy = Command();
    v.View().OnCopy(copy);
    const std::string text = ReadWithXclip("UTF8_STRING");
    EXPECT_EQ(text, dynamic_cast<vxLabel&>(*label).GetLabelText().utf8_string());
    // The comparison above would also hold if both texts were empty; this rules that out.
    EXPECT_FALSE(text.empty());
    // The figure data comes first, under its own format.
    const std::string xml = ReadWithXclip("XML");
    EXPECT_TRUE(vxDocIO::IsFigureText(xml.data(), xml.size())) << xml.size();
}

// ---- where pasted items go and what stays selected ----------------------------------------

TEST_F(ClipboardTest, RepeatedPastesMoveOffTheOriginalsBy20PixelsEachAndNotInAnEmptyFigure)
{
    {
        FigureView v;
        vxDoc& doc = v.Doc();
        const vxItemShared point = AddPoint(doc, 2, 1);
        v.Paint();
        // Measured in device pixels, because the offset of a paste is a fixed number of pixels
        // whatever the scale of the figure.
        const wxPoint original = v.Transform().WorldToDevice(s_point(2, 1));
        Select(doc, {point});
        wxCommandEvent copy = Command();
        v.View().OnCopy(copy);
        // The offset grows with each paste of the same data: the third one is expected 60 pixels
        // to the right of the original and 60 above it, since device y runs downwards. One pixel
        // of tolerance allows for rounding to whole pixels.
        for (int k = 1; k <= 3; ++k) {
            wxCommandEvent paste = Command();
            v.View().OnPaste(paste);
            const auto points = ItemsOf<vxPoint>(doc);
            // The original and k pasted points. A paste that replaced the previous one would fail
            // here before its position is looked at.
            ASSERT_EQ(points.size(), static_cast<std::size_t>(k + 1));
            s_point at;
            ASSERT_TRUE(points.back()->GetPosition(at));
            const wxPoint device = v.Transform().WorldToDevice(at);
            EXPECT_NEAR(device.x - original.x, 20 * k, 1) << k;
            EXPECT_NEAR(device.y - original.y, -20 * k, 1) << k;
            EXPECT_TRUE(points.back()->IsSelected());
        }
    }
    // With nothing in the figure there is no original to cover, so the point must come back at
    // exactly (2, 1). The check is in world coordinates, which do not depend on this view's scale.
    FigureView empty;
    wxCommandEvent paste = Command();
    empty.View().OnPaste(paste);
    const auto points = ItemsOf<vxPoint>(empty.Doc());
    ASSERT_EQ(points.size(), 1u);
    s_point at;
    ASSERT_TRUE(points[0]->GetPosition(at));
    EXPECT_NEAR(at.x.value, 2, 1e-9);
    EXPECT_NEAR(at.y.value, 1, 1e-9);
}

TEST_F(ClipboardTest, APasteSelectsWhatTheUserWillWantToMove)
{
    struct Case {
        const char* what;
        bool withSegment;
        bool pointSelected;
    };
    // In the first case the pasted point ends up selected and its label does not. In the second
    // only the segment is selected and its two end points are not, although all three were
    // selected when copied.
    const Case cases[] = {{"a point and its label", false, true}, {"a segment with its end points", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            FigureView source;
            vxDoc& doc = source.Doc();
            const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 2, 2);
            // The first case copies the point a with its label. For the segment case the list is
            // replaced as a whole, so the label is then not part of the selection.
            std::vector<vxItemShared> chosen = {a, doc.FindLabelForPoint(a).lock()};
            if (c.withSegment)
                chosen = {a, b, ops::AddSegment(doc, a, b)};
            Select(doc, chosen);
            wxCommandEvent copy = Command();
            source.View().OnCopy(copy);
        }
        FigureView target;
        wxCommandEvent paste = Command();
        target.View().OnPaste(paste);
        for (const auto& point : ItemsOf<vxPoint>(target.Doc()))
            EXPECT_EQ(point->IsSelected(), c.pointSelected);
        for (const auto& label : ItemsOf<vxLabel>(target.Doc()))
            EXPECT_FALSE(label->IsSelected());
        for (const auto& segment : ItemsOf<vxLineSegment>(target.Doc()))
            EXPECT_TRUE(segment->IsSelected());
        // The loops above also pass when they find no items at all; this makes sure the paste
        // delivered something.
        EXPECT_FALSE(ItemsOf<vxPoint>(target.Doc()).empty());
    }
}

// ---- pictures ------------------------------------------------------------------------------

TEST(PastedPictures, APictureTooBigForTheCanvasShrinksTo90PercentAndOneThatFitsKeepsItsSize)
{
    struct Case {
        wxSize picture, canvas, expected;
    };
    // In a canvas of 1000 x 800 the limits are 900 and 720. A picture of 2000 x 500 is scaled by
    // 900 / 2000 = 0.45 to 900 x 225. For 1500 x 1500 the factors are 0.6 and 0.48, and the
    // smaller one gives 720 x 720. For 901 x 100 the height comes to 99.89 and is cut to 99, not
    // rounded.
    const Case cases[] = {
        {{2000, 500}, {1000, 800}, {900, 225}},  // too wide
        {{500, 2000}, {1000, 800}, {180, 720}},  // too tall
        {{900, 720}, {1000, 800}, {900, 720}},   // exactly 90 % both ways
        {{901, 100}, {1000, 800}, {900, 99}},    // just too wide
        {{1500, 1500}, {1000, 800}, {720, 720}}, // both, the height then binds
        {{120, 80}, {1000, 800}, {120, 80}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vxDrawView::PictureSizeForCanvas(c.picture, c.canvas), c.expected)
            << c.picture.x << "x" << c.picture.y;
}

TEST_F(ClipboardTest, APastedBitmapIsCentredInTheCanvasInOneStep)
{
    FigureView v(wxSize(1000, 800));
    v.Paint();
    // A first step, so that the history holds the figure's start already.
    AddPoint(v.Doc(), -40, -40);
    // The corner and size expected below are worked out for exactly this canvas, so a window
    // manager that gave another size must stop the test here.
    ASSERT_EQ(v.Canvas().GetSize(), wxSize(1000, 800));
    wxImage image(2000, 500);
    image.SetRGB(wxRect(0, 0, 2000, 500), 200, 40, 40);
    const int steps = HistoryCount(v.Doc());
    ASSERT_TRUE(v.View().PastePicture(image));
    EXPECT_EQ(HistoryCount(v.Doc()), steps + 1);
    EXPECT_EQ(LastStepName(v.Doc()), "Paste Image");
    const auto pictures = ItemsOf<vxPicture>(v.Doc());
    ASSERT_EQ(pictures.size(), 1u);
    // The picture stores its rectangle in logical units. Corner and size are converted separately,
    // since a position depends on the origin of the view and a size only on its scale.
    const wxRect2DDouble box = pictures[0]->GetStoredRect();
    const wxPoint corner = v.Transform().LogicalToDevice(s_point(box.m_x, box.m_y));
    const wxSize size = v.Transform().LogicalSizeToDevice(s_vector(box.m_width, box.m_height));
    // The picture is shrunk to 900 x 225 and centred: (1000 - 900) / 2 = 50 and (800 - 225) / 2 =
    // 287.5, so either 287 or 288 is accepted.
    EXPECT_NEAR(corner.x, 50, 1);
    EXPECT_NEAR(corner.y, 287, 1);
    EXPECT_NEAR(size.x, 900, 1);
    EXPECT_NEAR(size.y, 225, 1);
    const wxImage shown = v.Paint();
    FigureView::Save(shown, "pasted_picture");
    // The middle of the canvas must show the picture's colour, while x = 20 lies left of its edge
    // at 50 and must not.
    EXPECT_TRUE(Near(shown, 500, 400, wxColour(200, 40, 40)));
    EXPECT_FALSE(Near(shown, 20, 400, wxColour(200, 40, 40)));
}

TEST_F(ClipboardTest, APngFromAnotherProgramPastesAsAPictureOfItsSize)
{
    if (!HasTool("xclip"))
        GTEST_SKIP() << "xclip is not installed";
    wxImage image(120, 80);
    image.SetRGB(wxRect(0, 0, 120, 80), 30, 90, 200);
    const std::string path = TempPath("picture.png");
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
    std::ifstream in(path, std::ios::binary);
    OfferWithXclip(std::string(std::istreambuf_iterator<char>(in), {}), "image/png");
    FigureView v(wxSize(1000, 800));
    wxCommandEvent paste = Command();
    v.View().OnPaste(paste);
    const auto pictures = ItemsOf<vxPicture>(v.Doc());
    ASSERT_EQ(pictures.size(), 1u);
    // A picture that comes through the paste command is recorded as "Paste", unlike one handed
    // straight to PastePicture, which is recorded as "Paste Image".
    EXPECT_EQ(LastStepName(v.Doc()), "Paste");
    const wxRect2DDouble box = pictures[0]->GetStoredRect();
    const wxSize size = v.Transform().LogicalSizeToDevice(s_vector(box.m_width, box.m_height));
    EXPECT_NEAR(size.x, 120, 1);
    EXPECT_NEAR(size.y, 80, 1);
    // Asserted, not merely expected, because the next two lines dereference the image. They check
    // the stored pixels, which are separate from the size shown on the canvas.
    ASSERT_TRUE(pictures[0]->GetImage());
    EXPECT_EQ(pictures[0]->GetImage()->GetWidth(), 120);
    EXPECT_EQ(pictures[0]->GetImage()->GetHeight(), 80);
}

// ---- refused clipboard data ------------------------------------------------------------------

TEST_F(ClipboardTest, DataThatIsNoFigureOrTooBigShowsThePasteErrorAndChangesNothing)
{
    if (!HasTool("xclip"))
        GTEST_SKIP() << "xclip is not installed";
    std::string good;
    {
        FigureView source;
        AddPoint(source.Doc(), 1, 2);
        AddPoint(source.Doc(), 3, 4);
        source.Doc().ClearSelection();
        good = FigureXml(source.Doc());
    }
    std::u16string notFigure = u"<?xml version=\"1.0\"?><html><body/></html>";
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t limit;
    };
    // Each case has one reason to be refused. The first has half the bytes of a real figure, the
    // second is well-formed XML with another root element, its length doubled because a UTF-16
    // unit takes two bytes. The third is a complete figure whose limit lies two bytes under its
    // size.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), vxDoc::kMaxFigureFileBytes},
        {"not a figure", std::string(reinterpret_cast<const char*>(notFigure.data()), notFigure.size() * 2),
         vxDoc::kMaxFigureFileBytes},
        {"too big", good, good.size() - 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FigureView target;
        // The first drawing starts the history afresh: done before counting.
        target.Paint();
        vxDoc& doc = target.Doc();
        // The target gets an item that is selected and a cleared modified mark, so a paste that
        // dropped the selection or marked the figure before noticing the bad data would be seen.
        const vxItemShared kept = AddPoint(doc, -1, -1);
        Select(doc, {kept});
        doc.Modify(false);
        target.View().pasteByteLimit = c.limit;
        const std::string before = CanonicalDump(doc);
        const int steps = HistoryCount(doc);
        OfferWithXclip(c.bytes, "XML");
        wxCommandEvent paste = Command();
        // The macro answers the message box with OK and fails the test if the box does not appear,
        // so a silent refusal is not accepted either.
        wxTEST_DIALOG(target.View().OnPaste(paste), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Paste Error"));
        EXPECT_EQ(CanonicalDump(doc), before);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(HistoryCount(doc), steps);
        EXPECT_TRUE(kept->IsSelected());
    }
}

// ---- the steps of delete, cut, paste and undo ------------------------------------------------

TEST_F(ClipboardTest, DeleteCutAndPasteAreOneStepEachAndCopyAndSelectingNone)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 1, 0), c = AddPoint(doc, 2, 2);
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* step;  // null: no step
    };
    // The order matters, because the cases share one document and one clipboard. The cut of b
    // replaces the copy of a, so the paste brings b back. From three points, one is deleted, one
    // cut and one pasted, which leaves two.
    const Case cases[] = {
        {"copy", [&] { Select(doc, {a}); wxCommandEvent e = Command(); v.View().OnCopy(e); }, nullptr},
        {"select all", [&] { wxCommandEvent e = Command(); v.View().OnSelectAll(e); }, nullptr},
        {"clear selection", [&] { wxCommandEvent e = Command(); v.View().OnClearSelection(e); }, nullptr},
        {"delete", [&] { Select(doc, {c}); wxCommandEvent e = Command(); v.View().OnEditDelete(e); }, "Remove Items"},
        {"cut", [&] { Select(doc, {b}); wxCommandEvent e = Command(); v.View().OnCut(e); }, "Cut"},
        {"paste", [&] { wxCommandEvent e = Command(); v.View().OnPaste(e); }, "Paste"},
    };
    for (const Case& k : cases) {
        // Read anew for each case, since the steps of the earlier cases are already in the
        // history.
        const int steps = HistoryCount(doc);
        k.run();
        EXPECT_EQ(HistoryCount(doc), steps + (k.step != nullptr ? 1 : 0)) << k.what;
        if (k.step != nullptr)
            EXPECT_EQ(LastStepName(doc), k.step) << k.what;
    }
    // The cut point came back with the paste; the deleted one did not.
    EXPECT_EQ(ItemsOf<vxPoint>(doc).size(), 2u);
    // None of these commands may leave the view in another tool.
    EXPECT_EQ(v.View().GetCurrentModeKind(), 0);
}

TEST_F(ClipboardTest, ACutWhoseClipboardCannotOpenKeepsTheItemsAndRecordsNothing)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, 0, 0);
    Select(doc, {a});
    // The dump is taken after the selection is made, so that any difference found later comes from
    // the cut alone.
    const std::string before = CanonicalDump(doc);
    const int steps = HistoryCount(doc);
    // Another user of the clipboard holds it open.
    ASSERT_TRUE(wxTheClipboard->Open());
    // Opening a clipboard that is already open raises a wxWidgets assertion, which is expected
    // here and would otherwise disturb the test. The previous handler is put back straight after
    // the cut, so other assertions are still reported.
    wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
    wxCommandEvent cut = Command();
    v.View().OnCut(cut);
    wxSetAssertHandler(handler);
    // The test opened the clipboard itself and must release it, or the tests that follow could not
    // use it.
    wxTheClipboard->Close();
    EXPECT_EQ(CanonicalDump(doc), before);
    EXPECT_EQ(HistoryCount(doc), steps);
    EXPECT_EQ(ItemsOf<vxPoint>(doc).size(), 1u);
}

namespace {

// A drawing mode building an item: undo cancels it and goes no further.
class BuildingMode : public KindMode {
public:
    BuildingMode() : KindMode(5) {}
    // Only notes the call and leaves the mode in place, so the test has to switch to the select
    // mode itself before its second undo.
    void OnAbortEvent(wxCommandEvent&) override { cancelled = true; }
    bool cancelled = false;
};

} // namespace

TEST(ViewUndo, UndoWhileADrawingModeBuildsCancelsOnlyThatAndElseGoesToTheDocument)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, 0, 0);
    Select(doc, {a});
    auto mode = std::make_shared<BuildingMode>();
    v.View().SetMode(mode);
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    v.View().OnUndo(undo);
    EXPECT_TRUE(mode->cancelled);
    // An event that is not skipped counts as handled and goes no further, so the document manager
    // does not get to undo the step that added the point.
    EXPECT_FALSE(undo.GetSkipped());  // the document's step stays
    EXPECT_EQ(doc.GetSelectionCount(), 0u);
    // The select mode passes the undo on to the document manager.
    v.View().SetSelectMode();
    // A new event is needed because the skipped mark stays with the event object. Here it must be
    // set by this second call and nothing else.
    wxCommandEvent again(wxEVT_MENU, wxID_UNDO);
    v.View().OnUndo(again);
    EXPECT_TRUE(again.GetSkipped());
}

// ---- update rules, properties, the context menu ----------------------------------------------

TEST(EditingRules, HideIsOffWithAnAxisSelectedAndShowNeedsAHiddenItem)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared point = AddPoint(doc, 1, 1);
    const vxItemShared axis = doc.AddXAxis().lock();
    ASSERT_TRUE(axis);
    // Runs the rule on a new event each time, so that an answer never carries over from an earlier
    // selection.
    auto hideEnabled = [&] {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID("VIEW_HIDE"));
        v.View().OnUpdateViewHide(event);
        return event.GetEnabled();
    };
    auto showEnabled = [&] {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID("VIEW_SHOW"));
        v.View().OnUpdateViewShow(event);
        return event.GetEnabled();
    };
    // One axis is enough to turn the command off, even though the point selected with it could be
    // hidden; the point alone turns it on again.
    Select(doc, {point, axis});
    EXPECT_FALSE(hideEnabled());
    Select(doc, {point});
    EXPECT_TRUE(hideEnabled());
    Select(doc, {});
    EXPECT_FALSE(hideEnabled());
    EXPECT_FALSE(showEnabled());
    Select(doc, {point});
    const int steps = HistoryCount(doc);
    wxCommandEvent hide = Command();
    v.View().OnHide(hide);
    EXPECT_EQ(HistoryCount(doc), steps + 1);
    EXPECT_TRUE(showEnabled());
    wxCommandEvent show = Command();
    v.View().OnShow(show);
    EXPECT_EQ(LastStepName(doc), "Show Hidden Items");
    EXPECT_FALSE(showEnabled());

    // The hide/show tool goes on top of the current tool, always offered,
    // and records nothing.
    wxUpdateUIEvent toggleRule(wxXmlResource::GetXRCID("VIEW_TOGGLE_SHOW"));
    v.View().OnUpdateViewToggleShow(toggleRule);
    EXPECT_TRUE(toggleRule.GetEnabled());
    // The tool is put on top of the mode stack, so the count grows by one and the mode below is
    // kept for when the tool ends.
    const std::size_t modes = v.View().GetModeCount();
    const int before = HistoryCount(doc);
    wxCommandEvent toggle = Command();
    v.View().OnToggleShow(toggle);
    EXPECT_EQ(v.View().GetModeCount(), modes + 1);
    EXPECT_EQ(v.View().GetCurrentModeKind(), 22);
    EXPECT_EQ(HistoryCount(doc), before);
}

namespace {

// The user sets the point colour in the dialog and answers.
ScriptedPropertiesDialog::Rows SetPointColour(const wxColour& colour)
{
    // The returned function outlives this call, so the colour is captured by value. It returns
    // false and leaves the style alone when the dialog's property set has no point colour; true
    // reports an edit.
    return [colour](vxDisplayProperties& style, vxPropertySet set) {
        if ((set & vxPropertyBit(vxDisplayProperties::kPointColourBit)) == 0)
            return false;
        style.SetPointColour(colour);
        return true;
    };
}

} // namespace

TEST(EditingRules, PropertiesOfThreePointsAskOnceAndGiveAllTheStyleInOneStep)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 1, 0), c = AddPoint(doc, 0, 1);
    const vxItemShared label = doc.FindLabelForPoint(a).lock();
    Select(doc, {a, b, c});
    wxUpdateUIEvent rule(wxXmlResource::GetXRCID("EDIT_PROPERTIES"));
    v.View().OnUpdateEditProperties(rule);
    EXPECT_TRUE(rule.GetEnabled());
    const int steps = HistoryCount(doc);
    const wxColour colour(10, 160, 20);
    wxCommandEvent properties = Command();
    {
        ScriptedPropertiesDialog dialog(wxID_OK, SetPointColour(colour));
        v.View().OnProperties(properties);
        // Three points are selected but only one dialog may be made, and its answer goes to all
        // three.
        EXPECT_EQ(dialog.made, 1);
        EXPECT_EQ(dialog.shownKind, a->GetDisplayKind());
        EXPECT_EQ(dialog.shownOptions, 0) << "a point has no result";
    }
    for (const vxItemShared& point : {a, b, c})
        EXPECT_EQ(point->GetDisplayProperties().GetPointColour(point->GetDisplayKind()), colour);
    EXPECT_EQ(HistoryCount(doc), steps + 1);
    EXPECT_EQ(LastStepName(doc), "Set Properties");
    // Cancel, and OK without an edit, change nothing and record nothing.
    const std::string before = CanonicalDump(doc);
    // The cancelled dialog does make an edit, to red, which must be thrown away. The one closed
    // with OK makes none. In both rounds the history stays at the single step recorded before.
    for (const int answer : {wxID_CANCEL, wxID_OK}) {
        ScriptedPropertiesDialog dialog(answer, answer == wxID_OK ? nullptr : SetPointColour(*wxRED));
        v.View().OnProperties(properties);
        EXPECT_EQ(dialog.made, 1);
        EXPECT_EQ(CanonicalDump(doc), before);
        EXPECT_EQ(HistoryCount(doc), steps + 1);
    }
    // Points and a label are of two kinds: no common dialog.
    Select(doc, {a, label});
    wxUpdateUIEvent mixed(wxXmlResource::GetXRCID("EDIT_PROPERTIES"));
    v.View().OnUpdateEditProperties(mixed);
    EXPECT_FALSE(mixed.GetEnabled());
}

namespace {

class ContextMenuTest : public ::testing::Test {
protected:
    // Runs once for all tests of the class, as the resource system is shared by the whole program.
    // The handlers must be there before a menu is built from the loaded resources.
    static void SetUpTestSuite()
    {
        wxXmlResource::Get()->InitAllHandlers();
        ASSERT_TRUE(wxXmlResource::Get()->Load(PL_RESOURCE_DIR "/vx_main_menubar.xrc"));
    }

    // Turns numeric ids back into resource names, so that a failure is readable, and shows a
    // separator as "-". A submenu appears as one entry under its own name; its contents are not
    // listed.
    static std::vector<std::string> Entries(wxMenu& menu)
    {
        std::vector<std::string> names;
        for (const wxMenuItem* item : menu.GetMenuItems())
            names.push_back(item->IsSeparator() ? "-" : wxXmlResource::FindXRCIDById(item->GetId()).ToStdString());
        return names;
    }
};

} // namespace

TEST_F(ContextMenuTest, OneSymbolicDistanceOffersItsConversionsJustBeforeTheEntryAboveProperties)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared a = AddPoint(doc, 0, 0), b = AddPoint(doc, 3, 4);
    const vxItemShared distance = doc.AddDistanceMeasure(a, b, 0, nullptr, nullptr, false).lock();
    ASSERT_TRUE(distance);
    // Only the constrain submenu has an enabled command.
    v.View().Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) { e.Enable(true); },
                  wxXmlResource::GetXRCID("CONSTRAIN_DISTANCE"));
    Select(doc, {distance});
    // The menu as loaded, before any rule is applied, tells which entry stands above the
    // properties. The test therefore keeps working when that part of the resource is rearranged.
    std::unique_ptr<wxMenu> loaded(wxXmlResource::Get()->LoadMenu("CONTEXT_MENU_SELECTION"));
    const std::vector<std::string> original = Entries(*loaded);
    const auto properties = std::find(original.begin(), original.end(), "EDIT_PROPERTIES");
    ASSERT_NE(properties, original.begin());
    const std::string before = *(properties - 1);

    std::unique_ptr<wxMenu> menu(v.View().BuildContextMenu());
    ASSERT_TRUE(menu);
    const std::vector<std::string> entries = Entries(*menu);
    const auto at = std::find(entries.begin(), entries.end(), "EDIT_PROPERTIES");
    // The range below begins four entries before the properties; this keeps it from starting ahead
    // of the list.
    ASSERT_GE(at - entries.begin(), 4);
    // The end is exclusive, so this takes five entries: the four above the properties and the
    // properties entry itself.
    const std::vector<std::string> tail(at - 4, at + 1);
    EXPECT_EQ(tail, (std::vector<std::string>{"-", "EDIT_CONVERT_SYMBOLIC_TO_REAL",
                                              "EDIT_CONVERT_MEASUREMENT_TO_CONSTRAINT", before, "EDIT_PROPERTIES"}));
    // Submenus and commands the rules do not enable are gone, without
    // separators left side by side.
    EXPECT_NE(std::find(entries.begin(), entries.end(), "CONSTRAIN_MENU"), entries.end());
    // (Send to Mathematica stays: one selected result can be sent.)
    EXPECT_NE(std::find(entries.begin(), entries.end(), "SEND_TO_MATHEMATICA"), entries.end());
    for (const char* gone : {"CONSTRUCT_MENU", "CALCULATE_MENU", "EDIT_CURVE_DOMAIN"})
        EXPECT_EQ(std::find(entries.begin(), entries.end(), gone), entries.end()) << gone;
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_FALSE(entries[i] == "-" && entries[i - 1] == "-") << i;
    EXPECT_NE(entries.back(), "-");
}

TEST_F(ContextMenuTest, TheMenuAppearsOnlyInTheSelectModeAndNamesTheFigureWithNothingSelected)
{
    FigureView v;
    AddPoint(v.Doc(), 0, 0);
    v.Doc().ClearSelection();
    int shown = 0;
    wxString title;
    // Takes the place of the real popup, which would wait for a user. The title is copied during
    // the call, because the menu need not exist afterwards.
    v.View().popupMenu = [&](wxWindow*, wxMenu& menu, const wxPoint&) {
        ++shown;
        title = menu.GetTitle();
    };
    auto rightClick = [&] {
        // Context menu events carry screen coordinates, so the point inside the canvas is
        // converted first.
        wxContextMenuEvent event(wxEVT_CONTEXT_MENU, v.Canvas().GetId(), v.Canvas().ClientToScreen(wxPoint(50, 50)));
        event.SetEventObject(&v.Canvas());
        v.View().OnContextMenu(event);
    };
    v.View().SetSelectMode();
    rightClick();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(title, v.Doc().GetTitle());
    v.View().SetMode(std::make_shared<KindMode>(5));
    rightClick();
    // The count is still one: the second click, made in another mode, opened no menu.
    EXPECT_EQ(shown, 1);
}

// ---- the commands in the undo check -------------------------------------------------------

namespace {

// Answers the notes a random cut or paste may give (a result selected
// without its parents, a clipboard figure that adds nothing), as a user
// presses OK.
class NoteAnswerer : public wxModalDialogHook {
public:
    NoteAnswerer() { Register(); }
    ~NoteAnswerer() override { Unregister(); }

protected:
    // A value other than wxID_NONE is returned to the caller in place of showing the dialog.
    // Message boxes are thus answered with OK, while other dialogs run as usual.
    int Enter(wxDialog* dialog) override { return dynamic_cast<wxMessageDialog*>(dialog) != nullptr ? wxID_OK : wxID_NONE; }
    void Exit(wxDialog*) override {}
};

}  // namespace

TEST_F(ClipboardTest, ViewCommandsUndoAndRedoExactly)
{
    // The seed is part of each failure message, so a failing random run can be repeated.
    const unsigned seed = TestSeed(6103);
    SCOPED_TRACE(seed);
    UndoHarness h(seed);
    // The view works on the harness's document, so commands of the view and edits of the harness
    // share one history. The harness is declared first and is therefore destroyed after the view.
    FigureView v(&h.doc);
    v.Paint();
    // Wraps a handler of the view as an edit for the harness. The result tells whether a step was
    // recorded, judged by the history position: a copy, or a paste that adds nothing, gives false.
    auto command = [&v](void (vxDrawView::*handler)(wxCommandEvent&)) {
        return [&v, handler](UndoHarness& u) {
            const int before = u.Position();
            wxCommandEvent event = Command();
            (v.View().*handler)(event);
            return u.Position() > before;
        };
    };
    // Each command works on a random selection.
    auto onSelection = [](std::function<bool(UndoHarness&)> run) {
        // The command is captured by value, as the wrapper is stored in the harness long after
        // this call has returned. When no item can be picked the selection is just empty, so the
        // commands are also tried on nothing.
        return [run](UndoHarness& u) {
            const vxItemShared item = u.RandomItem(false);
            u.doc.ClearSelection();
            if (item)
                item->SetSelected(true);
            u.doc.SelectionChanged();
            return run(u);
        };
    };
    h.edits.push_back({"view delete", 2, onSelection(command(&vxDrawView::OnEditDelete))});
    h.edits.push_back({"view copy", 2, onSelection(command(&vxDrawView::OnCopy))});
    h.edits.push_back({"view cut", 2, onSelection(command(&vxDrawView::OnCut))});
    h.edits.push_back({"view paste", 3, command(&vxDrawView::OnPaste)});
    h.edits.push_back({"view hide", 2, onSelection(command(&vxDrawView::OnHide))});
    h.edits.push_back({"view show", 1, command(&vxDrawView::OnShow)});
    h.edits.push_back({"view to front", 1, onSelection(command(&vxDrawView::OnBringToFront))});
    h.edits.push_back({"view backward", 1, onSelection(command(&vxDrawView::OnSendBackward))});
    // The random sizes reach from 10 x 10 to about 1500 x 900, so both small pictures and large
    // ones come up.
    h.edits.push_back({"view picture", 1, [&v](UndoHarness& u) {
                           wxImage image(static_cast<int>(u.Uniform(10, 1500)), static_cast<int>(u.Uniform(10, 900)));
                           return v.View().PastePicture(image);
                       }});
    // Must live through both calls below, since a message box that nobody answers would block the
    // run.
    const NoteAnswerer notes;
    h.Run(60);
    h.CheckUndoAllRedoAll();
}

// ---- in-place edits and the error box ----------------------------------------------------

namespace {

// An edit mode that notes the keys it is handed.
class NotingEditMode : public KindMode {
public:
    // The same kind as PlainRequest below, so the edit and its mode match.
    NotingEditMode() : KindMode(3) {}
    void OnChar(wxKeyEvent& event) override { keys.push_back(event.GetUnicodeKey()); }
    std::vector<int> keys;
};

class PlainRequest : public vxEditRequest {
public:
    int GetKind() const override { return 3; }
};

// The user reads the error and presses OK.
class ReadError : public wxExpectModalBase<wxDialog> {
public:
    // The string belongs to the test and must outlive the expectation. OnInvoked is const, so the
    // text read from the dialog can only leave through this pointer.
    explicit ReadError(wxString* text) : text_(text) {}

protected:
    int OnInvoked(wxDialog* dialog) const override
    {
        // If the dialog has no such label the string stays as it was, empty in the test, and the
        // comparison there fails.
        if (auto* label = dynamic_cast<wxStaticText*>(dialog->FindWindow(wxXmlResource::GetXRCID("DE_ERROR"))))
            *text_ = label->GetLabel();
        return wxID_OK;
    }

private:
    wxString* text_;
};

} // namespace

TEST_F(ContextMenuTest, AnEditStartsInTheModeOfItsKindWithTheKeyThatStartedIt)
{
    FigureView v;
    const auto request = std::make_shared<PlainRequest>();
    // The maker is a static member shared by every view, so it is saved here and put back at the
    // end for the tests that follow.
    const vxDrawView::EditModeMaker saved = vxDrawView::editModeMaker;
    // Without a mode for the kind nothing starts.
    vxDrawView::editModeMaker = nullptr;
    v.View().SetSelectMode();
    EXPECT_FALSE(v.View().StartEdit(request, nullptr, nullptr, nullptr, true));
    EXPECT_EQ(v.View().GetModeCount(), 1u);

    std::shared_ptr<NotingEditMode> made;
    // Makes a new mode for each request and keeps the latest in "made", so the test can compare it
    // with the view's current mode and read the keys it received.
    vxDrawView::editModeMaker = [&](vxDrawView*, const std::shared_ptr<vxEditRequest>& r, bool) {
        made = r ? std::make_shared<NotingEditMode>() : nullptr;
        return made;
    };
    v.View().SetMode(std::make_shared<KindMode>(5));
    wxKeyEvent key(wxEVT_CHAR);
    // No real key press is involved, so the character is written into the event by hand.
    key.m_uniChar = 'x';
    // Reset: the tool gives way to a fresh select mode under the edit.
    EXPECT_TRUE(v.View().StartEdit(request, nullptr, nullptr, &key, true));
    ASSERT_TRUE(made);
    EXPECT_EQ(v.View().GetCurrentMode(), made);
    // The select mode and the edit on top of it; the tool that was set before is gone.
    EXPECT_EQ(v.View().GetModeCount(), 2u);
    // The key that started the edit is handed on exactly once, so the first character typed is
    // neither lost nor doubled.
    EXPECT_EQ(made->keys, std::vector<int>{'x'});
    // Without reset the edit goes on top of what is there.
    EXPECT_TRUE(v.View().StartEdit(request, nullptr, nullptr, nullptr, false));
    // The select mode, the first edit and the second one on top of it.
    EXPECT_EQ(v.View().GetModeCount(), 3u);
    vxDrawView::editModeMaker = saved;
}

TEST_F(ContextMenuTest, TheErrorBoxShowsTheMessage)
{
    // The fixture loads only the menu resource, so the error dialog's own file is added here. The
    // resource handlers come from the fixture.
    ASSERT_TRUE(wxXmlResource::Get()->Load(PL_RESOURCE_DIR "/vx_error_dialog.xrc"));
    FigureView v;
    wxString shown;
    wxTEST_DIALOG(v.View().ShowErrorDialog("The circle needs two points"), ReadError(&shown));
    EXPECT_EQ(shown, "The circle needs two points");
}

TEST(EditingRules, DetailsAreForOneBoxAlone)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared point = AddPoint(doc, 0, 0);
    // A text item is the box here: alone it has details, while a point, or the point together with
    // the text, has none.
    const vxItemShared text = doc.AddItem(std::make_shared<vxText>(wxRect2DDouble(0, 0, 20, 10)));
    auto enabled = [&] {
        wxUpdateUIEvent event(wxXmlResource::GetXRCID("EDIT_DETAILS"));
        v.View().OnUpdateEditDetails(event);
        return event.GetEnabled();
    };
    Select(doc, {text});
    EXPECT_TRUE(enabled());
    Select(doc, {point});
    EXPECT_FALSE(enabled());
    Select(doc, {point, text});
    EXPECT_FALSE(enabled());
    // Locked tools turn the command off even for the selection that allowed it at the start.
    v.View().toolsLocked = true;
    Select(doc, {text});
    EXPECT_FALSE(enabled());
}
