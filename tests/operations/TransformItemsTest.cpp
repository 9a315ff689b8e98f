// Transform items on the real document and engine: the images the engine
// makes become items in the source's style, behind the items of their parts,
// recorded pair by pair; the items' values, engine objects and lists; and
// image points where the numeric transformation puts their sources, before
// and after the sources are dragged (random figures, seed printed).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "DocOpsTestSupport.h"
#include "TestSeed.h"
#include "engine/graph/TransformationConstructions.h"
#include "items/vxCircle.h"
#include "items/vxFunction.h"
#include "items/vxLabel.h"
#include "items/vxLineSegment.h"
#include "items/vxPolygon.h"
#include "items/vxTransform.h"
#include "numeric/transform.h"

namespace {

const std::vector<vxItemShared>& DrawOrder(vxDoc& doc) { return doc.GetItemSet()->drawOrder.Items(); }

int IndexOf(vxDoc& doc, const vxItemWeak& item)
{
    return doc.GetItemSet()->drawOrder.IndexOf(item.lock().get());
}

vxValue Angle(const char16_t* text)
{
    vxValue value = vxValue::ConstructFromText(text, 0);
    value.SetIsAngle(true);
    return value;
}

// The transformation in one step, as the editing command runs it.
std::shared_ptr<vxTransform> Transform(vxDoc& doc, const vxItemWeakList& items, const vxItemShared& defining,
                                       const vxValue& value, int kind)
{
    vxDocUndo undo(&doc, "Transform");
    vxDocResolveConstraints hold(&doc);
    const auto made = std::dynamic_pointer_cast<vxTransform>(doc.AddTransform(items, defining, value, kind).lock());
    undo.Commit();
    doc.GetFigureEngine()->ClearMarks();
    return made;
}

s_point Position(const vxItemWeak& item)
{
    s_point p;
    const vxItemShared shared = item.lock();
    EXPECT_TRUE(shared && shared->GetPosition(p));
    return p;
}

TEST(TransformItems, RotatingASegmentMakesLabelledEndPointsThenTheSegmentBehindThem)
{
    vxDoc doc;
    const vxItemShared a = ops::AddPointWithLabel(doc, 1, 0), b = ops::AddPointWithLabel(doc, 3, 1);
    const vxItemShared ab = ops::AddSegment(doc, a, b);
    const vxItemShared c = ops::AddPoint(doc, 0, 0);
    vxDisplayProperties style = ab->GetDisplayProperties();
    style.SetLineWidth(7);
    ab->SetDisplayProperties(style);
    const std::size_t before = DrawOrder(doc).size();
    // The engine reports the end points' images when they are selected too.
    const auto rotation = Transform(doc, {a, b, ab}, c, Angle(u"1/2"), 0);
    ASSERT_TRUE(rotation);
    EXPECT_TRUE(dynamic_cast<vxRotation*>(rotation.get()));
    // Two points, two labels, the segment and the rotation.
    ASSERT_EQ(DrawOrder(doc).size(), before + 6);
    const auto& sources = rotation->GetSources();
    const auto& images = rotation->GetImages();
    ASSERT_EQ(sources.size(), 3u);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(sources[0].item.lock(), a);
    EXPECT_EQ(sources[1].item.lock(), b);
    EXPECT_EQ(sources[2].item.lock(), ab);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(images[i].explicitPair, i < 2) << i;
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(dynamic_cast<vxPoint*>(images[i].item.lock().get())) << i;
        EXPECT_FALSE(doc.FindLabelForPoint(images[i].item).expired()) << i;
    }
    ASSERT_TRUE(dynamic_cast<vxLineSegment*>(images[2].item.lock().get()));
    // Appended after the two points with labels, then moved 4 places back.
    EXPECT_EQ(IndexOf(doc, images[2].item), static_cast<int>(before));
    EXPECT_EQ(IndexOf(doc, images[0].item), static_cast<int>(before) + 1);
    EXPECT_EQ(IndexOf(doc, rotation), static_cast<int>(before) + 5);
    // The image segment takes the source's style.
    EXPECT_EQ(images[2].item.lock()->GetDisplayProperties().GetLineWidth(0), 7);
    EXPECT_EQ(standin::LastStepName(doc), "Transform");
}

