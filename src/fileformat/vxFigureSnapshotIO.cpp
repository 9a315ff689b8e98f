#include "fileformat/vxFigureSnapshotIO.h"

#include <new>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>

#include <wx/intl.h>
#include <wx/log.h>

#include "fileformat/vxAngleModeCheck.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/vxFigureElementKinds.h"
#include "items/vxAttachedItemBehavior.h"
#include "items/vxAngle.h"
#include "items/vxCircle.h"
#include "items/vxCircleRadius.h"
#include "items/vxCoordinate.h"
#include "items/vxCurveMeasures.h"
#include "items/vxDirection.h"
#include "items/vxDistance.h"
#include "items/vxEquation.h"
#include "items/vxFunctionEquation.h"
#include "items/vxExpression.h"
#include "items/vxLabel.h"
#include "items/vxLineSegment.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxPicture.h"
#include "items/vxPlotBox.h"
#include "items/vxMidpointConstraint.h"
#include "items/vxMultiConstraintBase.h"
#include "items/vxPerpendicular.h"
#include "items/vxPoint.h"
#include "items/vxPointProportional.h"
#include "items/vxVectorCoefficient.h"
#include "items/vxSnapshotStandIn.h"
#include "items/vxSpringDamperActuator.h"
#include "items/vxTableBox.h"
#include "items/vxText.h"

namespace {

vxStandInSnapshotIO& StandIn()
{
    static vxStandInSnapshotIO standIn;
    return standIn;
}

std::u16string FromLittleEndian(const std::string& bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return text;
}

// The mechanics inputs and measurements: no engine object of their own.
bool IsMechanicsKind(const std::type_info& type)
{
    return type == typeid(vxAppliedForce) || type == typeid(vxAppliedTorque) || type == typeid(vxMass) ||
           type == typeid(vxMoment) || type == typeid(vxSpringDamperActuatorLinear) ||
           type == typeid(vxSpringDamperActuatorRotational) || type == typeid(vxVelocityAcceleration) ||
           type == typeid(vxPinReactionMeasure) || type == typeid(vxReactionForceMeasure) ||
           type == typeid(vxResultantAcceleration) || type == typeid(vxVelocityAccelerationMeasure);
}

// Text boxes, pictures, expressions and expression annotations whose
// element gives them back whole: their elements keep no anchor, no dragged
// edges and no aspect other than the one reading sets.
bool ReadsBackAsWritten(const vxItem& item)
{
    const std::type_info& type = typeid(item);
    if (type == typeid(vxExpression) || type == typeid(vxExpressionAnnotation))
        return !static_cast<const vxExpressionAnnotation&>(item).GetPlacement().IsAnchored();
    if (type != typeid(vxText) && type != typeid(vxPicture))
        return false;
    const auto& box = static_cast<const vxResizeableBox&>(item);
    // Reading makes the box at its rectangle, which gives its aspect; a
    // picture's is then its image's.
    const wxRect2DDouble rect = box.GetStoredRect();
    double ratio = rect.m_height != 0 ? rect.m_width / rect.m_height : 0.0;
    if (type == typeid(vxPicture))
        if (const vxImageManager::ImageRef image = static_cast<const vxPicture&>(item).GetImage();
            image && image->IsOk() && image->GetWidth() > 0 && image->GetHeight() > 0)
            ratio = static_cast<double>(image->GetWidth()) / image->GetHeight();
    return box.GetEdgeFlags() == 0 && !box.GetPlacement().IsAnchored() &&
           box.GetAspectMode() == vxResizeableBox::kAspectDraggedEdgeLeads && box.GetAspectRatio() == ratio;
}

// The kinds whose elements are written and read back exactly (their own
// class, not a subclass that has an element, or none, of its own); the
// others are listed by vxAddWrittenObjects.
bool IsWrittenKind(const vxItem& item)
{
    static const std::unordered_set<std::type_index> kinds = {
        typeid(vxPoint), typeid(vxLineSegment), typeid(vxVector), typeid(vxCircle), typeid(vxConic),
        // values fixed, annotated and measured
        typeid(vxCircleRadiusConstraint), typeid(vxCoordinateConstraint), typeid(vxDirectionConstraint),
        typeid(vxDistanceConstraint), typeid(vxVectorCoefficientConstraint), typeid(vxAngleAnnotation),
        typeid(vxArcDistanceAnnotation), typeid(vxCircleRadiusAnnotation), typeid(vxCoordinateAnnotation),
        typeid(vxDirectionAnnotation), typeid(vxDistanceAnnotation), typeid(vxVectorCoefficientAnnotation),
        typeid(vxAngleMeasure), typeid(vxArcDistanceMeasure), typeid(vxAreaMeasure), typeid(vxCircleRadiusMeasure),
        typeid(vxCoordinateMeasure), typeid(vxDirectionMeasure), typeid(vxDistanceMeasure),
        typeid(vxPerimeterMeasure), typeid(vxVectorCoefficientMeasure), typeid(vxEquationMeasure),
        // relations
        typeid(vxMidpointConstraint), typeid(vxPerpendicularBisectorConstraint), typeid(vxPerpendicularConstraint),
        typeid(vxPerpendicularAnnotation), typeid(vxCongruenceAnnotation), typeid(vxParallelAnnotation),
        typeid(vxCongruenceConstraint), typeid(vxParallelConstraint), typeid(vxAngleConstraint),
        typeid(vxAngleBisectorConstraint), typeid(vxEquationConstraint),
        typeid(vxCartesianFunctionEquationConstraint), typeid(vxPolarFunctionEquationConstraint),
        typeid(vxParametricFunctionEquationConstraint), typeid(vxPointProportional),
        // boxes
        typeid(vxPlotBox), typeid(vxTableBox)};
    return kinds.count(std::type_index(typeid(item))) != 0 || IsMechanicsKind(typeid(item)) ||
           ReadsBackAsWritten(item);
}

} // namespace

