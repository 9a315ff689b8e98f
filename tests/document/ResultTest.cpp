// Results: settings and their stored defaults, weight levels, output names
// and the result-changed event at the document.
#include <gtest/gtest.h>

#include <memory>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>

#include "DocumentTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxResult.h"
#include "engine/facade/FigureEngine.h"

namespace {

// A configuration store in memory for one test; the previous one comes back.
class ScopedStore {
public:
    ScopedStore() : store_(new wxFileConfig(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0))
    {
        previous_ = wxConfigBase::Set(store_);
        vxResultSettings::ResetDefaultsForTesting();
    }
    ~ScopedStore()
    {
        wxConfigBase::Set(previous_);
        delete store_;
        vxResultSettings::ResetDefaultsForTesting();
    }
    wxConfigBase* operator->() const { return store_; }

private:
    wxConfigBase* store_;
    wxConfigBase* previous_ = nullptr;
};

TEST(ResultTest, DisplayRulesOfTheSettings)
{
    vxResultSettings s;
    s.tooBig = true;
    s.showName = false;
    EXPECT_FALSE(s.ShowsInDiagram());
    EXPECT_TRUE(s.ShowsName());
    EXPECT_TRUE(s.ShowsInOutput());  // output_if_too_big

    vxResultSettings t;
    t.output_if_too_big = false;
    t.SetShowInOutput(true);
    EXPECT_TRUE(t.output);
    EXPECT_TRUE(t.output_if_too_big);
    t.SetShowInOutput(false);
    EXPECT_FALSE(t.output);
    EXPECT_TRUE(t.output_if_too_big);
    EXPECT_TRUE(t.ShowsOnlyInDiagram());

    vxResultSettings u = t;
    u.name = SCName::ConstructText(u"other");
    u.spareFlag = !t.spareFlag;
    EXPECT_TRUE(u.Equals(t));
    u.keepRequestedName = true;
    EXPECT_FALSE(u.Equals(t));
    EXPECT_FALSE(u.EvaluationDiffers(t));
    u.assumptions = !t.assumptions;
    EXPECT_TRUE(u.EvaluationDiffers(t));
}

TEST(ResultTest, DefaultsComeFromTheStoreButOutputIfTooBigStaysOn)
{
    ScopedStore store;
    store->SetPath("/Settings");
    store->Write("Result.ShowInOutputWindowIfTooBig", false);
    store->Write("Result.SubIntermediate", false);
    store->Write("Result.UseAssumptions", true);
    store->SetPath("/");
    const wxString path = store->GetPath();
    const vxResultSettings d = vxResultSettings::ConstructDefault();
    EXPECT_TRUE(d.output_if_too_big);
    EXPECT_FALSE(d.substitute);
    EXPECT_TRUE(d.assumptions);
    EXPECT_TRUE(d.showName);  // absent keys keep the built-in default
    EXPECT_FALSE(d.tooBig);

    vxResultSettings changed = d;
    changed.showName = false;
    vxResultSettings::SetDefaults(changed);
    bool stored = true;
    EXPECT_TRUE(store->Read("/Settings/Result.ShowName", &stored));
    EXPECT_FALSE(stored);
    EXPECT_EQ(store->GetPath(), path);
}

TEST(ResultTest, WeightLevelsClampAndLimit)
{
    struct Case {
        int level, clamped, limit;
    };
    const Case cases[] = {{-1, 0, 0}, {0, 0, 0}, {1, 1, 16}, {4, 4, 128}, {6, 6, 2147483647}, {9, 6, 2147483647}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClampResultWeightLevel(c.level), c.clamped) << c.level;
        EXPECT_EQ(ResultWeightLimitForLevel(c.level), c.limit) << c.level;
    }
    EXPECT_TRUE(SetResultWeightLevelForDialog(3));
    EXPECT_FALSE(SetResultWeightLevelForDialog(7));
    EXPECT_FALSE(SetResultWeightLevelForDialog(-1));
    EXPECT_EQ(GetResultWeightLevelForDialog(), 3);
}

// One program run: the first document reads the configured level (4 without
// the key; out-of-range stored levels are clamped), and later levels set by
// the user are stored.
TEST(ResultTest, TheFirstDocumentReadsTheLevelAndTheUserSetsIt)
{
    ScopedStore store;
    vxDoc::ForgetConfiguredLevelForTesting();
    vxDoc doc;
    EXPECT_EQ(GetResultWeightLevel(), 4);
    auto manager = doc.GetResultManager();
    const int limit = manager->GetTooBigWeight();
    EXPECT_EQ(limit, 128);
    EXPECT_TRUE(129 > limit);   // a result of weight 129 is too big
    EXPECT_FALSE(128 > limit);  // one of weight 128 is not

    vxDoc::SetMaxDiagramResultWeight(9);
    EXPECT_EQ(GetResultWeightLevel(), 6);
    long stored = -5;
    EXPECT_TRUE(store->Read("/DocDefaults/MaxDiagramResultWeight", &stored));
    EXPECT_EQ(stored, 6);
    vxDoc::SetMaxDiagramResultWeight(-1);
    EXPECT_EQ(GetResultWeightLevel(), 0);
    EXPECT_EQ(manager->GetTooBigWeight(), 0);
    vxDoc::SetMaxDiagramResultWeight(4);
    vxDoc second;  // every new document takes the configured level
    EXPECT_EQ(GetResultWeightLevel(), 4);
}

