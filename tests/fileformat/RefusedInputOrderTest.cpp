// Inputs the figure cannot take, typed for a constraint or given to a new
// one: a negative length, and a value whose variables, once bound, give a
// length beyond the figure's range. Each is refused with its reason, and
// the figure, its history and the order of its objects stay as they were:
// what is made after it takes the places it has in the same figure without
// the input, saves, opens and saves to the same text, and undo and redo
// give back the same snapshots. A file holding two figures is refused with
// its reason, and one whose polygon sits inside a point opens to a figure
// that saves and opens to itself. A constraint that over-determines
// the figure, and a drag or a typed value that would break what an unsolved
// figure still holds, are refused the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "FigureStepsTestSupport.h"
#include "FigureTextSupport.h"
#include "ValueElementsTestSupport.h"
#include "items/vxCircle.h"
#include "items/vxCircleRadius.h"
#include "items/vxDistance.h"
#include "items/vxPoint.h"

namespace {

std::string SavedBytes(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteFileText(doc, bytes));
    return bytes;
}

// The same text but for numbers within a re-solve's last digits.
void ExpectSameFigure(const std::string& actual, const std::string& expected, const std::string& where)
{
    ExpectNearlySameText(actual, expected, where, 1e-12);
}

// Save, open, save: the same text (numbers to a re-solve's last digits);
// answers the first save.
std::string ExpectSavesToItself(vxDoc& doc, const std::string& where)
{
    const std::string saved = SavedBytes(doc);
    vxDoc opened;
    EXPECT_TRUE(vxDocIO::ReadText(opened, Utf16(saved))) << where;
    EXPECT_TRUE(valuefig::Settle(opened)) << where;
    ExpectSameFigure(Narrow(Utf16(SavedBytes(opened))), Narrow(Utf16(saved)), where + ": save, open, save");
    return saved;
}

// A circle through its centre and a rim point, in a step of its own.
vxItemShared AddCircle(vxDoc& doc, double x, double y, double r)
{
    const vxItemShared centre = figsteps::Point(doc, x, y), rim = figsteps::Point(doc, x + r, y);
    vxDocUndo undo(&doc, "Add Circle");
    const vxItemShared circle = doc.AddItem(
        std::make_shared<vxCircle>(doc.GetFigureEngine()->AddCircle(centre->GetEngineObject(), rim->GetEngineObject())));
    undo.Commit();
    return circle;
}

// Two points 3 apart held by a distance constraint, and a circle of radius
// 2 held by a radius constraint: each added in a step of its own.
struct Figure {
    vxDoc doc;
    vxItemShared a, b, distance, circle, radius, extra;
    Figure()
    {
        a = figsteps::Point(doc, 0, 0), b = figsteps::Point(doc, 3, 0);
        distance = doc.AddDistanceConstraint(a, b, valuefig::Text(u"3")).lock();
        circle = AddCircle(doc, 6, 1, 2);
        radius = doc.AddCircleRadiusConstraint(circle, valuefig::Text(u"2")).lock();
        EXPECT_TRUE(distance && radius);
        EXPECT_TRUE(valuefig::Settle(doc));
    }
};

} // namespace

