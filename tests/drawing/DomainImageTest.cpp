// The targets that open domain dialogs: a click
// on a function graph, a locus or an envelope runs its dialog (scripted
// here), starts no in-place editor and hands out no edit request.
#include <gtest/gtest.h>

#include "CurveImageSupport.h"
#include "drawing/images/vxEnvelopeImage.h"
#include "drawing/images/vxImageDialogs.h"
#include "drawing/images/vxLineCacheItemImage.h"
#include "items/vxEnvelope.h"
#include "items/vxFunction.h"

namespace {

// Registers scripted dialogs for one test and counts their runs.
struct ScriptedDialogs {
    // The callbacks capture this, so the object must stay where it was built for as long as they
    // are registered. The flag ok is captured by value and stands for the button pressed: true for
    // OK, false for Cancel.
    explicit ScriptedDialogs(bool ok)
    {
        vxImageDialogs dialogs;
        // The function dialog has two ways to answer, its return value and changed. Both are set
        // to ok, so a cancelled run reports neither success nor a change.
        dialogs.runFunction = [this, ok](vxDoc*, const vxItemShared& item, bool& changed) {
            ++runs;
            last = item;
            changed = ok;
            return ok;
        };
        dialogs.runLocus = [this, ok](vxDoc*, const vxItemShared& item) {
            ++runs;
            last = item;
            return ok;
        };
        // On OK this callback also edits the envelope, moving its start from 0 to -1, which the
        // test reads back afterwards. On Cancel the item is left alone.
        dialogs.runEnvelope = [this, ok](vxDoc*, const vxItemShared& item) {
            ++runs;
            last = item;
            if (ok)
                dynamic_cast<vxEnvelope&>(*item).SetTraceParameters(CurveDoc::Var(u"t"), SCReal(-1.0), SCReal(1.0),
                                                                    SCReal(5.0));
            return ok;
        };
        SetImageDialogs(dialogs);
    }
    // An empty set replaces the callbacks before runs and last go away, so no later click can
    // reach a destroyed object. The click at the end of the test also relies on this.
    ~ScriptedDialogs() { SetImageDialogs(vxImageDialogs()); }
    int runs = 0;
    vxItemShared last;
};

// A trace target that counts the document's invalidations of envelopes.
class CountingTrace : public vxEnvelopeTraceTarget {
public:
    void TraceInvalidated(const SymScalar&) override { ++count; }
    int count = 0;
};

} // namespace

TEST(DomainDialogs, ClickingACurveOrAnEnvelopeRunsItsDialogAndNoEditor)
{
    CurveDoc f;
    const SymScalar x = CurveDoc::Var(u"x");
    const vxItemShared graph = f.Function(0, x, SymMultiply(x, x), x);
    const vxItemShared point = f.Point(1, 1);
    const SymScalar t = CurveDoc::Var(u"t");
    const vxItemShared locus = f.doc.AddLocus(point, t, SCReal(0.0), SCReal(1.0), true).lock();
    const vxItemShared envelope = f.doc.AddTrace(t, SCReal(0.0), SCReal(2.0), SCReal(4.0), {point}, false).lock();
    ASSERT_TRUE(graph && locus && envelope);
    vxFunctionImage functions;
    vxParametricCurveImage curves;
    vxLocusImage loci;
    vxEnvelopeImage envelopes;
    EXPECT_EQ(functions.GetValuePart(), -1);
    EXPECT_EQ(curves.GetValuePart(), 1);
    EXPECT_EQ(loci.GetValuePart(), 1);
    EXPECT_EQ(envelopes.GetValuePart(), -1);
    // Targets only for their own kinds.
    EXPECT_FALSE(functions.CreateTarget(point, wxRect(), 1));
    EXPECT_FALSE(loci.CreateTarget(graph, wxRect(), 1));
    EXPECT_FALSE(envelopes.CreateTarget(graph, wxRect(), 1));
    // The envelope draws nothing itself.
    DrawingCanvas canvas;
    EXPECT_TRUE(DrawAlone(canvas.DC(), CurveView(), envelopes, envelope).GetPartKeys().size() <= 1);
    EXPECT_TRUE(InkedPixels(canvas.Picture()).empty());

    auto& traced = dynamic_cast<vxEnvelope&>(*envelope);
    const auto counter = std::make_shared<CountingTrace>();
    // One counter serves both passes and is never reset, so each pass has to compare with the
    // count it started from.
    traced.AddTraceTarget(counter);
    // Cancel must come first: it expects the start to be still 0, and the OK pass then sets it to
    // -1. In the other order the cancelled pass would read -1 and fail.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ScriptedDialogs dialogs(ok);
        const int invalidated = counter->count;
        struct Click {
            vxItemImage& image;
            vxItemShared item;
        } clicks[] = {{functions, graph}, {loci, locus}, {envelopes, envelope}};
        for (const Click& click : clicks) {
            const vxItemTargetShared target = click.image.CreateTarget(click.item, wxRect(10, 10, 5, 5), 1);
            ASSERT_TRUE(target);
            EXPECT_EQ(target->partKey, -1);
            EXPECT_FALSE(target->OpensInPlace());
            // The request is filled beforehand so that Open has to clear it. With a null request
            // the check below would pass even if Open never touched it.
            vxEditRequestShared request = std::make_shared<vxEditRequestSymbolic>();
            target->Open(request, &f.doc, CurveView());
            EXPECT_FALSE(request);
            EXPECT_EQ(dialogs.last, click.item);
        }
        // The dialogs are made anew in each pass, so three clicks give exactly three runs, one for
        // each kind of item.
        EXPECT_EQ(dialogs.runs, 3);
        // A changed function discards the envelope traces; a cancelled one not.
        EXPECT_EQ(counter->count > invalidated, ok);
        SymScalar variable;
        SCReal start, end, steps;
        traced.GetTraceParameters(variable, start, end, steps);
        // The start value shows whether the edit reached the envelope: 0 from its creation after
        // Cancel, -1 from the scripted dialog after OK.
        EXPECT_EQ(start.value, ok ? -1.0 : 0.0);
    }
    // No dialog registered: a cancelled click.
    const vxItemTargetShared target = envelopes.CreateTarget(envelope, wxRect(), 1);
    // The last ScriptedDialogs ended with the loop, so Open meets an empty set of dialogs here.
    vxEditRequestShared request;
    target->Open(request, &f.doc, CurveView());
    EXPECT_FALSE(request);
}
