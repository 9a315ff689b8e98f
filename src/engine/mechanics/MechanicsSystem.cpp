// The questions of the mechanics system: motion under motors, reactions of
// constraints and accelerations of released constraints.
#include "engine/mechanics/MechanicsSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/facade/FacadeChecks.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/graph/Vertices.h"
#include "symbolic/core/AlgebraCancel.h"
#include "symbolic/nodes/ListRValue.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymScalarFunctional.h"
#include "symbolic/nodes/SymScalarList.h"
#include "symbolic/nodes/SymVariableArray.h"

namespace {

SymScalar Zero() { return SymScalar::ConstructInt(0); }

struct QuestionFailed : std::runtime_error {
    QuestionFailed() : std::runtime_error("the figure could not be solved during a mechanics question") {}
};

bool Finite(const SymScalar& s)
{
    const SCReal v = s.GetValue();
    return !s.IsNull() && v.kind == SCReal::Finite && std::isfinite(v.value);
}

// The signed distance of (x, y) from the line: positive on the side its
// normal points to.
SymScalar SignedDistance(const SymLine& line, const SymScalar& x, const SymScalar& y)
{
    const SymScalar nx = line.GetNormalX(), ny = line.GetNormalY();
    return SymDivide(SymAdd(SymAdd(SymMultiply(nx, x), SymMultiply(ny, y)), line.GetOffset()),
                     SymSqrt(SymAdd(SymMultiply(nx, nx), SymMultiply(ny, ny))));
}

SymScalar Length(const SymScalar& dx, const SymScalar& dy)
{
    return SymSqrt(SymAdd(SymMultiply(dx, dx), SymMultiply(dy, dy)));
}

// The number an exact value stands for now; NaN when it stands for none.
double NumberOf(SymScalar s)
{
    s.ReevaluateNumeric();
    return s.GetValue().kind == SCReal::Finite ? s.GetValue().value : std::nan("");
}

// Cofactor expansion along the first row; the matrix is row by row.
SymScalar Determinant(const std::vector<SymScalar>& m, int n)
{
    if (n == 1)
        return m[0];
    if (n == 2)
        return SymSubtract(SymMultiply(m[0], m[3]), SymMultiply(m[1], m[2]));
    SymScalar sum = Zero();
    for (int j = 0; j < n; ++j) {
        std::vector<SymScalar> minor;
        for (int r = 1; r < n; ++r)
            for (int c = 0; c < n; ++c)
                if (c != j)
                    minor.push_back(m[static_cast<std::size_t>(r * n + c)]);
        const SymScalar term = SymMultiply(m[static_cast<std::size_t>(j)], Determinant(minor, n - 1));
        sum = j % 2 == 0 ? SymAdd(sum, term) : SymSubtract(sum, term);
    }
    return sum;
}

// Gives the variables of a tree the values held for their names, walking
// each shared node once (results of a question are large and share much).
class BindByName : public ConservativeRecurseFirstSymScalarFunctional {
public:
    explicit BindByName(const std::map<std::u16string, SCReal>& values) : values_(values) {}
    bool KeepsTrees() const override { return true; }
    void Apply(SymScalar& h) override
    {
        if (!h->IsVariableOrIntermediate())
            return;
        const auto it = values_.find(h->ToOwnText(15));
        if (it != values_.end())
            h.SetNumericValue(it->second);
    }

private:
    const std::map<std::u16string, SCReal>& values_;
};

// Counts the occurrences of variables of one name.
class CountVariable : public RecurseFirstSymScalarFunctional {
public:
    explicit CountVariable(std::u16string name) : name_(std::move(name)) {}
    bool KeepsTrees() const override { return true; }
    bool DescendIntoIVDefinitions() const override { return true; }
    void Apply(SymScalar& h) override
    {
        if (h->GetTypeId() == NodeType::Variable && static_cast<const RVVariable&>(*h).GetName().GetText() == name_)
            ++count;
    }
    int count = 0;

private:
    std::u16string name_;
};

}  // namespace

// Constraint values changed during a question, set back (last first) and
// the figure re-solved when the scope ends, however it ends.
class MechanicsSystem::ValueScope {
public:
    explicit ValueScope(MechanicsSystem& system) : system_(system) {}
    ~ValueScope()
    {
        try {
            RestoreTo(0);
        } catch (...) {
            // Nothing may leave a destructor; the values are back already.
        }
    }
    ValueScope(const ValueScope&) = delete;
    ValueScope& operator=(const ValueScope&) = delete;

