// The value families (distance, circle radius, coordinate, angle, direction)
// in their three kinds, on figures of the real engine: the kinds' constants,
// value expressions and property masks over one table of every family, then
// each family's own rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "ValueItemTestSupport.h"
#include "document/vxItemHandles.h"
#include "items/vxCurveMeasures.h"

namespace {

// ---- every family, every kind ----

// A small figure with one item of each kind of each family on it.
struct FamilyCase {
    // The key that the catalogue entries further down are matched against with strcmp. It need not
    // equal typeName, the text expected from GetTypeName: the circle radius is keyed "radius" but
    // reports "circle radius".
    const char* family;
    const char* typeName;
    // Builds the item on the figure passed in, together with fresh parents. Kinds 0 and 1 are
    // tested for and anything else falls through to the measure, so callers must stay within 0 to
    // 2.
    std::function<vxItemShared(ValueFigure&, int kind)> make;  // kind 0 annotation, 1 constraint, 2 measure
};

struct Parents {
    std::shared_ptr<vxPoint> a, b, c;
    std::shared_ptr<vxLineInfinite> h, v;
    std::shared_ptr<vxCircle> circle;
};

// Point a has to be created first. The drag test takes fig.items.front() as the point to move, so
// a new parent placed ahead of it would make that test drag something else.
Parents MakeParents(ValueFigure& fig)
{
    Parents p;
    p.a = fig.Point(0, 0);
    p.b = fig.Point(3, 4);
    p.c = fig.Point(1, 0);
    p.h = fig.Line(0, 1, -1);  // y = 1
    p.v = fig.Line(1, 0, -2);  // x = 2
    // The circle has its centre at a = (0, 0) and passes through c = (1, 0), so its radius is 1.
    // That is the number the radius constraint below asks for.
    p.circle = fig.Circle(p.a, p.c);
    return p;
}

// Widens the text char by char with no decoding, so it suits plain ASCII labels. A multi-byte
// character would come out as several wrong code units.
MUIObjectHandle Label(const char* text) { return MUIStringHandleFromText(std::u16string(text, text + std::strlen(text))); }

// Each lambda makes its own parents on the figure it is given, so the list can be rebuilt freely
// and no state passes from one figure to another. The constraint values agree with the figure as
// drawn, for example 5 between (0, 0) and (3, 4), so adding them does not ask the engine to move
// anything.
std::vector<FamilyCase> Families()
{
    // Captured by copy in the angle lambda, because the returned list outlives this local.
    const ktAngleQuadrant q(true, true);
    return {
        {"distance", "distance",
         [](ValueFigure& fig, int kind) -> vxItemShared {
             Parents p = MakeParents(fig);
             if (kind == 0)
                 return fig.Keep(std::make_shared<vxDistanceAnnotation>(p.a, p.b, Label("d")));
             if (kind == 1) {
                 const SCGObject e = fig.f.AddDistance(p.a->GetEngineObject(), p.b->GetEngineObject(), Num(5.0));
                 return fig.Keep(std::make_shared<vxDistanceConstraint>(e, p.a, p.b));
             }
             // The trailing 1 selects the real mode, in which the value is read from the drawn
             // figure. Mode 0, used in the later tests, is the symbolic one that has to be
             // computed first.
             return fig.Measure<vxDistanceMeasure>(p.a, p.b, 1);
         }},
        {"radius", "circle radius",
         [](ValueFigure& fig, int kind) -> vxItemShared {
             Parents p = MakeParents(fig);
             if (kind == 0)
                 return fig.Keep(std::make_shared<vxCircleRadiusAnnotation>(p.circle, Label("r")));
             if (kind == 1) {
                 const SCGObject e = fig.f.AddRadius(p.circle->GetEngineObject(), Num(1.0));
                 return fig.Keep(std::make_shared<vxCircleRadiusConstraint>(e, p.circle));
             }
             return fig.Measure<vxCircleRadiusMeasure>(p.circle, 1);
         }},
        {"coordinate", "coordinate",
         [](ValueFigure& fig, int kind) -> vxItemShared {
             Parents p = MakeParents(fig);
             if (kind == 0)
                 return fig.Keep(std::make_shared<vxCoordinateAnnotation>(p.b, Label("P")));
             if (kind == 1) {
                 const SCGObject e = fig.f.AddCoordinates(p.b->GetEngineObject(), Num(3.0), Num(4.0));
                 return fig.Keep(std::make_shared<vxCoordinateConstraint>(e, p.b));
             }
             return fig.Measure<vxCoordinateMeasure>(p.b, 1);
         }},
        {"angle", "angle",
         [q](ValueFigure& fig, int kind) -> vxItemShared {
             Parents p = MakeParents(fig);
             if (kind == 0)
                 return fig.Keep(std::make_shared<vxAngleAnnotation>(q, p.h, p.v, Label("a")));
             if (kind == 1) {
                 int r = 0, s = 0;
                 // The engine wants the quadrant as one sign per line, and these depend on how the
                 // two lines are directed. They are therefore worked out from the numeric lines
                 // before AddAngle. The value M_PI / 2 fits any quadrant here, since y = 1 and x =
                 // 2 are perpendicular.
                 q.GetDirectionSigns(p.h->GetNumericLine(), p.v->GetNumericLine(), r, s);
                 const SCGObject e =
                     fig.f.AddAngle(p.h->GetEngineObject(), p.v->GetEngineObject(), Num(M_PI / 2), r, s);
                 return fig.Keep(std::make_shared<vxAngleConstraint>(q, e, p.h, p.v));
             }
             return fig.Measure<vxAngleMeasure>(q, p.h, p.v, 1);
         }},
        {"slope", "slope",
         [](ValueFigure& fig, int kind) -> vxItemShared {
             Parents p = MakeParents(fig);
             if (kind == 0)
                 return fig.Keep(std::make_shared<vxDirectionAnnotation>(p.h, vxDirection::kSlope, Label("m")));
             if (kind == 1) {
                 const SCGObject e = fig.f.AddSlope(p.h->GetEngineObject(), Num(0.0));
                 return fig.Keep(std::make_shared<vxDirectionConstraint>(e, p.h, vxDirection::kSlope));
             }
             return fig.Measure<vxDirectionMeasure>(p.h, vxDirection::kSlope, 1);
         }},
        {"direction", "direction",
         [](ValueFigure& fig, int kind) -> vxItemShared {
             Parents p = MakeParents(fig);
             if (kind == 0)
                 return fig.Keep(std::make_shared<vxDirectionAnnotation>(p.h, vxDirection::kDirection, Label("t")));
             if (kind == 1) {
                 const SCGObject e = fig.f.AddDirection(p.h->GetEngineObject(), Num(0.0));
                 return fig.Keep(std::make_shared<vxDirectionConstraint>(e, p.h, vxDirection::kDirection));
             }
             return fig.Measure<vxDirectionMeasure>(p.h, vxDirection::kDirection, 1);
         }},
    };
}

using vxProps = vxDisplayProperties;

TEST(ValueFamilies, KindsAnswerTheirConstantsValuesAndProperties)
{
    const std::uint64_t digits = vxPropertyBit(vxProps::kDecimalDigitsBit);
    const std::uint64_t lineBits = vxPropertyBit(vxProps::kLineColourBit) | vxPropertyBit(vxProps::kLineStyleBit) |
                                   vxPropertyBit(vxProps::kLineWidthBit);
    // The rows are indexed by the same kind number that make takes, so their order must stay
    // annotation, constraint, measure. Only the constraint has a nonzero constraint class, and
    // only the measure has a result.
    struct Kind {
        int displayKind, category, constraintClass, resultCount;
        bool valueItem;
    } kinds[] = {{25, 8, 0, 0, false}, {3, 7, 2, 0, true}, {4, 9, 0, 1, true}};
    for (const FamilyCase& family : Families())
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(std::string(family.family) + " kind " + std::to_string(k));
            ValueFigure fig;
            const vxItemShared item = family.make(fig, k);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->GetDisplayKind(), kinds[k].displayKind);
            EXPECT_EQ(item->GetCategory(), kinds[k].category);
            EXPECT_EQ(item->GetConstraintClass(), kinds[k].constraintClass);
            EXPECT_EQ(item->GetResultCount(), kinds[k].resultCount);
            EXPECT_EQ(item->IsValueItem(), kinds[k].valueItem);
            EXPECT_EQ(item->GetTypeName(), wxString(family.typeName));
            if (k == 1) {
                EXPECT_TRUE(item->GetEngineObject().Get() != nullptr) << "the engine took the constraint";
            }

