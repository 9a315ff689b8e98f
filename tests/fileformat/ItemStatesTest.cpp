// The states of items that reading an element would not give by itself (a
// moved line label, a free axis, boxes with grabbed edges, another aspect
// or an anchor, anchored expressions, a second label, an exact portion of a
// curve): the snapshot and the file text write them, and reading either
// gives them back with the same text. Files and copies give back the very
// doubles of the figure.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <sstream>

#include <wx/dataobj.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/imagpng.h>

#include "FigureTestSupport.h"
#include "engine/graph/CurveApproximation.h"
#include "items/vxCircle.h"
#include "items/vxExpression.h"
#include "items/vxItemsRegistration.h"
#include "items/vxLabel.h"
#include "items/vxLineInfinite.h"
#include "items/vxPicture.h"
#include "items/vxPolygon.h"
#include "items/vxTableBox.h"
#include "items/vxText.h"
#include "numeric/s_line.h"
#include "symbolic/layout/LayoutOptions.h"

namespace {

std::string Placement(const vxViewPlacement& placement)
{
    std::ostringstream out;
    out.precision(17);
    if (placement.IsAnchored())
        out << " anchor " << placement.GetAnchor().x.value << " " << placement.GetAnchor().y.value;
    return out.str();
}

std::string Box(const vxResizeableBox& box)
{
    std::ostringstream out;
    out.precision(17);
    const wxRect2DDouble r = box.GetStoredRect();
    out << "box " << r.m_x << " " << r.m_y << " " << r.m_width << " " << r.m_height << " edges " << box.GetEdgeFlags()
        << " aspect " << box.GetAspectMode() << " " << box.GetAspectRatio() << Placement(box.GetPlacement());
    return out.str();
}

// What the document holds of the states under test, read through the
// items and the engine, one line per item in priority order.
std::string States(vxDoc& doc)
{
    std::ostringstream out;
    out.precision(17);
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items()) {
        out << item->GetTypeName().utf8_string();
        if (auto* axis = dynamic_cast<vxLineAxis*>(item.get())) {
            const s_line line = axis->GetNumericLine();
            int equations = 0;
            if (const auto* edges = axis->GetEngineObject()->IncidentEdges())
                for (const SCGObject& e : *edges)
                    equations += e->GetTypeId() == GType::LineEquation;
            out << " axis " << axis->GetAxis() << " line " << line.normal.x.value << " " << line.normal.y.value << " "
                << line.constant.value << " equations " << equations;
        } else if (auto* line = dynamic_cast<vxLineInfinite*>(item.get())) {
            s_point at;
            line->GetAnchorPosition(at);
            out << " label at " << at.x.value << " " << at.y.value;
        } else if (auto* box = dynamic_cast<vxResizeableBox*>(item.get())) {
            out << " " << Box(*box);
        } else if (auto* placed = dynamic_cast<vxExpressionAnnotation*>(item.get())) {
            out << " at " << placed->GetStoredPosition().x.value << " " << placed->GetStoredPosition().y.value
                << Placement(placed->GetPlacement());
        } else if (auto* label = dynamic_cast<vxLabel*>(item.get())) {
            const vxItemShared parent = label->GetParent(0).lock();
            s_point at;
            label->GetAttachmentPointInMode(at, label->GetPlacementMode(), false);
            out << " of " << (parent ? ToWxString(parent->GetEngineObject()->GetName()).utf8_string() : "-") << " at "
                << at.x.value << " " << at.y.value;
        } else if (auto* chain = dynamic_cast<const gcurve_approximation*>(item->GetEngineObject().Get())) {
            out << " closed " << chain->closed << " exact " << chain->boundary_piece;
        }
        out << "\n";
    }
    return out.str();
}

wxImage Picture()
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(4, 3);
    image.SetRGB(1, 1, 200, 10, 10);
    return image;
}

struct Row {
    const char* what;
    std::function<void(vxDoc&)> build;
};

} // namespace