TEST(ResultTest, OutOfRangeStoredLevelsAreClamped)
{
    for (const long stored : {9L, -3L}) {
        ScopedStore store;
        store->Write("/DocDefaults/MaxDiagramResultWeight", stored);
        vxDoc::ForgetConfiguredLevelForTesting();
        vxDoc doc;
        EXPECT_EQ(GetResultWeightLevel(), stored > 0 ? 6 : 0) << stored;
    }
    vxDoc::ForgetConfiguredLevelForTesting();
}

TEST(ResultTest, OutputNamesComeFromTheFacadeGenerator)
{
    vxDoc doc;
    auto manager = doc.GetResultManager();
    // A fresh document names its first result like any other: asking makes
    // the facade whose generator hands the names out.
    ASSERT_FALSE(doc.HasFigureEngine());
    const SCName first = manager->GetOutputName(SCName(), false);
    EXPECT_EQ(Narrow(first.GetText()).rfind("z", 0), 0u) << Narrow(first.GetText());
    EXPECT_EQ(manager->GetOutputName(first, true).GetText(), first.GetText());
    const SCName another = manager->GetOutputName(first, false);
    EXPECT_NE(another.GetText(), first.GetText());

    EXPECT_TRUE(manager->ReserveName(SCName::ConstructText(u"area")));
    EXPECT_NE(manager->GetOutputName(SCName::ConstructText(u"area"), false).GetText(), u"area");
    manager->ReleaseName(SCName::ConstructText(u"area"));

    // Releasing without a facade is a no-op and makes none.
    doc.DeleteFigureEngine();
    manager->ReleaseName(first);
    EXPECT_FALSE(doc.HasFigureEngine());
}

TEST(ResultTest, RequestIdsAreNeverReused)
{
    vxResult a, b;
    EXPECT_EQ(a.requestId, -1);
    a.AssignRequestId();
    b.AssignRequestId();
    EXPECT_GT(b.requestId, a.requestId);
    const vxResult v = vxResult::ConstructValue(vxValue::ConstructExpression(Parse("x"), 0), vxResultComplete);
    EXPECT_EQ(v.requestId, -1);
    EXPECT_TRUE(v.first.SharesObjectWith(v.latest));
}

// Events straight into the document: a complete outcome of a current
// request is stored, a partial one and one of a retired request are not, and
// an owner keeps one entry, dropped when it starts again or goes.
TEST(ResultTest, TheDocumentKeepsOneCompletedResultPerOwner)
{
    vxDoc doc;
    auto handler = doc.GetBackgroundEvaluateHandler();
    const int id = vxResultChangedEvent::GetEventId();
    const vxValue value = vxValue::ConstructExpression(Parse("x + 1"), 0);

    handler->RequestChanged(-1, 1000);
    vxResultChangedEvent partial(id, 1000, vxResultPartial, value.ToSerialized());
    doc.ProcessEvent(partial);
    EXPECT_EQ(doc.GetCompletedResultCount(), 0u);

    vxResultChangedEvent complete(id, 1000, vxResultComplete, value.ToSerialized());
    doc.ProcessEvent(complete);
    const vxResult kept = doc.GetCompletedResult(1000);
    EXPECT_EQ(kept.status, vxResultComplete);
    EXPECT_EQ(kept.requestId, 1000);
    EXPECT_EQ(Text(kept.latest, 0), Text(Parse("x + 1")));

    handler->RequestChanged(1000, 1001);  // the owner started again
    EXPECT_EQ(doc.GetCompletedResultCount(), 0u);
    vxResultChangedEvent stale(id, 1000, vxResultComplete, value.ToSerialized());
    doc.ProcessEvent(stale);
    EXPECT_EQ(doc.GetCompletedResult(1000).status, vxResultNone);

    vxResultChangedEvent newer(id, 1001, vxResultComplete, value.ToSerialized());
    doc.ProcessEvent(newer);
    EXPECT_EQ(doc.GetCompletedResultCount(), 1u);
    handler->RequestChanged(1001, -1);  // the owner went
    EXPECT_EQ(doc.GetCompletedResultCount(), 0u);

    EXPECT_EQ(doc.GetCompletedResult(-1).status, vxResultNone);
    wxCommandEvent other(wxEVT_MENU, id);  // another class: ignored
    doc.ProcessEvent(other);

    handler->RequestChanged(-1, 1002);
    vxResultChangedEvent last(id, 1002, vxResultComplete, value.ToSerialized());
    doc.ProcessEvent(last);
    doc.DeleteContents();  // reset
    EXPECT_EQ(doc.GetCompletedResultCount(), 0u);
    handler->RequestChanged(1002, -1);
}

} // namespace