            // The cast has to succeed for annotations too, although they answer false to
            // IsValueItem: they share the value base class but carry no value.
            auto* value = dynamic_cast<vxValueItem*>(item.get());
            ASSERT_NE(value, nullptr);
            SymExpression e;
            // Asked before value 0 on purpose. The same expression is used for both calls, so it
            // must still be empty here for the annotation check after it to mean anything.
            value->GetValueExpression(e, 1);
            EXPECT_TRUE(e.IsEmpty()) << "only value 0 exists";
            value->GetValueExpression(e, 0);
            EXPECT_EQ(e.IsEmpty(), k == 0) << "annotations have no value";

            std::uint64_t added = 0, kept = 0;
            item->GetDisplayPropertyMasks(added, kept);
            // The digits row is in the added mask of every kind, annotations included. What takes
            // it away from an annotation is the kept mask, which is applied afterwards, so the two
            // masks have to be read together.
            EXPECT_TRUE((added & digits) != 0);
            EXPECT_EQ((kept & digits) != 0, k != 0) << "annotations show no digits";
            // Coordinates are the exception: their kept mask clears colour, style and width of a
            // line, and the hide-symbol row is not required of them. For the other families that
            // row must be among the added ones.
            if (std::string(family.family) == "coordinate")
                EXPECT_EQ(kept & lineBits, 0u);
            else
                EXPECT_TRUE((added & vxPropertyBit(vxProps::kHideSymbolBit)) != 0);
        }
}

