// Every kind of label stays where it is through any number of saves and
// opens: a figure saved and opened five times, as a view asks its graphs
// for their places, shows each label at the place it had, and one undo
// after an opening gives the opened figure back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "FigureStepsTestSupport.h"
#include "FigureTextSupport.h"
#include "ValueElementsTestSupport.h"
#include "items/vxAttachedItem.h"
#include "items/vxFunction.h"

namespace {

SymScalar Var(const char16_t* name) { return SymScalar::ConstructVariableText(name, SCReal(0.0)); }
SymScalar Typed(const char16_t* text) { return valuefig::Text(text).GetExpression(0).AsSymScalar(); }

vxItemShared Graph(vxDoc& doc, vxDoc::FunctionRecord record)
{
    const vxItemShared graph = doc.AddFunction(record).lock();
    EXPECT_TRUE(graph);
    return graph;
}

vxDoc::FunctionRecord Cartesian(const char16_t* f, double start = 0, double end = 0)
{
    vxDoc::FunctionRecord r;
    r.first = r.third = Var(u"x");
    r.second = Typed(f);
    r.start = SCReal(start), r.end = SCReal(end);
    return r;
}

struct Kind {
    const char* name;
    std::function<void(vxDoc&)> make;
};

// Each kind on objects of its own, far from the others.
const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"function equation of a graph without a domain", [](vxDoc& d) {
             vxValue typed = valuefig::Text(u"x^2/2+5");
             EXPECT_FALSE(d.AddFunctionEquationConstraint(Graph(d, Cartesian(u"x^2")), typed, 0).expired());
         }},
        {"function equation of a graph with a domain", [](vxDoc& d) {
             vxValue typed = valuefig::Text(u"x-20");
             EXPECT_FALSE(d.AddFunctionEquationConstraint(Graph(d, Cartesian(u"x", 18, 24)), typed, 0).expired());
         }},
        {"function equation of a polar graph", [](vxDoc& d) {
             vxDoc::FunctionRecord r;
             r.kind = 1;
             r.first = Var(u"t");
             r.second = Typed(u"1+cos(t)");
             r.start = SCReal(0.0), r.end = SCReal(6.0);
             vxValue typed = valuefig::Text(u"2+cos(t)");
             EXPECT_FALSE(d.AddFunctionEquationConstraint(Graph(d, r), typed, 1).expired());
         }},
        {"function equation of a parametric curve", [](vxDoc& d) {
             vxDoc::FunctionRecord r;
             r.kind = 2;
             r.first = SymCos(Var(u"s"), false);
             r.second = SymSin(Var(u"s"), false);
             r.third = Var(u"s");
             r.start = SCReal(-1.0), r.end = SCReal(2.0);
             vxValue typed = valuefig::Pair(u"cos(t)-30", u"sin(t)+1");
             EXPECT_FALSE(d.AddFunctionEquationConstraint(Graph(d, r), typed, 2).expired());
         }},
        {"equation of a graph", [](vxDoc& d) {
             const vxItemShared graph = Graph(d, Cartesian(u"x^3-40"));
             EXPECT_FALSE(d.AddEquationMeasure(graph, 1, 0, nullptr, nullptr, false).expired());
         }},
        {"equation of a graph with a domain", [](vxDoc& d) {
             const vxItemShared graph = Graph(d, Cartesian(u"x^2+50", -1, 2));
             EXPECT_FALSE(d.AddEquationMeasure(graph, 1, 0, nullptr, nullptr, false).expired());
         }},
        {"every value constraint, annotation, relation and measurement", [](vxDoc& d) { valuefig::BuildFigure(d); }},
        {"mechanics", [](vxDoc& d) {
             figsteps::MechanicsKinds mechanics(d, 200);
             for (auto& [name, step] : mechanics.steps)
                 step();
         }},
    };
    return kinds;
}

// What a view asks as it draws: each graph's place for its ranges.
void AskAsAView(vxDoc& doc)
{
    vxCurveViewRanges ranges;
    ranges.visible = SCRealPair(SCReal(-10.0), SCReal(10.0));
    ranges.further = SCRealPair(SCReal(-20.0), SCReal(20.0));
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (auto* graph = dynamic_cast<vxFunction*>(item.get())) {
            s_point p;
            graph->GetPositionInView(p, ranges);
        }
}


void ExpectSameLabels(const std::vector<LabelPlace>& now, const std::vector<LabelPlace>& saved, const std::string& when)
{
    ASSERT_EQ(now.size(), saved.size()) << when;
    for (std::size_t i = 0; i < now.size(); ++i) {
        ASSERT_EQ(now[i].kind, saved[i].kind) << when;
        EXPECT_NEAR(now[i].at.x.value, saved[i].at.x.value, 1e-12) << now[i].kind << ", " << when;
        EXPECT_NEAR(now[i].at.y.value, saved[i].at.y.value, 1e-12) << now[i].kind << ", " << when;
    }
}

}  // namespace

TEST(LabelPlaces, EveryKindOfLabelStaysThroughFiveOpeningsAndAnUndo)
{
    auto doc = std::make_unique<vxDoc>();
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        kind.make(*doc);
    }
    ASSERT_TRUE(valuefig::Settle(*doc));
    AskAsAView(*doc);
    const std::vector<LabelPlace> saved = LabelPlaces(*doc);
    ASSERT_GT(saved.size(), 40u);
    const std::string path = (wxFileName::CreateTempFileName("labels") + ".qv").utf8_string();
    for (int opening = 1; opening <= 5; ++opening) {
        const std::string when = "opening " + std::to_string(opening);
        wxString error;
        ASSERT_TRUE(vxDocIO::SaveDocumentFile(*doc, path, error)) << error;
        doc = std::make_unique<vxDoc>();
        ASSERT_TRUE(vxDocIO::LoadDocument(*doc, path, true)) << when;
        // Before any view asks and after one has.
        ExpectSameLabels(LabelPlaces(*doc), saved, when + ", read");
        ASSERT_TRUE(valuefig::Settle(*doc));
        AskAsAView(*doc);
        ExpectSameLabels(LabelPlaces(*doc), saved, when + ", drawn");
        // A step and its undo give the opened figure back.
        figsteps::Point(*doc, 500, 500);
        ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
        AskAsAView(*doc);
        ExpectSameLabels(LabelPlaces(*doc), saved, when + ", a step undone");
        if (HasFatalFailure())
            break;
    }
    wxRemoveFile(path);
}
