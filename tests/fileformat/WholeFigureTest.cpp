// One figure holding every element kind the figure XML writes, with every
// document-level section set and every result settled: saved, opened and
// saved again it gives the same bytes, its measurements come back without
// being evaluated and equal what a fresh evaluation gives; each addition
// undoes and redoes to the snapshot text it had; a copy pastes into empty
// and non-empty documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <thread>
#include <typeindex>

#include <wx/app.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include "DeclaredFunction.h"
#include "FigureStepsTestSupport.h"
#include "FigureTextSupport.h"
#include "ValueElementsTestSupport.h"
#include "operations/vxExpressionUtilities.h"
#include "engine/symobjects/SymGCurveApproximation.h"
#include "engine/symobjects/SymGNgon.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxArc.h"
#include "items/vxCircle.h"
#include "items/vxDirection.h"
#include "items/vxEnvelope.h"
#include "items/vxExpression.h"
#include "items/vxFunction.h"
#include "items/vxLineInfinite.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxPicture.h"
#include "items/vxPlotBox.h"
#include "items/vxPolygon.h"
#include "items/vxSpringDamperActuator.h"
#include "items/vxTableBox.h"
#include "items/vxText.h"
#include "items/vxTransform.h"
#include "numeric/s_line.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

using valuefig::ItemsOf;
using valuefig::Settle;
using valuefig::Text;

// How far a written place may move when the solver places it again (a
// label on an n-gon's centre moves by about 1e-9 at each solve).
constexpr double kDigits = 1e-8;

using figsteps::Int;
using figsteps::Var;

// Runs the body as one undoable step of the document.
template <class Body>
void Step(vxDoc& doc, const char* name, Body&& body)
{
    vxDocUndo undo(&doc, name);
    vxDocResolveConstraints hold(&doc);
    body();
    doc.Modify(true);
    undo.Commit();
}

wxImage Picture()
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(3, 2);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            image.SetRGB(x, y, static_cast<unsigned char>(90 * x), static_cast<unsigned char>(120 * y), 40);
    return image;
}

// The figure, built in undoable steps; the kinds sit apart from each other
// so that no constraint fights another.
struct WholeFigure {
    vxDoc doc;
    figsteps::GeometryKinds geometry{doc, -40};
    figsteps::MechanicsKinds mechanics{doc, 100};
    vxItemShared otherArc, held, heldBar, distance, direction;
    std::vector<std::u16string> resultNames;
    figsteps::Steps steps;

