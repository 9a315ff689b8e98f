// A figure holding every value constraint, value annotation, relation and
// measurement kind the figure XML writes (each on objects of its own, so
// that the constraints never fight), with helpers to settle its results and
// to read texts back.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/mstream.h>

#include "FileFormatTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxItemSymbolicResult.h"
#include "engine/facade/ktAngleQuadrant.h"
#include "engine/symgeom/SymVector.h"
#include "fileformat/vxDocIO.h"
#include "items/vxCircle.h"
#include "items/vxLineSegment.h"
#include "items/vxPoint.h"
#include "symbolic/layout/MUIObject.h"
#include "toolkit/WxText.h"

namespace valuefig {

inline vxItemShared Point(vxDoc& doc, double x, double y)
{
    return doc.AddPointItem(doc.GetFigureEngine()->AddPoint(x, y)).lock();
}

inline vxItemShared Segment(vxDoc& doc, const vxItemShared& a, const vxItemShared& b)
{
    return doc.AddLineSegmentItem(doc.GetFigureEngine()->AddSegment(a->GetEngineObject(), b->GetEngineObject()), {a, b})
        .lock();
}

inline vxItemShared Segment(vxDoc& doc, double x0, double y0, double x1, double y1)
{
    return Segment(doc, Point(doc, x0, y0), Point(doc, x1, y1));
}

inline vxItemShared Vector(vxDoc& doc, double x0, double y0, double x1, double y1)
{
    const vxItemShared a = Point(doc, x0, y0), b = Point(doc, x1, y1);
    return doc.AddItem(std::make_shared<vxVector>(doc.GetFigureEngine()->AddVector(a->GetEngineObject(), b->GetEngineObject())));
}

inline vxItemShared Circle(vxDoc& doc, double x, double y, double r)
{
    const vxItemShared c = Point(doc, x, y), rim = Point(doc, x + r, y);
    return doc.AddItem(std::make_shared<vxCircle>(doc.GetFigureEngine()->AddCircle(c->GetEngineObject(), rim->GetEngineObject())));
}

inline vxValue Text(const char16_t* text) { return vxValue::ConstructFromText(text, 0); }

inline vxValue Pair(const char16_t* x, const char16_t* y)
{
    return vxValue::ConstructExpression(
        SymExpression::MakeVector(Text(x).GetExpression(0), Text(y).GetExpression(0)), 0);
}

inline MUIObjectHandle Label(const char16_t* text) { return MUIStringHandleFromText(text); }

// One of each kind; every addition must succeed.
inline void BuildFigure(vxDoc& doc)
{
    auto made = [](const vxItemWeak& item, const char* what) { EXPECT_FALSE(item.expired()) << what; };
    // Constraints.
    {
        const vxItemShared a = Point(doc, 1, 1), b = Point(doc, 4, 5);
        made(doc.AddDistanceConstraint(a, b, Text(u"5")), "distance constraint");
    }
    made(doc.AddCircleRadiusConstraint(Circle(doc, 10, 0, 2), Text(u"2")), "radius constraint");
    made(doc.AddCoordinateConstraint(Point(doc, 1, 2), Pair(u"1", u"2")), "coordinate constraint");
    made(doc.AddDirectionConstraint(Segment(doc, 20, 0, 21, 1), 1, Text(u"pi/4")), "direction constraint");
    made(doc.AddDirectionConstraint(Segment(doc, 25, 0, 26, 2), 0, Text(u"2")), "slope constraint");
    made(doc.AddCoefficientConstraint(Vector(doc, 30, 0, 32, 1), Pair(u"2", u"1")), "vector constraint");
    {
        const vxItemShared l0 = Segment(doc, 40, 0, 44, 0), l1 = Segment(doc, 40, -1, 43, 3);
        made(doc.AddAngleConstraint(ktAngleQuadrant(false, true), l0, l1, Text(u"pi/3")), "angle constraint");
        const vxItemShared p0 = Segment(doc, 50, 0, 54, 1), p1 = Segment(doc, 50, 3, 53, 4),
                           p2 = Segment(doc, 50, 6, 52, 8);
        made(doc.AddParallelConstraint(p0, p1, false), "parallel constraint");
        made(doc.AddParallelConstraint(p1, p2, false), "parallel constraint");
        const vxItemShared b0 = Segment(doc, 60, 0, 64, 0), b1 = Segment(doc, 60, -1, 62, 3),
                           b2 = Segment(doc, 63, -2, 66, 4);
        made(doc.AddAngleBisectorConstraint(b0, b1, b2, ktAngleQuadrant(true, false)), "angle bisector constraint");
        made(doc.AddEquationConstraint(Circle(doc, 70, 0, 2), 1, Text(u"(x-70)^2+y^2=4")), "equation constraint");
    }
    // Annotations.
    {
        const vxItemShared a = Point(doc, 0, 10), b = Point(doc, 3, 11);
        made(doc.AddDistanceAnnotation(a, b, Label(u"d")), "distance annotation");
    }
    made(doc.AddCircleRadiusAnnotation(Circle(doc, 10, 10, 1.5), Label(u"r")), "radius annotation");
    made(doc.AddCoordinateAnnotation(Point(doc, 5, 12), Label(u"P")), "coordinate annotation");
    made(doc.AddDirectionAnnotation(Segment(doc, 20, 10, 22, 11), 1, Label(u"alpha")), "direction annotation");
    made(doc.AddCoefficientAnnotation(Vector(doc, 30, 10, 31, 12), MUIStringHandleEmpty()), "vector annotation");
    {
        const vxItemShared l0 = Segment(doc, 40, 10, 44, 10), l1 = Segment(doc, 40, 9, 43, 13);
        made(doc.AddAngleAnnotation(ktAngleQuadrant(false, true), l0, l1, Label(u"theta")), "angle annotation");
    }
    // Relations.
    {
        const vxItemShared a = Point(doc, 0, 20), b = Point(doc, 4, 20), m = Point(doc, 2, 21);
        made(doc.AddMidpointConstraint(a, b, m), "midpoint constraint");
        const vxItemShared p = Point(doc, 10, 20), q = Point(doc, 14, 22);
        made(doc.AddPerpendicularBisectorConstraint(p, q, Segment(doc, 12, 18, 13, 23)), "bisector constraint");
        made(doc.AddPerpendicularConstraint(Segment(doc, 20, 20, 24, 21), Segment(doc, 21, 18, 22, 23)),
             "perpendicular");
        made(doc.AddPerpendicularAnnotation(Segment(doc, 30, 20, 34, 20), Segment(doc, 31, 18, 31, 23)),
             "perpendicular annotation");
        const vxItemShared s0 = Segment(doc, 40, 20, 43, 20), s1 = Segment(doc, 40, 22, 42, 24),
                           s2 = Segment(doc, 40, 26, 41, 29);
        made(doc.AddCongruenceConstraint(s0, s1, false), "congruence");
        made(doc.AddCongruenceConstraint(s1, s2, false), "congruence");
        made(doc.AddCongruenceAnnotation(Segment(doc, 50, 20, 52, 21)), "congruence annotation");
        made(doc.AddParallelAnnotation(Segment(doc, 50, 25, 53, 26)), "parallel annotation");
    }
    // Measurements.
    {
        const vxItemShared a = Point(doc, 0, 30), b = Point(doc, 2, 31);
        made(doc.AddDistanceMeasure(a, b, 0, nullptr, nullptr, false), "distance measure");
        made(doc.AddDistanceMeasure(a, Point(doc, -1, 33), 1, nullptr, nullptr, false), "real distance measure");
        const vxItemShared circle = Circle(doc, 10, 30, 2);
        made(doc.AddCircleRadiusMeasure(circle, 0, nullptr, nullptr, false), "radius measure");
        made(doc.AddAreaMeasure(circle, 0, nullptr, nullptr, false), "area measure");
        made(doc.AddPerimeterMeasure(circle, 0, nullptr, nullptr, false), "perimeter measure");
        made(doc.AddEquationMeasure(circle, 1, 0, nullptr, nullptr, false), "equation measure");
        made(doc.AddCoordinateMeasure(Point(doc, 15, 31), 0, nullptr, nullptr, false), "coordinate measure");
        made(doc.AddDirectionMeasure(Segment(doc, 20, 30, 23, 31), 1, 0, nullptr, nullptr, false), "direction");
        made(doc.AddDirectionMeasure(Segment(doc, 25, 30, 26, 33), 0, 0, nullptr, nullptr, false), "slope");
        made(doc.AddCoefficientMeasure(Vector(doc, 30, 30, 33, 31), 0, nullptr, nullptr, false), "vector measure");
        const vxItemShared l0 = Segment(doc, 40, 30, 44, 30), l1 = Segment(doc, 40, 29, 42, 33);
        made(doc.AddAngleMeasure(ktAngleQuadrant(true, false), l0, l1, 0, nullptr, nullptr, false), "angle measure");
    }
}

// Every result of every measurement complete (the workers waited for, at
// most a minute), and the outcomes queued for the document and the program
// handed to them.
inline bool Settle(vxDoc& doc)
{
    doc.UpdateSymbolicResults(false);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        bool all = true;
        for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
            if (dynamic_cast<vxItemSymbolicResult*>(item.get()) != nullptr)
                for (int i = 0; i < std::max(1, item->GetResultCount()); ++i) {
                    vxResult r;
                    item->GetResultAt(r, i);
                    all = all && r.status == vxResultComplete;
                }
        // (One event of no interest keeps the queue from being empty.)
        doc.AddPendingEvent(wxCommandEvent());
        doc.ProcessPendingEvents();
        if (wxAppConsole* app = wxAppConsole::GetInstance())
            app->ProcessPendingEvents();
        if (all)
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The saved file's text (plain), as UTF-8.
inline std::string FileText(vxDoc& doc)
{
    wxMemoryOutputStream memory;
    vxDocIO::SetXmlSwitch(true);
    EXPECT_TRUE(vxDocIO::SaveDocument(doc, memory, false));
    vxDocIO::SetXmlSwitch(false);
    return std::string(ToWxString(Utf16(MemoryBytes(memory), 2)).utf8_str());
}

inline std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// UTF-16LE bytes of a text.
inline std::string Bytes(std::u16string_view text)
{
    std::string bytes;
    for (char16_t ch : text) {
        bytes.push_back(static_cast<char>(ch & 0xFF));
        bytes.push_back(static_cast<char>(ch >> 8));
    }
    return bytes;
}

// A figure text of the given document body (items and sections).
inline std::u16string Figure(std::u16string_view body)
{
    return u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><vx><document>" + std::u16string(body) + u"</document></vx>";
}

// Reads the text into the document as a paste (into an empty document: not
// merged).
inline bool Paste(vxDoc& doc, std::u16string_view text)
{
    const std::string bytes = Bytes(text);
    wxString message;
    const bool ok = vxDocIO::PasteBytes(doc, bytes.data(), bytes.size(), message, true);
    EXPECT_TRUE(ok) << message.utf8_string();
    return ok;
}

template <class T>
std::vector<std::shared_ptr<T>> ItemsOf(vxDoc& doc)
{
    std::vector<std::shared_ptr<T>> out;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (auto typed = std::dynamic_pointer_cast<T>(item))
            out.push_back(typed);
    return out;
}

} // namespace valuefig