TEST(ItemStates, EveryStateComesBackThroughTheSnapshotAndTheFileWithTheSameText)
{
    const std::vector<Row> rows = {
        {"an infinite line whose label was moved",
         [](vxDoc& doc) {
             auto line = std::dynamic_pointer_cast<vxLineInfinite>(
                 doc.AddLineInfinite(s_line(s_vector(0.6, 0.8), SCReal(-2.0)), {}).lock());
             ASSERT_TRUE(line);
             line->SetReferencePoint(s_point(0.1 + 0.2, 2.0 / 3.0));
         }},
        {"an axis without its equation",
         [](vxDoc& doc) {
             const SCGObject line = doc.GetFigureEngine()->AddLine(
                 SymScalar::ConstructReal(SCReal(0.28)), SymScalar::ConstructReal(SCReal(0.96)),
                 SymScalar::ConstructReal(SCReal(-1.5)), false);
             doc.AddItem(std::make_shared<vxLineAxis>(line, 1));
         }},
        {"a text box with grabbed edges, another aspect and an anchor",
         [](vxDoc& doc) {
             auto text = std::dynamic_pointer_cast<vxText>(doc.AddText(wxRect2DDouble(10, 20, 120, 40)).lock());
             ASSERT_TRUE(text);
             text->SetText("boxed");
             text->SetEdgeFlags(vxResizeableBox::kLeftEdge | vxResizeableBox::kTopEdge);
             text->SetAspect(1, 2.5);
             text->SetAnchor(s_point(1.5, -2.0 / 7.0));
         }},
        {"a picture with grabbed edges, another aspect and an anchor",
         [](vxDoc& doc) {
             auto picture = std::dynamic_pointer_cast<vxPicture>(doc.AddPictureFromImage(Picture()).lock());
             ASSERT_TRUE(picture);
             picture->SetStoredRect(wxRect2DDouble(30, 40, 80, 60));
             picture->SetEdgeFlags(vxResizeableBox::kAllEdges);
             picture->SetAspect(2, 0.75);
             picture->SetAnchor(s_point(-3, 4.25));
         }},
        {"a text box whose aspect is not its rectangle's",
         [](vxDoc& doc) {
             auto text = std::dynamic_pointer_cast<vxText>(doc.AddText(wxRect2DDouble(0, 0, 30, 10)).lock());
             ASSERT_TRUE(text);
             text->SetStoredRect(wxRect2DDouble(0, 0, 50, 10));
         }},
        {"anchored expressions",
         [](vxDoc& doc) {
             const SymScalar typed = SymAdd(SymDivide(Int(1), Int(3)), Int(5));
             const vxValue value = vxValue::ConstructExpression(SymExpression(typed.Simplify()), 0);
             auto expression = std::dynamic_pointer_cast<vxExpression>(
                 doc.AddExpression(s_point(5, 6), MUIStringHandleFromText(u"1/3+5"), 0, &value, nullptr, nullptr)
                     .lock());
             ASSERT_TRUE(expression);
             expression->SetAnchor(s_point(0.7, 0.1));
             auto annotation = std::dynamic_pointer_cast<vxExpressionAnnotation>(
                 doc.AddAnnotationExpression(s_point(-3, 4.5), Int(7).CreateLayout(LayoutOptions())).lock());
             ASSERT_TRUE(annotation);
             annotation->SetAnchor(s_point(-1e-3, 1e3));
         }},
        {"a table with grabbed edges and an anchor",
         [](vxDoc& doc) {
             doc.GetVariables().entries[u"k"] =
                 vxVariable(SCName::ConstructText(u"k"), SymScalar::ConstructReal(SCReal(0.5)), false);
             auto data = std::make_shared<vxTableData>();
             data->variable = u"k";
             data->rows = 3;
             auto box = std::make_shared<vxTableBox>(wxRect2DDouble(50, 60, 240, 250), data);
             doc.AddItem(box);
             box->SetEdgeFlags(vxResizeableBox::kRightEdge);
             box->SetAnchor(s_point(0.25, 1.0 / 3.0));
         }},
        {"a second label on a point",
         [](vxDoc& doc) {
             const vxItemShared a = Point(doc, 1, 2);
             Point(doc, 3, 4);
             const auto label = MakePointLabel(a);
             doc.AddItem(label);
             label->SetAttachmentPoint(s_point(1.25, 2.5), false);
         }},
        {"a label made after the next point",
         [](vxDoc& doc) {
             const vxItemShared a = Point(doc, 1, 2);
             Point(doc, 3, 4);
             doc.RemoveItem(doc.FindLabelForPoint(a).lock());
             doc.AddItem(MakePointLabel(a));
         }},
        {"a chain that is an exact portion of its circle",
         [](vxDoc& doc) {
             const vxItemShared c = Point(doc, 0, 0), r = Point(doc, 2, 0);
             const vxItemShared circle = doc.AddItem(std::make_shared<vxCircle>(
                 doc.GetFigureEngine()->AddCircle(c->GetEngineObject(), r->GetEngineObject())));
             FigureEngine::CurveApproximationState state;
             state.exactPortion = true;
             state.highestCreated = 1;
             state.last = 1;
             ASSERT_FALSE(doc.AddCurveApproximationItem(circle->GetEngineObject(), Int(3), {}, state).expired());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        vxDoc source;
        row.build(source);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        const std::string states = States(source);
        std::string snapshot, file;
        ASSERT_TRUE(vxDocIO::WriteSnapshotText(source, snapshot));
        ASSERT_TRUE(vxDocIO::WriteFileText(source, file));

        vxDoc undone;
        ASSERT_TRUE(vxDocIO::ReadText(undone, Utf16(snapshot)));
        EXPECT_EQ(States(undone), states);
        std::string again;
        ASSERT_TRUE(vxDocIO::WriteSnapshotText(undone, again));
        EXPECT_EQ(WithoutRequestIds(Utf16(again)), WithoutRequestIds(Utf16(snapshot)));

        vxDoc opened;
        ASSERT_TRUE(vxDocIO::ReadText(opened, Utf16(file)));
        EXPECT_EQ(States(opened), states);
        ASSERT_TRUE(vxDocIO::WriteFileText(opened, again));
        EXPECT_EQ(Narrow(Utf16(again)), Narrow(Utf16(file)));
    }
}

namespace {

std::vector<s_point> PointPlaces(vxDoc& doc)
{
    std::vector<s_point> out;
    doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
        if (!o->IsRemoved() && o->GetTypeId() == GType::Point)
            out.push_back(o->as_point());
    });
    return out;
}

bool SameBits(const std::vector<s_point>& a, const std::vector<s_point>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::bit_cast<std::uint64_t>(a[i].x.value) != std::bit_cast<std::uint64_t>(b[i].x.value) ||
            std::bit_cast<std::uint64_t>(a[i].y.value) != std::bit_cast<std::uint64_t>(b[i].y.value))
            return false;
    return true;
}

} // namespace

