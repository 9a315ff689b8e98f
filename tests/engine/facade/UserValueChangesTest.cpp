// Figures whose sizes are the user's own variables, after the user changes
// them: points stay on their curves, the exact results stay true at the
// new values, and a solve that answers success has met every constraint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "FacadeTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/Edges.h"
#include "engine/graph/Vertices.h"
#include "symbolic/parser/AlgebraParser.h"

namespace {

// The typed text, its variables valued as the user's variables are.
SymScalar Typed(const char16_t* text, const std::vector<std::pair<std::u16string, double>>& values = {})
{
    // Each named variable is replaced by one of the same name that carries the value, so the
    // expression stays symbolic: x^2+y^2=r^2 with r = 2 still reads r, not 2. Names not listed,
    // such as x and y there, are left as parsed.
    AlgebraParser parser;
    SymScalar e = parser.Parse(text, false).AsSymScalar();
    for (const auto& [name, value] : values)
        e = e.SubstituteVariable(SymScalar::ConstructVariableText(name, SCReal(0.0)),
                                 SymScalar::ConstructVariableText(name, SCReal(value)), true);
    return e;
}

double Dist(const SCGObject& a, const SCGObject& b) { return PointDistance(a->as_point(), b->as_point()).value; }

// Solved, with every object placed.
bool Placed(FigureEngine& f, int result) { return result == 0 && !f.pendingConstructions; }

// The value of the expression with the named variable at x.
double AtValue(const SymScalar& e, const char16_t* name, double x)
{
    // Here the variable gives way to a plain number, unlike in Typed, so e is tried at a value the
    // figure need not have. The number has to be worked out again before it is read.
    SymScalar at = e.SubstituteVariable(SymScalar::ConstructVariableText(name, SCReal(0.0)), Num(x), true);
    at.ReevaluateNumeric();
    return at.GetValue().value;
}

// Moves one point by (dx, dy) and answers with the solve's result, ready for Placed. The marks are
// cleared after the solve, or the next drag would carry this point along too.
int Drag(FigureEngine& f, const SCGObject& p, double dx, double dy)
{
    f.MarkObject(p);
    f.DragSelection(SCReal(dx), SCReal(dy));
    const int result = f.ResolveConstraints();
    f.ClearMarks();
    return result;
}

// ---- right after a change of the user's values -------------------------------------

TEST(UserValueChanges, FiguresFollowNewValues)
{
    // Each row builds its own engine, so rows do not affect each other. A failed ASSERT returns
    // from its lambda alone, and the loop below goes on to the next row.
    struct Row {
        const char* what;
        std::function<void()> run;
    } rows[] = {
        {"a circle typed as x^2+y^2=r^2 keeps its rim point on it",
         [] {
             FigureEngine f;
             const SCGObject O = f.AddPoint(0.0, 0.0), R = f.AddPoint(2.0, 0.0);
             const SCGObject c = f.AddCircle(O, R);
             bool ok = false;
             f.AddCircleEquation(c, Typed(u"x^2+y^2=r^2", {{u"r", 2.0}}), ok);
             ASSERT_TRUE(ok);
             SetUserValues(f, {{u"r", 2.0}});
             ASSERT_EQ(f.ResolveConstraints(), 0);
             SetUserValues(f, {{u"r", 4.0}});
             ASSERT_TRUE(Placed(f, f.ResolveConstraints(true)));
             EXPECT_NEAR(Dist(O, R), 4.0, 1e-9);
             EXPECT_NEAR(c->as_circle().radius.value, 4.0, 1e-9);
             // The drag pulls R off the circle; the radius is held by r, so R has to slide round
             // instead. The last check, y above 0.1, rules out an answer that ignores the drag and
             // keeps R on the x axis.
             ASSERT_TRUE(Placed(f, Drag(f, R, 0.5, 0.5)));
             EXPECT_NEAR(c->as_circle().radius.value, 4.0, 1e-9);
             EXPECT_NEAR(Dist(O, R), 4.0, 1e-9);
             EXPECT_GT(R->as_point().y.value, 0.1);
         }},
        {"a circle of radius r with a second point on it follows r below half the chord",
         [] {
             FigureEngine f;
             // R and X are 2√2 apart, about 2.83, so no circle through both as drawn has a radius
             // below about 1.41. For r = 1.0 or 0.5 the points themselves have to move.
             const SCGObject O = f.AddPoint(0.0, 0.0), R = f.AddPoint(2.0, 0.0), X = f.AddPoint(0.0, 2.0);
             const SCGObject c = f.AddCircle(O, R);
             bool ok = false;
             f.AddIncidence(X, c, ok);
             ASSERT_TRUE(ok);
             f.AddRadius(c, Typed(u"r", {{u"r", 2.0}}), ok);
             ASSERT_TRUE(ok);
             SetUserValues(f, {{u"r", 2.0}});
             ASSERT_EQ(f.ResolveConstraints(), 0);
             for (double r : {1.0, 3.0, 0.5, 2.0}) {
                 SCOPED_TRACE("r = " + std::to_string(r));
                 SetUserValues(f, {{u"r", r}});
                 ASSERT_TRUE(Placed(f, f.ResolveConstraints(true)));
                 EXPECT_NEAR(Dist(O, R), r, 1e-9);
                 EXPECT_NEAR(Dist(O, X), r, 1e-9);
                 // The exact distance is r itself, whatever r becomes.
                 const SymScalar exact = f.MeasureDistance(O, R);
                 // The same expression is evaluated at values of r the figure need not have. A
                 // result that held just the current number, say 0.5, would fail at 7.0.
                 for (double other : {0.25, 1.0, 7.0})
                     EXPECT_NEAR(AtValue(exact, u"r", other), other, 1e-9) << Utf8(exact.ToLinearText());
             }
         }},
        {"a distance beyond the coordinates' range is refused, added or set",
         [] {
             FigureEngine f;
             const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(1.0, 0.0);
             const std::size_t count = f.objects.Size();
             // ok starts true, so the false expected below must have been written by the adder.
             bool ok = true;
             f.AddDistance(A, B, Num(1e300), ok);
             EXPECT_FALSE(ok);
             EXPECT_EQ(f.objects.Size(), count);
             const SCGObject d = f.AddDistance(A, B, Num(1.5), ok);
             ASSERT_TRUE(ok);
             ASSERT_EQ(f.ResolveConstraints(), 0);
             EXPECT_FALSE(f.SetConstraintValue(d, Num(1e300)));
             EXPECT_EQ(static_cast<const gdistance*>(d.Get())->value.value, 1.5);
             ASSERT_EQ(f.ResolveConstraints(), 0);
             EXPECT_NEAR(Dist(A, B), 1.5, 1e-12);
             // The same length through the user's variable.
             const SCGObject C = f.AddPoint(3.0, 0.0);
             const SCGObject e = f.AddDistance(B, C, Typed(u"a", {{u"a", 1.5}}), ok);
             ASSERT_TRUE(ok);
             SetUserValues(f, {{u"a", 1.5}});
             ASSERT_EQ(f.ResolveConstraints(), 0);
             // The engine's variable is fetched, given the new number and passed straight to
             // SetVariableValues, so that its answer can be checked. After the refusal the edge e
             // must still have 1.5, and the next solve must still succeed.
             SymScalar a;
             ASSERT_TRUE(f.variableEngine.FindVariableByText(u"a", &a));
             a.SetNumericValue(SCReal(1e300));
             SymVariableArray refused;
             refused.Append(SCName::ConstructText(u"a"), a, 1);
             EXPECT_FALSE(f.SetVariableValues(refused));
             ASSERT_EQ(f.ResolveConstraints(), 0);
             EXPECT_EQ(static_cast<const gdistance*>(e.Get())->value.value, 1.5);
             EXPECT_NEAR(f.MeasureDistance(B, C).GetValue().value, 1.5, 1e-12);
         }},
        {"a solve that leaves a constraint unmet does not answer success",
         [] {
             FigureEngine f;
             const SCGObject A = f.AddPoint(0.0, 0.0), B = f.AddPoint(1.0, 0.0);
             // Past the adders' refusal, as a value edge that changed under
             // the planner would be.
             SCGObject far(new gdistance(A.Get(), B.Get(), SCReal(1e300)));
             // The edge goes in directly, with no adder to answer ok, so the solver itself meets
             // the length 1e300. Any nonzero answer passes.
             f.InsertObject(far.Get());
             EXPECT_NE(f.ResolveConstraints(), 0);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.run();
    }
}

// ---- property: random figures in the user's variables, values changed -----------

// Every constraint between placed objects, measured from the coordinates,
// holds within 1e-9 of the figure's size.
bool ConstraintsHold(const FigureEngine& f, std::string& which)
{
    // The size is the largest coordinate in absolute value, but at least 1, so the tolerance never
    // falls below 1e-9: a point at x = 250 allows 2.5e-7.
    double size = 1.0;
    for (const SCGObject& o : f.objects.Items())
        if (o->IsActive() && !o->IsEdge() && o->IsDefined() && o->GetShapeKind() == 6)
            size = std::max({size, std::fabs(o->as_point().x.value), std::fabs(o->as_point().y.value)});
    for (const SCGObject& o : f.objects.Items()) {
        if (!o->IsActive() || !o->IsEdge() || o->temporary)
            continue;
        const auto* e = static_cast<const edge*>(o.Get());
        // end2 may be null, and then end1 alone decides. An edge with an end that has no place is
        // passed over, since there are no coordinates to measure it by. The first edge that fails
        // ends the search and is named in which.
        if (e->end1 && e->end1->IsDefined() && (!e->end2 || e->end2->IsDefined()) && !o->IsSatisfied(SCReal(1e-9 * size))) {
            which = "edge of type " + std::to_string(o->GetTypeId());
            return false;
        }
    }
    return true;
}

// values holds each user variable with its value in the drawing; the test varies its entries one
// at a time, so a variable not listed there is never changed.
struct UserFigure {
    std::vector<SCGObject> points, circles;
    std::vector<std::pair<std::u16string, double>> values;
};

// Textbook figures in the user's variables, placed and turned at random.
void Build(FigureEngine& f, UserFigure& fig, std::mt19937& rng, int kind)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0), shift(-3.0, 3.0);
    const double x0 = shift(rng), y0 = shift(rng), turn = 2 * M_PI * unit(rng), size = 1.0 + 2.0 * unit(rng);
    // Scales by size, turns by turn, then shifts. With size 2, a quarter turn and shift (1, 0),
    // the point (1, 0) lands at (1, 2).
    auto at = [&](double u, double v) {
        return f.AddPoint(x0 + size * (u * std::cos(turn) - v * std::sin(turn)),
                          y0 + size * (u * std::sin(turn) + v * std::cos(turn)));
    };
    auto user = [&](const char16_t* name, double value) {
        fig.values.emplace_back(name, value);
        return Typed(name, {{name, value}});
    };
    bool ok = false;
    switch (kind) {
    case 0: {  // a triangle from its three sides, a point on one side
        // P is the midpoint of AB, so its incidence holds from the start. At size 1 the sides are
        // about 1.005, 1 and 0.985: a above 1.985 is no triangle, which a factor of 2 already
        // reaches.
        const SCGObject A = at(0, 0), B = at(1.0, 0.1), C = at(0.4, 0.9), P = at(0.5, 0.05);
        fig.points = {A, B, C, P};
        const SCGObject ab = f.AddSegment(A, B);
        f.AddDistance(A, B, user(u"a", Dist(A, B)), ok);
        f.AddDistance(B, C, user(u"b", Dist(B, C)), ok);
        f.AddDistance(C, A, user(u"c", Dist(C, A)), ok);
        f.AddIncidence(P, ab, ok);
        break;
    }
    case 1: {  // a circle of radius r, points on it, one on a chord at an angle
        // Y is at distance 1 from O as well, since 0.36 + 0.64 = 1, so all three points lie on the
        // circle before the first solve.
        const SCGObject O = at(0, 0), R = at(1, 0), X = at(0, 1), Y = at(-0.6, 0.8);
        fig.points = {O, R, X, Y};
        const SCGObject c = f.AddCircle(O, R);
        fig.circles = {c};
        f.AddIncidence(X, c, ok);
        f.AddIncidence(Y, c, ok);
        f.AddRadius(c, user(u"r", Dist(O, R)), ok);
        const SCGObject s = f.AddSegment(O, R), t = f.AddSegment(O, X);
        gangle probe(s.Get(), t.Get(), SCReal(0.0));
        f.AddAngle(s, t, user(u"\u03b1", probe.MeasureAngle().value), ok);
        break;
    }
    case 2: {  // a typed circle about (p, q), a point on it and one on a line through it
        const double p = x0, q = y0, r = size;
        const SCGObject O = f.AddPoint(p, q), R = f.AddPoint(p + r, q), X = f.AddPoint(p, q + r);
        // Z is drawn off the line: at x = p + 2r the line RX has y = q - r, while Z has q + 0.3.
        // Solving has to bring it on.
        const SCGObject Z = f.AddPoint(p + 2 * r, q + 0.3);
        fig.points = {O, R, X, Z};
        const SCGObject c = f.AddCircle(O, R);
        fig.circles = {c};
        fig.values = {{u"p", p}, {u"q", q}, {u"r", r}};
        f.AddCircleEquation(c, Typed(u"(x-p)^2+(y-q)^2=r^2", fig.values), ok);
        f.AddIncidence(X, c, ok);
        const SCGObject l = f.AddSegment(R, X);
        f.AddIncidence(Z, l, ok);
        break;
    }
    default: {  // an ellipse typed in its semi-axes, a point on it
        // a exceeds b, so the root is real and the foci lie on the x axis. With size 1: a = 2, b =
        // 1, e = √3, and P at (0, 1) is 2 from each focus, 4 = 2a in all. No turn is applied, as
        // the equation has its axes along the coordinates.
        const double a = size + 1.0, b = size;
        const double e = std::sqrt(a * a - b * b);
        const SCGObject F1 = f.AddPoint(-e, 0.0), F2 = f.AddPoint(e, 0.0), P = f.AddPoint(0.0, b);
        fig.points = {F1, F2, P};
        const SCGObject conic = f.AddCentralConic(F1, F2, P, 0);
        fig.values = {{u"a", a}, {u"b", b}};
        f.AddConicEquation(conic, Typed(u"x^2/a^2+y^2/b^2=1", fig.values), ok);
        break;
    }
    }
    SetUserValues(f, fig.values);
}

TEST(UserValueChanges, SolvedFiguresMeetTheirConstraintsAndExactValuesAtNewValues)
{
    const unsigned seed = TestSeed(20461u);
    std::printf("user value changes seed %u\n", seed);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> factor(0.3, 3.0), nudge(-0.2, 0.2);
    int solved = 0, refused = 0, measured = 0;
    for (int figure = 0; figure < 16; ++figure) {
        const int kind = figure % 4;
        SCOPED_TRACE("figure " + std::to_string(figure) + " kind " + std::to_string(kind));
        FigureEngine f;
        UserFigure fig;
        Build(f, fig, rng, kind);
        ASSERT_TRUE(Placed(f, f.ResolveConstraints()));
        for (std::size_t v = 0; v < fig.values.size(); ++v) {
            const auto start = fig.values[v];
            for (int step = 0; step < 20; ++step) {
                // Each step changes the starting value, not the last one, so factors do not pile
                // up. p and q move by up to 1 (0.2 * 5), where a factor would hardly move a
                // position near 0; sizes are multiplied by 0.3 to 3, which keeps them positive.
                auto changed = start;
                // Positions move, sizes scale, past where the figure exists
                // too: a solve that answers success must have met it all.
                changed.second = (start.first == u"p" || start.first == u"q") ? start.second + nudge(rng) * 5
                                                                               : start.second * factor(rng);
                SetUserValues(f, {changed});
                int result = f.ResolveConstraints(true);
                if (step % 4 == 3)
                    result = Drag(f, fig.points[rng() % fig.points.size()], nudge(rng), nudge(rng));
                // A refusal is counted, not failed, since a value may allow no figure. The next
                // step goes on from whatever that left behind.
                if (!Placed(f, result)) {
                    ++refused;
                    continue;
                }
                ++solved;
                std::string which;
                EXPECT_TRUE(ConstraintsHold(f, which)) << Utf8(changed.first) << " = " << changed.second << ": " << which;
                for (const SCGObject& c : fig.circles)
                    EXPECT_NEAR(f.MeasureRadius(c).GetValue().value, c->as_circle().radius.value,
                                1e-9 * std::max(1.0, c->as_circle().radius.value))
                        << Utf8(changed.first) << " = " << changed.second;
                for (std::size_t i = 0; i < fig.points.size(); ++i) {
                    SymScalar x, y;
                    ASSERT_TRUE(f.MeasureCoordinates(fig.points[i], x, y));
                    const s_point at = fig.points[i]->as_point();
                    EXPECT_NEAR(x.GetValue().value, at.x.value, 1e-9 * std::max(1.0, std::fabs(at.x.value)))
                        << Utf8(changed.first) << " = " << changed.second << ", point " << i;
                    EXPECT_NEAR(y.GetValue().value, at.y.value, 1e-9 * std::max(1.0, std::fabs(at.y.value)))
                        << Utf8(changed.first) << " = " << changed.second << ", point " << i;
                    for (std::size_t j = i + 1; j < fig.points.size(); ++j) {
                        const double exact = f.MeasureDistance(fig.points[i], fig.points[j]).GetValue().value;
                        const double numeric = Dist(fig.points[i], fig.points[j]);
                        EXPECT_NEAR(exact, numeric, 1e-9 * std::max(1.0, numeric))
                            << Utf8(changed.first) << " = " << changed.second << ", points " << i << "-" << j;
                        ++measured;
                    }
                }
            }
            // The variable goes back to its start before the next one is varied, so just one
            // differs from the drawing at a time; the next change brings its own solve.
            SetUserValues(f, {start});
        }
    }
    std::printf("%d solves met, %d refused, %d exact distances compared\n", solved, refused, measured);
    // The four kinds have 3, 2, 3 and 2 variables, so four figures of each at 20 steps make 800
    // tries. The bound asks for a quarter of them, so the test cannot pass by refusing nearly
    // everything.
    EXPECT_GE(solved, 200);
}

}  // namespace

