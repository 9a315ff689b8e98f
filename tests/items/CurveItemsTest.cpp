// Function graphs, parametric and polar curves, loci, polygons, n-gons and
// curve approximations as items, on the real engine: label positions found
// by the searches, the graphs they sample, the count labels and the outline
// of a polygon with a curved side.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "CurveItemSupport.h"
#include "engine/symobjects/SymGLoci.h"
#include "engine/symobjects/SymGParametricCurve.h"

namespace {

// Whether p lies on the curve: some parameter of the domain gives p.
bool OnCurve(const vxFunction& f, const s_point& p, SCRealPair domain, double tolerance)
{
    // Samples the distance from p over the whole domain, then narrows in on the best sample. A
    // curve lacking one of its expressions counts as not containing p.
    SymScalar x, y, t;
    if (!f.GetXExpression(x) || !f.GetYExpression(y) || !f.GetVariable(t))
        return false;
    DistanceFromParametricCurveFunction d(SymPoint(x, y), t, p);
    double best = 1e300, at = 0.0;
    const int n = 4000;
    // Both ends are sampled, 4001 parameters in all; for a domain of [-4, 4] the step is 0.002.
    // Samples where the curve is undefined are skipped by the isfinite test.
    const double h = (domain.last.value - domain.first.value) / n;
    for (int i = 0; i <= n; ++i) {
        const double u = domain.first.value + h * i;
        const double v = d.Evaluate(SCReal(u)).value;
        if (std::isfinite(v) && v < best) {
            best = v;
            at = u;
        }
    }
    // Refined about the best sample by ternary search.
    double lo = std::max(domain.first.value, at - h), hi = std::min(domain.last.value, at + h);
    // Each round keeps two thirds of the bracket, so 200 rounds shrink it far below what a double
    // can resolve.
    for (int i = 0; i < 200; ++i) {
        const double m1 = lo + (hi - lo) / 3.0, m2 = hi - (hi - lo) / 3.0;
        const double v1 = d.Evaluate(SCReal(m1)).value, v2 = d.Evaluate(SCReal(m2)).value;
        // Written as a negation for the sake of NaN: a comparison with NaN is false, so an
        // undefined sample on either side keeps the left part.
        if (!(v2 < v1))
            hi = m2;
        else
            lo = m1;
        // Takes the least value seen anywhere, not the last one, so a bracket that narrows the
        // wrong way cannot worsen the result.
        best = std::min({best, std::isfinite(v1) ? v1 : best, std::isfinite(v2) ? v2 : best});
    }
    return best < tolerance;
}

} // namespace