// Each value family adds to and removes from its display kind's rows what
// its catalogue entry gives: an area or a perimeter only the decimal
// digits (no "Hide Symbol", which other value items inherit).
TEST(ValueFamilies, EachFamilyChangesItsKindsRowsAsItsCatalogueEntryGives)
{
    const auto bits = [](std::initializer_list<int> list) {
        std::uint64_t set = 0;
        for (const int bit : list)
            set |= vxPropertyBit(bit);
        return set;
    };
    struct Entry {
        const char* family;
        int kind;  // 0 annotation, 1 constraint, 2 measure
        std::uint64_t added, removed;
    };
    const std::uint64_t distanceLike = bits({17, 26});
    // The family names must be spelled as in Families(), since the loop below picks the factory by
    // comparing them. The numbers are the net effect on the rows and not the raw masks: a distance
    // annotation has the digits bit 17 in its added mask, yet it is listed under removed because
    // the kept mask drops it.
    const Entry entries[] = {
        {"distance", 0, bits({26}), bits({17})},       {"distance", 1, distanceLike, 0},
        {"distance", 2, distanceLike, 0},              {"radius", 0, bits({26}), bits({17})},
        {"radius", 1, distanceLike, 0},                {"radius", 2, distanceLike, 0},
        {"coordinate", 0, 0, bits({2, 3, 4, 17})},     {"coordinate", 1, bits({17}), bits({2, 3, 4})},
        {"coordinate", 2, bits({17}), bits({2, 3, 4})}, {"angle", 0, bits({25, 26, 27, 28}), bits({17})},
        {"angle", 1, bits({17, 26, 27}), 0},           {"angle", 2, bits({17, 26, 27}), 0},
        {"direction", 0, bits({26}), bits({17})},      {"direction", 1, distanceLike, 0},
        {"direction", 2, distanceLike, 0},
    };
    // Turns the two masks into net rows. A bit that is both added and not kept counts as removed,
    // so for a distance annotation a & kept leaves 26 while ~kept gives 17.
    const auto expect = [](const vxItem& item, std::uint64_t added, std::uint64_t removed) {
        std::uint64_t a = 0, kept = 0;
        item.GetDisplayPropertyMasks(a, kept);
        // What the item's rows become: added ones unless removed again.
        EXPECT_EQ(a & kept, added) << "added rows";
        // The complement also sets the bits that belong to no property. Masking with
        // kAllDisplayProperties drops them, otherwise they would show up as removed rows.
        EXPECT_EQ(~kept & kAllDisplayProperties, removed) << "removed rows";
    };
    for (const Entry& entry : entries)
        for (const FamilyCase& family : Families())
            if (std::strcmp(family.family, entry.family) == 0) {
                SCOPED_TRACE(std::string(entry.family) + " kind " + std::to_string(entry.kind));
                ValueFigure fig;
                const vxItemShared item = family.make(fig, entry.kind);
                ASSERT_TRUE(item);
                expect(*item, entry.added, entry.removed);
            }
    ValueFigure fig;
    // Area and perimeter are not in Families(), because they have no annotation or constraint in
    // this table. Their measures are built directly on the circle.
    const Parents p = MakeParents(fig);
    {
        SCOPED_TRACE("area");
        expect(*fig.Measure<vxAreaMeasure>(p.circle, 1), bits({17}), 0);
    }
    {
        SCOPED_TRACE("perimeter");
        expect(*fig.Measure<vxPerimeterMeasure>(p.circle, 1), bits({17}), 0);
    }
}

