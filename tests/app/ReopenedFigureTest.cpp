// Figures saved from the program's window and opened again show what the
// window showed: every label where it was, through five openings (the view
// draws each opened figure, its graphs find their places for the view's
// ranges and its labels learn their sizes, before the labels are read),
// and measurements shown in degrees with the degree forms their labels
// showed.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "DeskTestSupport.h"
#include "fileformat/FigureTextSupport.h"
#include "document/vxDisplayProperties.h"
#include "document/vxItemSymbolicResult.h"
#include "fileformat/vxDocIO.h"
#include "items/vxAttachedItem.h"
#include "items/vxCircle.h"
#include "items/vxLineSegment.h"
#include "items/vxValueItem.h"
#include "toolkit/WxText.h"

namespace {

SymScalar Typed(const char16_t* text) { return vxValue::ConstructFromText(text, 0).GetExpression(0).AsSymScalar(); }

vxItemShared Graph(vxDoc& doc, const char16_t* f, double start = 0, double end = 0)
{
    vxDoc::FunctionRecord r;
    r.first = r.third = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    r.second = Typed(f);
    r.start = SCReal(start), r.end = SCReal(end);
    return doc.AddFunction(r).lock();
}

vxItemShared Point(vxDoc& doc, double x, double y) { return doc.AddPointAtPosition(s_point(x, y), SCReal(0.0)).lock(); }

// Labels of the kinds a user meets most, all in the window.
void BuildFigure(vxDoc& doc)
{
    vxValue typed = vxValue::ConstructFromText(u"x^2/4-2", 0);
    ASSERT_FALSE(doc.AddFunctionEquationConstraint(Graph(doc, u"x^2/4-3"), typed, 0).expired());
    vxValue line = vxValue::ConstructFromText(u"x/2+1", 0);
    ASSERT_FALSE(doc.AddFunctionEquationConstraint(Graph(doc, u"x/2", -3, 1), line, 0).expired());
    ASSERT_FALSE(doc.AddEquationMeasure(Graph(doc, u"x^3/8+2", -2, 2), 1, 0, nullptr, nullptr, false).expired());
    const vxItemShared a = Point(doc, -4, 2), b = Point(doc, -1, 3), c = Point(doc, -4, -1), e = Point(doc, 0, -2);
    ASSERT_FALSE(doc.AddDistanceMeasure(a, b, 0, nullptr, nullptr, false).expired());
    const vxItemShared ab = doc.AddLineSegment(a, b).lock(), ce = doc.AddLineSegment(c, e).lock();
    ASSERT_TRUE(ab && ce);
    ASSERT_FALSE(doc.AddAngleMeasure(ktAngleQuadrant(true, false), ab, ce, 0, nullptr, nullptr, false).expired());
    ASSERT_FALSE(doc.AddDirectionMeasure(ce, 1, 0, nullptr, nullptr, false).expired());
    ASSERT_FALSE(doc.AddCoordinateMeasure(c, 0, nullptr, nullptr, false).expired());
    const vxItemShared circle = doc.AddCircle(Point(doc, 3, 1), Point(doc, 4, 1)).lock();
    ASSERT_TRUE(circle);
    ASSERT_FALSE(doc.AddCircleRadiusMeasure(circle, 0, nullptr, nullptr, false).expired());
    ASSERT_FALSE(doc.AddEquationMeasure(circle, 1, 0, nullptr, nullptr, false).expired());
    ASSERT_FALSE(doc.AddDistanceConstraint(Point(doc, 2, -2), Point(doc, 4, -2.5), vxValue::ConstructFromText(u"2", 0))
                     .expired());
}


}  // namespace

TEST(ReopenedFigure, EveryLabelStaysWhereTheWindowShowedItThroughFiveOpenings)
{
    Desk d;
    ASSERT_NE(d.View(), nullptr);
    BuildFigure(*d.Doc());
    if (HasFatalFailure())
        return;
    d.Doc()->UpdateAllViews();
    d.WaitForResults();
    d.Shot("labels_saved");
    const std::vector<LabelPlace> saved = LabelPlaces(*d.Doc());
    ASSERT_GE(saved.size(), 11u);
    const std::string path = d.folder.File("labels.qv");
    std::vector<LabelPlace> before = saved;
    for (int opening = 1; opening <= 5; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        wxString error;
        ASSERT_TRUE(vxDocIO::SaveDocumentFile(*d.Doc(), path, error)) << error;
        d.Doc()->Modify(false);
        ASSERT_TRUE(d.Menu('f', "wxID_CLOSE"));
        ASSERT_EQ(d.View(), nullptr);
        ASSERT_NE(d.run.App().GetDocManager()->CreateDocument(path, wxDOC_SILENT), nullptr);
        ASSERT_NE(d.View(), nullptr);
        d.WaitForResults();
        d.Shot(("labels_opened" + std::to_string(opening)).c_str());
        const std::vector<LabelPlace> shown = LabelPlaces(*d.Doc());
        ASSERT_EQ(shown.size(), saved.size());
        // Where the window showed it, to the last digits an angle label's
        // polar form gives back (its first opening may shift it by 1e-11);
        // and where the last opening showed it.
        for (std::size_t i = 0; i < shown.size(); ++i) {
            ASSERT_EQ(shown[i].kind, saved[i].kind);
            EXPECT_NEAR(shown[i].at.x.value, saved[i].at.x.value, 1e-10) << shown[i].kind;
            EXPECT_NEAR(shown[i].at.y.value, saved[i].at.y.value, 1e-10) << shown[i].kind;
            if (opening > 1) {
                EXPECT_NEAR(shown[i].at.x.value, before[i].at.x.value, 1e-12) << shown[i].kind << ", again";
                EXPECT_NEAR(shown[i].at.y.value, before[i].at.y.value, 1e-12) << shown[i].kind << ", again";
            }
        }
        before = shown;
    }
}