TEST(FunctionGraphs, LabelPositionsByKind)
{
    CurveFigure c;
    const SymScalar x = c.Var(u"x"), t = c.Var(u"t");
    vxCurveViewRanges view;
    view.visible = {SCReal(-4.0), SCReal(4.0)};
    view.further = {SCReal(-40.0), SCReal(40.0)};

    // sqrt(x) on [-1, 1]: one tolerance (0.001) past the defined start.
    auto root = c.Cartesian(SymSqrt(x), x, -1.0, 1.0);
    // The root is undefined below 0, so the search has to find where it begins. At x = 0.001 the
    // height is sqrt(0.001), about 0.0316, which is the last value checked.
    s_point p;
    ASSERT_TRUE(root->GetPositionInView(p, view));
    EXPECT_NEAR(p.x.value, 0.001, 2e-4);
    EXPECT_NEAR(p.y.value, std::sqrt(p.x.value), 1e-9);
    EXPECT_NEAR(p.y.value, 0.0316, 3e-3);

    // No domain: the point nearest the origin within the view's range.
    auto parabola = c.Cartesian(SymAdd(SymMultiply(SymSubtract(x, Num(1.0)), SymSubtract(x, Num(1.0))), Num(1.0)),
                                x, 0.0, 0.0);
    // The curve is (x - 1)^2 + 1 and its equal ends mean no domain. The nearest point is near
    // (0.687, 1.098) at distance 1.295, not the vertex (1, 1) at distance 1.414.
    ASSERT_TRUE(parabola->GetPositionInView(p, view));
    EXPECT_TRUE(OnCurve(*parabola, p, view.visible, 1e-9));
    // The reference is itself sampled, with a step of 0.0004 over [-4, 4], hence the looser
    // tolerance than for lying on the curve.
    EXPECT_NEAR(std::hypot(p.x.value, p.y.value), NearestOriginDistance(*parabola, view.visible), 1e-3);
    // The cached x is kept while the curve moves under it.
    ASSERT_TRUE(parabola->GetPositionInView(p, view));
    EXPECT_TRUE(OnCurve(*parabola, p, view.visible, 1e-9));

    // A parametric curve: its domain start, or the first defined point.
    auto circle = c.Parametric(SymCos(t, false), SymSin(t, false), t, 0.5, 3.0);
    ASSERT_TRUE(circle->GetPositionInView(p, view));
    EXPECT_NEAR(p.x.value, std::cos(0.5), 1e-12);
    auto half = c.Parametric(SymSqrt(t), t, t, -2.0, 2.0);
    ASSERT_TRUE(half->GetPositionInView(p, view));
    // Here y equals t, so p.y is the parameter found. The 0.002 expected for a domain of length 4,
    // like the 0.001 for length 2 above, is one 2000th of the length.
    EXPECT_NEAR(p.y.value, 0.002, 5e-4);
    EXPECT_TRUE(OnCurve(*half, p, {SCReal(0.0), SCReal(2.0)}, 1e-9));

    // A polar curve undefined at its middle parameter falls back to its
    // point nearest the origin.
    const SymScalar s = SymSubtract(t, Num(2.0));
    // At the middle parameter t = 2 the radius is 0/0. Its size |sin(s)/s| is least at the ends,
    // where s is -2 or 2, which gives sin(2)/2, about 0.455.
    auto sinc = c.Polar(SymDivide(SymSin(s, false), s), t, 0.0, 4.0);
    ASSERT_TRUE(sinc->GetPositionInView(p, view));
    EXPECT_TRUE(OnCurve(*sinc, p, {SCReal(0.0), SCReal(4.0)}, 1e-6));
    EXPECT_NEAR(std::hypot(p.x.value, p.y.value), std::sin(2.0) / 2.0, 1e-3);
    // Defined in the middle: the middle point.
    auto rose = c.Polar(SymCos(SymMultiply(Num(3.0), t), false), t, 0.0, 2.0);
    ASSERT_TRUE(rose->GetPositionInView(p, view));
    // The middle parameter is 1 and the radius cos(3) is negative, about -0.99, so the point lies
    // opposite the angle, with x near -0.535.
    EXPECT_NEAR(p.x.value, std::cos(3.0) * std::cos(1.0), 1e-12);
}

TEST(FunctionGraphs, CurvesUndefinedEverywhereGiveNoPositionAndNoError)
{
    CurveFigure c;
    const SymScalar x = c.Var(u"x");
    vxCurveViewRanges view;
    view.visible = {SCReal(-4.0), SCReal(4.0)};
    view.further = {SCReal(-40.0), SCReal(40.0)};
    // The radicand -1 - x^2 is at most -1 for every real x, so no sample can be defined.
    const SymScalar nowhere = SymSqrt(SymSubtract(Num(-1.0), SymMultiply(x, x)));
    for (double end : {0.0, 3.0}) {
        SCOPED_TRACE(end == 0.0 ? "no domain" : "with a domain");
        // With end 0 the start is -3.0 * 0, a negative zero that still compares equal to 0.0, so
        // Cartesian adds the graph without a range. With end 3 the domain is [-3, 3].
        auto f = c.Cartesian(nowhere, x, -3.0 * (end != 0.0), end);
        // Preset to 7 so that a failed search which still writes to its output is noticed.
        s_point p(7.0, 7.0);
        EXPECT_FALSE(f->GetPositionInView(p, view));
        EXPECT_EQ(p.x.value, 7.0);
        s_point e;
        EXPECT_FALSE(f->FindExtremum(e, SCReal(-1.0), SCReal(1.0), true));
        vxLineCacheCollector collector(s_region::ConstructFromBounds(-4.0, -4.0, 4.0, 4.0), SCReal(0.01));
        // Having nothing to draw is not a failure: the refresh succeeds and leaves an empty cache.
        ASSERT_TRUE(f->RefreshLineCache(view, collector));
        EXPECT_TRUE(f->LineCache().empty());
    }
}