    WholeFigure()
    {
        steps = geometry.steps;
        Append({
            {"conic", [this] {
                 Step(doc, "Add Conic", [this] {
                     const vxItemShared o = valuefig::Point(doc, 20, -40), f = valuefig::Point(doc, 22, -39.5),
                                        on = valuefig::Point(doc, 21, -38);
                     doc.AddItem(std::make_shared<vxConic>(doc.GetFigureEngine()->AddCentralConic(
                         o->GetEngineObject(), f->GetEngineObject(), on->GetEngineObject(), 0)));
                 });
             }},
            {"generic function", [this] {
                 const SymScalar X = Var(u"X");
                 const SymFunction h = SymGenericFunction::ConstructNamed(
                     SCName::ConstructText(u"h"), SymFunctionBody::ConstructParts(SymPower(X, Int(2)), X), true);
                 vxDoc::FunctionRecord f;
                 f.first = f.third = Var(u"x");
                 // In the order the reader gives: 1 + x.
                 f.second = FunctionApplication::Construct(h, SymAdd(Int(1), Var(u"x")));
                 ASSERT_FALSE(doc.AddFunction(f).expired());
             }},
            {"function variable", [this] {
                 // The user's function q, graphed as y = q(x - 1).
                 Step(doc, "Add Function", [this] {
                     vxDoc::FunctionRecord f;
                     f.first = f.third = Var(u"x");
                     f.second = ApplyDeclaredFunction(u"q", SymAdd(Int(-1), Var(u"x")));
                     ASSERT_FALSE(doc.AddFunction(f).expired());
                 });
             }},
            {"locus", [this] {
                 ASSERT_FALSE(doc.AddLocus(geometry.d, Var(u"t"), SCReal(0.0), SCReal(1.0), false).expired());
             }},
            {"second arc", [this] {
                 Step(doc, "Add Arc", [this] {
                     const vxItemShared centre = valuefig::Point(doc, 30, -40), rim = valuefig::Point(doc, 32, -40),
                                        end = valuefig::Point(doc, 30, -38);
                     const vxItemShared round = doc.AddItem(std::make_shared<vxCircle>(
                         doc.GetFigureEngine()->AddCircle(centre->GetEngineObject(), rim->GetEngineObject())));
                     FigureEngine& engine = *doc.GetFigureEngine();
                     bool ok = false;
                     const SCGObject object = engine.AddArc(round->GetEngineObject(), ok);
                     ASSERT_TRUE(ok);
                     engine.AddCurveApproximationPoint(rim->GetEngineObject(), object, 0);
                     engine.AddCurveApproximationPoint(end->GetEngineObject(), object, -1);
                     otherArc = doc.AddItem(std::make_shared<vxArc>(object, round, rim, end));
                 });
             }},
            // (A measurement of what an annotation shows answers that
            // annotation: one arc each.)
            {"arc length measure",
             [this] { ASSERT_FALSE(doc.AddArcDistanceMeasure(otherArc, 0, nullptr, nullptr, false).expired()); }},
            {"arc length annotation", [this] {
                 ASSERT_FALSE(doc.AddArcDistanceAnnotation(geometry.arc, MUIStringHandleFromText(u"s")).expired());
             }},
            {"text", [this] {
                 Step(doc, "Add Text", [this] {
                     auto text =
                         std::dynamic_pointer_cast<vxText>(doc.AddText(wxRect2DDouble(-30, -20, 120, 40)).lock());
                     ASSERT_TRUE(text);
                     text->SetText("A & B < C ]]> \"quoted\"");
                 });
             }},
            {"picture", [this] {
                 Step(doc, "Add Picture", [this] {
                     auto picture = std::dynamic_pointer_cast<vxPicture>(doc.AddPictureFromImage(Picture()).lock());
                     ASSERT_TRUE(picture);
                     picture->SetStoredRect(wxRect2DDouble(-30, -50, 60, 40));
                     picture->SetMaskColour(wxColour(90, 120, 40));
                 });
             }},
            {"expression", [this] {
                 const SymScalar typed = SymAdd(SymDivide(Int(1), Int(3)), Int(5));
                 const vxValue value = vxValue::ConstructExpression(SymExpression(typed.Simplify()), 0);
                 ASSERT_FALSE(
                     doc.AddExpression(s_point(-25, -10), MUIStringHandleFromText(u"1/3+5"), 0, &value, nullptr,
                                       nullptr)
                         .expired());
             }},
            {"expression annotation", [this] {
                 const SymScalar y = SymScalar::ConstructVariableText(u"y", SCReal(1.0));
                 ASSERT_FALSE(doc.AddAnnotationExpression(s_point(-25, -5),
                                                          SymDivide(SymSqrt(y), Int(2)).CreateLayout(LayoutOptions()))
                                  .expired());
             }},
            // Every value constraint, value annotation, relation and
            // measurement kind, each on objects of its own.
            {"values, relations and measurements", [this] {
                 Step(doc, "Add Values", [this] { valuefig::BuildFigure(doc); });
             }},
            {"point proportion", [this] {
                 vxItemShared along, free;
                 Step(doc, "Add Segment", [&] {
                     along = valuefig::Segment(doc, 60, -40, 64, -38);
                     free = valuefig::Point(doc, 61, -37);
                 });
                 ASSERT_FALSE(doc.AddPointProportionality(along, free, Text(u"1/4")).expired());
             }},
            {"function equation", [this] {
                 vxDoc::FunctionRecord line;
                 line.first = line.second = Var(u"x");
                 const vxItemShared graph = doc.AddFunction(line).lock();
                 ASSERT_TRUE(graph);
                 vxValue equation = Text(u"x^2-1");
                 ASSERT_FALSE(doc.AddFunctionEquationConstraint(graph, equation, 0).expired());
             }},
        });
        Append(mechanics.steps);
        Append({
            {"held bar", [this] {
                 Step(doc, "Add Bar", [this] {
                     held = valuefig::Point(doc, 110, 0);
                     const vxItemShared end = valuefig::Point(doc, 112, 0.5);
                     heldBar = valuefig::Segment(doc, held, end);
                     distance = doc.AddDistanceConstraint(held, end, Text(u"2")).lock();
                     direction = doc.AddDirectionConstraint(heldBar, vxDirection::kDirection, Text(u"1/4")).lock();
                     ASSERT_FALSE(doc.AddMass(end, Text(u"1")).expired());
                 });
             }},
            {"motion input", [this] {
                 ASSERT_FALSE(doc.AddVelocityAcceleration(distance, Text(u"1"), Text(u"0")).expired());
             }},
            {"reaction force", [this] {
                 ASSERT_FALSE(doc.AddReactionForceMeasure(distance, 1, nullptr, nullptr, false).expired());
             }},
            {"resultant acceleration", [this] {
                 ASSERT_FALSE(doc.AddResultantAcceleration(direction, 1, nullptr, nullptr, false).expired());
             }},
            {"plots", [this] { Step(doc, "Add Plots", [this] { AddPlots(); }); }},
            {"table", [this] { Step(doc, "Add Table", [this] { AddTable(); }); }},
            // Last: the document's variables follow its figure's, and a
            // later step would take those of no object away.
            {"document sections", [this] { Step(doc, "Sections", [this] { figsteps::FillDocument(doc); }); }},
        });
    }