    // Sets the value and answers the previous expression.
    SymScalar Replace(const SCGObject& edge, const SymScalar& value)
    {
        auto* q = dynamic_cast<QuantitativeSymEdge*>(edge.Get());
        if (q == nullptr)
            throw QuestionFailed();
        SymScalar old = q->ValueExpression();
        Changing();
        // Noted first: setting the value may be cancelled after the value
        // is in.
        FigureEngine& engine = system_.engine_;
        undo_.push_back([&engine, edge, old] { engine.SetConstraintValue(edge, old); });
        if (!engine.SetConstraintValue(edge, value))
            throw QuestionFailed();
        return old;
    }
    // The same for both values of a pair edge.
    SymPair ReplacePair(const SCGObject& edge, const SymPair& value)
    {
        SymPair old;
        if (!PairValue(edge.Get(), old))
            throw QuestionFailed();
        Changing();
        FigureEngine& engine = system_.engine_;
        undo_.push_back(
            [&engine, edge, old] { engine.SetVectorConstraintValue(edge, SymVector(old[0], old[1])); });
        if (!engine.SetVectorConstraintValue(edge, SymVector(value[0], value[1])))
            throw QuestionFailed();
        return old;
    }
    // Puts the replacement in the edge's place in the graph (the same
    // cell of every list that holds it); the edge takes its place back when
    // the scope ends.
    void ReplaceEdge(const SCGObject& old, const SCGObject& replacement)
    {
        FigureEngine& engine = system_.engine_;
        Changing();
        if (!engine.IsLive(old) || engine.ReplaceObject(old.Get(), replacement.Get()).Get() != old.Get())
            throw QuestionFailed();
        undo_.push_back([&engine, old, replacement] {
            engine.ReplaceObject(replacement.Get(), old.Get());
            // The stand-in's value leaves the variable engine with it.
            engine.variableEngineStale = true;
        });
        replacement->BindValueVariables(engine.variableEngine);
        engine.MarkVariablesChanged();
    }
    std::size_t Mark() const { return undo_.size(); }
    // Sets back what changed since the mark, last first, and re-solves.
    void RestoreTo(std::size_t mark)
    {
        if (undo_.size() <= mark)
            return;
        // A cancelled question still sets the figure back whole.
        const AlgebraCancel::Hold hold;
        while (undo_.size() > mark) {
            undo_.back()();
            undo_.pop_back();
        }
        // A point left free (on a line, at a free angle) is placed near
        // where it stood: it starts from where it stood before the question,
        // not from where the changed figure put it, and lands where it was.
        if (mark == 0)
            for (auto& [object, shapes] : shapes_) {
                auto* g = static_cast<gbasic_geomobj*>(object.Get());
                g->current = shapes[0];
                g->previous = shapes[1];
                g->kept = shapes[2];
            }
        ++system_.resolveCount;
        system_.cache_.Clear();
        system_.engine_.ResolveConstraints();
    }

private:
    // Before the first change: the numeric shapes of the figure's objects.
    void Changing()
    {
        if (!undo_.empty() || !shapes_.empty())
            return;
        for (const SCGObject& o : system_.engine_.objects.Items())
            if (const auto* g = dynamic_cast<const gbasic_geomobj*>(o.Get()))
                shapes_.emplace_back(o, std::array<NumericShape, 3>{g->current, g->previous, g->kept});
    }
    MechanicsSystem& system_;
    std::vector<std::function<void()>> undo_;
    std::vector<std::pair<SCGObject, std::array<NumericShape, 3>>> shapes_;
};

// Registers the members' parameters with every rebuilt variable engine.
class MechanicsSystem::Registrar : public ValueRegistrar {
public:
    explicit Registrar(MechanicsSystem& system) : system_(system) {}
    void RegisterValues(VariableEngine& engine) override
    {
        for (auto& f : system_.forces_)
            f->BindValueVariables(engine);
        for (auto& m : system_.mechanics_)
            m->BindValueVariables(engine);
    }

private:
    MechanicsSystem& system_;
};

struct MechanicsSystem::Unknown {
    SymScalar placeholder;
    SymScalar previous;
    FreeConstraint* owner;
    std::size_t component;
};

MechanicsSystem::MechanicsSystem(FigureEngine& engine)
    : engine_(engine), registrar_(std::make_unique<Registrar>(*this))
{
    engine_.valueRegistrars.push_back(registrar_.get());
}

MechanicsSystem::~MechanicsSystem()
{
    auto& list = engine_.valueRegistrars;
    list.erase(std::remove(list.begin(), list.end(), registrar_.get()), list.end());
    // The parameters leave the variable engine at its next update.
    engine_.variableEngineStale = true;
}

// ---- members -----------------------------------------------------------------------------------

void MechanicsSystem::AddForce(std::shared_ptr<ForceObject> force)
{
    if (!force)
        return;
    force->EvaluateNumeric();
    forces_.push_back(std::move(force));
    engine_.MarkVariablesChanged();
    stale_ = true;
}

void MechanicsSystem::AddMechanicsObject(std::shared_ptr<MechanicsObject> object)
{
    if (!object)
        return;
    mechanics_.push_back(std::move(object));
    ParametersChanged();
}

bool MechanicsSystem::RemoveMember(const MechanicsObject* member)
{
    bool found = false;
    if (member != nullptr)
        DropWhere(
            [&](const MechanicsObject& m) {
                found = found || &m == member;
                return &m == member;
            },
            nullptr);
    return found;
}

std::uint64_t MechanicsSystem::MembersRevision() const
{
    std::uint64_t sum = 0;
    for (const auto& f : forces_)
        sum += f->Revision();
    for (const auto& m : mechanics_)
        sum += m->Revision();
    return sum;
}

void MechanicsSystem::CatchUp()
{
    // A parameter set without telling the system: taken up now, so that no
    // question answers from the old values.
    if (MembersRevision() != seenRevision_)
        ParametersChanged();
}

bool MechanicsSystem::ParametersChanged()
{
    seenRevision_ = MembersRevision();
    engine_.MarkVariablesChanged();
    for (auto& f : forces_)
        f->EvaluateNumeric();
    for (auto& m : mechanics_)
        m->EvaluateNumeric();
    stale_ = true;
    return true;
}