// Transformed alone, an object built on points reports the images the
// engine makes of its points first, each becoming a labelled point, then its
// own image, 4 places behind them (two points with their labels).
TEST(TransformItems, AnObjectTransformedAloneGetsItemsForItsPointsImages)
{
    struct Case {
        const char* name;
        int kind;  // 0 segment, 1 circle
    };
    for (const Case& k : {Case{"segment", 0}, Case{"circle", 1}}) {
        SCOPED_TRACE(k.name);
        vxDoc doc;
        const vxItemShared a = ops::AddPointWithLabel(doc, 1, 0), b = ops::AddPointWithLabel(doc, 3, 1);
        const vxItemShared source = k.kind == 0 ? ops::AddSegment(doc, a, b) : ops::AddCircle(doc, a, b);
        const vxItemShared c = ops::AddPoint(doc, 0, 0);
        const std::size_t before = DrawOrder(doc).size();
        const auto rotation = Transform(doc, {source}, c, Angle(u"1/2"), 0);
        ASSERT_TRUE(rotation);
        ASSERT_EQ(DrawOrder(doc).size(), before + 6);
        const auto& sources = rotation->GetSources();
        const auto& images = rotation->GetImages();
        ASSERT_EQ(sources.size(), 3u);
        ASSERT_EQ(images.size(), 3u);
        EXPECT_EQ(sources[0].item.lock(), a);
        EXPECT_EQ(sources[1].item.lock(), b);
        EXPECT_EQ(sources[2].item.lock(), source);
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(images[i].explicitPair) << i;
            EXPECT_TRUE(dynamic_cast<vxPoint*>(images[i].item.lock().get())) << i;
            EXPECT_FALSE(doc.FindLabelForPoint(images[i].item).expired()) << i;
        }
        EXPECT_FALSE(images[2].explicitPair);
        EXPECT_EQ(IndexOf(doc, images[2].item), static_cast<int>(before));
        EXPECT_EQ(IndexOf(doc, images[0].item), static_cast<int>(before) + 1);
        // Each image point where the rotation takes its source.
        const transform map = AsTransform(rotation->GetEngineObject().Get())->GetTransform();
        for (int i = 0; i < 2; ++i) {
            const s_point expected = TransformPoint(map, Position(sources[i].item));
            EXPECT_NEAR(Position(images[i].item).x.value, expected.x.value, 1e-9) << i;
            EXPECT_NEAR(Position(images[i].item).y.value, expected.y.value, 1e-9) << i;
        }
    }
}

// A fresh engine conic of the kind (0 ellipse, 1 hyperbola, 2 parabola).
vxItemShared AddConic(vxDoc& doc, int kind)
{
    const vxItemShared f1 = ops::AddPoint(doc, 0, 0), f2 = ops::AddPoint(doc, 2, 0);
    const vxItemShared p = kind == 2 ? f1 : ops::AddPoint(doc, kind == 0 ? 1 : 3, kind == 0 ? 2 : 1);
    vxDocUndo undo(&doc, "Add Conic");
    vxDocResolveConstraints hold(&doc);
    const SCGObject conic = kind == 2 ? doc.GetFigureEngine()->AddParabola(f1->GetEngineObject(), f2->GetEngineObject())
                                      : doc.GetFigureEngine()->AddCentralConic(
                                            f1->GetEngineObject(), f2->GetEngineObject(), p->GetEngineObject(), kind);
    EXPECT_NE(conic.Get(), nullptr);
    const vxItemShared item = doc.AddItem(std::make_shared<vxConic>(conic));
    undo.Commit();
    return item;
}

