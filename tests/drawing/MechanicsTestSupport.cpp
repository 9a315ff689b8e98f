/*
 * Builds the small figure that the mechanics tests draw, picks the image that draws a given item,
 * and reads results back from the canvas and the recorder. The figure's constructor makes points
 * first, then the segments and the distance constraint that need them, and last gives them all one
 * font. Pixel and pick queries only read what was drawn, so an item has to be drawn before they
 * are asked.
 */
#include "MechanicsTestSupport.h"

#include <algorithm>
#include <set>

#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxMechanicsMeasures.h"
#include "items/vxSpringDamperActuator.h"

wxFont Sans10()
{
    return wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "DejaVu Sans");
}

// Only the items made here get the font; those a test adds later keep their default style unless
// the test sets it.
MechanicsFigure::MechanicsFigure()
{
    a = doc.AddPointAtPosition(s_point(0, 0), SCReal(0.0)).lock();
    b = doc.AddPointAtPosition(s_point(4, 0), SCReal(0.0)).lock();
    c = doc.AddPointAtPosition(s_point(0, 3), SCReal(0.0)).lock();
    d = doc.AddPointAtPosition(s_point(4, 3), SCReal(0.0)).lock();
    e = doc.AddPointAtPosition(s_point(8, 0), SCReal(0.0)).lock();
    g = doc.AddPointAtPosition(s_point(0.75, 0), SCReal(0.0)).lock();
    ab = doc.AddLineSegment(a, b).lock();
    ac = doc.AddLineSegment(a, c).lock();
    cd = doc.AddLineSegment(c, d).lock();
    // The points already lie 4 apart, so the constraint agrees with the figure as placed.
    distance = doc.AddDistanceConstraint(a, b, vxValue::ConstructFromText(u"4", 0)).lock();
    // The item font of every kind is fixed, so sizes read back are stable.
    for (const vxItemShared& item : DocumentItems(doc)) {
        vxDisplayProperties style = item->GetDisplayProperties();
        style.SetTextFont(Sans10());
        item->SetDisplayProperties(style);
    }
}

vxSpringDamperActuatorParameters MechanicsFigure::Parameters(vxDoc& doc, bool actuator, bool damper, bool spring)
{
    vxSpringDamperActuatorParameters p;
    // InitAll comes first, because the setters below hand some of the fields it fills back
    // unchanged.
    p.InitAll(doc.GetFigureEngine());
    const auto n = [](double v) { return SymScalar::ConstructReal(SCReal(v)); };
    p.SetActuator(n(2), p.actuatorDistance, p.actuatorVelocity, actuator);
    p.SetDamper(n(3), damper);
    p.SetSpring(p.springConstant, n(5), spring);
    return p;
}

// The first matching cast wins, so a derived class has to be asked for before its base. The
// pointer is to a member and is valid only as long as this object.
vxItemImage* MechanicsImages::For(const vxItem& item)
{
    if (dynamic_cast<const vxSpringDamperActuatorRotational*>(&item))
        return &rotational;
    if (dynamic_cast<const vxSpringDamperActuatorLinear*>(&item))
        return &linear;
    if (dynamic_cast<const vxAppliedForce*>(&item))
        return &force;
    if (dynamic_cast<const vxAppliedTorque*>(&item))
        return &torque;
    if (dynamic_cast<const vxMass*>(&item))
        return &mass;
    if (dynamic_cast<const vxMoment*>(&item))
        return &moment;
    if (dynamic_cast<const vxVelocityAcceleration*>(&item))
        return &velocity;
    if (dynamic_cast<const vxVelocityAccelerationMeasure*>(&item))
        return &velocityMeasure;
    if (dynamic_cast<const vxResultantAcceleration*>(&item))
        return &resultant;
    if (dynamic_cast<const vxMechanicsMeasure*>(&item))
        return &mechanicsMeasure;
    return nullptr;
}

// The darkest channel decides, so pure red counts as drawn, while a light grey of 200 does not.
std::vector<wxPoint> DrawnPixels(const wxImage& image)
{
    std::vector<wxPoint> drawn;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (std::min({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}) < 160)
                drawn.emplace_back(x, y);
    return drawn;
}

int XHeight(ktDC& dc)
{
    wxCoord w = 0, h = 0;
    dc.GetDC()->GetTextExtent("X", &w, &h);
    return h;
}

std::vector<int> PickedParts(const ktShapeRecorder& recorder, vxItemImage& image, const vxItemShared& item,
                             const wxPoint& p)
{
    std::vector<int> hits;
    for (const int key : recorder.GetPartKeys()) {
        if (key < 0)
            continue;
        // For p = (10, 10) this covers 8 to 11 on both axes; a pen of 3 widens it to 5 to 14.
        wxRect query(p.x - 2, p.y - 2, 4, 4);
        int width = 0;
        if (image.GetPenStyle(item, key, &width, nullptr))
            query.Inflate(width);
        if (recorder.Intersects(query, key))
            hits.push_back(key);
    }
    return hits;
}