void MechanicsSystem::DropWhere(const std::function<bool(const MechanicsObject&)>& drop,
                                SCGObjectNotificationHandler* handler)
{
    auto dropFrom = [&](auto& list) {
        for (auto it = list.begin(); it != list.end();) {
            if (drop(**it)) {
                if (handler != nullptr)
                    handler->ObjectNotified((*it)->GetAttached());
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    };
    dropFrom(forces_);
    dropFrom(mechanics_);
    engine_.MarkVariablesChanged();
    stale_ = true;
}

void MechanicsSystem::RemoveDependents(const SCGObject& object, SCGObjectNotificationHandler* handler)
{
    DropWhere([&](const MechanicsObject& m) { return m.IsAttachedTo(object.Get()); }, handler);
    Purge(handler);
}

void MechanicsSystem::RemoveMarked(SCGObjectNotificationHandler* handler)
{
    std::vector<const gobject*> marked;
    for (const SCGObject& o : engine_.objects.Items())
        if (o->HasShape(ShapeFlag::selected))
            marked.push_back(o.Get());
    DropWhere(
        [&](const MechanicsObject& m) {
            return m.IsMarked() ||
                   std::any_of(marked.begin(), marked.end(), [&](const gobject* o) { return m.IsAttachedTo(o); });
        },
        handler);
}

void MechanicsSystem::Purge(SCGObjectNotificationHandler* handler)
{
    DropWhere([&](const MechanicsObject& m) { return !m.AttachmentsLive(engine_); }, handler);
}

bool MechanicsSystem::IsReleased(const gobject* edge) const
{
    return edge != nullptr && std::any_of(mechanics_.begin(), mechanics_.end(), [&](const auto& m) {
               return m->GetTypeId() == MechanicsObject::kFreeConstraint && m->GetAttached().Get() == edge;
           });
}

int MechanicsSystem::CountUnknowns() const
{
    int n = 0;
    for (const auto& m : mechanics_)
        if (m->GetTypeId() == MechanicsObject::kFreeConstraint)
            n += IsDimensionEdge(m->GetAttached().Get()) ? 1 : IsPairEdge(m->GetAttached().Get()) ? 2 : 0;
    return n;
}

// ---- shared steps ------------------------------------------------------------------------------

std::u16string MechanicsSystem::PlaceholderName(const std::u16string& suffix) const
{
    // Recognisable as a placeholder, and never a name the figure uses.
    std::u16string name = u"____DUMMY" + suffix;
    for (int i = 0; i < 64 && engine_.variableNameSpaces.Contains(SCName::ConstructText(name)); ++i)
        name = u"_" + name;
    return name;
}

void MechanicsSystem::ChooseTimeVariable()
{
    CatchUp();
    parameterValues_.clear();
    cache_.Clear();
    drives_.clear();
    chain_ = false;
    // The exact positions are read as the figure holds them: solved first
    // when anything changed since.
    if (engine_.graph_changed != 0 || engine_.variablesChanged || engine_.variableEngineStale ||
        engine_.pendingConstructions)
        ReSolve();
    auto note = [&](const MechanicsObject& m) {
        for (const SymScalar& p : m.Parameters()) {
            OrderedSymScalarSet variables;
            p.CollectVariables(variables);
            for (std::int32_t i = 0; i < variables.GetCount(); ++i) {
                const SymScalar& x = *variables.ItemAt(static_cast<std::size_t>(i));
                if (const auto* v = dynamic_cast<const RVVariable*>(x.GetNode()))
                    parameterValues_.emplace_back(v->GetName(), v->GetNumericValue());
            }
        }
    };
    for (const auto& f : forces_)
        note(*f);
    for (const auto& m : mechanics_)
        note(*m);
    // The user's own t keeps its meaning: time takes another name then.
    std::u16string name = u"t";
    for (int i = 0; i < 64 && engine_.variableNameSpaces.Contains(SCName::ConstructText(name)); ++i)
        name = u"t[" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10)) +
               (i >= 10 ? std::u16string(1, static_cast<char16_t>(u'0' + i / 10)) : u"") + u"]";
    settings_.time = SymScalar::ConstructVariableText(name, SCReal(0.0));
}

void MechanicsSystem::ReSolve()
{
    ++resolveCount;
    cache_.Clear();
    if (engine_.ResolveConstraints() != 0 || engine_.pendingConstructions)
        throw QuestionFailed();
}

bool MechanicsSystem::PlanDrives()
{
    drives_.clear();
    chain_ = false;
    for (const auto& m : mechanics_) {
        const SCGObject& e = m->GetAttached();
        if (!engine_.IsLive(e))
            continue;
        const bool released = IsReleased(e.Get());
        if (m->GetTypeId() == MechanicsObject::kMotor && IsDimensionEdge(e.Get())) {
            const auto& motor = static_cast<const Motor&>(*m);
            const SymScalar value = dynamic_cast<const QuantitativeSymEdge*>(e.Get())->ValueExpression();
            if (!StandsAlone(value))
                return false;
            drives_.push_back({value, motor.GetSpeed(), released ? Zero() : motor.GetAcceleration()});
        } else if (m->GetTypeId() == MechanicsObject::kAppliedVelocity && IsPairEdge(e.Get())) {
            const auto& moving = static_cast<const AppliedVelocity&>(*m);
            SymPair value;
            PairValue(e.Get(), value);
            if (!StandsAlone(value[0]) || !StandsAlone(value[1]) || value[0].Equals(value[1]))
                return false;
            for (std::size_t i = 0; i < 2; ++i)
                drives_.push_back(
                    {value[i], moving.GetVelocity()[i], released ? Zero() : moving.GetAcceleration()[i]});
        }
    }
    chain_ = true;
    return true;
}

