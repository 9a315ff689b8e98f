// Whole-tree functionals of the handle's own operations.
#include "symbolic/nodes/TreeFunctionals.h"

#include <algorithm>
#include <unordered_map>

#include "symbolic/nodes/RVVariable.h"

// Supplies the action that each tree walk performs on a node, while the base classes mostly decide
// how the walk descends. Some actions write state into nodes, which every handle to a shared node
// then sees; others replace the handle or only gather a result. A marks snapshot has to be taken
// before the marks are cleared and restored after the nested pass. Counting and weighing override
// the descent itself, the weighing so that a shared subtree is walked once.
void ClearDependenciesFunctional::Apply(SymScalar& h)
{
    h->SetDependencyMark(DependencyMark::Unset);
    if (h.GetTypeId() == NodeType::IntermediateVariable)
        static_cast<const RVIntermediateVariable&>(*h).ClearSubstitutionCache();
}

void PresentValuesFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() != NodeType::Variable)
        return;
    const auto& variable = static_cast<const RVVariable&>(*h.GetNode());
    if (variable.IsBound())
        return;
    const auto found = values_.find(variable.Name().GetText());
    if (found == values_.end())
        return;
    const SCReal held = h->GetNumericValue();
    if (held.kind != found->second.kind || held.value != found->second.value)
        h.SetNumericValue(found->second);
}

void DependencyMarksSnapshot::Restore() const
{
    // Nodes created after the snapshot are not in the list and keep the marks they have.
    for (const auto& [node, mark] : marks_)
        node->SetDependencyMark(mark);
}
void ZeroIndexesFunctional::Apply(SymScalar& h) { h->SetSerialId(0); }

// ---------------------------------------------------------------------------

void NodeCountFunctional::Visit(SymScalar& h)
{
    const int type = h.GetTypeId();
    // A variable is one symbol, whatever it is bound to.
    if (type == NodeType::Variable) {
        Apply(h);
        return;
    }
    // Only one alternative of an either-or is ever used.
    if (type == NodeType::EitherOr) {
        // Alternatives of 5 and 3 nodes add 3; the either-or node itself adds nothing.
        count_ += std::min(Measure(h->GetFirstOperand()), Measure(h->GetSecondOperand()));
        return;
    }
    // Assumptions cost nothing.
    if (type == NodeType::ExpressionWithAssumptions) {
        count_ += Measure(h->GetFirstOperand());
        return;
    }
    RecurseFirstSymScalarFunctional::Visit(h);
}

void NodeCountFunctional::Apply(SymScalar&) { ++count_; }

// Starts a separate count from 0, so alternatives can be compared before anything is added to this
// one. A derived class with other counting rules must override it, or the alternatives are
// measured by the plain rules.
int NodeCountFunctional::Measure(const SymScalar& h) const
{
    NodeCountFunctional f;
    SymScalar copy = h;
    f.Visit(copy);
    return f.GetCount();
}

// ---------------------------------------------------------------------------
// Variables and trigonometric units

void VarListFunctional::Apply(SymScalar& h)
{
    if (h->IsVariableOrIntermediate())
        list_.InsertUnique(h);
}

void DegreeTrigsToRadianTrigsFunctional::Apply(SymScalar& h) { h = h->ToRadianTrig(); }
void RadianTrigsToDegreeTrigsFunctional::Apply(SymScalar& h) { h = h->ToDegreeTrig(); }

void UseVariableInstanceFunctional::Apply(SymScalar& h)
{
    if (h.GetTypeId() == NodeType::Variable && h.Equals(variable_))
        h = variable_;
}

// ---------------------------------------------------------------------------

namespace {

// Keeps one frame per open node and records what each finished node adds when it is met again. The
// nodes are keyed by address, so the tree must stay alive during the walk.
class SharedTreeWeightFunctional : public SymScalarFunctional {
public:
    explicit SharedTreeWeightFunctional(const SharedTreeWeighing& how) : how_(how) {}

    bool KeepsTrees() const override { return true; }

    void Visit(SymScalar& h) override
    {
        if (h.IsNull() || stopped_)
            return;
        RValue* node = h.GetNode();
        // If s weighs 5, a sum of weight 1 over s and s gets 1 + 5 + 5 = 11, though s is walked
        // once.
        if (const auto known = again_.find(node); known != again_.end()) {
            Add(known->second, known->second);
            return;
        }
        frames_.push_back({});
        const int type = node->GetTypeId();
        if (type == NodeType::IntermediateVariable) {
            Frame& frame = frames_.back();
            if (how_.expandDefinitions) {
                SymScalar definition = static_cast<RVIntermediateVariable*>(node)->GetDefinition();
                Visit(definition);
            } else {
                Apply(h);
                // Visiting the definition pushes frames and may move the vector's storage, so
                // `frame` must not be used after it. The value is copied out here and written back
                // through frames_.back().
                const std::int64_t again = frame.again;
                frame.first = Saturated(frame.first + how_.definitionWeight);
                SymScalar definition = static_cast<RVIntermediateVariable*>(node)->GetDefinition();
                Visit(definition);
                // Drops what the definition added to `again`. With own weight 1, definitionWeight
                // 2 and a definition of 10, `first` is 13 and `again` is 1.
                frames_.back().again = again;
            }
        } else {
            Apply(h);
            if (type != NodeType::Variable)
                node->ApplyFunctionalToOperands(*this);
        }
        const Frame done = frames_.back();
        // The frame must be popped before Add, which would otherwise add the node's weight to
        // itself instead of to its parent.
        frames_.pop_back();
        again_.emplace(node, done.again);
        Add(done.first, done.again);
    }

    void Apply(SymScalar& h) override
    {
        const std::int64_t w = how_.weight(h.GetTypeId());
        Add(w, w);
    }

    std::int32_t Weight() const noexcept { return static_cast<std::int32_t>(total_); }

private:
    // What the subtree adds where it is met first, and where met again.
    struct Frame {
        std::int64_t first = 0, again = 0;
    };

    // Sums are formed in 64 bits and then capped, so two values at the int32 maximum add without
    // overflow and Weight can narrow the total.
    static std::int64_t Saturated(std::int64_t w) { return std::min<std::int64_t>(w, INT32_MAX); }

    void Add(std::int64_t first, std::int64_t again)
    {
        if (frames_.empty()) {
            total_ = Saturated(total_ + first);
            return;
        }
        frames_.back().first = Saturated(frames_.back().first + first);
        frames_.back().again = Saturated(frames_.back().again + again);
        // No part of the tree weighs more than the whole.
        if (frames_.back().first > how_.stopAbove)
            stopped_ = true;
    }

    const SharedTreeWeighing& how_;
    std::int64_t total_ = 0;
    // Once set, new visits return at once, but open ones still pass their sums up through Add, so
    // the result also ends above stopAbove.
    bool stopped_ = false;
    std::vector<Frame> frames_;
    std::unordered_map<const RValue*, std::int64_t> again_;
};

} // namespace

// A null root weighs 0. The caller must set how.weight, which is null by default and is called
// without a check.
std::int32_t SharedTreeWeight(const SymScalar& root, const SharedTreeWeighing& how)
{
    SharedTreeWeightFunctional functional(how);
    SymScalar walked = root;
    functional.Visit(walked);
    return functional.Weight();
}