TEST(FunctionGraphs, EqualDomainEndsSampleTheViewAndEmptyCachesHide)
{
    CurveFigure c;
    const SymScalar x = c.Var(u"x");
    // Both ends are 2, yet the pieces must span the view's range from -3 to 3 instead of the
    // single point at x = 2.
    auto f = c.Cartesian(SymMultiply(x, x), x, 2.0, 2.0);
    vxCurveViewRanges view;
    view.visible = {SCReal(-3.0), SCReal(3.0)};
    // The top of 9.5 leaves room for x^2 = 9 at both ends of the visible range, so the region does
    // not cut the graph short.
    vxLineCacheCollector collector(s_region::ConstructFromBounds(-3.0, -1.0, 3.0, 9.5), SCReal(0.01));
    ASSERT_TRUE(f->RefreshLineCache(view, collector));
    ASSERT_FALSE(f->LineCache().empty());
    double lo = 1e9, hi = -1e9;
    for (const vxLineCachePiece& piece : f->LineCache()) {
        lo = std::min(lo, piece.from.x.value);
        hi = std::max(hi, piece.to.x.value);
    }
    EXPECT_LT(lo, -2.9);
    EXPECT_GT(hi, 2.9);
    EXPECT_TRUE(f->IsLineCacheValid());
    const auto lookup = std::shared_ptr<vxItem::ItemLookup>();
    EXPECT_TRUE(f->IsVisible(lookup, false));
    // A cache set to empty says there is nothing to show, which hides the graph. An invalidated
    // cache says nothing yet, so the graph counts as visible again until it is sampled.
    f->SetLineCache(vxLineCache());
    EXPECT_FALSE(f->IsVisible(lookup, false));
    f->InvalidateLineCache();
    EXPECT_TRUE(f->IsVisible(lookup, false));
}

// Two views with their own ranges: each gets the graph's label for its own
// range, whichever asked last.
TEST(FunctionGraphs, EachViewSamplesOverItsOwnRange)
{
    CurveFigure c;
    const SymScalar x = c.Var(u"x");
    // Equal ends again, so the domain comes from the view. The label of a parametric curve sits at
    // the domain's start, which makes the two views easy to tell apart: x is -5 in one and 2 in
    // the other.
    auto f = c.Parametric(x, SymMultiply(x, x), x, 0.0, 0.0);
    vxCurveViewRanges left, right;
    left.visible = {SCReal(-5.0), SCReal(-1.0)};
    right.visible = {SCReal(2.0), SCReal(6.0)};
    s_point a, b;
    ASSERT_TRUE(f->GetPositionInView(a, left));
    ASSERT_TRUE(f->GetPositionInView(b, right));
    EXPECT_EQ(a.x.value, -5.0);
    EXPECT_EQ(b.x.value, 2.0);
    // Asked again after the right view had its turn, so a range remembered from the last caller
    // would show up here as 2 instead of -5.
    EXPECT_EQ(f->GetDomain(left).first.value, -5.0);
    EXPECT_EQ(f->GetDomain(right).first.value, 2.0);
}

TEST(FunctionGraphs, ExtremaOfCartesianGraphs)
{
    CurveFigure c;
    const SymScalar x = c.Var(u"x");
    auto f = c.Cartesian(SymSin(x, false), x, 0.0, 0.0);
    s_point p;
    // The last argument chooses the kind: false finds the maximum at pi/2, true the minimum at
    // 3*pi/2, about 4.712. Near an extremum an error e in x changes y by only about e^2/2, so y
    // can be held to a tighter tolerance.
    ASSERT_TRUE(f->FindExtremum(p, SCReal(0.0), SCReal(3.0), false));
    EXPECT_NEAR(p.x.value, M_PI / 2.0, 2e-3);
    EXPECT_NEAR(p.y.value, 1.0, 1e-6);
    ASSERT_TRUE(f->FindExtremum(p, SCReal(3.0), SCReal(6.0), true));
    EXPECT_NEAR(p.x.value, 3.0 * M_PI / 2.0, 2e-3);
    // The plain function finds none.
    vxFunction plain(f->GetEngineObject(), SCReal(0.0), SCReal(0.0));
    // Built on the same engine object as f, so the different answer comes from the item's class
    // and not from the curve.
    EXPECT_FALSE(plain.FindExtremum(p, SCReal(0.0), SCReal(3.0), false));
}