TEST(TransformItems, ImagesOfConicsMoveBackByTheirKind)
{
    struct Case {
        const char* name;
        int conicKind;
        int back;
    };
    for (const Case& k : {Case{"ellipse", 0, 6}, Case{"hyperbola", 1, 6}, Case{"parabola", 2, 4}, Case{"polygon of five pieces", -1, 10}}) {
        SCOPED_TRACE(k.name);
        vxDoc doc;
        vxItemShared source;
        vxItemWeakList selected;
        if (k.conicKind >= 0) {
            source = AddConic(doc, k.conicKind);
            ASSERT_EQ(std::dynamic_pointer_cast<vxConic>(source)->GetConicType(), k.conicKind);
        } else {
            std::vector<SCGObject> vertices;
            for (int i = 0; i < 5; ++i) {
                const vxItemShared vertex = ops::AddPoint(doc, 3 * std::cos(i * 1.2566), 3 * std::sin(i * 1.2566));
                vertices.push_back(vertex->GetEngineObject());
                selected.push_back(vertex);
            }
            vxDocUndo undo(&doc, "Add Polygon");
            source = doc.AddPolygonFromVertices(vertices, {}).lock();
            undo.Commit();
            ASSERT_TRUE(source);
        }
        // Far from the figure, so nothing is its own image.
        const vxItemShared p = ops::AddPoint(doc, 10, 0), q = ops::AddPoint(doc, 10, 1);
        const vxItemShared mirror = ops::AddSegment(doc, p, q);
        selected.push_back(source);
        const auto reflection = Transform(doc, selected, mirror, vxValue(), 3);
        ASSERT_TRUE(reflection);
        const auto& images = reflection->GetImages();
        ASSERT_FALSE(images.empty());
        const vxItemShared image = images.back().item.lock();
        ASSERT_TRUE(image);
        EXPECT_EQ(reflection->GetSources().back().item.lock(), source);
        // Appended last before the reflection item, then moved back.
        const int last = static_cast<int>(DrawOrder(doc).size()) - 2;
        EXPECT_EQ(IndexOf(doc, image), last - k.back);
    }
}

TEST(TransformItems, ValuesEngineObjectsAndLists)
{
    vxDoc doc;
    const vxItemShared c = ops::AddPoint(doc, 1, 1);
    FigureEngine& f = *doc.GetFigureEngine();
    const SCGObject rotation = f.AddRotation(c->GetEngineObject(), SymScalar::ConstructInt(2));
    const SCGObject reflection = f.AddReflection(ops::AddSegment(doc, c, ops::AddPoint(doc, 2, 3))->GetEngineObject());
    ASSERT_NE(rotation.Get(), nullptr);
    ASSERT_NE(reflection.Get(), nullptr);

    // An empty value: the engine's angle.
    vxRotation fromEngine(rotation, c, vxValue());
    EXPECT_EQ(fromEngine.GetValue().GetExpression(0).ToText(15), u"2");
    EXPECT_TRUE(fromEngine.GetValue().GetIsAngle());
    EXPECT_EQ(fromEngine.GetValueText(), std::make_pair(std::u16string(u"2"), 0));
    // A given value is shared with the caller.
    const vxValue given = Angle(u"pi/3");
    vxRotation shared(rotation, c, given);
    EXPECT_TRUE(shared.GetValue().SharesObjectWith(given));
    EXPECT_EQ(shared.GetValueResult().status, vxResultComplete);
    EXPECT_EQ(shared.GetValueResult().GetValue().GetExpression(0).ToText(15), given.GetExpression(0).ToText(15));
    // Value mode 1: the engine's current number, as an angle.
    shared.SetValueMode(1);
    EXPECT_EQ(shared.GetValueMode(), 1);
    const vxResult real = shared.GetValueResult();
    EXPECT_TRUE(real.GetValue().GetIsAngle());
    EXPECT_NEAR(real.GetValue().GetExpression(0).AsSymScalar().GetValue().value,
                static_cast<const gcentral_transform*>(rotation.Get())->amount.value, 1e-12);
    EXPECT_EQ(real.requestId, -1);

    // Engine objects of the wrong kind: a reflection refuses, a rotation
    // answers true; both keep what they had.
    vxReflection mirror(reflection, c);
    EXPECT_FALSE(mirror.AttachEngineObject(rotation));
    EXPECT_EQ(mirror.GetEngineObject().Get(), reflection.Get());
    EXPECT_TRUE(shared.AttachEngineObject(reflection));
    EXPECT_EQ(shared.GetEngineObject().Get(), rotation.Get());
    EXPECT_FALSE(mirror.AttachEngineObject(SCGObject()));
    EXPECT_FALSE(mirror.IsMirrorLine(reflection));  // its parent is a point

    // Kinds, names, categories.
    EXPECT_EQ(fromEngine.GetTypeName(), "rotation");
    EXPECT_EQ(mirror.GetTypeName(), "reflection");
    EXPECT_EQ(mirror.GetDisplayKind(), 3);
    EXPECT_EQ(mirror.GetCategory(), 7);
    EXPECT_EQ(mirror.GetConstraintClass(), 1);

    // A source list left over without images is emptied at the next pair.
    mirror.SetPairs({{c, true}}, {});
    mirror.AddPair({c, true}, {vxItemWeak(), true});
    EXPECT_EQ(mirror.GetSources().size(), 1u);
    mirror.AddPair({c, false}, {vxItemWeak(), false});
    EXPECT_EQ(mirror.GetSources().size(), 2u);
}