bool MechanicsSystem::ImposeMotion(ValueScope& scope)
{
    // Values that are variables of their own move by the chain rule;
    // otherwise the laws in time take the values' places.
    if (PlanDrives())
        return false;
    drives_.clear();
    bool imposed = false;
    for (const auto& m : mechanics_) {
        if (m->GetTypeId() == MechanicsObject::kAppliedVelocity && IsPairEdge(m->GetAttached().Get()) &&
            engine_.IsLive(m->GetAttached())) {
            SymPair p0;
            PairValue(m->GetAttached().Get(), p0);
            SymPair law = static_cast<const AppliedVelocity&>(*m).MotionLaw(p0, settings_.time,
                                                                             IsReleased(m->GetAttached().Get()));
            law[0].DeepCopy();
            law[1].DeepCopy();
            scope.ReplacePair(m->GetAttached(), law);
            imposed = true;
            continue;
        }
        if (m->GetTypeId() != MechanicsObject::kMotor || !IsDimensionEdge(m->GetAttached().Get()) ||
            !engine_.IsLive(m->GetAttached()))
            continue;
        const auto* q = dynamic_cast<const QuantitativeSymEdge*>(m->GetAttached().Get());
        const SymScalar d0 = q->ValueExpression();
        SymScalar law =
            static_cast<const Motor&>(*m).MotionLaw(d0, settings_.time, IsReleased(m->GetAttached().Get()));
        // The engine takes the law's variables over as its own and values
        // them: a copy keeps the motor's parameters as the user set them.
        law.DeepCopy();
        scope.Replace(m->GetAttached(), law);
        imposed = true;
    }
    if (imposed) {
        PinTime();
        ReSolve();
    }
    return imposed;
}

bool MechanicsSystem::StandsAlone(const SymScalar& value)
{
    // A variable that is a constraint's whole value and appears nowhere
    // else in the figure moves that constraint alone: the figure's exact
    // positions, solved in it, serve as they are, where a placeholder would
    // cost a solve and a substitution into every large result.
    if (value.IsNull() || value->GetTypeId() != NodeType::Variable || value.Equals(settings_.time))
        return false;
    // The variable engine holds one dependency of the variable per value
    // that mentions it (the figure's and the members'): one is this value.
    for (const SCGObject& o : engine_.variableEngine.objects.Items()) {
        const gvariable* v = AsVariable(o.Get());
        if (v == nullptr || !v->IsActive() || !v->value.Equals(value))
            continue;
        int dependencies = 0;
        if (const auto* edges = v->IncidentEdges())
            for (const SCGObject& e : *edges)
                if (e->IsActive() && dynamic_cast<const variable_expression_dependency*>(e.Get()) != nullptr)
                    ++dependencies;
        if (dependencies != 1)
            return false;
        // And no value the variable engine does not hold mentions it.
        CountVariable count(static_cast<const RVVariable&>(*value).GetName().GetText());
        engine_.ApplyToObjects(count, true);
        return count.count == 1;
    }
    return false;
}

void MechanicsSystem::PinTime()
{
    // The variable engine takes the laws' time over as one of its
    // variables and would give it a value of its own (a fresh variable of
    // value 0 starts at 1) or solve a law for it: it is held at the
    // instant the questions are read, t = 0.
    if (settings_.time->GetTypeId() != NodeType::Variable)
        return;
    SymScalar t;
    const SCName name = static_cast<const RVVariable&>(*settings_.time).GetName();
    if (!engine_.variableEngine.FindVariableByText(name.GetText(), &t))
        return;
    t.SetNumericValue(SCReal(0.0));
    SymVariableArray pin;
    pin.Append(name, t, 1);
    engine_.variableEngine.ApplyVariables(pin);
}

void MechanicsSystem::CapturePositions()
{
    cache_.Clear();
    for (auto& f : forces_)
        f->CapturePosition(engine_);
}

SymScalar MechanicsSystem::Finalize(const SymScalar& e) const
{
    std::vector<SymScalar> one{e};
    FinalizeAll(one);
    return one[0];
}

void MechanicsSystem::FinalizeAll(std::vector<SymScalar>& results, bool simplified) const
{
    // Cut loose from the engine's nodes, all results of a question in one
    // copy: they share much (a rate and its own rate), and the copy keeps
    // what they share shared. Time, where a law in time left it, stays in
    // the result valued 0.
    if (results.empty())
        return;
    SymScalar all(new ListRValue(results));
    // Rates and virtual work come out of differentiation unsimplified and
    // several times the size of their simplified forms: simplified first,
    // they copy in a fraction of the time.
    if (!simplified)
        all = all.Simplify();
    if (all->GetTypeId() != NodeType::List || static_cast<const ListRValue&>(*all).Operands().size() != results.size())
        throw QuestionFailed();
    if (!all.DeepCopy())
        throw QuestionFailed();
    // The members' parameters may hold variables the figure does not use:
    // their values are the members' own, not whatever the engine has.
    std::map<std::u16string, SCReal> values;
    values[settings_.time->ToOwnText(15)] = SCReal(0.0);
    for (const auto& [name, value] : parameterValues_)
        values[name.GetText()] = value;
    BindByName bind(values);
    bind.Visit(all);
    all.ReevaluateNumeric();
    const auto& copies = static_cast<const ListRValue&>(*all).Operands();
    if (copies.size() != results.size())
        throw QuestionFailed();
    // The list's evaluation has valued every node: the handles take the
    // values their nodes hold.
    for (std::size_t i = 0; i < results.size(); ++i)
        results[i] = SymScalar(copies[i].GetNode(), copies[i]->GetCachedValue());
}

SymScalar MechanicsSystem::VirtualWorkSum(const SymScalar& q) const
{
    SymScalar sum = Zero();
    for (const auto& f : forces_)
        sum = SymAdd(sum, f->VirtualWork(q, Context()));
    return sum;
}

SymScalar MechanicsSystem::GeneralisedMass(const SymScalar& qi, const SymScalar& qj) const
{
    SymScalar sum = Zero();
    for (const auto& f : forces_)
        sum = SymAdd(sum, f->InertiaTerm(qi, qj, Context()));
    return sum;
}

// ---- motion ------------------------------------------------------------------------------------

