// A figure measured while angles are shown in degrees keeps both forms of
// every value through a save and an open, an undo and a redo: the degree
// form a label shows is the one it showed before, and saving the opened
// figure writes the bytes the first save wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <typeindex>
#include <vector>

#include <wx/filename.h>

#include "FigureTextSupport.h"
#include "ValueElementsTestSupport.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDocXmlCommand.h"
#include "items/vxValueItem.h"

using namespace valuefig;

namespace {

// Angles shown in degrees while a test runs.
struct DegreesShown {
    DegreesShown() { SetDefaultAngleMode(1); }
    ~DegreesShown() { SetDefaultAngleMode(0); }
};

struct Kind {
    const char* name;
    std::function<vxItemWeak(vxDoc&)> make;
};

// One of each measurement kind, on objects of its own, and constraints
// whose values were typed in degrees (the degree form given, the radian
// one derived).
const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"angle", [](vxDoc& d) {
             return d.AddAngleMeasure(ktAngleQuadrant(true, false), Segment(d, 40, 30, 44, 30),
                                      Segment(d, 40, 29, 42, 33), 0, nullptr, nullptr, false);
         }},
        {"direction", [](vxDoc& d) {
             return d.AddDirectionMeasure(Segment(d, 20, 30, 23, 31), 1, 0, nullptr, nullptr, false);
         }},
        {"slope", [](vxDoc& d) {
             return d.AddDirectionMeasure(Segment(d, 25, 30, 26, 33), 0, 0, nullptr, nullptr, false);
         }},
        {"distance to a line", [](vxDoc& d) {
             return d.AddDistanceMeasure(Point(d, 0, 40), Segment(d, 1, 38, 4, 45), 0, nullptr, nullptr, false);
         }},
        {"distance", [](vxDoc& d) {
             return d.AddDistanceMeasure(Point(d, 0, 30), Point(d, 2, 31), 0, nullptr, nullptr, false);
         }},
        {"radius", [](vxDoc& d) { return d.AddCircleRadiusMeasure(Circle(d, 10, 30, 2), 0, nullptr, nullptr, false); }},
        {"area", [](vxDoc& d) { return d.AddAreaMeasure(Circle(d, 10, 40, 1), 0, nullptr, nullptr, false); }},
        {"perimeter", [](vxDoc& d) { return d.AddPerimeterMeasure(Circle(d, 10, 50, 3), 0, nullptr, nullptr, false); }},
        {"equation", [](vxDoc& d) { return d.AddEquationMeasure(Circle(d, 10, 60, 2), 1, 0, nullptr, nullptr, false); }},
        {"coordinates", [](vxDoc& d) { return d.AddCoordinateMeasure(Point(d, 15, 31), 0, nullptr, nullptr, false); }},
        {"vector coefficients", [](vxDoc& d) {
             return d.AddCoefficientMeasure(Vector(d, 30, 30, 33, 31), 0, nullptr, nullptr, false);
         }},
        {"angle typed in degrees", [](vxDoc& d) {
             return d.AddAngleConstraint(ktAngleQuadrant(false, true), Segment(d, 40, 0, 44, 0),
                                         Segment(d, 40, -1, 43, 3), vxValue::ConstructFromText(u"60", 1));
         }},
        {"direction typed in degrees", [](vxDoc& d) {
             return d.AddDirectionConstraint(Segment(d, 20, 0, 21, 1), 1, vxValue::ConstructFromText(u"45", 1));
         }},
        {"distance typed in degrees", [](vxDoc& d) {
             return d.AddDistanceConstraint(Point(d, 0, 0), Point(d, 1, 0),
                                            vxValue::ConstructFromText(u"4*sin(30)", 1));
         }},
    };
    return kinds;
}

// Both forms of an item's value as its label would show them.
struct Forms {
    std::string radians, degrees;
    bool operator==(const Forms&) const = default;
};

Forms FormsOf(const vxItemShared& item)
{
    vxResult r;
    item->GetResult(r);
    const vxValue value = r.GetLatestValue();
    const auto text = [](const SymExpression& e) {
        return Narrow(ValueLinearText(vxValue::ConstructExpression(e, 0)));
    };
    return {text(value.GetExpression(0)), text(value.GetExpression(1))};
}