    void Append(figsteps::Steps more)
    {
        for (auto& step : more)
            steps.push_back(std::move(step));
    }

    // The names of the measured results the boxes show.
    void CollectResultNames()
    {
        resultNames.clear();
        for (const vxItemShared& item : {mechanics.motion, mechanics.pin})
            for (int i = 0; i < item->GetResultCount(); ++i) {
                vxResult r;
                item->GetResultAt(r, i);
                resultNames.push_back(r.name.GetText());
            }
    }

    // Two variables the springs made: what the boxes run over.
    std::vector<std::u16string> SpringVariables()
    {
        std::vector<std::u16string> out;
        for (const auto& [name, variable] : doc.GetVariables().entries)
            if (name != u"a" && name != u"b")
                out.push_back(name);
        return out;
    }

    void AddPlots()
    {
        CollectResultNames();
        const std::vector<std::u16string> variables = SpringVariables();
        ASSERT_GE(variables.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            auto data = std::make_shared<vxPlotData>();
            data->variable = variables[static_cast<std::size_t>(i)];
            for (std::size_t k = 0; k < resultNames.size(); ++k)
                if (i == 0 || k == 1) {
                    vxResult r;
                    r.name = SCName::ConstructText(resultNames[k]);
                    data->results.push_back(r);
                }
            data->minimum = i == 0 ? 0 : -2, data->maximum = i == 0 ? 5 : 2;
            data->scaleX = 2, data->panY = -3;
            data->boundaryX = 1, data->boundaryY = 2, data->boundaryWidth = 300, data->boundaryHeight = 200;
            auto box = std::make_shared<vxPlotBox>(wxRect2DDouble(150 + 320 * i, 20, 300, 200), data, wxSize(300, 200));
            doc.AddItem(box);
            if (i == 1) {
                vxPlotProperties style = vxDisplayProperties().GetPlotProperties(30);
                style.SetLayer(4, wxColour(0x12, 0x34, 0x56), 3, 101);
                style.axesWidth = 2;
                style.title = u"Motion & <speed>";
                style.titleColour = wxColour(0xaa, 0x00, 0x33);
                style.titleFont = StandardFont(16);
                vxDisplayProperties properties = box->GetDisplayProperties();
                properties.SetPlotProperties(style);
                box->SetDisplayProperties(properties);
            }
        }
    }

    void AddTable()
    {
        CollectResultNames();
        const std::vector<std::u16string> variables = SpringVariables();
        ASSERT_FALSE(variables.empty());
        auto data = std::make_shared<vxTableData>();
        data->variable = variables[0];
        for (const auto& n : resultNames) {
            vxResult r;
            r.name = SCName::ConstructText(n);
            data->results.push_back(r);
        }
        data->minimum = -1, data->maximum = 4, data->rows = 10, data->scrollX = 5, data->scrollY = 7;
        data->columnWidths = {{1, 120}};
        data->rowHeights = {{3, 40}};
        auto box = std::make_shared<vxTableBox>(wxRect2DDouble(150, 260, 240, 250), data);
        doc.AddItem(box);
        vxTableProperties style = vxDisplayProperties().GetTableProperties(31);
        style.showLabels = false;
        style.title = u"Table 'one'";
        style.titleColour = wxColour(0x00, 0x66, 0x99);
        vxDisplayProperties properties = box->GetDisplayProperties();
        properties.SetTableProperties(style);
        box->SetDisplayProperties(properties);
    }