// Cuts each UTF-16 unit to one char so that the number texts can be compared and printed by the
// test framework. It fits digits and signs, not text in general.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// The caches of drawn values know a value by its object: a real-mode result
// keeps its object while its number stays and gets a new one, with the new
// number, once a parent moves it.
TEST(ValueFamilies, RealModeResultsKeepTheirValueObjectUntilTheNumberChanges)
{
    for (const FamilyCase& family : Families()) {
        SCOPED_TRACE(family.family);
        ValueFigure fig;
        const vxItemShared item = family.make(fig, 2);
        auto* measure = dynamic_cast<vxItemSymbolicResult*>(item.get());
        auto* value = dynamic_cast<vxValueItem*>(item.get());
        ASSERT_TRUE(measure != nullptr && value != nullptr);
        ASSERT_EQ(measure->GetMeasurementType(), 1);
        vxResult first, again;
        item->GetResult(first);
        item->GetResult(again);
        ASSERT_FALSE(first.first.IsEmpty());
        // Two reads with nothing moved in between must hand out the same object, not merely equal
        // numbers. In real mode the first and the latest value are that one object as well.
        EXPECT_TRUE(first.first.SharesObjectWith(again.first));
        EXPECT_TRUE(again.first.SharesObjectWith(again.latest));
        EXPECT_EQ(first.first.GetIsAngle(), value->IsAngleValue());

        const std::string before = Narrow(ValueLinearText(first.first));
        EXPECT_EQ(before, Narrow(ValueLinearText(value->RealModeValue())));
        // The first point is every family's first parent.
        ASSERT_TRUE(fig.Drag(fig.items.front(), 0.5, 0.25));
        vxResult moved;
        item->GetResult(moved);
        const std::string after = Narrow(ValueLinearText(moved.first));
        EXPECT_EQ(after, Narrow(ValueLinearText(value->RealModeValue())));
        // Checks both directions at once. If the text changed, the object must be a new one, as a
        // cache would otherwise go on drawing the old number; if the text is the same, the object
        // must be kept, as the cache would otherwise be renewed for nothing.
        EXPECT_EQ(moved.first.SharesObjectWith(first.first), after == before) << before << " -> " << after;
        EXPECT_EQ(moved.first.GetIsAngle(), value->IsAngleValue());
    }
}

TEST(ValueFamilies, SelectionOfAnnotationsAndMeasurementsIsTheirOwnAndOfConstraintsTheEngineObjects)
{
    for (const FamilyCase& family : Families())
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(std::string(family.family) + " kind " + std::to_string(k));
            ValueFigure fig;
            const vxItemShared item = family.make(fig, k);
            EXPECT_FALSE(item->IsSelected());
            item->SetSelected(true);
            EXPECT_TRUE(item->IsSelected());
            // A constraint passes its selection on to the engine object, so the flag must be
            // visible there as well as through IsSelected. The other two kinds are checked through
            // the item alone.
            if (k == 1) {
                EXPECT_TRUE(GObjectRefGetFlag400(item->GetEngineObject()));
            }
            item->SetSelected(false);
            EXPECT_FALSE(item->IsSelected());
        }
}

// ---- distances ----

