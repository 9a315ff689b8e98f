/*
 * Each Part class joins a numeric figure object to a symbolic part: the numeric base is built from
 * the exact value's current figure, then the body stores the exact value itself, so both describe
 * the same shape. The objects take their context from SymbolicEngine, which ties one figure engine
 * to one symbolic setup and to the set of user names. The free functions go the other way, from an
 * expression back to names and doubles: CollectValues reads the variables of an expression into a
 * map, and ValueAt evaluates an expression at the values in such a map.
 */
#pragma once
// Figure objects carrying a symbolic part, for the tests of the variable
// manager and the symbolic parts; a figure engine set up for its symbolic
// pass over a name-space array with room for the user's names.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/Vertices.h"
#include "engine/symconstruct/SymbolicEngineSetup.h"
#include "engine/symobjects/SymObjectParts.h"
#include "symbolic/algebra/NameSpace.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymScalarList.h"

inline SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
inline SymScalar Real(double x) { return SymScalar::ConstructReal(SCReal(x)); }
inline SymScalar Var(const char16_t* name, double value) { return SymScalar::ConstructVariableText(name, SCReal(value)); }

// The name of a variable or intermediate variable node; empty for others.
inline std::u16string NameOf(const SymScalar& x)
{
    // The type id is tested first because the static_cast below it checks nothing.
    if (x.GetTypeId() == NodeType::Variable)
        return static_cast<const RVVariable*>(x.GetNode())->GetName().GetText();
    // An intermediate variable answers with the name of the variable it wraps, found by calling
    // this function again.
    if (x.GetTypeId() == NodeType::IntermediateVariable)
        return NameOf(static_cast<const RVIntermediateVariable*>(x.GetNode())->GetVariable());
    return std::u16string();
}