template <class Measure>
bool MechanicsSystem::Rates(Measure measure, std::vector<SymScalar>& rates, std::vector<SymScalar>& secondRates)
{
    try {
        ChooseTimeVariable();
        std::vector<SymScalar> values;
        {
            ValueScope scope(*this);
            ImposeMotion(scope);
            if (!measure(values))
                return false;
            for (const SymScalar& v : values) {
                rates.push_back(Context().TimeRate(v));
                secondRates.push_back(Context().SecondTimeRate(v));
            }
        }
        std::vector<SymScalar> all = rates;
        all.insert(all.end(), secondRates.begin(), secondRates.end());
        FinalizeAll(all);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!Finite(all[i]))
                return false;
            (i < rates.size() ? rates[i] : secondRates[i - rates.size()]) = all[i];
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool MechanicsSystem::ScalarRates(const std::function<SymScalar()>& measure, SymScalar& rate, SymScalar& secondRate)
{
    std::vector<SymScalar> r, r2;
    const bool ok = Rates(
        [&](std::vector<SymScalar>& out) {
            // An undefined measurement has no rate (its derivative would
            // read 0).
            SymScalar v = measure();
            if (v.IsNull() || v->GetTypeId() == NodeType::Indeterminate)
                return false;
            out.push_back(std::move(v));
            return true;
        },
        r, r2);
    rate = ok ? r[0] : Zero();
    secondRate = ok ? r2[0] : Zero();
    return ok;
}

bool MechanicsSystem::PointMotion(const SCGObject& point, SymPair& velocity, SymPair& acceleration)
{
    velocity = {Zero(), Zero()};
    acceleration = {Zero(), Zero()};
    if (!engine_.IsLive(point) || !IsPointObject(point.Get()))
        return false;
    std::vector<SymScalar> v, a;
    const bool ok = Rates(
        [&](std::vector<SymScalar>& out) {
            SymScalar x, y;
            if (!engine_.MeasureCoordinates(point, x, y))
                return false;
            out = {x, y};
            return true;
        },
        v, a);
    if (!ok)
        return false;
    velocity = {v[0], v[1]};
    acceleration = {a[0], a[1]};
    return true;
}

bool MechanicsSystem::DistanceRate(const SCGObject& a, const SCGObject& b, SymScalar& rate, SymScalar& secondRate)
{
    if (!engine_.IsLive(a) || !engine_.IsLive(b) || !IsVertexObject(a.Get()) || !IsVertexObject(b.Get())) {
        rate = secondRate = Zero();
        return false;
    }
    // No rate of a distance the drawn figure does not have (from a segment
    // whose ends coincide), whatever a formula in its placement would give.
    if (engine_.MeasureDistanceValue(a, b).IsIndeterminate()) {
        rate = secondRate = Zero();
        return false;
    }
    return ScalarRates([&] { return engine_.MeasureDistance(a, b); }, rate, secondRate);
}

bool MechanicsSystem::AngleRate(const SCGObject& a, const SCGObject& b, SymScalar& rate, SymScalar& secondRate)
{
    if (!engine_.IsLive(a) || !engine_.IsLive(b) || !IsStraightObject(a.Get()) || !IsStraightObject(b.Get())) {
        rate = secondRate = Zero();
        return false;
    }
    if (engine_.MeasureAngleValue(a, b).IsIndeterminate()) {
        rate = secondRate = Zero();
        return false;
    }
    return ScalarRates([&] { return engine_.MeasureAngle(a, b); }, rate, secondRate);
}

bool MechanicsSystem::DirectionRate(const SCGObject& line, SymScalar& rate, SymScalar& secondRate)
{
    if (!engine_.IsLive(line) || !IsStraightObject(line.Get())) {
        rate = secondRate = Zero();
        return false;
    }
    if (engine_.MeasureDirectionValue(line).IsIndeterminate()) {
        rate = secondRate = Zero();
        return false;
    }
    return ScalarRates([&] { return engine_.MeasureDirection(line); }, rate, secondRate);
}

// ---- reactions ---------------------------------------------------------------------------------

std::vector<SymScalar> MechanicsSystem::ValueReactions(const SCGObject& edge)
{
    ChooseTimeVariable();
    std::vector<SymScalar> w;
    {
        ValueScope scope(*this);
        CaptureUnderMotion(scope);
        std::vector<SymScalar> placeholders, old;
        auto placeholder = [&](const char16_t* suffix, SymScalar value) {
            value.ReevaluateNumeric();
            placeholders.push_back(SymScalar::ConstructVariableText(PlaceholderName(suffix), value.GetValue()));
        };
        SymPair pair;
        std::vector<SymScalar> values;
        if (PairValue(edge.Get(), pair))
            values = {pair[0], pair[1]};
        else
            values = {dynamic_cast<const QuantitativeSymEdge*>(edge.Get())->ValueExpression()};
        if (std::all_of(values.begin(), values.end(), [&](const SymScalar& v) { return StandsAlone(v); }) &&
            (values.size() == 1 || !values[0].Equals(values[1]))) {
            // The figure is solved in the value's own variable already.
            placeholders = old = values;
        } else if (values.size() == 2) {
            placeholder(u"0", pair[0]);
            placeholder(u"1", pair[1]);
            const SymPair was = scope.ReplacePair(edge, {placeholders[0], placeholders[1]});
            old = {was[0], was[1]};
            ReSolve();
        } else {
            placeholder(u"0", values[0]);
            old = {scope.Replace(edge, placeholders[0])};
            ReSolve();
        }
        for (const SymScalar& p : placeholders) {
            SymScalar sum = VirtualWorkSum(p);
            for (std::size_t j = 0; j < placeholders.size(); ++j)
                if (placeholders[j].GetNode() != old[j].GetNode())
                    sum = sum.SubstituteVariable(placeholders[j], old[j], true);
            w.push_back(sum);
        }
    }
    FinalizeAll(w);
    return w;
}

void MechanicsSystem::CaptureUnderMotion(ValueScope& scope)
{
    const std::size_t before = scope.Mark();
    const bool imposed = ImposeMotion(scope);
    CapturePositions();
    if (imposed)
        scope.RestoreTo(before);
}

SymScalar MechanicsSystem::IncidenceReaction(const SCGObject& incidence)
{
    ChooseTimeVariable();
    SymScalar w;
    {
        ValueScope scope(*this);
        CaptureUnderMotion(scope);
        // A distance from the point to the object stands in for the tie,
        // its value a placeholder at 0: the figure is solved with the point
        // free to leave the object, and the work per unit of that distance
        // at 0 is how hard the tie holds.
        const auto* tie = static_cast<const edge*>(incidence.Get());
        const SCGObject point(tie->end1), object(tie->end2);
        const SymScalar p = SymScalar::ConstructVariableText(PlaceholderName(u"0"), SCReal(0.0));
        scope.ReplaceEdge(incidence, SCGObject(new SymDistance(point.Get(), object.Get(), p, SCReal(0.0), true)));
        ReSolve();
        // A distance has no sign; the reaction is per unit of the signed
        // distance, positive on the side the line's normal points to, or
        // outside the circle. The stand-in places the point on one side or
        // the other: the rate of the signed distance by the placeholder
        // tells which, and must be ±1 where the stand-in holds.
        SymScalar side;
        const SymPair at = Context().Point(point);
        const SymBasicGeomObj* shape = object->AsSymBasicGeomObj();
        if (shape != nullptr && IsStraightObject(object.Get())) {
            side = SignedDistance(shape->GetSymLine(), at[0], at[1]);
        } else if (shape != nullptr && IsCircleObject(object.Get())) {
            const SymPoint c = shape->GetSymPoint();
            side = SymSubtract(Length(SymSubtract(at[0], c.GetX()), SymSubtract(at[1], c.GetY())),
                               shape->GetSymRadius());
        } else {
            throw QuestionFailed();
        }
        const double sense = NumberOf(Context().D(side, p));
        if (!(std::fabs(std::fabs(sense) - 1.0) < 1e-6))
            throw QuestionFailed();
        w = VirtualWorkSum(p).SubstituteVariable(p, Zero(), true);
        if (sense < 0.0)
            w = SymNegate(w);
    }
    std::vector<SymScalar> one{w};
    FinalizeAll(one);
    return one[0];
}

SymScalar MechanicsSystem::ReactionForce(const SCGObject& edge, bool& found)
{
    found = false;
    if (!engine_.IsLive(edge))
        return Zero();
    const bool dimension = IsDimensionEdge(edge.Get());
    if (!dimension && !IsIncidence(edge.Get()))
        return Zero();
    try {
        SymScalar w = dimension ? ValueReactions(edge)[0] : IncidenceReaction(edge);
        found = Finite(w);
        return found ? w : Zero();
    } catch (...) {
        return Zero();
    }
}

SymPair MechanicsSystem::ReactionVector(const SCGObject& edge, bool& found)
{
    found = false;
    if (!engine_.IsLive(edge) || !IsPairEdge(edge.Get()))
        return {Zero(), Zero()};
    try {
        const std::vector<SymScalar> w = ValueReactions(edge);
        found = Finite(w[0]) && Finite(w[1]);
        return found ? SymPair{w[0], w[1]} : SymPair{Zero(), Zero()};
    } catch (...) {
        return {Zero(), Zero()};
    }
}

bool MechanicsSystem::ForceOfConstraint(const SCGObject& e, const gobject* point, const gobject* body, SymPair& out)
{
    bool found = false;
    if (IsPairEdge(e.Get())) {
        out = ReactionVector(e, found);
        return found;
    }
    const auto* ed = dynamic_cast<const edge*>(e.Get());
    if (ed == nullptr || (e->GetTypeId() != GType::Distance && e->GetTypeId() != GType::Incidence))
        return false;
    const gobject* other = ed->GetOtherEnd(point);
    if (other == nullptr || BodyContains(body, other))
        return false;
    // The direction in which the constraint's value grows at the point:
    // the other end's unit normal when it is straight, the unit vector from
    // the other point to this one.
    SymVector d;
    if (const auto* incidence = dynamic_cast<const SymIncidence*>(ed)) {
        if (ed->end1 != point || !IsIncidence(ed))
            return false;
        if (IsStraightObject(other)) {
            d = incidence->NormalAt(point);
        } else {
            // A circle holds the point along its radius, outward being the
            // way its tie's reaction is counted.
            const SymBasicGeomObj* circle = other->AsSymBasicGeomObj();
            const SymBasicGeomObj* at = point->AsSymBasicGeomObj();
            if (circle == nullptr || at == nullptr)
                return false;
            const SymPoint c = circle->GetSymPoint(), p = at->GetSymPoint();
            const SymScalar dx = SymSubtract(p.GetX(), c.GetX()), dy = SymSubtract(p.GetY(), c.GetY());
            const SymScalar length = Length(dx, dy);
            if (!(NumberOf(length) > 1e-12))
                throw QuestionFailed();
            d = SymVector(SymDivide(dx, length), SymDivide(dy, length));
        }
    } else if (const auto* distance = dynamic_cast<const SymDistance*>(ed)) {
        if (!IsStraightObject(other) && !IsPointObject(other))
            return false;
        d = distance->DirectionAt(point);
        // From a line the distance grows along the normal only on the side
        // the normal points to; on the other side, against it.
        if (IsStraightObject(other)) {
            const SymBasicGeomObj* line = other->AsSymBasicGeomObj();
            const SymBasicGeomObj* at = point->AsSymBasicGeomObj();
            if (line == nullptr || at == nullptr)
                return false;
            const SymPoint p = at->GetSymPoint();
            const double side = NumberOf(SignedDistance(line->GetSymLine(), p.GetX(), p.GetY()));
            // On the line the side is undecided: so is the force.
            if (!(std::fabs(side) > 1e-12))
                throw QuestionFailed();
            if (side < 0.0)
                d = d.Negated();
        }
    } else {
        return false;
    }
    if (d.GetX().IsExactZero() && d.GetY().IsExactZero())
        return false;
    const SymScalar r = ReactionForce(e, found);
    if (!found)
        return false;
    out = {SymMultiply(r, d.GetX()), SymMultiply(r, d.GetY())};
    return true;
}

SymPair MechanicsSystem::PinReaction(const SCGObject& point, const SCGObject& body, bool& found)
{
    found = false;
    if (!engine_.IsLive(point) || !IsPointObject(point.Get()))
        return {Zero(), Zero()};
    try {
        SymScalar sx = Zero(), sy = Zero();
        if (const auto* incident = point->IncidentEdges()) {
            const std::vector<SCGObject> edges = *incident;
            for (const SCGObject& e : edges) {
                SymPair f;
                if (e->IsActive() && ForceOfConstraint(e, point.Get(), body.Get(), f)) {
                    sx = SymAdd(sx, f[0]);
                    sy = SymAdd(sy, f[1]);
                }
            }
        }
        ChooseTimeVariable();
        {
            ValueScope scope(*this);
            ImposeMotion(scope);
            CapturePositions();
        }
        for (const auto& f : forces_) {
            SymPair F;
            if (f->ForceAtPoint(Context(), point.Get(), body.Get(), F)) {
                sx = SymSubtract(sx, Finalize(F[0]));
                sy = SymSubtract(sy, Finalize(F[1]));
            }
        }
        SymPair out{Finalize(SymNegate(sx)), Finalize(SymNegate(sy))};
        found = Finite(out[0]) && Finite(out[1]);
        return found ? out : SymPair{Zero(), Zero()};
    } catch (...) {
        return {Zero(), Zero()};
    }
}

// ---- accelerations -----------------------------------------------------------------------------

bool MechanicsSystem::SolveAccelerations()
{
    ++solveCount;
    refusal_.clear();
    for (auto& m : mechanics_)
        if (m->GetTypeId() == MechanicsObject::kFreeConstraint) {
            auto& free = static_cast<FreeConstraint&>(*m);
            free.solved_ = false;
            free.acceleration_ = {Zero(), Zero()};
        }
    bool ok = false;
    try {
        ok = SolveAccelerationsInside();
    } catch (...) {
        ok = false;
    }
    if (!ok)
        for (auto& m : mechanics_)
            if (m->GetTypeId() == MechanicsObject::kFreeConstraint)
                static_cast<FreeConstraint&>(*m).solved_ = false;
    if (!ok && refusal_.empty())
        refusal_ = u"The accelerations could not be found.";
    stale_ = false;
    solvedFigure_ = FigureFingerprint();
    return ok;
}

bool MechanicsSystem::SolveAccelerationsInside()
{
    if (CountUnknowns() > kMaxUnknowns) {
        refusal_ = u"Too many released constraints: at most " + std::u16string(1, u'0' + kMaxUnknowns) +
                   u" can be solved together.";
        return false;
    }
    ChooseTimeVariable();
    lastUnknowns.clear();
    std::vector<Unknown> unknowns;
    std::vector<SymScalar> solutions;
    {
        ValueScope scope(*this);
        for (std::size_t i = 0; i < mechanics_.size(); ++i) {
            auto& m = mechanics_[i];
            const gobject* e = m->GetAttached().Get();
            if (m->GetTypeId() != MechanicsObject::kFreeConstraint || !engine_.IsLive(m->GetAttached()) ||
                (!IsDimensionEdge(e) && !IsPairEdge(e)))
                continue;
            std::u16string suffix;
            for (char c : std::to_string(i))
                suffix += static_cast<char16_t>(c);
            auto* owner = static_cast<FreeConstraint*>(m.get());
            auto placeholder = [&](const std::u16string& name, SymScalar value) {
                value.ReevaluateNumeric();
                return SymScalar::ConstructVariableText(PlaceholderName(name), value.GetValue());
            };
            SymPair pair;
            if (PairValue(e, pair)) {
                if (StandsAlone(pair[0]) && StandsAlone(pair[1]) && !pair[0].Equals(pair[1])) {
                    unknowns.push_back({pair[0], pair[0], owner, 0});
                    unknowns.push_back({pair[1], pair[1], owner, 1});
                    continue;
                }
                const SymPair p{placeholder(suffix + u"x", pair[0]), placeholder(suffix + u"y", pair[1])};
                const SymPair old = scope.ReplacePair(m->GetAttached(), p);
                unknowns.push_back({p[0], old[0], owner, 0});
                unknowns.push_back({p[1], old[1], owner, 1});
            } else {
                const SymScalar value = dynamic_cast<const QuantitativeSymEdge*>(e)->ValueExpression();
                if (StandsAlone(value)) {
                    unknowns.push_back({value, value, owner, 0});
                    continue;
                }
                const SymScalar p = placeholder(suffix, value);
                unknowns.push_back({p, scope.Replace(m->GetAttached(), p), owner, 0});
            }
        }
        for (const Unknown& u : unknowns)
            lastUnknowns.push_back(static_cast<const RVVariable&>(*u.placeholder).GetName().GetText());
        if (unknowns.empty())
            return true;
        const std::size_t released = scope.Mark();
        if (!ImposeMotion(scope))
            ReSolve();
        CapturePositions();
        if (scope.Mark() != released)
            scope.RestoreTo(released);

        const int n = static_cast<int>(unknowns.size());
        // Entries read at t = 0 and in the released values' own terms before
        // Cramer's rule, which is a polynomial in them, and simplified: the
        // determinants then share small entries instead of copying out large
        // ones.
        // All entries in one list, so that what they share is rewritten once.
        std::vector<SymScalar> entries;
        for (int i = 0; i < n; ++i)
            entries.push_back(VirtualWorkSum(unknowns[static_cast<std::size_t>(i)].placeholder));
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j)
                entries.push_back(GeneralisedMass(unknowns[static_cast<std::size_t>(i)].placeholder,
                                                  unknowns[static_cast<std::size_t>(j)].placeholder));
        SymScalar all(new ListRValue(entries));
        // Simplified before a rewrite as well: the rewrite copies what it
        // changes, and the entries as differentiation leaves them are
        // several times their simplified size.
        if (!chain_ || std::any_of(unknowns.begin(), unknowns.end(), [](const Unknown& u) {
                return u.placeholder.GetNode() != u.previous.GetNode();
            }))
            all = all.Simplify();
        if (!chain_)
            all = all.SubstituteVariable(settings_.time, Zero(), true);
        for (const Unknown& u : unknowns)
            if (u.placeholder.GetNode() != u.previous.GetNode())
                all = all.SubstituteVariable(u.placeholder, u.previous, true);
        all = all.Simplify();
        if (all->GetTypeId() != NodeType::List || static_cast<const ListRValue&>(*all).Operands().size() != entries.size())
            throw QuestionFailed();
        entries = static_cast<const ListRValue&>(*all).Operands();
        std::vector<SymScalar> B(entries.begin(), entries.begin() + n), M(static_cast<std::size_t>(n * n));
        double scale = 0.0;
        // The generalised masses are symmetric: each pair is formed once.
        std::size_t next = static_cast<std::size_t>(n);
        for (int i = 0; i < n; ++i)
            for (int j = i; j < n; ++j) {
                SymScalar mij = entries[next++];
                mij.ReevaluateNumeric();
                scale = std::max(scale, std::fabs(mij.GetValue().value));
                M[static_cast<std::size_t>(i * n + j)] = M[static_cast<std::size_t>(j * n + i)] = mij;
            }
        SymScalar det = Determinant(M, n);
        det.ReevaluateNumeric();
        // A singular or non-finite mass matrix has no accelerations.
        if (!Finite(det) || !(scale > 0.0) || !std::isfinite(scale) ||
            std::fabs(det.GetValue().value) <= 1e-12 * std::pow(scale, n)) {
            refusal_ = u"The mass matrix of the released constraints is singular.";
            return false;
        }
        const SymScalar factor = SymDivide(SymScalar::ConstructInt(-1), det);
        for (int j = 0; j < n; ++j) {
            std::vector<SymScalar> replaced = M;
            for (int i = 0; i < n; ++i)
                replaced[static_cast<std::size_t>(i * n + j)] = B[static_cast<std::size_t>(i)];
            solutions.push_back(SymMultiply(Determinant(replaced, n), factor));
        }
        // Made of simplified entries: another pass costs more than it saves.
        FinalizeAll(solutions, true);
    }
    for (const SymScalar& s : solutions)
        if (!Finite(s)) {
            refusal_ = u"The accelerations are not finite.";
            return false;
        }
    for (std::size_t i = 0; i < unknowns.size(); ++i) {
        unknowns[i].owner->acceleration_[unknowns[i].component] = solutions[i];
        unknowns[i].owner->solved_ = true;
    }
    return true;
}