namespace {

// Both forms of every measured value, as the labels show them in degrees
// and as the radian form holds them.
std::vector<std::string> Forms(vxDoc& doc)
{
    std::vector<std::string> out;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items()) {
        if (dynamic_cast<vxItemSymbolicResult*>(item.get()) == nullptr)
            continue;
        vxResult r;
        item->GetResult(r);
        const vxValue value = r.GetLatestValue();
        for (int form : {0, 1})
            out.push_back(item->GetTypeName().utf8_string() + " " + std::to_string(form) + ": " +
                          ToWxString(ValueLinearText(vxValue::ConstructExpression(value.GetExpression(form), 0)))
                              .utf8_string());
    }
    return out;
}

// The figure's file text (UTF-8) without the document's name and title (an
// opened file's are the file's name), and with its decimal numbers cut out into
// numbers.
std::pair<std::string, std::vector<double>> FileText(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteFileText(doc, bytes));
    std::string text = wxString(bytes.data(), wxMBConvUTF16LE(), bytes.size()).utf8_string();
    text = std::regex_replace(text, std::regex(R"(<document name="[^"]*")"), "<document");
    text = std::regex_replace(text, std::regex(R"( title="[^"]*")"), "");
    return SplitNumbers(text);
}

// Idle time until every measurement's result is complete (a minute at most).
void Complete(Desk& d)
{
    d.Doc()->UpdateSymbolicResults(false);
    for (int i = 0; i < 3000; ++i) {
        bool all = true;
        for (const vxItemShared& item : d.Doc()->GetItemSet()->priority.Items())
            if (dynamic_cast<vxItemSymbolicResult*>(item.get()) != nullptr) {
                vxResult r;
                item->GetResult(r);
                all = all && r.status == vxResultComplete;
            }
        if (all)
            break;
        d.Pause(1);
    }
    d.WaitForResults();
}

struct DegreesShown {
    DegreesShown() { SetDefaultAngleMode(1); }
    ~DegreesShown() { SetDefaultAngleMode(0); }
};

}  // namespace

TEST(ReopenedFigure, MeasurementsShownInDegreesOpenWithTheDegreeFormsTheyShowed)
{
    DegreesShown degrees;
    Desk d;
    ASSERT_NE(d.View(), nullptr);
    vxDoc& doc = *d.Doc();
    const vxItemShared a = Point(doc, -4, 2), b = Point(doc, -1, 3), c = Point(doc, -4, -1), e = Point(doc, 0, -2);
    const vxItemShared ab = doc.AddLineSegment(a, b).lock(), ce = doc.AddLineSegment(c, e).lock();
    ASSERT_TRUE(ab && ce);
    ASSERT_FALSE(doc.AddAngleMeasure(ktAngleQuadrant(true, false), ab, ce, 0, nullptr, nullptr, false).expired());
    ASSERT_FALSE(doc.AddDirectionMeasure(ce, 1, 0, nullptr, nullptr, false).expired());
    ASSERT_FALSE(doc.AddDistanceMeasure(a, e, 0, nullptr, nullptr, false).expired());
    doc.UpdateAllViews();
    Complete(d);
    d.Shot("degrees_saved");
    const std::vector<std::string> shown = Forms(doc);
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_NE(shown[0].substr(shown[0].find(':')), shown[1].substr(shown[1].find(':')))
        << "an angle's degree form is its radian form converted";
    const auto saved = FileText(doc);
    const std::string path = d.folder.File("degrees.qv");
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(doc, path, error)) << error;
    doc.Modify(false);
    ASSERT_TRUE(d.Menu('f', "wxID_CLOSE"));
    ASSERT_NE(d.run.App().GetDocManager()->CreateDocument(path, wxDOC_SILENT), nullptr);
    ASSERT_NE(d.View(), nullptr);
    Complete(d);
    d.Shot("degrees_opened");
    EXPECT_EQ(Forms(*d.Doc()), shown);
    // The opened figure saves what was saved (a label's place to its last
    // digits).
    const auto again = FileText(*d.Doc());
    EXPECT_EQ(again.first, saved.first);
    ASSERT_EQ(again.second.size(), saved.second.size());
    for (std::size_t i = 0; i < again.second.size(); ++i)
        EXPECT_NEAR(again.second[i], saved.second[i], 1e-12) << "number " << i;
}