// ---- a segment's end dragged past its other end --------------------------------------

// The angle at P = (u, v) between the segments PX and PY, in each of its four
// corners, while P is moved over X and beyond (and from X itself, where PX is made
// without a direction): each segment keeps its ends in the order it was
// made, and the exact angle is the one between the arms X - P and Y - P
// (each reversed where its side is -1) as the numeric positions give them.
TEST(UserValueChanges, AnglesAtASegmentKeepTheirCornerWhenOneEndPassesTheOther)
{
    // P starts at (px, py) and moves by (dx, dy) per step. The first row reaches X = (2, 1) at
    // step 6 and the third at step 4; the second jumps over it between (1.7, 0.9) at step 6 and
    // (2.15, 1.05) at step 7; the fourth starts on it.
    struct Row {
        const char* what;
        double px, py, dx, dy;
    } rows[] = {
        {"P across X along PX", -1.0, -0.5, 0.5, 0.25},
        {"P across X off PX's line", -1.0, 0.0, 0.45, 0.15},
        {"P across X, on X at the fourth step", 1.0, 0.0, 0.25, 0.25},
        {"P made on X, then away", 2.0, 1.0, -0.4, -0.55},
    };
    for (const Row& row : rows)
        for (const int side1 : {1, -1})
            for (const int side2 : {1, -1}) {
                SCOPED_TRACE(std::string(row.what) + " sides " + std::to_string(side1) + " " + std::to_string(side2));
                FigureEngine f;
                const SCGObject X = f.AddPoint(2.0, 1.0), Y = f.AddPoint(0.5, 3.0);
                const SCGObject P = f.AddPoint(row.px, row.py);
                const SCGObject s = f.AddSegment(P, X), t = f.AddSegment(P, Y);
                bool ok = false;
                f.AddCoordinates(P, Typed(u"u", {{u"u", row.px}}), Typed(u"v", {{u"v", row.py}}), ok);
                ASSERT_TRUE(ok);
                ASSERT_EQ(f.ResolveConstraints(), 0);
                for (int step = 0; step <= 10; ++step) {
                    if (step > 0)
                        SetUserValues(f, {{u"u", row.px + step * row.dx}, {u"v", row.py + step * row.dy}});
                    const auto* ps = static_cast<const gsegment*>(s.Get());
                    EXPECT_EQ(ps->start.Get(), P.Get()) << "step " << step;
                    EXPECT_EQ(ps->end.Get(), X.Get()) << "step " << step;
                    const s_vector at = P->as_point();
                    // A side of -1 reverses that arm. If the arms make an angle θ, sides (1, -1)
                    // and (-1, 1) expect π - θ, and (-1, -1) gives θ again.
                    const s_vector u = SCReal(side1) * (X->as_point() - at), w = SCReal(side2) * (Y->as_point() - at);
                    // With P on X the arm has no direction and there is no angle to compare. The
                    // checks on the ends above still ran for this step.
                    if (u.Length().value < 1e-6)
                        continue;
                    // atan2 of cross and dot stays accurate near 0 and π, where acos of the dot
                    // product would not; fabs drops the turning sense, giving 0 to π.
                    const double want = std::fabs(std::atan2(s_vector::Cross(u, w).value, s_vector::Dot(u, w).value));
                    SymScalar exact = f.MeasureAngle(s, t, side1, side2);
                    exact.ReevaluateNumeric();
                    EXPECT_NEAR(exact.GetValue().value, want, 1e-9) << "step " << step << " P at " << at.x.value << ", "
                                                                   << at.y.value;
                    EXPECT_NEAR(f.MeasureAngleValue(s, t, side1, side2).value, want, 1e-9) << "step " << step;
                }
            }
}