TEST(DistanceItems, OnlyADistanceBetweenTwoStraightObjectsCannotBecomeAMeasurement)
{
    ValueFigure fig;
    auto a = fig.Point(0, 0), b = fig.Point(2, 0), c = fig.Point(0, 3);
    // The lines y = 0 and y = 2 are parallel and 2 apart, which is the distance requested in the
    // loop. They form the one pair whose constraint must not be convertible.
    auto h1 = fig.Line(0, 1, 0), h2 = fig.Line(0, 1, -2);
    auto s = fig.Segment(b, c);
    struct Case {
        const char* name;
        vxItemShared p, q;
        bool convertible;
    } cases[] = {{"two points", a, b, true},
                 {"point and line", c, h1, true},
                 {"line and point", h1, c, true},
                 {"parallel lines", h1, h2, false}};
    for (const Case& t : cases) {
        bool ok = false;
        const SCGObject e = fig.f.AddDistance(t.p->GetEngineObject(), t.q->GetEngineObject(), Num(2.0), ok);
        ASSERT_TRUE(e.Get() != nullptr) << t.name;
        vxDistanceConstraint constraint(e, t.p, t.q);
        EXPECT_EQ(constraint.IsDimensionConstraint(), t.convertible) << t.name;
        // The edge is taken out before the next case. Otherwise the constraints would pile up on
        // shared objects: the second and third cases use the same point and line, in swapped
        // order.
        fig.f.RemoveObject(e, nullptr, false);
    }
    // Without a usable distance edge there are no two straight objects to find, so the answer
    // falls back to convertible. The segment in the next check is a real engine object, but of the
    // wrong type.
    EXPECT_TRUE(vxDistanceConstraint(SCGObject(), a, b).IsDimensionConstraint()) << "no edge";
    EXPECT_TRUE(vxDistanceConstraint(s->GetEngineObject(), a, b).IsDimensionConstraint()) << "not a distance edge";
}

TEST(DistanceItems, ConstraintValueIsTheEdgesUnlessOneIsGiven)
{
    ValueFigure fig;
    auto a = fig.Point(0, 0), b = fig.Point(3, 4);
    const SymScalar d = SymScalar::ConstructVariable(fig.f.NewObjectName(0, false), SCReal(5.0));
    const SCGObject e = fig.f.AddDistance(a->GetEngineObject(), b->GetEngineObject(), d);
    ASSERT_TRUE(e.Get() != nullptr);
    // Made without a value, so it takes the one stored on the edge, and its text must match the
    // variable that was given to AddDistance.
    vxDistanceConstraint read(e, a, b);
    EXPECT_EQ(ValueLinearText(read.GetValue()), d.ToLinearText(15));
    EXPECT_EQ(read.GetValueText(), d.ToLinearText(15));
    // The same edge still holds 5, but a value passed to the constructor wins and 7 is reported.
    // The result is complete straight away, with no computation to wait for.
    vxDistanceConstraint given(e, a, b, RealValue(7.0));
    EXPECT_DOUBLE_EQ(ExactNumber(given.GetValue()), 7.0);
    vxResult r;
    given.GetResult(r);
    EXPECT_EQ(r.status, vxResultComplete);
    // No distance edge: an empty value, complete.
    vxDistanceConstraint none(SCGObject(), a, b, RealValue(7.0));
    none.GetResult(r);
    EXPECT_TRUE(r.GetLatestValue().IsEmpty());
    EXPECT_EQ(r.status, vxResultComplete);
}

TEST(DistanceItems, MeasurementWithAValueIsCompleteAtOnceUntilARecomputeIsRequested)
{
    ValueFigure fig;
    auto a = fig.Point(0, 0), b = fig.Point(3, 4);
    auto m = fig.Measure<vxDistanceMeasure>(a, b, 0, RealValue(5.0));
    vxResult r;
    m->GetResult(r);
    EXPECT_EQ(r.status, vxResultComplete);
    EXPECT_DOUBLE_EQ(ExactNumber(r.GetLatestValue()), 5.0);
    EXPECT_FALSE(m->NeedsRecompute());
    EXPECT_FALSE(m->NeedsSymbolicUpdate());
    // The return value tells whether an update was needed, so false means that the value passed in
    // already serves as the symbolic result.
    EXPECT_FALSE(m->UpdateSymbolicDistance(fig.f)) << "nothing to do";
    m->MarkStale();
    EXPECT_TRUE(m->NeedsRecompute());
    // Without a value a measurement must first be computed.
    auto fresh = fig.Measure<vxDistanceMeasure>(a, b, 0);
    EXPECT_TRUE(fresh->NeedsSymbolicUpdate());
    // The stale mark is already gone when the update call returns, before anyone waits for the
    // result. The number itself may arrive later, which is why it is read through WaitForResult.
    EXPECT_TRUE(fresh->UpdateSymbolicDistance(fig.f));
    EXPECT_FALSE(fresh->IsStale());
    EXPECT_NEAR(ExactNumber(fig.WaitForResult(*fresh).GetLatestValue()), 5.0, 1e-12);
}