    void Build()
    {
        for (auto& [name, step] : steps) {
            step();
            ASSERT_FALSE(testing::Test::HasFatalFailure()) << name;
        }
        doc.UpdateNumericResults();
        ASSERT_TRUE(Settle(doc));
    }
};

// The elements every kind writes (a figure file of the whole figure holds
// each at least once).
const char* const kElements[] = {
    "<point ", "<label ", "<line_segment ", "<vector ", "<circle ", "<conic ", "<arc ", "<curve_approximation ",
    "<ngon ", "<line_infinite ", "<line_axis ", "<incidence ", "<tangency ", "<polygon ", "<function ",
    "<function_generic ", "<locus ", "<envelope ", "<rotation ", "<dilation ", "<reflection ", "<translation ",
    "<text ", "<picture ", "<expression ", "<expression_annotation ", "<distance_constraint ", "<radius_constraint ",
    "<coordinate_constraint ", "<direction_constraint ", "<vector_constraint ", "<angle_constraint ",
    "<parallel_constraint ", "<angle_bisector_constraint ", "<equation_constraint ", "<distance_annotation ",
    "<radius_annotation ", "<coordinate_annotation ", "<direction_annotation ", "<vector_annotation ",
    "<angle_annotation ", "<arc_distance_annotation ", "<midpoint_constraint ",
    "<perpendicular_bisector_constraint ", "<perpendicular ", "<perpendicular_annotation ",
    "<congruence_constraint ", "<congruence_annotation ", "<parallel_annotation ", "<distance_measure ",
    "<radius_measure ", "<area_measure ", "<perimeter_measure ", "<coordinate_measure ", "<direction_measure ",
    "<vector_measure ", "<angle_measure ", "<equation_measure ", "<arc_distance_measure ", "<mass ",
    "<applied_force ", "<applied_torque ", "<moment ", "<spring_damper_actuator ", "<velocity_acceleration ",
    "<pin_reaction_measure ", "<reaction_force_measure ", "<resultant_acceleration ",
    "<velocity_acceleration_measure ", "<plot ", "<plot_layer ", "<plot_properties ", "<plot_layer_properties ",
    "<table ", "<table_column ", "<table_row ", "<table_properties ", "<variable ",
    "<settings ", "<document_header", "<page_settings ", "<applet_settings ", "<html_settings ",
    "<point_proportional_constraint ", "<function_equation_constraint ",
    // (No "<function_variable ": the function table keeps no function that
    // only a curve applies, so this figure has none to write.)
};

std::string FileTextOf(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteFileText(doc, bytes));
    return bytes;
}

std::string Utf8Of(const std::string& utf16) { return Narrow(Utf16(utf16)); }

// The measured items in the order of the document, each kind by itself.
std::map<std::type_index, std::vector<vxItemShared>> MeasuredByKind(vxDoc& doc)
{
    std::map<std::type_index, std::vector<vxItemShared>> out;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (dynamic_cast<vxItemSymbolicResult*>(item.get()) != nullptr &&
            dynamic_cast<vxExpression*>(item.get()) == nullptr)
            out[std::type_index(typeid(*item))].push_back(item);
    return out;
}

// The exact text of each result of the item.
std::vector<std::string> ResultTexts(const vxItemShared& item)
{
    std::vector<std::string> out;
    for (int i = 0; i < std::max(1, item->GetResultCount()); ++i) {
        vxResult r;
        item->GetResultAt(r, i);
        out.push_back(Narrow(ValueLinearText(r.GetLatestValue())));
    }
    return out;
}

// The scalars of each result: the value, or its two components.
std::vector<SymScalar> ResultScalars(const vxItemShared& item)
{
    std::vector<SymScalar> out;
    for (int i = 0; i < std::max(1, item->GetResultCount()); ++i) {
        vxResult r;
        item->GetResultAt(r, i);
        const SymExpression e = r.GetLatestValue().GetExpression(0);
        SymScalar x, y;
        if (e.GetKind() == SymExpressionKind::Scalar) {
            out.push_back(e.AsSymScalar());
        } else if (SplitVectorExpression(e, x, y)) {
            out.push_back(x);
            out.push_back(y);
        }
    }
    return out;
}

