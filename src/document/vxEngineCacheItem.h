// What the document's numeric update asks of items that keep data derived
// from the engine (sampled curves, numeric equations, parametric forms of
// loci, evaluated expressions, envelope traces, angle sides). Items derive
// from it beside vxItem; the update's visitors reach it by a cast, each only
// for the item kinds it serves. Every operation does nothing here.
#pragma once

class vxDoc;

class vxEngineCacheItem {
public:
    virtual ~vxEngineCacheItem() = default;
    // Equation measurements: the numeric equation read again from the facade.
    virtual void UpdateRealEquation(vxDoc&) {}
    // Curve items: the sampled curve dropped.
    virtual void InvalidateCurveCache() {}
    // Expressions: marked stale and evaluated again (numericOnly: only when
    // the expression is numeric).
    virtual void InvalidateExpression(vxDoc&, bool /*numericOnly*/) {}
    // Loci: the parametric form read again from the facade.
    virtual void UpdateLocusParametric(vxDoc&) {}
    // Envelopes: the traces dropped.
    virtual void InvalidateTraces() {}
    // Angle measurements after a variable changed: true when the two lines now
    // point against the recorded sides and the result must be recomputed.
    virtual bool CheckQuadrantChanged() { return false; }
};
