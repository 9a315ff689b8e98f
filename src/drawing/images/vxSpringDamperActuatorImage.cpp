/*
 * Both Draw methods reduce their item to two device points and pass them to DrawElements, which
 * spreads the present elements sideways, draws each picture with its label and joins the ends with
 * bars. The rotational kind first derives those points from two lines, and adds its curved
 * connectors after DrawElements has reported that something was drawn. Pictures come through
 * GetPicturePath, from the registered lookup or from copies placed in the memory file system. A
 * click goes through CreateTarget, which stores the chosen part in the item; the next drawing
 * reads it there to box that label.
 */
#include "drawing/images/vxSpringDamperActuatorImage.h"

#include <cmath>
#include <set>

#include <wx/fs_mem.h>
#include <wx/intl.h>
#include <wx/pen.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "drawing/dc/ktDC.h"
#include "drawing/images/vxImageDialogs.h"
#include "drawing/images/vxMechanicsValueImage.h"
#include "drawing/images/vxResourcePath.h"
#include "drawing/pictures/VectorPictures.h"
#include "engine/facade/FacadeChecks.h"
#include "engine/graph/Edges.h"
#include "engine/graph/gobject.h"
#include "items/vxSpringDamperActuator.h"
#include "numeric/LinePlacement.h"
#include "numeric/transform.h"

namespace {

s_point At(const s_vector& v) { return s_point(v); }
SCReal Real(double v) { return SCReal(v); }

// Order of drawing: actuator, damper, spring.
struct Element {
    int part;
    const char* picture;
};
// DrawElements finds a picture by row, taking part 1 from row 0, part 2 from row 1 and other parts
// from row 2, so a change of order here must be made there too. The order also decides the side:
// with several elements, the first present one lies on the negative side of the normal.
constexpr Element kElements[] = {{vxSpringDamperActuator::kActuatorPart, "actuator.svg"},
                                 {vxSpringDamperActuator::kDamperPart, "damper.svg"},
                                 {vxSpringDamperActuator::kSpringPart, "spring.svg"}};

bool IsPresent(const vxSpringDamperActuatorParameters& p, int part)
{
    // A part that is neither the actuator nor the damper is answered as the spring.
    return part == vxSpringDamperActuator::kActuatorPart ? p.actuatorPresent
           : part == vxSpringDamperActuator::kDamperPart ? p.damperPresent
                                                         : p.springPresent;
}

SymScalar PartValue(const vxSpringDamperActuatorParameters& p, int part)
{
    switch (part) {
    case vxSpringDamperActuator::kActuatorPart:
        return p.actuatorForce;
    case vxSpringDamperActuator::kDamperPart:
        return p.damperCoefficient;
    case vxSpringDamperActuator::kSpringPart:
        return p.springLength;
    // CreateTarget arrives here with part 4, the pictures, which have no single value to edit.
    default:
        return SymScalar();
    }
}

// The built-in pictures through the toolkit's memory file system, so that
// they load like any other file.
const wxString kBuiltInFolder = "pentaline-drawing/";

}  // namespace

wxString GetPicturePath(const wxString& name)
{
    // Asked anew at each call, so a lookup registered later takes over at once, even for names
    // already added below.
    if (HasResourcePathLookup())
        return GetResourcePath(name);
    static const bool handler = [] {
        // The file system takes ownership of the handler; the static initialiser makes sure it is
        // added a single time.
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
        return true;
    }();
    (void)handler;
    // The memory file system reports an error when a name is added twice, so a name is handed over
    // at its first request and remembered here.
    static std::set<wxString> added;
    if (added.insert(name).second) {
        const auto bytes = GetBuiltInResource(name);
        wxMemoryFSHandler::AddFileWithMimeType(kBuiltInFolder + name, bytes.data(), bytes.size(), "image/svg+xml");
    }
    // The "memory:" prefix sends the path to the handler above: "damper.svg" becomes
    // "memory:pentaline-drawing/damper.svg".
    return "memory:" + kBuiltInFolder + name;
}

