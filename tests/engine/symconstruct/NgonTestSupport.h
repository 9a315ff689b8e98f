#pragma once
// Regular n-gons in a symbolic figure engine, made as the engine facade
// makes them: an object maker doing what the facade's point, segment and
// removal operations do, and the facade's n-gon maker over it.
#include <gtest/gtest.h>

#include <vector>

#include "SymbolicTestSupport.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symobjects/FigureObjectMaker.h"
#include "engine/symobjects/SymGNgon.h"
#include "engine/symobjects/SymPointsAndLines.h"

// Adds to the engine as the facade does, tells a listener of what it made
// and removed (when it has one), and purges removed objects at once.
class TestObjectMaker : public FigureObjectMaker {
public:
    explicit TestObjectMaker(SymbolicEngine& s, bool listening = true) : s_(s), listening_(listening) {}

    SymGPoint* AddPointAt(const SymVector& position) override
    {
        SCGObject point(new SymGPoint(s_.Context(), position));
        return s_.engine.AddObject(point.Get()) ? static_cast<SymGPoint*>(point.Get()) : nullptr;
    }
    SymGSegment* AddSegment(SymGPoint* start, SymGPoint* end) override
    {
        SCGObject segment(new SymGSegment(s_.Context(), start, end));
        return s_.engine.AddObject(segment.Get()) ? static_cast<SymGSegment*>(segment.Get()) : nullptr;
    }
    bool AddEdge(gobject* edge) override { return s_.engine.AddObject(edge); }
    void RemoveObject(gobject* object) override
    {
        s_.engine.RemoveObject(object);
        for (const SCGObject& o : s_.engine.objects.Items())
            if (o->IsRemoved())
                removed.push_back(o);
        s_.engine.PurgeRemoved();
    }
    void ObjectCreated(gobject* object, gobject* owner) override
    {
        created.push_back(SCGObject(object));
        EXPECT_NE(owner, nullptr);
    }
    bool HasCreationHandler() const override { return listening_; }

    std::vector<SCGObject> created;
    std::vector<SCGObject> removed;

private:
    SymbolicEngine& s_;
    bool listening_;
};

// An n-gon as the facade adds it: centre and vertex 0 points, the n-gon
// with its centre and vertex-0 edges and its count edge, vertex points 1 to
// N - 1 with their sides and, for a plain-number count, the closing side.
struct TestNgon {
    TestNgon(SymbolicEngine& s, TestObjectMaker& maker, const SymPoint& centrePoint, const SymPoint& vertex0,
             const SymScalar& count, bool withCountEdge = true)
    {
        centre = new SymGPoint(s.Context(), centrePoint);
        EXPECT_TRUE(s.engine.AddObject(centre));
        corner = new SymGPoint(s.Context(), vertex0);
        EXPECT_TRUE(s.engine.AddObject(corner));
        ngon = new SymGNgon(s.Context(), centre, corner, count, count.GetValue());
        EXPECT_TRUE(s.engine.AddObject(ngon));
        EXPECT_TRUE(s.engine.AddObject(new gngon_center(centre, ngon)));
        EXPECT_TRUE(s.engine.AddObject(new gngon_point(corner, ngon, 0)));
        if (withCountEdge) {
            countEdge = new SymCount(ngon, count, count.GetValue());
            EXPECT_TRUE(s.engine.AddObject(countEdge));
        }
        AddNgonVertexPoints(maker, *ngon, 1, ngon->n - 1);
        if (ngon->HasPlainCount()) {
            AddNgonClosingSide(maker, *ngon);
            ngon->SetClosingSideFlag(true);
        }
    }
    // The vertex point of index k, or null.
    SymGPoint* Vertex(int k) const { return static_cast<SymGPoint*>(ngon->FindVertexPointEdge(k)); }

    SymGPoint* centre;
    SymGPoint* corner;
    SymGNgon* ngon;
    SymCount* countEdge = nullptr;
};

// Integral coordinates as integers, so that exact results simplify fully.
inline SymScalar Coordinate(double x)
{
    return x == std::floor(x) && std::fabs(x) < 1e9 ? Int(static_cast<int>(x)) : Real(x);
}
inline SymPoint PointAt(double x, double y) { return SymPoint(Coordinate(x), Coordinate(y)); }