bool vxFigureSnapshotIO::WritesWholeDocument(vxDoc& doc)
{
    vxDoc::ItemSet* items = doc.GetItemSet();
    if (items == nullptr)
        return false;
    std::unordered_set<const gobject*> written;
    const auto labels = vxMapPointLabels(doc);
    for (const vxItemShared& item : items->priority.Items()) {
        if (IsWrittenKind(*item)) {
            written.insert(item->GetEngineObject().Get());
            for (const SCGObject& edge : vxDocXmlParser::OwnedEdges(item->GetEngineObject()))
                written.insert(edge.Get());
            // A group's pairwise ties are made again by reading its members.
            if (const auto* group = dynamic_cast<const vxMultiConstraintBase*>(item.get())) {
                std::vector<SCGObject> links;
                group->CopyMembersTo(links, false);
                for (const SCGObject& link : links) {
                    written.insert(link.Get());
                    for (const SCGObject& edge : vxDocXmlParser::OwnedEdges(link))
                        written.insert(edge.Get());
                }
            }
            continue;
        }
        if (vxAddWrittenObjects(doc, *item, written))
            continue;
        // A label is read back onto the one its point comes with.
        const auto* label = dynamic_cast<const vxLabel*>(item.get());
        if (label == nullptr || typeid(*item) != typeid(vxLabel) || label->GetParentCount() != 1)
            return false;
        const vxItemShared point = label->GetParent(0).lock();
        // The reader makes it with its point, so one made later (the point
        // had none for a while) would come back earlier in the priority order.
        const auto of = point ? labels.find(point.get()) : labels.end();
        if (!point || typeid(*point) != typeid(vxPoint) || of == labels.end() || of->second.lock() != item ||
            item->GetCreationIndex() != point->GetCreationIndex() + 1 ||
            dynamic_cast<const vxPointAttachment*>(label->GetBehavior().get()) == nullptr)
            return false;
    }
    bool whole = true;
    if (doc.HasFigureEngine())
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
            // An edge the planner derived in place of others (a centre-to-rim
            // distance taken as the radius) is derived again by the next plan.
            const auto* derived = dynamic_cast<const edge*>(o.Get());
            if (!o->IsRemoved() && written.count(o.Get()) == 0 && (derived == nullptr || derived->temporary == 0))
                whole = false;
        });
    return whole;
}