void vxSpringDamperActuatorImage::DrawPictureBetween(ktDC* dc, const wxString& path, const s_point& s1,
                                                     const s_point& s2, int thickness)
{
    if (dc == nullptr)
        return;
    const s_vector along = s2 - s1;
    const SCReal length = along.Length();
    // Coincident points give no direction to normalise, so the horizontal stands in for it.
    const s_vector u = length.kind == SCReal::Finite && length.value == 0 ? s_vector(1.0, 0.0) : along.Normalized();
    // Starts as an empty rectangle and stays so when loading throws or the picture is unreadable,
    // which makes the size test below choose the plain segment.
    wxRect2DDouble b;
    try {
        LoadPicture(path);
        if (!IsPictureUnreadable(path))
            b = GetPictureBounds(path);
    } catch (const std::exception&) {
        // A picture that does not parse is marked and never read again.
    }
    const double t = thickness;
    const bool usable = !IsPictureUnreadable(path) && std::isfinite(b.m_width) && std::isfinite(b.m_height) &&
                        b.m_width > 0 && b.m_height > 0;
    if (!usable) {
        dc->DrawSegment(s1, s2);
        return;
    }
    // The length at which the picture keeps its proportions at this thickness. A picture 40 wide
    // and 20 high at thickness 10 has a natural length of 10 * 40 / 20 = 20.
    const double natural = t * b.m_width / b.m_height;
    s_point start = s1;
    double horizontal = t;
    if (length.kind == SCReal::Finite && natural < length.value) {
        // The gap left at each end. With the points 50 apart and a natural length of 20, g is 15:
        // the picture covers 15 to 35 and a connector of 15 fills either side.
        const SCReal g((length.value - natural) / 2);
        start = At(s1 + g * u);
        dc->DrawSegment(s1, start);
        dc->DrawSegment(s2, At(s2 - g * u));
    } else {
        // The picture is first scaled to height 1, which leaves it width / height wide, so this
        // factor brings it to exactly the distance. For the 40 by 20 picture and points 12 apart
        // it is 12 * 20 / 40 = 6, and 2 * 6 = 12; the thickness is not reduced.
        horizontal = length.value * b.m_height / b.m_width;
    }
    // The picture's middle line, cut to a whole picture unit: a top of 0 and a height of 15 give
    // 7, not 7.5.
    const double cy = std::trunc(b.m_y + b.m_height / 2);
    // The steps build on one another and cannot be swapped: the left end of the middle line goes
    // to the origin, the height becomes 1, the two axes get their separate scales, the result is
    // turned onto u, and last it is moved to start. Turning before the uneven scaling would skew
    // the picture.
    transform toDevice = TranslationTransform(s_vector(-b.m_x, -cy));
    toDevice = TransformMultiply(ScalingTransform(Real(1 / b.m_height), Real(1 / b.m_height)), toDevice);
    toDevice = TransformMultiply(ScalingTransform(Real(horizontal), Real(t)), toDevice);
    toDevice = TransformMultiply(RotationBetweenVectors(u, s_vector(1.0, 0.0)), toDevice);
    toDevice = TransformMultiply(TranslationTransform(start), toDevice);
    if (DrawPicture(path, dc, toDevice))
        dc->DrawSegment(s1, s2);
}

void vxSpringDamperActuatorImage::DrawValueLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                                                 const s_point& anchor, const s_vector& direction,
                                                 const SymScalar& value, bool boxed)
{
    DrawCentredValueLabel(dc, view, *this, item, vxValue::ConstructExpression(SymExpression(value), 0), anchor,
                          direction, boxed);
}

