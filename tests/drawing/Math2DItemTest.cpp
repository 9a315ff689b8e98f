// Typeset values placed in the figure: added as one undo step, kept through
// a saved and reopened file, drawn centred on their position.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <iterator>

#include <wx/app.h>
#include <wx/filename.h>

#include "ImageTestSupport.h"
#include "document/EvaluationGate.h"
#include "document/vxBackgroundEvaluate.h"
#include "document/vxDocUndo.h"
#include "document/vxDocXmlCommand.h"
#include "drawing/images/vxMath2DImage.h"
#include "drawing/math/ResultLabels.h"
#include "fileformat/vxDocIO.h"
#include "items/vxMath2D.h"

namespace {

// Collects the document's typeset values by walking its items with a visitor. The returned
// pointers share ownership, so the items outlive the walk.
std::vector<std::shared_ptr<vxMath2D>> MathItems(vxDoc& doc)
{
    // The using line keeps the base class's other Visit overloads visible; the single override
    // would otherwise hide them.
    struct Finder : vxItemVisitor {
        using vxItemVisitor::Visit;
        void Visit(vxMath2D&, const vxItemWeak& self) override
        {
            found.push_back(std::dynamic_pointer_cast<vxMath2D>(self.lock()));
        }
        std::vector<std::shared_ptr<vxMath2D>> found;
    } finder;
    doc.WalkItems(finder, 0);
    return finder.found;
}

// Saves the document and returns the file's bytes, read in binary mode so that no line ending is
// translated. A failed save is reported with EXPECT, as ASSERT cannot be used in a function that
// returns a value.
std::string Saved(vxDoc& doc, const wxString& path)
{
    wxString error;
    EXPECT_TRUE(vxDocIO::SaveDocumentFile(doc, path, error)) << error;
    std::ifstream in(path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A root, a fraction and a variable together: a value reduced to a decimal number on its way
// through undo or a file would not give the same text again.
SymExpression Value() { return vxValue::ConstructFromText(u"sqrt(2)/3+x^2", 0).GetExpression(0); }

}  // namespace

TEST(Math2DItem, OneUndoStepAddsItAndUndoAndRedoTakeItAwayAndBack)
{
    ImageFigure f;
    {
        // The step lives in its own block, so it is committed and destroyed before the history is
        // used.
        vxDocUndo step(&f.doc, "Add Math");
        f.doc.AddItem(std::make_shared<vxMath2D>(s_point(1.5, -2.25), Value()));
        step.Commit();
    }
    ASSERT_EQ(MathItems(f.doc).size(), 1u);
    auto& history = *static_cast<vxDocXmlCommandProcessor*>(f.doc.GetCommandProcessor());
    ASSERT_TRUE(history.Undo());
    EXPECT_TRUE(MathItems(f.doc).empty());
    ASSERT_TRUE(history.Redo());
    // The item is looked up again after the redo, so the test does not depend on getting back the
    // very object that was added.
    const auto items = MathItems(f.doc);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetStoredPosition().x.value, 1.5);
    EXPECT_EQ(items[0]->GetStoredPosition().y.value, -2.25);
    EXPECT_EQ(items[0]->GetValue().ToText(15), Value().ToText(15));
}

// A document keeps the name of the file it came from as its title, so the
// bytes are compared between two saves of opened figures of one file name.
TEST(Math2DItem, ASavedFigureReopensWithItsPositionAndExactValueAndSavesTheSameBytes)
{
    vxDoc doc;
    // Neither 0.1 nor 7/3 is exact in binary, so the equality checks below hold only if the file
    // keeps enough digits to restore the same double.
    doc.AddItem(std::make_shared<vxMath2D>(s_point(0.1, 7.0 / 3.0), Value()));
    // The call creates a file to reserve a unique name. The file is removed so that a folder can
    // take that name.
    const wxString folder = wxFileName::CreateTempFileName("math");
    wxRemoveFile(folder);
    // The full flag creates the parent folder as well. This one is asserted because all the saves
    // below go under that parent.
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/1", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxFileName::Mkdir(folder + "/2", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(folder + "/3", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    Saved(doc, folder + "/1/figure.qv");
    vxDoc reopened;
    ASSERT_TRUE(vxDocIO::LoadDocument(reopened, folder + "/1/figure.qv", true));
    const auto items = MathItems(reopened);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetStoredPosition().x.value, 0.1);
    EXPECT_EQ(items[0]->GetStoredPosition().y.value, 7.0 / 3.0);
    EXPECT_EQ(items[0]->GetValue().ToText(15), Value().ToText(15));
    // The first save is not compared. The bytes of this second save, made from a reopened
    // document, must equal those of a third, made after one more round of loading.
    const std::string bytes = Saved(reopened, folder + "/2/figure.qv");
    vxDoc again;
    ASSERT_TRUE(vxDocIO::LoadDocument(again, folder + "/2/figure.qv", true));
    EXPECT_EQ(Saved(again, folder + "/3/figure.qv"), bytes);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// Draws once with markup hidden and once shown. The part number matters because clicks find the
// drawn value through the recorder.
TEST(Math2DItem, ImageDrawsTheValueCentredOnItsPositionAsPartOne)
{
    ImageFigure f;
    const vxItemShared item = f.doc.AddItem(std::make_shared<vxMath2D>(s_point(2, 1), Value()));
    const vxViewTransform view = FigureView();
    DrawingCanvas canvas;
    vxMath2DImage image;
    // Markup is drawn only once the user shows it.
    vxMath2DImage::showMarkup = false;
    canvas.DC().StartRecording(0);
    image.Draw(&canvas.DC(), &view, item);
    canvas.DC().StopRecording();
    EXPECT_EQ(canvas.DC().GetRecorder().GetPart(1), nullptr);
    vxMath2DImage::showMarkup = true;
    canvas.DC().StartRecording(0);
    image.Draw(&canvas.DC(), &view, item);
    // A null view and another item of the figure go into the same recording. Anything they added
    // to part 1 would pull its bounds off the centre checked below.
    image.Draw(&canvas.DC(), nullptr, item);
    image.Draw(&canvas.DC(), &view, f.a);
    canvas.DC().StopRecording();
    // The flag is static and shared by every image, so it is put back for the tests that follow.
    vxMath2DImage::showMarkup = false;
    const ktShapeRecorder recorder = canvas.DC().GetRecorder();
    ASSERT_NE(recorder.GetPart(1), nullptr);
    const wxRect bounds = recorder.GetPartBounds(1);
    const wxPoint centre = ToDevicePoint(view.WorldToDeviceReal(s_point(2, 1)));
    // One pixel is allowed: half of an odd width is cut to a whole number, and the centre is
    // itself rounded to a pixel.
    EXPECT_LE(std::abs(bounds.x + bounds.width / 2 - centre.x), 1);
    EXPECT_LE(std::abs(bounds.y + bounds.height / 2 - centre.y), 1);
    EXPECT_FALSE(InkedPixels(canvas.Picture()).empty());
}

// The real document and its worker threads: a measurement's label shows
// the progress text while the value is worked out, then the exact value.
TEST(ResultLabelsInAFigure, AMeasurementShowsCalculatingThenItsExactValue)
{
    // Declared before the figure, so the worker is held from the figure's start; destroyed after
    // it, in reverse order.
    EvaluationGate gate;
    ImageFigure f;
    DrawingCanvas canvas;
    ktDC& dc = canvas.DC();
    vxResult result;
    f.measure->GetResult(result);
    MathDrawStyle style;
    style.SetFont(wxFont(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "DejaVu Sans"));
    // Held before its first pass, the worker has nothing to show yet.
    ASSERT_EQ(result.status, vxResultPending);
    {
        wxCoord w = 0, h = 0;
        dc.GetDC()->GetTextExtent("(Calculating...)", &w, &h, nullptr, nullptr, &*style.font);
        EXPECT_EQ(GetResultLabelSize(&dc, result, style, 2), wxSize(w, h));
        DrawResultLabel(&dc, result, wxPoint(100, 100), style, 2);
        EXPECT_FALSE(InkedPixels(canvas.Picture()).empty());
    }
    gate.Release();
    // A limit of 20 seconds on a steady clock, so that a stuck worker fails the test instead of
    // hanging it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (result.status != vxResultComplete && std::chrono::steady_clock::now() < until) {
        // Runs the events queued for this thread by hand, as nothing else in this loop would
        // deliver them.
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        f.measure->GetResult(result);
    }
    // Tells the two ways out of the loop apart: after a timeout the status is not complete, and
    // the values below are not examined.
    ASSERT_EQ(result.status, vxResultComplete);
    // B (4, 0) to C (0, 3), exact in the points' free parameters; the label
    // shows the simplified value, the latest.
    EXPECT_NEAR(result.GetValue().GetExpression(0).AsSymScalar().GetValue().value, 5.0, 1e-9);
    // The distance from (4, 0) to (0, 3) is sqrt(16 + 9) = 5, and the simplified value must agree
    // with the first one.
    ASSERT_TRUE(result.GetLatestValue().HasExpression());
    EXPECT_NEAR(result.GetLatestValue().GetExpression(0).AsSymScalar().GetValue().value, 5.0, 1e-9);
    // Code 2 shows the value alone, so the label's size must be exactly that of the latest value,
    // with nothing left of the progress text.
    const wxSize value = dc.GetValueSize(result.GetLatestValue(), style);
    EXPECT_EQ(GetResultLabelSize(&dc, result, style, 2), value);
}