inline std::string Utf8(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Names the user took, as a name space the generators must skip.
class UserNames : public NameSpace {
public:
    // Compares the whole text, so a name that merely begins like a user's name does not count as
    // taken.
    bool Contains(const SCName& name) const override { return names.count(name.GetText()) != 0; }
    std::set<std::u16string> names;
};

// A figure engine with its manager and context over the user's names.
struct SymbolicEngine {
    SymbolicEngine() : names(16)
    {
        // The raw pointer is taken before the move, since own is null afterwards. The array then
        // owns the object, and user only borrows it so that UserValue can add names later.
        auto own = std::make_unique<UserNames>();
        user = own.get();
        names.Push(std::move(own));
        setup = SetUpSymbolicEngine(engine, &names);
    }
    FigureVariableManager& Manager() { return setup->Manager(); }
    // A variable of the user's (wa, wb, ... named in turn), valued at x.
    SymScalar UserValue(double x)
    {
        // The first letter after w runs fastest: count 0 gives waa, 1 gives wba, 25 gives wza and
        // 26 gives wab. The pair of remainder and quotient differs for each count, so names do not
        // repeat within one engine.
        const std::u16string name = u"w" + std::u16string(1, static_cast<char16_t>(u'a' + userValues % 26)) +
                                    std::u16string(1, static_cast<char16_t>(u'a' + userValues / 26));
        ++userValues;
        // Registered in the same call that creates the variable, so the name space already reports
        // the name as taken when the caller gets the value.
        user->names.insert(name);
        return SymScalar::ConstructVariableText(name, SCReal(x));
    }
    SolvingContext* Context() { return &setup->Context(); }

    // Declaration order matters: setup is built from engine and the address of names, and as
    // members are destroyed in reverse order it goes before both of them.
    NameSpaceArray names;
    UserNames* user = nullptr;
    constraint_engine engine;
    std::unique_ptr<SymbolicEngineSetup> setup;
    int userValues = 0;
};

class PartPoint : public gpoint, public SymGCirc {
public:
    // Sets the numeric position only; no exact point is stored here, unlike in the constructor
    // below.
    PartPoint(SolvingContext* context, const s_vector& at) : gpoint(at), SymGCirc(context, PointValue) {}
    PartPoint(SolvingContext* context, const SymPoint& p) : gpoint(p.ToNumericVector()), SymGCirc(context, PointValue)
    {
        SetFromPoint(p);
    }
    const SymBasicGeomObj* AsSymBasicGeomObj() const override { return this; }
    // A point has no extent, so the parameter is ignored.
    SymPoint SymPointAt(const SymScalar&) const override { return GetSymPoint(); }
};

class PartCircle : public gcircle, public SymGCirc {
public:
    // The numeric circle gets two fresh plain points, the centre and a rim point to its right:
    // centre (3, 0) with radius 2 puts the rim at (5, 0). Those points carry no symbolic part; the
    // exact circle is held by this object alone.
    PartCircle(SolvingContext* context, const SymCircle& c)
        : gcircle(new gpoint(c.GetCenter().ToNumericVector()),
                  new gpoint(s_vector::Sum(c.GetCenter().ToNumericVector(), s_vector(c.GetRadius().GetValue(), 0.0)))),
          SymGCirc(context, CircleValue)
    {
        SetFromCircle(c);
    }
    const SymBasicGeomObj* AsSymBasicGeomObj() const override { return this; }
    SymPoint SymPointAt(const SymScalar& t) const override
    {
        const SymCircle c = GetSymCircle();
        // Builds radius times (cos t, sin t) around the origin and then shifts it by the centre,
        // so t = 0 gives the point at centre plus (radius, 0).
        SymVector p(SymMultiply(c.GetRadius(), SymCos(t, false)), SymMultiply(c.GetRadius(), SymSin(t, false)));
        SymVector::AddInPlace(p, c.GetCenter());
        return SymPoint(p);
    }
};

class PartLine : public gline, public SymGBasicLine {
public:
    PartLine(SolvingContext* context, const SymLine& l) : gline(l.ToNumericLine()), SymGBasicLine(context)
    {
        SetFromLine(l);
    }
    const SymBasicGeomObj* AsSymBasicGeomObj() const override { return this; }
    SymPoint SymPointAt(const SymScalar& t) const override
    {
        SymScalar x, y;
        GetSymLine().GetParametricEquations(t, x, y);
        return SymPoint(x, y);
    }
};

class PartSegment : public gsegment, public SymGBasicLine {
public:
    // Both ends must already hold their exact points, because the line is computed from them here.
    // It is not recomputed if an end gets another exact value later, while SymPointAt reads the
    // ends afresh on each call.
    PartSegment(SolvingContext* context, PartPoint* s, PartPoint* e) : gsegment(s, e), SymGBasicLine(context)
    {
        const SymPoint p = s->GetSymPoint();
        const SymVector along = SymVector::Difference(e->GetSymPoint(), p);
        // The direction turned by a right angle is the line's normal, left at the segment's length
        // rather than scaled to one. Coinciding ends would give a zero normal.
        SetFromLine(SymLine::ConstructNormalPoint(along.Perpendicular(), p));
    }
    const SymBasicGeomObj* AsSymBasicGeomObj() const override { return this; }
    SymPoint SymPointAt(const SymScalar& t) const override
    {
        // The downcasts rely on the constructor, which accepts only PartPoint ends.
        return SegmentPointAt(static_cast<PartPoint*>(start.Get())->GetSymPoint(),
                              static_cast<PartPoint*>(end.Get())->GetSymPoint(), t);
    }
};

// A free point of the engine, with a symbolic part.
inline PartPoint* Add(SymbolicEngine& s, const s_vector& at)
{
    auto* p = new PartPoint(s.Context(), at);
    // A failed expectation is recorded but does not stop the test, so the pointer is returned
    // either way.
    EXPECT_TRUE(s.engine.AddObject(p));
    return p;
}

// |a - b| within 1e-9 relative to b (absolute below 1).
inline bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fabs(b)); }

// The expression at the values (by variable name); intermediate variables
// are evaluated from their definitions.
inline double ValueAt(const SymScalar& e, const std::map<std::u16string, double>& values)
{
    SymScalarList list;
    e.CollectVariablesDeep(list, false);
    std::vector<SymScalar> vars;
    std::vector<SCReal> vals;
    for (int i = 0; i < list.GetCount(); ++i) {
        const SymScalar& v = *list.ItemAt(i);
        // Variables are matched by name; one that the map lacks is left out of the substitution,
        // and map entries that the expression does not use have no effect.
        const auto found = values.find(NameOf(v));
        if (found == values.end())
            continue;
        // Both vectors grow together, so the same index pairs a variable with its value.
        vars.push_back(v);
        vals.push_back(SCReal(found->second));
    }
    return e.EvaluateAtMany(vars.data(), vals.data(), static_cast<int>(vars.size())).value;
}

// Adds to the map without clearing it, so several expressions can be gathered into one; a name
// already present is overwritten with the current value.
inline void CollectValues(const SymScalar& e, std::map<std::u16string, double>& values)
{
    SymScalarList list;
    e.CollectVariablesDeep(list, false);
    for (int i = 0; i < list.GetCount(); ++i)
        values[NameOf(*list.ItemAt(i))] = list.ItemAt(i)->GetValue().value;
}