TEST(DistanceItems, RealModeIsTheDrawnDistanceAndNeverRecomputes)
{
    ValueFigure fig;
    auto a = fig.Point(1, 1), b = fig.Point(1, 1), c = fig.Point(4, 5);
    auto line = fig.Line(0, 1, 0);
    struct Case {
        vxItemShared p, q;
        // Covers coinciding points, which must give a plain 0, then the 3-4-5 triangle from (1, 1)
        // to (4, 5), and the height of (4, 5) above y = 0 with the parents in both orders.
        double expected;
    } cases[] = {{a, b, 0.0}, {a, c, 5.0}, {c, line, 5.0}, {line, c, 5.0}};
    for (const Case& t : cases) {
        auto m = fig.Measure<vxDistanceMeasure>(t.p, t.q, 1);
        vxResult r;
        m->GetResult(r);
        EXPECT_EQ(r.status, vxResultComplete);
        EXPECT_NEAR(ExactNumber(r.GetLatestValue()), t.expected, 1e-12);
        EXPECT_NEAR(m->GetRealValue().value, t.expected, 1e-12);
        // The same call makes a symbolic measurement ask for a recompute. In real mode it must
        // have no such effect, since the value follows the drawing anyway.
        m->MarkStale();
        EXPECT_FALSE(m->NeedsRecompute());
    }
}

TEST(DistanceItems, ConnectsObjectsInEitherOrderAndNotAfterAParentWent)
{
    ValueFigure fig;
    auto a = fig.Point(0, 0), b = fig.Point(1, 0), c = fig.Point(0, 1);
    vxDistanceAnnotation d(a, b, MUIObjectHandle());
    const SCGObject A = a->GetEngineObject(), B = b->GetEngineObject(), C = c->GetEngineObject();
    // Both parents must be matched, one each, so the pair of a with itself fails, and so does a
    // pair with an empty object. Every case is also tried swapped.
    struct Case {
        SCGObject x, y;
        bool connects;
    } cases[] = {{A, B, true}, {B, A, true}, {A, C, false}, {C, B, false}, {A, A, false}, {SCGObject(), B, false}};
    for (const Case& t : cases) {
        EXPECT_EQ(d.ConnectsObjects(t.x, t.y), t.connects);
        EXPECT_EQ(d.ConnectsObjects(t.y, t.x), t.connects);
    }
    // An annotation shows its label's text; an empty label gives none.
    EXPECT_TRUE(d.GetValueText().empty());
    d.SetAnnotationObject(Label("d1"));
    EXPECT_EQ(d.GetValueText(), u"d1");
    std::shared_ptr<vxPoint> gone = fig.Point(5, 5);
    // Built directly and not through fig.Measure, so that the point made just before remains the
    // last entry of fig.items and pop_back removes that point.
    vxDistanceMeasure m(nullptr, nullptr, vxResultSettings::ConstructDefault(), a, gone, 1);
    const SCGObject G = gone->GetEngineObject();
    fig.items.pop_back();
    // The figure's list and this local both own the point, so both must let go before it dies. The
    // measurement does not keep its parent alive; it then reports a missing parent, connects
    // nothing and refuses to update.
    gone.reset();
    EXPECT_FALSE(m.ConnectsObjects(A, G));
    EXPECT_TRUE(m.HasMissingParent());
    EXPECT_FALSE(m.UpdateSymbolicDistance(fig.f));
}

// ---- radii, coordinates, directions ----