std::vector<Forms> AllForms(const std::vector<vxItemShared>& items)
{
    std::vector<Forms> out;
    for (const vxItemShared& item : items)
        out.push_back(FormsOf(item));
    return out;
}

// The items of the document in the order the kinds were made.
std::vector<vxItemShared> MadeItems(vxDoc& doc, const std::vector<std::type_index>& classes)
{
    std::vector<vxItemShared> out;
    for (const std::type_index& kind : classes) {
        vxItemShared found;
        for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
            if (std::type_index(typeid(*item)) == kind &&
                std::find(out.begin(), out.end(), item) == out.end()) {
                found = item;
                break;
            }
        out.push_back(found);
    }
    return out;
}

// The text without the document's title (an opened file's is its name).
std::string Untitled(const std::string& text)
{
    return std::regex_replace(text, std::regex(R"( title="[^"]*")"), "");
}

}  // namespace

TEST(MeasuredForms, EveryValueKeepsBothFormsThroughFilesUndoAndRedo)
{
    DegreesShown degrees;
    vxDoc doc;
    std::vector<vxItemShared> made;
    std::vector<std::type_index> classes;
    for (const Kind& kind : Kinds()) {
        const vxItemShared item = kind.make(doc).lock();
        ASSERT_TRUE(item) << kind.name;
        made.push_back(item);
        classes.emplace_back(typeid(*item));
    }
    ASSERT_TRUE(Settle(doc));
    // The labels are drawn: each asks for the degree form, which is derived.
    const std::vector<Forms> shown = AllForms(made);
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(Kinds()[i].name);
        EXPECT_FALSE(shown[i].radians.empty());
        EXPECT_FALSE(shown[i].degrees.empty());
    }
    // An angle's degree form is its radian form converted, not a copy.
    EXPECT_NE(shown[0].degrees, shown[0].radians);
    EXPECT_NE(shown[1].degrees, shown[1].radians);
    EXPECT_EQ(shown[11].degrees, "60");
    EXPECT_EQ(shown[11].radians, "(π*1/3)");
    EXPECT_EQ(shown[13].degrees, "(sin(30)*4)");

    const std::string saved = Untitled(FileText(doc));
    const wxString path = wxFileName::CreateTempFileName("forms") + ".qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(doc, path, error)) << error;
    vxDoc opened;
    ASSERT_TRUE(vxDocIO::LoadDocument(opened, path, true));
    wxRemoveFile(path);
    const std::vector<vxItemShared> read = MadeItems(opened, classes);
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(Kinds()[i].name);
        ASSERT_TRUE(read[i]);
        EXPECT_EQ(FormsOf(read[i]).radians, shown[i].radians) << "right after opening";
        EXPECT_EQ(FormsOf(read[i]).degrees, shown[i].degrees) << "right after opening";
        if (const auto* result = dynamic_cast<vxItemSymbolicResult*>(read[i].get()))
            EXPECT_EQ(result->GetUpdateCount(), 0) << "the stored value was evaluated again";
    }
    ASSERT_TRUE(Settle(opened));
    EXPECT_EQ(AllForms(read), shown) << "once the opened figure settled";
    EXPECT_EQ(Untitled(FileText(opened)), saved);

    // Every step undone, then every step redone.
    wxCommandProcessor& history = *doc.GetCommandProcessor();
    int steps = 0;
    while (history.CanUndo()) {
        ASSERT_TRUE(history.Undo());
        ++steps;
    }
    EXPECT_GE(steps, static_cast<int>(Kinds().size()));
    while (history.CanRedo())
        ASSERT_TRUE(history.Redo());
    const std::vector<vxItemShared> redone = MadeItems(doc, classes);
    for (std::size_t i = 0; i < redone.size(); ++i) {
        SCOPED_TRACE(Kinds()[i].name);
        ASSERT_TRUE(redone[i]);
        EXPECT_EQ(FormsOf(redone[i]), shown[i]) << "after undoing and redoing everything";
    }
    ASSERT_TRUE(Settle(doc));
    EXPECT_EQ(Untitled(FileText(doc)), saved);
}