std::vector<std::pair<s_point, s_point>> vxSpringDamperActuatorImage::DrawElements(
    ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, vxSpringDamperActuator& sda, const s_point& p1,
    const s_point& p2, const s_vector& labelShift)
{
    vxSpringDamperActuatorParameters parameters;
    sda.GetParameters(parameters);
    // Keeps the order of kElements. The vectors ends, offsets and directions below are filled in
    // the same order, and the drawing loop reads them by one shared index.
    std::vector<int> present;
    for (const Element& e : kElements)
        if (IsPresent(parameters, e.part))
            present.push_back(e.part);
    const int k = static_cast<int>(present.size());
    std::vector<std::pair<s_point, s_point>> ends;
    // The empty result tells the rotational Draw to leave out its connectors as well.
    if (k == 0)
        return ends;
    // Thickness, spacing and label distance are multiples of this height, so the whole figure
    // grows with the font.
    const double h = GetXHeight(dc);
    const s_vector u = (p2 - p1).Normalized();
    // The direction turned by a quarter: u = (1, 0) gives n = (0, 1), which points down the
    // screen, as device y grows downward.
    const s_vector n = s_vector(u.y.Negated(), u.x).Normalized();
    const auto shifted = [&](double by) {
        return std::pair(At(p1 + Real(by) * n), At(p2 + Real(by) * n));
    };
    std::vector<s_vector> offsets, directions;
    if (k == 1) {
        ends = {{p1, p2}};
        offsets = {Real(-h) * n};
        directions = {-n};
    } else {
        // Either way neighbours end up 1.5 h apart. With h = 8, two elements lie at -6 and 6,
        // three at -12, 0 and 12; pictures 8 thick then leave a gap of 4.
        const double d = k == 2 ? 0.75 * h : 1.5 * h;
        ends.push_back(shifted(-d));
        offsets.push_back(Real(-(d + h)) * n);
        directions.push_back(-n);
        if (k == 3) {
            ends.emplace_back(p1, p2);
            // Neighbours occupy both sides of the middle element, so its label is moved back along
            // the element instead of sideways.
            offsets.push_back(Real(-h) * u);
            directions.push_back(-u);
        }
        ends.push_back(shifted(d));
        offsets.push_back(Real(d + h) * n);
        directions.push_back(n);
    }
    const SavedContextState saved(*dc);
    dc->SetPen(GetItemPen(sda.GetDisplayProperties(), sda.GetDisplayKind(), view));
    dc->recorder.BeginPart(4);
    for (int i = 0; i < k; ++i) {
        const int part = present[i];
        // The label of the previous round switched the recorder to its own part, so the next
        // picture has to switch back to be hit as a picture.
        dc->recorder.BeginPart(4);
        const char* file = kElements[part == 1 ? 0 : part == 2 ? 1 : 2].picture;
        DrawPictureBetween(dc, GetPicturePath(file), ends[i].first, ends[i].second, static_cast<int>(h));
        dc->recorder.BeginPart(part);
        s_point label;
        sda.GetPartPoint(label, part, false);
        // Two units meet here: labelShift is a world vector and is added before the conversion,
        // while the offset is in device units and is added after it, so it does not change with
        // the zoom.
        const s_point anchor(view->WorldToDeviceReal(At(label + labelShift)) + offsets[i]);
        DrawValueLabel(dc, view, item, anchor, directions[i], PartValue(parameters, part),
                       sda.IsSelected() && sda.partSelector == part);
    }
    // The outermost elements are the first and the last, so two bars reach across a middle one
    // too. A single element already ends at the points themselves.
    if (k > 1) {
        dc->DrawSegment(ends.front().first, ends.back().first);
        dc->DrawSegment(ends.front().second, ends.back().second);
    }
    return ends;
}

void vxSpringDamperActuatorImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    // Holds the item alive while sda, a plain pointer into it, is in use.
    const vxItemShared locked = item.lock();
    auto* sda = dynamic_cast<vxSpringDamperActuator*>(locked.get());
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || sda == nullptr)
        return;
    const vxItemShared a = sda->GetParent(0).lock(), b = sda->GetParent(1).lock();
    s_point pa, pb;
    // Both parents must still exist, be points and have a position; otherwise nothing is drawn or
    // recorded.
    if (!a || !b || !IsPointObject(a->GetEngineObject().Get()) || !IsPointObject(b->GetEngineObject().Get()) ||
        !a->GetPosition(pa) || !b->GetPosition(pb))
        return;
    DrawElements(dc, view, item, *sda, view->WorldToDeviceReal(pa), view->WorldToDeviceReal(pb), s_vector());
}