TEST(Loci, ParametricFormDegeneracyAndEquivalence)
{
    CurveFigure c;
    // With t = 0.5 the traced path gives 0.5^2 - 1 = -0.75, so P is created where its coordinates
    // will put it.
    const SymScalar t = c.Var(u"t", 0.5);
    const SCGObject P = c.f.AddPoint(0.5, -0.75), Q = c.f.AddPoint(1.0, 1.0);
    bool ok = false;
    c.f.AddCoordinates(P, t, SymSubtract(SymMultiply(t, t), Num(1.0)), ok);
    ASSERT_TRUE(ok);
    const SCGObject moving = c.f.AddLocus(P, t, SCReal(-2.0), SCReal(2.0));
    // Q has no constraint that involves t, so its locus is a single point; this is the degenerate
    // case.
    const SCGObject fixed = c.f.AddLocus(Q, t, SCReal(-2.0), SCReal(2.0));
    // The constraints are resolved before the loci update their parametric forms from the figure
    // below.
    ASSERT_EQ(c.f.ResolveConstraints(), 0);
    auto a = std::make_shared<vxLocus>(moving, SCReal(-2.0), SCReal(2.0));
    auto b = std::make_shared<vxLocus>(fixed, SCReal(-2.0), SCReal(2.0));
    const auto lookup = std::shared_ptr<vxItem::ItemLookup>();
    for (auto* locus : {a.get(), b.get()})
        locus->UpdateParametricForm(c.f);
    EXPECT_TRUE(a->IsParametricFormValid());
    EXPECT_FALSE(a->IsDegenerate());
    EXPECT_TRUE(a->IsVisible(lookup, false));
    EXPECT_TRUE(b->IsDegenerate());
    EXPECT_FALSE(b->IsVisible(lookup, false));

    // The sampled pieces lie on the traced path y = x^2 - 1.
    vxLineCacheCollector collector(s_region::ConstructFromBounds(-3.0, -3.0, 3.0, 5.0), SCReal(0.01));
    // The ranges stay at their defaults because the locus has its own domain of [-2, 2]. The path
    // reaches y = 3 at most, well inside the collector's region.
    vxCurveViewRanges view;
    ASSERT_TRUE(a->RefreshLineCache(view, collector));
    ASSERT_FALSE(a->LineCache().empty());
    for (const vxLineCachePiece& piece : a->LineCache())
        EXPECT_NEAR(piece.from.y.value, piece.from.x.value * piece.from.x.value - 1.0, 1e-9);
    s_point p;
    // A locus gives no label position, even with a valid form and sampled pieces.
    EXPECT_FALSE(a->GetPositionInView(p, view));

    EXPECT_EQ(a->GetTracedObject().Get(), P.Get());
    // Traced object, variable and branch must all match; the checks that follow change one of them
    // at a time.
    EXPECT_TRUE(a->IsEquivalent(P, t, -1));
    EXPECT_FALSE(a->IsEquivalent(P, t, 0));  // only the branch differs
    EXPECT_FALSE(a->IsEquivalent(Q, t, -1));
    EXPECT_FALSE(a->IsEquivalent(P, c.Var(u"s"), -1));
    EXPECT_TRUE(CanBeTracedAsLocus(P));
    // A locus cannot itself be traced as a locus, while the point behind it can.
    EXPECT_FALSE(CanBeTracedAsLocus(moving));
}

TEST(FunctionGraphs, GraphsForAnotherValueLeaveTheVariableAndCache)
{
    CurveFigure c;
    const SymScalar x = c.Var(u"x"), k = c.Var(u"k", 1.0);
    auto f = c.Cartesian(SymMultiply(k, x), x, -1.0, 1.0);
    vxCurveViewRanges view;
    // k + 1 is an expression and not a variable, so there is nothing to give the value to and the
    // result is null.
    EXPECT_EQ(f->CreateGraphForValue(view, SymAdd(k, Num(1.0)), SCReal(2.0)), nullptr);
    const std::unique_ptr<Graph> g = f->CreateGraphForValue(view, k, SCReal(3.0));
    ASSERT_NE(g, nullptr);
    // With k = 3 the graph gives 3 * 0.5 = 1.5, where the current k = 1 would give 0.5. The next
    // check shows that k itself was left at 1.
    EXPECT_NEAR(g->Y(SCReal(0.5)).value, 1.5, 1e-12);
    EXPECT_EQ(k.GetValue().value, 1.0);
    // The cache was never filled here, so it must still count as invalid: making a separate graph
    // does not pass for a refresh.
    EXPECT_FALSE(f->IsLineCacheValid());
}