TEST(RadiusItems, RealModeFollowsTheDrawnCircleWithoutBackgroundWork)
{
    ValueFigure fig;
    auto centre = fig.Point(0, 0), rim = fig.Point(3, 4);
    auto circle = fig.Circle(centre, rim);
    auto m = fig.Measure<vxCircleRadiusMeasure>(circle, 1);
    // The count is taken as a starting point and compared later, so the check does not depend on
    // whether evaluations from elsewhere are still running.
    const int running = RunningEvaluationCount();
    EXPECT_NEAR(m->GetRealValue().value, 5.0, 1e-12);
    // The drag is an offset: the rim goes from (3, 4) to (6, 4), so the radius grows from 5 to
    // hypot(6, 4), about 7.211.
    ASSERT_TRUE(fig.Drag(rim, 3.0, 0.0));
    vxResult r;
    m->GetResult(r);
    EXPECT_EQ(r.status, vxResultComplete);
    EXPECT_NEAR(ExactNumber(r.GetLatestValue()), std::hypot(6.0, 4.0), 1e-12);
    // Even asked for its symbolic value it starts no worker.
    m->UpdateSymbolicRadius(fig.f);
    EXPECT_EQ(RunningEvaluationCount(), running);
    EXPECT_EQ(fig.handler->Calls(), 0);
    m->GetResult(r);
    EXPECT_NEAR(ExactNumber(r.GetLatestValue()), std::hypot(6.0, 4.0), 1e-12);
}

TEST(RadiusItems, IsRadiusOfOnlyItsOwnCircleAndAConstraintKeepsItsGivenValue)
{
    ValueFigure fig;
    auto centre = fig.Point(0, 0), rim = fig.Point(1, 0), other = fig.Point(2, 2);
    auto circle = fig.Circle(centre, rim);
    // Shares the rim point with the first circle but has another centre, so a common defining
    // point must not be enough for IsRadiusOf.
    auto second = fig.Circle(other, rim);
    vxCircleRadiusAnnotation a(circle, MUIObjectHandle());
    EXPECT_FALSE(a.IsRadiusOf(SCGObject()));
    EXPECT_TRUE(a.IsRadiusOf(circle->GetEngineObject()));
    EXPECT_FALSE(a.IsRadiusOf(second->GetEngineObject()));
    // Not a radius edge: the value it was made with stays.
    const SCGObject d = fig.f.AddDistance(centre->GetEngineObject(), other->GetEngineObject(), Num(3.0));
    // The distance edge is rejected, which leaves the constraint with no engine object at all, and
    // still its result is the 2.5 from the constructor.
    vxCircleRadiusConstraint c(d, circle, RealValue(2.5));
    EXPECT_TRUE(c.GetEngineObject().Get() == nullptr);
    vxResult r;
    c.GetResult(r);
    EXPECT_DOUBLE_EQ(ExactNumber(r.GetLatestValue()), 2.5);
}

TEST(CoordinateItems, ValuesArePointsAndARealModeNonPointIsTheOrigin)
{
    ValueFigure fig;
    auto p = fig.Point(2, -3);
    auto line = fig.Line(0, 1, 0);
    for (int mode : {1, 0}) {
        auto m = fig.Measure<vxCoordinateMeasure>(p, mode);
        // Only the symbolic mode has to be started and waited for. The real mode answers GetResult
        // at once, and both must end in the same kind of value, a point holding x and y.
        if (mode == 0) {
            ASSERT_TRUE(m->UpdateSymbolicCoordinates(fig.f));
        }
        const vxResult r = mode == 0 ? fig.WaitForResult(*m) : [&] {
            vxResult x;
            m->GetResult(x);
            return x;
        }();
        EXPECT_EQ(r.status, vxResultComplete);
        SymExpression e;
        m->GetValueExpression(e, 0);
        ASSERT_EQ(e.GetKind(), SymExpressionKind::Point) << "mode " << mode;
        const auto* v = dynamic_cast<const SymVector*>(e.GetObject());
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->GetX().GetValue().value, 2.0, 1e-12);
        EXPECT_NEAR(v->GetY().GetValue().value, -3.0, 1e-12);
    }
    // A line has no coordinates, so the real mode gives (0, 0) as a complete result instead of an
    // empty one. IsCoordinateOf stays false for that line even though it is the parent.
    auto wrong = fig.Measure<vxCoordinateMeasure>(line, 1);
    vxResult r;
    wrong->GetResult(r);
    EXPECT_EQ(r.status, vxResultComplete);
    const SymExpression origin = r.GetLatestValue().GetExpression(0);
    const auto* v = dynamic_cast<const SymVector*>(origin.GetObject());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetX().GetValue().value, 0.0);
    EXPECT_EQ(v->GetY().GetValue().value, 0.0);
    EXPECT_FALSE(wrong->IsCoordinateOf(line->GetEngineObject()));
    EXPECT_TRUE(fig.Measure<vxCoordinateMeasure>(p, 1)->IsCoordinateOf(p->GetEngineObject()));
}