// The number of each scalar with its variables at the values the figure's
// own variables of those names have now (a read re-solves the figure, and
// the stored values hold the variables' values from before).
std::vector<double> NumbersAt(const std::vector<SymScalar>& scalars, const std::map<std::u16string, double>& values)
{
    std::vector<double> out;
    for (SymScalar s : scalars) {
        OrderedSymScalarList variables;
        s.CollectVariables(variables);
        for (std::int32_t i = 0; i < variables.GetCount(); ++i) {
            const SymScalar& v = *variables.ItemAt(static_cast<std::size_t>(i));
            if (const auto it = values.find(v.ToLinearText()); it != values.end())
                s = s.SubstituteVariable(v, SymScalar::ConstructReal(SCReal(it->second)), true);
        }
        s.MakeUnique();
        s.ReevaluateNumeric();
        out.push_back(s.GetValue().value);
    }
    return out;
}

// The current value of every variable the scalars hold, by name.
std::map<std::u16string, double> VariableValues(const std::vector<SymScalar>& scalars)
{
    std::map<std::u16string, double> out;
    for (const SymScalar& s : scalars) {
        OrderedSymScalarList variables;
        s.CollectVariables(variables);
        for (std::int32_t i = 0; i < variables.GetCount(); ++i) {
            const SymScalar& v = *variables.ItemAt(static_cast<std::size_t>(i));
            out[v.ToLinearText()] = v.GetValue().value;
        }
    }
    return out;
}

const std::regex kDrawIndex(R"re(draw_index="(-?[0-9]+)")re");

std::string WithoutDrawIndices(const std::string& text) { return std::regex_replace(text, kDrawIndex, "draw_index"); }

// For each draw index of the text in the text's order, its rank among them.
std::vector<std::size_t> DrawOrderRanks(const std::string& text)
{
    std::vector<long> indices;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kDrawIndex); it != std::sregex_iterator(); ++it)
        indices.push_back(std::stol((*it)[1]));
    std::vector<long> sorted = indices;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::size_t> ranks;
    for (long i : indices)
        ranks.push_back(static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), i) - sorted.begin()));
    return ranks;
}

struct TempFile {
    wxString path;
    explicit TempFile(const char* name) : path(wxString(testing::TempDir()) + name) {}
    ~TempFile() { wxRemoveFile(path); }
};

} // namespace

TEST(WholeFigure, SaveOpenSaveGivesTheSameBytesAndMeasurementsComeBackUnevaluated)
{
    WholeFigure f;
    f.Build();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const std::string first = FileTextOf(f.doc);
    const std::string firstText = Utf8Of(first);
    for (const char* element : kElements)
        EXPECT_GE(valuefig::Count(firstText, element), 1u) << element;
    EXPECT_EQ(valuefig::Count(firstText, "value_is_valid=\"0\""), 0u);
    EXPECT_EQ(valuefig::Count(firstText, "title=\"Motion &amp; &lt;speed&gt;\""), 1u);
    EXPECT_EQ(valuefig::Count(firstText, "title=\"Table &apos;one&apos;\""), 1u);
    if (const char* dump = std::getenv("PL_WHOLE_FIGURE_DUMP"))
        std::ofstream(dump, std::ios::binary) << firstText;

    TempFile file("whole-figure.qv");
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(f.doc, file.path, error)) << error;
    vxDoc target;
    ASSERT_TRUE(vxDocIO::LoadDocument(target, file.path, true));
    target.SetTitle(f.doc.GetTitle());

    // Every measured result is the one written, taken without evaluation.
    const auto before = MeasuredByKind(f.doc), after = MeasuredByKind(target);
    ASSERT_EQ(before.size(), after.size());
    int measured = 0;
    for (const auto& [kind, items] : before) {
        const auto found = after.find(kind);
        ASSERT_NE(found, after.end()) << kind.name();
        ASSERT_EQ(items.size(), found->second.size()) << kind.name();
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto* read = dynamic_cast<vxItemSymbolicResult*>(found->second[i].get());
            ++measured;
            EXPECT_EQ(read->GetUpdateCount(), 0) << kind.name() << " " << i;
            EXPECT_FALSE(read->NeedsRecompute()) << kind.name() << " " << i;
            EXPECT_EQ(ResultTexts(found->second[i]), ResultTexts(items[i])) << kind.name() << " " << i;
        }
    }
    EXPECT_GE(measured, 16);
    target.UpdateSymbolicResults(false);
    for (const auto& [kind, items] : after)
        for (const vxItemShared& item : items)
            EXPECT_EQ(dynamic_cast<vxItemSymbolicResult*>(item.get())->GetUpdateCount(), 0) << kind.name();

    // The same bytes but for the last digit of points the solver places
    // again (it may move them by 1e-10 at each solve).
    target.UpdateNumericResults();
    const std::string second = FileTextOf(target);
    ExpectNearlySameText(WithoutRequestIds(Utf16(second)), WithoutRequestIds(Utf16(first)), "the second write",
                         kDigits);
    vxDoc third;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(target, file.path, error)) << error;
    ASSERT_TRUE(vxDocIO::LoadDocument(third, file.path, true));
    third.SetTitle(f.doc.GetTitle());
    third.UpdateNumericResults();
    ExpectNearlySameText(Utf16(FileTextOf(third)), Utf16(second), "the third write", kDigits);

    // The boxes' titles came back with their styles.
    const auto plots = ItemsOf<vxPlotBox>(target);
    ASSERT_EQ(plots.size(), 2u);
    EXPECT_EQ(plots[1]->GetPlotData()->style.title, u"Motion & <speed>");
    EXPECT_EQ(plots[1]->GetPlotData()->style.titleColour, wxColour(0xaa, 0x00, 0x33));
    EXPECT_EQ(plots[1]->GetPlotData()->style.titleFont.GetPointSize(), 16);
    const auto tables = ItemsOf<vxTableBox>(target);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->GetTableData()->style.title, u"Table 'one'");
    EXPECT_EQ(tables[0]->GetTableData()->results.size(), f.resultNames.size());
}