TEST(TransformItems, AReflectionOnTheSameMirrorIsAppliedAgainAndAnEnvelopeImageIsALocus)
{
    vxDoc doc;
    const vxItemShared o = ops::AddPoint(doc, 0, 0), r = ops::AddPoint(doc, 2, 0);
    const vxItemShared p = ops::AddPoint(doc, 5, 0), q = ops::AddPoint(doc, 5, 1);
    const vxItemShared mirror = ops::AddSegment(doc, p, q);
    FigureEngine& f = *doc.GetFigureEngine();
    // An envelope of a segment from a point running round a circle.
    vxItemShared envelope;
    {
        vxDocUndo undo(&doc, "Add Envelope");
        vxDocResolveConstraints hold(&doc);
        const SymScalar s = SymScalar::ConstructVariable(SCName::ConstructText(u"s"), SCReal(0.5));
        const SCGObject circle = f.AddCircle(o->GetEngineObject(), r->GetEngineObject());
        const SCGObject moving = f.AddPoint(0.0, 2.0);
        f.AddPointProportional(moving, circle, s);
        const SCGObject chord = f.AddSegment(moving, r->GetEngineObject());
        const SCGObject traced = f.AddEnvelope(chord, s, SCReal(0.0), SCReal(1.0));
        ASSERT_NE(traced.Get(), nullptr);
        envelope = doc.AddItem(std::make_shared<vxLocus>(traced, SCReal(0.0), SCReal(1.0)));
        undo.Commit();
    }
    const auto first = Transform(doc, {o}, mirror, vxValue(), 3);
    ASSERT_TRUE(first);
    const std::size_t pairs = first->GetImages().size();
    EXPECT_EQ(Transform(doc, {envelope}, mirror, vxValue(), 3), first);
    ASSERT_GT(first->GetImages().size(), pairs);
    EXPECT_TRUE(dynamic_cast<vxLocus*>(first->GetImages().back().item.lock().get()));
    EXPECT_TRUE(std::dynamic_pointer_cast<vxReflection>(first)->IsMirrorLine(mirror->GetEngineObject()));
}

// Image points of random rotations, dilations, reflections and translations
// against the numeric map of their sources, before and after a drag.
TEST(TransformItems, ImagePointsSitWhereTheNumericMapPutsTheirSources)
{
    const unsigned seed = TestSeed(20261218);
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coordinate(-5, 5), amount(0.3, 2.5);
    for (int trial = 0; trial < 12; ++trial) {
        SCOPED_TRACE(trial);
        vxDoc doc;
        const int kind = trial % 4;
        const vxItemShared a = ops::AddPoint(doc, coordinate(random), coordinate(random));
        const vxItemShared b = ops::AddPoint(doc, coordinate(random), coordinate(random));
        vxItemShared defining;
        vxValue value;
        if (kind < 2) {
            defining = ops::AddPoint(doc, coordinate(random), coordinate(random));
            value = vxValue::ConstructExpression(SymExpression(SymScalar::ConstructReal(amount(random))), 0);
        } else {
            const vxItemShared p = ops::AddPoint(doc, coordinate(random), coordinate(random));
            const vxItemShared q = ops::AddPoint(doc, coordinate(random), coordinate(random));
            vxDocUndo undo(&doc, "Add Vector");
            defining = doc.AddItem(std::make_shared<vxVector>(
                doc.GetFigureEngine()->AddVector(p->GetEngineObject(), q->GetEngineObject())));
            if (kind == 3)
                defining = ops::AddSegment(doc, p, q);
            undo.Commit();
        }
        const auto made = Transform(doc, {a, b}, defining, value, kind);
        ASSERT_TRUE(made);
        ASSERT_EQ(made->GetImages().size(), 2u);
        for (int drag = 0; drag < 2; ++drag) {
            const auto* engineTransform = AsTransform(made->GetEngineObject().Get());
            ASSERT_NE(engineTransform, nullptr);
            const transform map = engineTransform->GetTransform();
            for (std::size_t i = 0; i < 2; ++i) {
                const s_point expected = TransformPoint(map, Position(made->GetSources()[i].item));
                const s_point image = Position(made->GetImages()[i].item);
                EXPECT_NEAR(image.x.value, expected.x.value, 1e-9);
                EXPECT_NEAR(image.y.value, expected.y.value, 1e-9);
            }
            FigureEngine& f = *doc.GetFigureEngine();
            f.MarkObject(a->GetEngineObject());
            f.DragSelection(SCReal(coordinate(random) / 5), SCReal(coordinate(random) / 5));
            f.ClearMarks();
            f.ResolveConstraints();
        }
    }
}