namespace {

// The figure text that write gives, or the older form when the figure XML
// does not write the whole document.
void WriteWith(vxDoc& doc, std::u16string& text, bool (*write)(vxDoc&, std::string&))
{
    text.clear();
    if (!vxFigureSnapshotIO::WritesWholeDocument(doc))
        return StandIn().Write(doc, text);
    std::string bytes;
    if (write(doc, bytes))
        text = FromLittleEndian(bytes);
}

} // namespace

void vxFigureSnapshotIO::Write(vxDoc& doc, std::u16string& text) { WriteWith(doc, text, &vxDocIO::WriteSnapshotText); }

void vxFigureSnapshotIO::WriteFile(vxDoc& doc, std::u16string& text)
{
    WriteWith(doc, text, &vxDocIO::WriteFileText);
    // The older form refuses a whole text that holds an item it could not
    // write, so a saved file would not open at all: the figure text then
    // keeps everything it writes, and the user is told what stays out.
    if (text.find(u"unsupported=\"1\"") == std::u16string::npos)
        return;
    std::string bytes;
    if (!vxDocIO::WriteFileText(doc, bytes))
        return;
    text = FromLittleEndian(bytes);
    wxLogWarning(_("Some items of this figure cannot be saved yet and were left out of the file."));
}

bool vxFigureSnapshotIO::Read(vxDoc& doc, std::u16string_view text, Contents& into)
{
    // The older form's root follows the declaration at once; the figure
    // text is checked whole by ReadText before anything is read.
    if (text.substr(0, 128).find(u"<figure_snapshot") != std::u16string_view::npos)
        return StandIn().Read(doc, text, into);
    // What the reader sets on the document itself beside the contents.
    const std::int32_t mode = doc.documentMode;
    const std::u16string header = doc.documentHeader, footer = doc.documentFooter;
    const vxAppletSettings applet = doc.GetAppletSettings();
    const vxHtmlSettings html = doc.GetHtmlSettings();
    const wxPageSetupDialogDataEx page = doc.GetPageSetupData();
    doc.documentHeader.clear();
    doc.documentFooter.clear();
    doc.ExchangeContents(into);
    // The snapshot lists each item once: two items of the same quantity (a
    // measurement beside an annotation of it) are two elements and come back
    // as two, where the adding operations would answer the first for the
    // second and give it the second's place and style.
    const bool searching = doc.IsEquivalenceSearchSuspended();
    doc.SuspendEquivalenceSearch(true);
    bool read = false;
    try {
        read = vxDocIO::ReadText(doc, text);
    } catch (const std::bad_alloc&) {
        // Refused as any other text that cannot be read whole: the
        // document gets its own contents back below.
        doc.SetReadRefusal(_("There is not enough memory to read this figure."));
    }
    doc.SuspendEquivalenceSearch(searching);
    doc.ExchangeContents(into);
    if (!read) {
        doc.documentMode = mode;
        doc.documentHeader = header;
        doc.documentFooter = footer;
        doc.GetAppletSettings() = applet;
        doc.GetHtmlSettings() = html;
        doc.GetPageSetupData() = page;
    }
    return read;
}

void vxRegisterFileFormat()
{
    vxDoc::SetSnapshotIO(std::make_shared<vxFigureSnapshotIO>());
    vxDoc::SetFileAngleModeCheck([](vxDoc& doc, const std::u16string& text, bool& keep) {
        return vxDocIO::CheckFileAngleMode(doc, std::u16string_view(text), keep);
    });
}