std::uint64_t MechanicsSystem::FigureFingerprint() const
{
    // What the accelerations are solved from: the figure's active objects
    // and the expressions of their values. A question sets back the very
    // expressions it replaced, so it changes nothing here.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p) {
        h = (h ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))) * 1099511628211ull;
    };
    for (const SCGObject& o : engine_.objects.Items()) {
        if (!o->IsActive())
            continue;
        mix(o.Get());
        if (const auto* q = dynamic_cast<const QuantitativeSymEdge*>(o.Get()))
            mix(q->ValueExpression().GetNode());
        SymPair pair;
        if (PairValue(o.Get(), pair)) {
            mix(pair[0].GetNode());
            mix(pair[1].GetNode());
        }
    }
    return h;
}

void MechanicsSystem::CatchUpWithFigure()
{
    CatchUp();
    if (!stale_ && FigureFingerprint() != solvedFigure_)
        stale_ = true;
}

SymScalar MechanicsSystem::AccelerationOf(const FreeConstraint& free, bool& found)
{
    CatchUpWithFigure();
    if (stale_)
        SolveAccelerations();
    found = free.solved_;
    return found ? free.acceleration_[0] : Zero();
}

SymPair MechanicsSystem::AccelerationVectorOf(const FreeConstraint& free, bool& found)
{
    CatchUpWithFigure();
    if (stale_)
        SolveAccelerations();
    found = free.solved_ && IsPairEdge(free.GetAttached().Get());
    return found ? free.acceleration_ : SymPair{Zero(), Zero()};
}

// ---- holder ------------------------------------------------------------------------------------

MechanicsSystem& MechanicsSystemHolder::Get()
{
    if (!system_)
        system_ = std::make_unique<MechanicsSystem>(engine_);
    return *system_;
}