// A saved file and a clipboard copy give back the very doubles of the
// figure (ten decimals moved every place that has more), and the file saved
// again after opening is the same bytes.
TEST(ItemStates, FilesAndCopiesGiveBackTheVeryDoubles)
{
    vxDoc source;
    for (const double scale : {1e-3, 1.0, 1e3})
        Segment(source, Point(source, scale * 2.0 / 3.0, scale * (0.1 + 0.2)),
                Point(source, -scale * 3.14159265358979, scale * 1e-7 / 3.0));
    const std::vector<s_point> places = PointPlaces(source);

    const wxString path = wxString(testing::TempDir()) + "very-doubles.qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(source, path, error)) << error;
    vxDoc opened;
    ASSERT_TRUE(vxDocIO::LoadDocument(opened, path, true));
    EXPECT_TRUE(SameBits(PointPlaces(opened), places));
    std::string first, second;
    ASSERT_TRUE(vxDocIO::WriteFileText(opened, first));
    const wxString again = wxString(testing::TempDir()) + "very-doubles-again.qv";
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(opened, again, error)) << error;
    vxDoc reopened;
    ASSERT_TRUE(vxDocIO::LoadDocument(reopened, again, true));
    reopened.SetTitle(opened.GetTitle());
    reopened.SetFilename(opened.GetFilename());
    ASSERT_TRUE(vxDocIO::WriteFileText(reopened, second));
    EXPECT_TRUE(second == first) << "the file saved again differs";
    wxRemoveFile(path);
    wxRemoveFile(again);

    wxCustomDataObject data(wxDataFormat("XML"));
    ASSERT_TRUE(vxDocIO::CopyToClipboard(source, data));
    vxDoc pasted;
    wxString message;
    ASSERT_TRUE(vxDocIO::PasteFromClipboard(pasted, data, message, true)) << message;
    EXPECT_TRUE(SameBits(PointPlaces(pasted), places));
}