void vxSpringDamperActuatorRotationalImage::Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item)
{
    const vxItemShared locked = item.lock();
    auto* sda = dynamic_cast<vxSpringDamperActuator*>(locked.get());
    if (dc == nullptr || dc->GetDC() == nullptr || view == nullptr || sda == nullptr)
        return;
    const vxItemShared first = sda->GetParent(0).lock(), second = sda->GetParent(1).lock();
    if (!first || !second)
        return;
    const SCGObject objectA = first->GetEngineObject(), objectB = second->GetEngineObject();
    if (!IsStraightObject(objectA.Get()) || !IsStraightObject(objectB.Get()))
        return;
    wxCoord xw = 0, xh = 0;
    dc->GetDC()->GetTextExtent("X", &xw, &xh);
    // The arm length is ten diagonals of the letter X, converted to world units. A letter of 6 by
    // 8 pixels has a diagonal of 10, so the arms are 100 pixels long on screen at whatever zoom.
    const SCReal reach = Real(10.0) * view->DeviceSizeToWorld(wxSize(xw, xh)).Length();
    const s_line la = objectA->as_line(), lb = objectB->as_line();
    int status = 0;
    const s_point o = IntersectLines(la, lb, &status, s_vector(0.0, 0.0));
    s_point pa, pb, ea, eb, ca, cb;
    const auto mid = [](const s_point& p, const s_point& q) { return At(Real(0.5) * (p + q)); };
    if (status == 0) {
        // Both lines through the pivot o (one line counts as meeting itself).
        const s_vector da = s_vector(la.normal.y, la.normal.x.Negated()).Normalized();
        const s_vector db = s_vector(lb.normal.y, lb.normal.x.Negated()).Normalized();
        pa = At(o + reach * da);
        pb = At(o + reach * db);
        const s_point m = mid(pa, pb);
        // The point a quarter of the way from pa to pb, pushed out to the arms' radius. For arms
        // of length 1 along x and y, (0.75, 0.25) becomes about (0.95, 0.32), so the elements run
        // from about 18 to 72 degrees.
        ea = At(o + reach * (mid(m, pa) - o).Normalized());
        eb = At(o + reach * (mid(m, pb) - o).Normalized());
        // Each connector's middle control point: where the perpendicular at
        // its arm's end meets the chord.
        const s_line chord = LineThroughPoints(ea, eb, s_line());
        // With this control point the curve leaves the arm at a right angle and arrives in line
        // with the elements. In the example above the line x = 1 meets the chord x + y = 1.26 at
        // about (1, 0.26). Where the two are parallel, the midpoint makes the connector straight.
        const auto control = [&](const s_point& arm, const s_vector& d, const s_point& end) {
            int parallel = 0;
            const s_point c = IntersectLines(s_line::FromNormalAndPoint(d, arm), chord, &parallel, arm);
            return parallel == 0 ? c : mid(arm, end);
        };
        ca = control(pa, da, ea);
        cb = control(pb, db, eb);
    } else {
        // Without a crossing there is no pivot, so the objects' reference points take the place of
        // the arms' ends. The elements fill the middle half between them: for 0 and 8 they run
        // from 2 to 6, with straight connectors outside.
        pa = LineReferencePoint(objectA.Get());
        pb = LineReferencePoint(objectB.Get());
        const s_point m = mid(pa, pb);
        ea = mid(m, pa);
        eb = mid(m, pb);
        ca = mid(pa, ea);
        cb = mid(pb, eb);
    }
    const s_vector shift = mid(ea, eb) - o;
    const auto device = [&](const s_point& p) { return view->WorldToDeviceReal(p); };
    if (DrawElements(dc, view, item, *sda, device(ea), device(eb), shift).empty())
        return;
    const SavedContextState saved(*dc);
    // The pen set inside DrawElements was undone when its saved state went out of scope.
    dc->SetPen(GetItemPen(sda->GetDisplayProperties(), sda->GetDisplayKind(), view));
    dc->DrawRealPolyline(SampleBezier({device(pa), device(ca), device(ea)}, 20));
    dc->DrawRealPolyline(SampleBezier({device(pb), device(cb), device(eb)}, 20));
}

vxItemTargetShared vxSpringDamperActuatorImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds,
                                                             int partKey)
{
    const vxItemShared locked = item.lock();
    auto* sda = dynamic_cast<vxSpringDamperActuator*>(locked.get());
    if (sda == nullptr)
        return nullptr;
    // Changes the item itself, not just the target: DrawElements compares this with the part it
    // draws to decide which label is boxed.
    sda->partSelector = partKey;
    auto request = MakePartRequest<vxEditRequestSymbolic>(item, bounds, partKey);
    vxSpringDamperActuatorParameters parameters;
    sda->GetParameters(parameters);
    const SymScalar value = PartValue(parameters, partKey);
    if (!value.IsNull())
        request->text = value.ToLinearText(15);
    return std::make_shared<vxSpringDamperActuatorTarget>(item, partKey, std::move(request));
}

void vxSpringDamperActuatorTarget::CreateEditRequest(vxEditRequestShared& out, vxDoc* doc)
{
    if (partKey != 4) {
        out = request;
        return;
    }
    // The target holds the item weakly, and it may be gone by the time the edit starts; out is
    // then left as it was.
    const vxItemShared locked = item.lock();
    auto* sda = dynamic_cast<vxSpringDamperActuator*>(locked.get());
    if (sda == nullptr || doc == nullptr)
        return;
    vxSpringDamperActuatorParameters parameters;
    parameters.InitAll(doc->GetFigureEngine());
    sda->GetParameters(parameters);
    const auto& run = GetImageDialogs().runSpringDamperActuator;
    vxSpringDamperActuatorParameters edited;
    // With no dialog registered, or one that is not confirmed, the document stays untouched. In
    // neither case is out filled, as the dialog has already done the editing.
    if (run && run(parameters, wxGetTranslation("Spring-Damper-Actuator Parameters"), edited))
        doc->SetSpringDamperActuatorValues(item, edited, true);
}