// Property: for random curves of every kind, each sampled piece starts and
// ends on the curve (the curve's own expressions at the piece's
// parameters), and each label position found is a curve point.
TEST(FunctionGraphs, SampledPiecesAndLabelsLieOnTheCurve)
{
    // The seed goes to the output and into each trace, so a failing round can be reproduced.
    const unsigned seed = TestSeed(63114u);
    std::printf("curve property seed %u\n", seed);
    std::mt19937 rng(seed);
    // The span is at least 0.5, so lo and hi never meet and these curves keep a domain; the case
    // without one is covered by the sine graph, which is given equal ends.
    std::uniform_real_distribution<double> coefficient(-2.0, 2.0), start(-3.0, 0.0), span(0.5, 4.0);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round));
        CurveFigure c;
        const SymScalar t = c.Var(u"t");
        const double a = coefficient(rng), b = coefficient(rng), lo = start(rng), hi = lo + span(rng);
        // In the polar curve |b| is at most 2, so its radius stays between 0.5 and 4.5 and never
        // reaches the origin or the region's edge at 6. The parabola can leave the region and be
        // clipped.
        std::vector<std::shared_ptr<vxFunction>> curves = {
            c.Cartesian(SymAdd(SymMultiply(Num(a), SymMultiply(t, t)), SymMultiply(Num(b), t)), t, lo, hi),
            c.Cartesian(SymSin(SymMultiply(Num(a), t), false), t, 0.0, 0.0),
            c.Parametric(SymMultiply(Num(a), SymCos(t, false)), SymAdd(t, SymSin(t, false)), t, lo, hi),
            c.Polar(SymAdd(Num(2.5), SymMultiply(Num(b), SymCos(t, false))), t, lo, hi),
        };
        vxCurveViewRanges view;
        view.visible = {SCReal(-4.0), SCReal(4.0)};
        view.further = {SCReal(-20.0), SCReal(20.0)};
        for (const auto& f : curves) {
            SymScalar x, y, v;
            ASSERT_TRUE(f->GetXExpression(x) && f->GetYExpression(y) && f->GetVariable(v));
            vxLineCacheCollector collector(s_region::ConstructFromBounds(-6.0, -6.0, 6.0, 6.0), SCReal(0.02));
            ASSERT_TRUE(f->RefreshLineCache(view, collector));
            for (const vxLineCachePiece& piece : f->LineCache()) {
                // Each end carries its own parameter, so it is compared with the curve at exactly
                // that parameter and not merely with the nearest point.
                for (auto [point, at] : {std::pair{piece.from, piece.tFrom}, std::pair{piece.to, piece.tTo}}) {
                    // Ends clipped at the view's edge lie between samples.
                    if (std::abs(point.x.value) > 5.999 || std::abs(point.y.value) > 5.999)
                        continue;
                    EXPECT_NEAR(point.x.value, x.EvaluateAt(v, at).value, 1e-9);
                    EXPECT_NEAR(point.y.value, y.EvaluateAt(v, at).value, 1e-9);
                }
            }
            s_point p;
            // Having no label position is allowed here; only a position that is found must lie on
            // the curve.
            if (f->GetPositionInView(p, view))
                EXPECT_TRUE(OnCurve(*f, p, f->GetDomain(view), 1e-6)) << Text(p);
        }
    }
}

TEST(CurveItems, TypeNamesKindsAndCategories)
{
    CurveFigure c;
    const SymScalar x = c.Var(u"x");
    struct Case {
        vxItemShared item;
        const char* name;
        int kind, category;
    };
    const SCGObject graph = c.f.AddFunction(x, x);
    // The function kinds share one engine graph and the polygon kinds get empty objects, so names,
    // kinds and categories must come from the item's class alone.
    const Case cases[] = {
        {std::make_shared<vxFunction>(graph, SCReal(0.0), SCReal(0.0)), "function", 18, 6},
        {std::make_shared<vxCartesianFunction>(graph, SCReal(0.0), SCReal(0.0)), "cartesian function", 18, 6},
        {std::make_shared<vxParametricCurve>(graph, SCReal(0.0), SCReal(0.0)), "parametric curve", 18, 6},
        {std::make_shared<vxPolarFunction>(graph, SCReal(0.0), SCReal(0.0)), "polar function", 18, 6},
        {std::make_shared<vxLocus>(graph, SCReal(0.0), SCReal(0.0)), "locus", 18, 6},
        {std::make_shared<vxPolygon>(SCGObject()), "polygon", 2, 10},
        {std::make_shared<vxNgon>(SCGObject(), SCGObject(), SymScalar::ConstructInt(3), vxItemWeak(), vxItemWeak()),
         "N-gon", 3, 10},
        {std::make_shared<vxCurveApproximation>(SCGObject(), SCGObject(), SymScalar::ConstructInt(3), vxItemWeak(),
                                                SCReal(0.0), SCReal(1.0), vxItemWeak(), vxItemWeak()),
         "Curve Approximate", 3, 2},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.item->GetTypeName().ToStdString(), k.name);
        EXPECT_EQ(k.item->GetDisplayKind(), k.kind) << k.name;
        EXPECT_EQ(k.item->GetCategory(), k.category) << k.name;
    }
}