// Independent of the file: opened in a document that never saw the
// figure, each measurement evaluated afresh equals what the file gave it,
// as an exact expression and in number.
TEST(WholeFigure, AFreshEvaluationEqualsEveryStoredMeasurement)
{
    WholeFigure f;
    f.Build();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    TempFile file("whole-figure-oracle.qv");
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(f.doc, file.path, error)) << error;
    vxDoc target;
    ASSERT_TRUE(vxDocIO::LoadDocument(target, file.path, true));
    std::map<const vxItem*, std::pair<std::vector<std::string>, std::vector<SymScalar>>> read;
    for (const auto& [kind, items] : MeasuredByKind(target))
        for (const vxItemShared& item : items)
            read[item.get()] = {ResultTexts(item), ResultScalars(item)};
    ASSERT_GE(read.size(), 16u);
    for (const auto& [kind, items] : MeasuredByKind(target))
        for (const vxItemShared& item : items)
            dynamic_cast<vxItemSymbolicResult*>(item.get())->MarkStale();
    target.UpdateSymbolicResults(true);
    ASSERT_TRUE(Settle(target));
    int evaluated = 0;
    for (const auto& [kind, items] : MeasuredByKind(target))
        for (const vxItemShared& item : items) {
            auto* measure = dynamic_cast<vxItemSymbolicResult*>(item.get());
            const auto& [texts, stored] = read[item.get()];
            EXPECT_EQ(ResultTexts(item), texts) << kind.name();
            const std::vector<SymScalar> fresh = ResultScalars(item);
            const std::map<std::u16string, double> at = VariableValues(fresh);
            const std::vector<double> now = NumbersAt(fresh, at), was = NumbersAt(stored, at);
            ASSERT_EQ(now.size(), was.size()) << kind.name();
            for (std::size_t k = 0; k < now.size(); ++k)
                if (!std::isnan(was[k]) || !std::isnan(now[k]))
                    EXPECT_NEAR(now[k], was[k], 1e-9 * (1 + std::fabs(was[k]))) << kind.name() << " " << k;
            if (measure->GetMeasurementType() == 0) {
                EXPECT_GE(measure->GetUpdateCount(), 1) << kind.name();
                ++evaluated;
            }
        }
    EXPECT_GE(evaluated, 10);
}

// Every position of the history, settled, comes back with the text it had.
TEST(WholeFigure, EachAdditionUndoesAndRedoesToItsSnapshot)
{
    WholeFigure f;
    ExpectStepsUndoAndRedoToTheirSnapshots(
        f.doc, f.steps,
        [](const std::u16string& actual, const std::u16string& expected, const std::string& where) {
            ExpectNearlySameText(WithoutRequestIds(actual), WithoutRequestIds(expected), where, kDigits);
        },
        [&f] { return Settle(f.doc); });
}