TEST(DirectionItems, SlopesAndDirectionsOfLinesInEveryDirection)
{
    ValueFigure fig;
    // The pairs show that a slope ignores which way a line runs while a direction does not. (0, 1)
    // and (0, -1) both have slope 0, but they run along (1, 0) and (-1, 0), giving 0 and pi. For
    // (1, 1) the line runs along (1, -1), reported as 7 pi / 4 and not as -pi / 4.
    struct Case {
        double a, b;  // the line a x + b y = 0, direction (b, -a)
        double slope, direction;
    } cases[] = {{0, 1, 0.0, 0.0},          {-1, 1, 1.0, M_PI / 4},     {0, -1, 0.0, M_PI},
                 {1, 1, -1.0, 7 * M_PI / 4}, {-1, 0, HUGE_VAL, M_PI / 2}, {1, 0, HUGE_VAL, 3 * M_PI / 2}};
    for (const Case& t : cases) {
        auto line = fig.Line(t.a, t.b, 0);
        auto slope = fig.Measure<vxDirectionMeasure>(line, vxDirection::kSlope, 1);
        auto direction = fig.Measure<vxDirectionMeasure>(line, vxDirection::kDirection, 1);
        const double s = slope->GetRealValue().value;
        // Vertical lines need their own check, because infinity minus infinity is not a number and
        // EXPECT_NEAR would fail on it.
        if (std::isinf(t.slope))
            EXPECT_TRUE(slope->GetRealValue().IsInfinite()) << s;
        else
            EXPECT_NEAR(s, t.slope, 1e-12);
        const double d = direction->GetRealValue().value;
        EXPECT_NEAR(d, t.direction, 1e-12);
        EXPECT_TRUE(d >= 0.0 && d < 2 * M_PI);
        // Only directions are angles, so only they have a degree form.
        vxResult r;
        slope->GetResult(r);
        EXPECT_FALSE(r.GetLatestValue().GetIsAngle());
        direction->GetResult(r);
        EXPECT_TRUE(r.GetLatestValue().GetIsAngle());
        // Expression 1 of an angle is its degree form, so 7 pi / 4 must read 315. The tolerance is
        // wider than for radians because the factor of about 57 enlarges rounding errors too.
        EXPECT_NEAR(r.GetLatestValue().GetExpression(1).AsSymScalar().GetValue().value, t.direction * 180 / M_PI,
                    1e-9);
    }
}

TEST(DirectionItems, DraggingTheLabelAloneSlidesTheMarkAlongTheLine)
{
    ValueFigure fig;
    auto a = fig.Point(0, 0), b = fig.Point(4, 4);
    auto segment = fig.Segment(a, b);
    auto d = fig.Measure<vxDirectionMeasure>(segment, vxDirection::kDirection, 1);
    vxDirectionFrame before, after;
    ASSERT_TRUE(d->GetDirectionFrame(before));
    // With the label alone selected, a move shifts the mark and not the segment, which is why b is
    // checked with a tolerance of zero afterwards.
    d->SetLabelSelected(true);
    d->MoveFromTo(s_point(0.0, 0.0), s_point(2.0, 0.0), 1);
    d->OnAttachmentEvent(1);
    ASSERT_TRUE(d->GetDirectionFrame(after));
    // Just the part of the drag that lies along the line counts. Projecting (2, 0) on the
    // direction (1, 1) gives (1, 1), whose length is the sqrt(2) expected as offset.
    EXPECT_NEAR(after.vertex.x.value - before.vertex.x.value, 1.0, 1e-12);
    EXPECT_NEAR(after.vertex.y.value - before.vertex.y.value, 1.0, 1e-12);
    EXPECT_NEAR(d->GetOffsetAlongLine().value, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(b->GetPosition().x.value, 4.0, 0.0) << "the line stays";
    // This takes a position, not an offset: the foot of (0, 2) on the line y = x is (1, 1),
    // wherever the mark was before.
    d->PlaceVertexAt(s_point(0.0, 2.0));
    ASSERT_TRUE(d->GetDirectionFrame(after));
    EXPECT_NEAR(after.vertex.x.value, 1.0, 1e-12);
    EXPECT_NEAR(after.vertex.y.value, 1.0, 1e-12);
}

} // namespace