// A new amount that leaves a construction without solution (the tangent
// from a point to the image circle, once the point lies inside it) is
// reported as a conflict, though the engine's own solve of the new amount
// answered success and only left the line unbuilt; rolling the step back
// gives the figure back as it was. Committed, the step would hold a figure
// that a re-read solves elsewhere.
TEST(TransformItems, AnAmountThatLeavesAConstructionWithoutSolutionIsRefused)
{
    vxDoc doc;
    const vxItemShared centre = ops::AddPoint(doc, 0, 0), g = ops::AddPoint(doc, 1, 0), f = ops::AddPoint(doc, 2, 0);
    const vxItemShared circle = ops::AddCircle(doc, g, f);
    const auto dilation = Transform(doc, {circle}, centre, vxValue::ConstructFromText(u"2", 0), 1);
    ASSERT_TRUE(dilation);
    vxItemShared image;
    for (const auto& pair : dilation->GetImages())
        if (const vxItemShared item = pair.item.lock(); dynamic_cast<vxCircle*>(item.get()) != nullptr)
            image = item;
    ASSERT_TRUE(image);
    const vxItemShared c = ops::AddPoint(doc, 10, 0.5);
    const vxItemShared line = doc.AddLineInfinite(s_line(s_vector(1, 0), -10), {}).lock();
    ASSERT_TRUE(line);
    ASSERT_FALSE(doc.AddIncidence(c, line).expired());
    ASSERT_FALSE(doc.AddTangency(image, line, {}).expired());
    // Undo and rollback read the figure back: its items are new ones.
    const auto tangent = [&] {
        SCGObject k0, l0;
        for (const auto& item : standin::AllOf<vxCircle>(doc))
            if (item->GetEngineObject()->GetName() == image->GetEngineObject()->GetName())
                k0 = item->GetEngineObject();
        if (const auto lines = standin::AllOf<vxLine>(doc); lines.size() == 1)
            l0 = lines[0]->GetEngineObject();
        if (k0.Get() == nullptr || l0.Get() == nullptr)
            return false;
        const s_circle k = k0->as_circle();
        const s_line l = l0->as_line();
        const double distance = std::abs(l.normal.x.value * k.center.x.value + l.normal.y.value * k.center.y.value +
                                         l.constant.value) /
                                std::hypot(l.normal.x.value, l.normal.y.value);
        return l0->IsDefined() && std::abs(distance - k.radius.value) < 1e-9;
    };
    ASSERT_TRUE(tangent());
    const std::string before = WithEngineObjectsSorted(CanonicalDump(doc));
    const int steps = ops::History(doc).GetCount();

    // Refused with its reason: the figure stays as it was and no step is left.
    doc.SetConstraintReportConsumer(true);
    EXPECT_FALSE(doc.SetTransformValue(dilation, SymExpression(SymScalar::ConstructInt(6)), false));
    EXPECT_FALSE(doc.GetLastEditMessage().empty());
    EXPECT_FALSE(doc.TakeConstraintAddedReport());
    doc.SetConstraintReportConsumer(false);
    EXPECT_EQ(ops::History(doc).GetCount(), steps);
    EXPECT_EQ(WithEngineObjectsSorted(CanonicalDump(doc)), before);
    EXPECT_TRUE(tangent());

    // An amount the figure can take still goes through.
    const auto dilations = standin::AllOf<vxDilation>(doc);
    ASSERT_EQ(dilations.size(), 1u);
    EXPECT_TRUE(doc.SetTransformValue(dilations[0], SymExpression(SymScalar::ConstructInt(3)), false));
    EXPECT_TRUE(tangent());
    EXPECT_EQ(ops::History(doc).GetCount(), steps + 1);
}

} // namespace