TEST(RefusedInput, LeavesFigureHistoryAndObjectOrderAsTheyWereAndSaysWhy)
{
    struct Case {
        const char* what;
        const char* reason;  // part of the message
        std::function<void(Figure&)> prepare;  // part of the figure before the input
        std::function<void(Figure&)> input;
    };
    auto type = [](vxItemShared Figure::*item, const char16_t* text) {
        return [item, text](Figure& f) { f.doc.SetItemText(f.*item, text, true); };
    };
    // A new point, and a distance from A to it.
    auto point = [](Figure& f) { f.extra = figsteps::Point(f.doc, 1, 5); };
    auto addDistance = [](const char16_t* text) {
        return [text](Figure& f) { EXPECT_TRUE(f.doc.AddDistanceConstraint(f.a, f.extra, valuefig::Text(text)).expired()); };
    };
    // A new circle, and a radius for it.
    auto circle = [](Figure& f) { f.extra = AddCircle(f.doc, -5, -5, 1); };
    auto addRadius = [](const char16_t* text) {
        return [text](Figure& f) { EXPECT_TRUE(f.doc.AddCircleRadiusConstraint(f.extra, valuefig::Text(text)).expired()); };
    };
    const Case cases[] = {
        {"distance typed -2", "positive value", nullptr, type(&Figure::distance, u"-2")},
        {"distance typed -sqrt(2)", "positive value", nullptr, type(&Figure::distance, u"-sqrt(2)")},
        {"distance typed (1+x)^100000", "cannot be constructed", nullptr, type(&Figure::distance, u"(1+x)^100000")},
        {"radius typed -2", "positive value", nullptr, type(&Figure::radius, u"-2")},
        {"radius typed (1+x)^100000", "cannot be constructed", nullptr, type(&Figure::radius, u"(1+x)^100000")},
        {"distance added as -2", "positive value", point, addDistance(u"-2")},
        {"distance added as (1+x)^100000", "cannot be constructed", point, addDistance(u"(1+x)^100000")},
        {"radius added as -2", "positive value", circle, addRadius(u"-2")},
        {"radius added as (1+x)^100000", "cannot be constructed", circle, addRadius(u"(1+x)^100000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same figure and steps without the input: the reference.
        Figure reference, f;
        for (Figure* figure : {&reference, &f})
            if (c.prepare) {
                c.prepare(*figure);
                ASSERT_TRUE(valuefig::Settle(figure->doc));
            }
        const std::string before = WithoutRequestIds(SnapshotText(f.doc));
        const int steps = CommandHistory(f.doc).GetCount(), at = CommandHistory(f.doc).GetCurrentIndex();
        f.doc.SetLastEditMessage(u"");
        c.input(f);
        ASSERT_TRUE(valuefig::Settle(f.doc));
        EXPECT_NE(Narrow(f.doc.GetLastEditMessage()).find(c.reason), std::string::npos)
            << Narrow(f.doc.GetLastEditMessage());
        ExpectSameFigure(WithoutRequestIds(SnapshotText(f.doc)), before, "refused but changed");
        EXPECT_EQ(CommandHistory(f.doc).GetCount(), steps) << "refused but left a step";
        EXPECT_EQ(CommandHistory(f.doc).GetCurrentIndex(), at);
        ExpectSavesToItself(f.doc, "after the refusal");

        // What comes next takes the place it has without the input: the
        // file, the snapshot and the history are those of the reference.
        for (Figure* figure : {&reference, &f}) {
            figsteps::Point(figure->doc, -2, 4);
            // (A refusal after a trial reads the recorded figure back: its
            // items are new ones.)
            const auto points = valuefig::ItemsOf<vxPoint>(figure->doc);
            figsteps::Segment(figure->doc, points[0], points[1]);
            ASSERT_TRUE(valuefig::Settle(figure->doc));
        }
        ExpectSameFigure(Narrow(Utf16(SavedBytes(f.doc))), Narrow(Utf16(SavedBytes(reference.doc))), "the next objects' places");
        EXPECT_EQ(CommandHistory(f.doc).GetCount(), CommandHistory(reference.doc).GetCount());
        const std::string made = WithoutRequestIds(SnapshotText(f.doc));
        const std::string saved = ExpectSavesToItself(f.doc, "the next objects");
        ASSERT_TRUE(CommandHistory(f.doc).Undo());
        ASSERT_TRUE(CommandHistory(f.doc).Undo());
        ASSERT_TRUE(valuefig::Settle(f.doc));
        ExpectSameFigure(WithoutRequestIds(SnapshotText(f.doc)), before, "undo gives back the figure before the input");
        ASSERT_TRUE(CommandHistory(f.doc).Redo());
        ASSERT_TRUE(CommandHistory(f.doc).Redo());
        ASSERT_TRUE(valuefig::Settle(f.doc));
        ExpectSameFigure(WithoutRequestIds(SnapshotText(f.doc)), made, "redo gives back the snapshot");
        ExpectSameFigure(Narrow(Utf16(SavedBytes(f.doc))), Narrow(Utf16(saved)), "redo saves the same file");
    }
}

// Elements out of their places: a file holding two documents, and one whose
// polygon sits inside a point. The first is refused with its reason. The
// second opens to a figure that saves, opens and saves to itself, also with
// what is made next: inside its last vertex, the polygon is read whole,
// where it was; inside an earlier one, a side's end is read only after it,
// and the polygon is not made (made without that side, or with no side at
// all, it was a polygon the file does not hold and one that read back as
// nothing).
TEST(MisplacedElements, OpenToAFigureThatSavesAndOpensToItself)
{
    vxDoc source;
    const vxItemShared a = figsteps::Point(source, 0, 0), b = figsteps::Point(source, 4, 0),
                       c = figsteps::Point(source, 1, 3);
    ASSERT_FALSE(source.AddPolygonFromVertices({a->GetEngineObject(), b->GetEngineObject(), c->GetEngineObject()}, {})
                     .expired());
    source.AddDistanceConstraint(a, b, valuefig::Text(u"4"));
    ASSERT_TRUE(valuefig::Settle(source));
    const std::string text = Narrow(Utf16(SavedBytes(source)));
    std::smatch document, polygon;
    ASSERT_TRUE(std::regex_search(text, document, std::regex(R"(<document[\s\S]*</document>)")));
    ASSERT_TRUE(std::regex_search(text, polygon, std::regex(R"(<polygon[\s\S]*?</polygon>)")));
    const std::string twoDocuments = text.substr(0, static_cast<std::size_t>(document.position(0) + document.length(0))) +
                                     document.str(0) +
                                     text.substr(static_cast<std::size_t>(document.position(0) + document.length(0)));
    std::string withoutPolygon = text;
    withoutPolygon.erase(static_cast<std::size_t>(polygon.position(0)), static_cast<std::size_t>(polygon.length(0)));
    {
        SCOPED_TRACE("two documents");
        vxDoc opened;
        EXPECT_FALSE(vxDocIO::ReadText(opened, ToU16String(wxString::FromUTF8(twoDocuments))));
        EXPECT_NE(opened.GetReadRefusal().Find("more than one figure"), wxNOT_FOUND) << opened.GetReadRefusal();
    }
    const struct {
        const char* vertex;
        bool kept;
    } cases[] = {{"A", false}, {"B", false}, {"C", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("a polygon in point ") + c.vertex);
        const std::string file =
            std::regex_replace(withoutPolygon, std::regex("(<point name=\"" + std::string(c.vertex) + "\"[^>]*)/>"),
                               "$1>" + polygon.str(0) + "</point>", std::regex_constants::format_first_only);
        ASSERT_NE(file, withoutPolygon);
        vxDoc opened;
        ASSERT_TRUE(vxDocIO::ReadText(opened, ToU16String(wxString::FromUTF8(file)))) << opened.GetReadRefusal();
        ASSERT_TRUE(valuefig::Settle(opened));
        const std::string saved = Narrow(Utf16(ExpectSavesToItself(opened, "opened")));
        // The figure the polygon was taken from, or that figure without it.
        if (c.kept) {
            ExpectSameFigure(saved, text, "the polygon read where it was");
        } else {
            vxDoc without;
            ASSERT_TRUE(vxDocIO::ReadText(without, ToU16String(wxString::FromUTF8(withoutPolygon))));
            ASSERT_TRUE(valuefig::Settle(without));
            ExpectSameFigure(saved, Narrow(Utf16(SavedBytes(without))), "the figure without the polygon");
        }
        figsteps::Point(opened, -3, 2);
        ASSERT_TRUE(valuefig::Settle(opened));
        const std::string made = WithoutRequestIds(SnapshotText(opened));
        ExpectSavesToItself(opened, "a point after the open");
        ASSERT_TRUE(CommandHistory(opened).Undo());
        ASSERT_TRUE(CommandHistory(opened).Redo());
        ASSERT_TRUE(valuefig::Settle(opened));
        ExpectSameFigure(WithoutRequestIds(SnapshotText(opened)), made, "redo");
    }
}

// A circle whose radius is a free variable r, then a distance between its
// centre and rim point: the solve scales that part of the figure to the
// distance, and r follows the radius once (scaled twice, r was 9/5 of the
// radius's 3), as the figure read back has it.
TEST(Placement, AScaledLengthFollowsTheFigureOnceAsTheFileReadsIt)
{
    for (const double distance : {3.0, 7.5}) {
        vxDoc doc;
        const vxItemShared circle = AddCircle(doc, 0, 0, 5);
        ASSERT_TRUE(doc.AddCircleRadiusConstraint(circle, valuefig::Text(u"r")).lock());
        ASSERT_TRUE(valuefig::Settle(doc));
        const auto points = valuefig::ItemsOf<vxPoint>(doc);
        ASSERT_TRUE(doc.AddDistanceConstraint(points[0], points[1], figsteps::Scalar(distance)).lock());
        ASSERT_TRUE(valuefig::Settle(doc));
        const s_point c = points[0]->GetEngineObject()->as_point(), rim = points[1]->GetEngineObject()->as_point();
        EXPECT_NEAR(std::hypot(c.x.value - rim.x.value, c.y.value - rim.y.value), distance, 1e-9);
        EXPECT_NEAR(doc.GetVariables().GetVariable(u"r").value.GetValue().value, distance, 1e-9);
        ExpectSavesToItself(doc, "the figure scaled");
    }
}

namespace {

// A rigid triangle ABC and a point D held by its distances to B and A,
// each constraint a step of its own: a distance from D to C over-determines
// it. A refused edit gives the figure back from its snapshot, with new
// items: each is looked up afresh (points A B C D, distances AB BC CA DB DA
// and DC in this order).
struct RigidFigure {
    vxDoc doc;
    RigidFigure()
    {
        const vxItemShared a = figsteps::Point(doc, 0, 0), b = figsteps::Point(doc, 3, 4),
                           c = figsteps::Point(doc, 5, 1), d = figsteps::Point(doc, 2, 6);
        for (const auto& [p, q, value] :
             {std::tuple{a, b, u"5"}, {b, c, u"4"}, {c, a, u"5"}, {d, b, u"3"}, {d, a, u"6"}})
            EXPECT_TRUE(doc.AddDistanceConstraint(p, q, valuefig::Text(value)).lock());
        EXPECT_TRUE(valuefig::Settle(doc) && !doc.DidLastSolveFail());
    }
    vxItemShared Point(std::size_t i) { return valuefig::ItemsOf<vxPoint>(doc).at(i); }
    vxItemShared Distance(std::size_t i) { return valuefig::ItemsOf<vxDistanceConstraint>(doc).at(i); }
    int Steps() { return CommandHistory(doc).GetCount(); }
};

constexpr const char16_t* kCannotConstruct = u"The figure cannot be constructed with this value.";

} // namespace

// Without a conflict resolution to take its report, a constraint that
// over-determines the figure is taken back with the reason: kept, the file
// would hold it with the coordinates of the last good solve and open placed
// otherwise.
TEST(OverDetermined, AConstraintNoOneResolvesIsTakenBackWithTheReason)
{
    RigidFigure f;
    const std::string before = WithoutRequestIds(SnapshotText(f.doc));
    const int steps = f.Steps();
    EXPECT_FALSE(f.doc.AddDistanceConstraint(f.Point(3), f.Point(2), valuefig::Text(u"9")).lock());
    ASSERT_TRUE(valuefig::Settle(f.doc));
    EXPECT_EQ(Narrow(f.doc.GetLastEditMessage()), Narrow(kCannotConstruct));
    EXPECT_FALSE(f.doc.DidLastSolveFail());
    EXPECT_EQ(f.Steps(), steps);
    ExpectSameFigure(WithoutRequestIds(SnapshotText(f.doc)), before, "taken back");
    ExpectSavesToItself(f.doc, "taken back");
    // One the figure meets is kept.
    EXPECT_TRUE(f.doc.AddDistanceConstraint(f.Point(3), figsteps::Point(f.doc, 7, 7), valuefig::Text(u"2")).lock());
    EXPECT_FALSE(f.doc.DidLastSolveFail());
    EXPECT_EQ(f.Steps(), steps + 2);
}

// A figure left unsolved (its conflict kept by the resolution): a drag or a
// typed value that would break a constraint that still held, or give the
// one it cannot meet a number the file cannot keep, is refused, and the
// figure stays as it was; another value for that one is kept, unsolved,
// and said so.
TEST(OverDetermined, AnUnsolvedFigureRefusesEditsThatBreakWhatStillHolds)
{
    RigidFigure f;
    f.doc.SetConstraintReportConsumer(true);
    ASSERT_TRUE(f.doc.AddDistanceConstraint(f.Point(3), f.Point(2), valuefig::Text(u"9")).lock());
    f.doc.TakeConstraintAddedReport().reset();
    f.doc.SetConstraintReportConsumer(false);
    ASSERT_TRUE(valuefig::Settle(f.doc));
    ASSERT_TRUE(f.doc.DidLastSolveFail());
    ASSERT_EQ(f.doc.GetUndoDepth(), 0);
    const std::string before = WithoutRequestIds(SnapshotText(f.doc));
    const int steps = f.Steps();
    // Saved, it opens as it was: the conflict is no edit's doing.
    ExpectSavesToItself(f.doc, "unsolved");

    const std::vector<std::pair<std::string, std::function<void()>>> edits = {
        {"a typed distance", [&] { f.doc.SetItemText(f.Distance(4), u"5/2", true); }},
        // Its number beyond what an edge takes, the read would drop it.
        {"a distance beyond range for the one it cannot meet",
         [&] { f.doc.SetItemText(f.Distance(5), u"(1+x)^100000", true); }},
        {"a drag", [&] {
             const vxItemShared a = f.Point(0);
             f.doc.ClearSelection();
             a->SetSelected(true);
             f.doc.SelectionChanged();
             const s_point from = a->GetEngineObject()->as_point(), to(from.x.value + 0.5, from.y.value - 0.3);
             f.doc.DragSelection(from, to, from, to);
             f.doc.ClearSelection();
         }},
    };
    for (const auto& [what, edit] : edits) {
        f.doc.SetLastEditMessage(u"");
        edit();
        ASSERT_TRUE(valuefig::Settle(f.doc)) << what;
        EXPECT_EQ(Narrow(f.doc.GetLastEditMessage()), Narrow(kCannotConstruct)) << what;
        EXPECT_EQ(f.Steps(), steps) << what;
        ExpectSameFigure(WithoutRequestIds(SnapshotText(f.doc)), before, what + ": refused");
    }

    EXPECT_FALSE(f.doc.SetItemText(f.Distance(5), u"8", true));
    EXPECT_EQ(Narrow(f.doc.GetLastEditMessage()), "The value is kept, but the figure still cannot be constructed.");
    EXPECT_EQ(f.Steps(), steps + 1);
    ASSERT_TRUE(CommandHistory(f.doc).Undo());
    ASSERT_TRUE(valuefig::Settle(f.doc));
    ExpectSameFigure(WithoutRequestIds(SnapshotText(f.doc)), before, "undo");
}