// A copy of the whole figure pastes into an empty document as the same
// figure; into one with geometry of its own it comes beside it, each
// measurement with its value and marked for evaluation.
TEST(WholeFigure, ACopyPastesIntoEmptyAndNonEmptyDocuments)
{
    WholeFigure f;
    f.Build();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    wxCustomDataObject data(wxDataFormat("XML"));
    ASSERT_TRUE(vxDocIO::CopyToClipboard(f.doc, data));
    wxString message;

    vxDoc empty;
    ASSERT_TRUE(vxDocIO::PasteFromClipboard(empty, data, message, true)) << message.utf8_string();
    // The same figure; a paste numbers the draw order afresh, in the same order.
    const std::string into = WithoutCreationOrder(WithoutRequestIds(SnapshotText(empty))),
                      from = WithoutCreationOrder(WithoutRequestIds(SnapshotText(f.doc)));
    EXPECT_EQ(DrawOrderRanks(into), DrawOrderRanks(from));
    ExpectNearlySameText(WithoutDrawIndices(into), WithoutDrawIndices(from), "paste into an empty document", kDigits);

    vxDoc other;
    valuefig::Point(other, 300, 300);
    ASSERT_TRUE(vxDocIO::PasteFromClipboard(other, data, message, true)) << message.utf8_string();
    std::map<std::string, int> kinds = figsteps::KindCounts(f.doc);
    ++kinds["point"], ++kinds["label"];
    EXPECT_EQ(figsteps::KindCounts(other), kinds);
    int measurements = 0;
    for (const auto& [kind, items] : MeasuredByKind(other))
        for (const vxItemShared& item : items) {
            auto* measure = dynamic_cast<vxItemSymbolicResult*>(item.get());
            if (measure->GetMeasurementType() != 0)
                continue;
            ++measurements;
            vxResult r;
            measure->GetCurrentResult(r);
            EXPECT_EQ(r.status, vxResultComplete) << kind.name();
            EXPECT_TRUE(measure->IsStale()) << kind.name();
        }
    EXPECT_GE(measurements, 10);
}

// A copy with nothing selected takes everything, the incidences and
// tangencies between the objects too; a copy of a selection takes a
// relation only with both its objects.
TEST(WholeFigure, ACopyOfEverythingKeepsItsRelations)
{
    vxDoc doc;
    vxItemShared a, b, e, segment, circle, line;
    Step(doc, "Figure", [&] {
        a = valuefig::Point(doc, 0, 0), b = valuefig::Point(doc, 4, 0), e = valuefig::Point(doc, 2, 0.5);
        segment = valuefig::Segment(doc, a, b);
        circle = doc.AddItem(std::make_shared<vxCircle>(
            doc.GetFigureEngine()->AddCircle(a->GetEngineObject(), valuefig::Point(doc, 0, 2)->GetEngineObject())));
        line = doc.AddLineInfinite(s_line(s_vector(0, 1), SCReal(-5.0)), {}).lock();
    });
    const vxItemShared incidence = doc.AddIncidence(e, segment).lock(),
                       tangency = doc.AddTangency(line, circle, vxItemWeak()).lock();
    ASSERT_TRUE(incidence && tangency);
    auto copied = [&] {
        wxCustomDataObject data(wxDataFormat("XML"));
        EXPECT_TRUE(vxDocIO::CopyToClipboard(doc, data));
        return Narrow(Utf16(std::string(static_cast<const char*>(data.GetData()), data.GetSize())));
    };
    const std::string all = copied();
    EXPECT_EQ(valuefig::Count(all, "<incidence "), 1u);
    EXPECT_EQ(valuefig::Count(all, "<tangency "), 1u);
    vxDoc empty;
    ASSERT_TRUE(valuefig::Paste(empty, Utf16(valuefig::Bytes(ToU16String(wxString::FromUTF8(all))))));
    EXPECT_EQ(valuefig::Count(Narrow(SnapshotText(empty)), "<incidence "), 1u);
    EXPECT_EQ(valuefig::Count(Narrow(SnapshotText(empty)), "<tangency "), 1u);

    doc.SetItemsSelected({e, segment, a, b, incidence, tangency}, true, true);
    doc.SelectionChanged();
    const std::string some = copied();
    EXPECT_EQ(valuefig::Count(some, "<incidence "), 1u);
    EXPECT_EQ(valuefig::Count(some, "<tangency "), 0u);
}
