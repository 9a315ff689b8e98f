// The comparison of recomputed results with those stored in a figure.
#include "commands/vxTestSuite.h"

#include "document/vxItemSymbolicResult.h"
#include "engine/symgeom/SymVector.h"
#include "symbolic/algebra/SimplifyExpressionComparison.h"
#include "toolkit/WxText.h"

namespace vxTestSuite {

namespace {

// The option word of the result texts in the log.
constexpr int kLogTextOptions = 6;

// An expired handle gives a default-constructed vxResult, which Record then drops because its own
// lock fails as well.
vxResult ItemResult(const vxItemWeak& self)
{
    vxResult result;
    if (const vxItemShared item = self.lock())
        item->GetResult(result);
    return result;
}

// Null for anything but the two pair kinds, so callers use it as their test for a pair. They keep
// the expression in a named local for as long as they use the pointer.
const SymVector* AsVector(const SymExpression& expression)
{
    const int kind = expression.GetKind();
    if (kind != SymExpressionKind::Vector && kind != SymExpressionKind::Point)
        return nullptr;
    return dynamic_cast<const SymVector*>(expression.GetObject());
}

wxString Text(const SymScalar& value) { return ToWxString(value.ToLinearText(kLogTextOptions)); }

wxString PairText(const SymVector& vector) { return "(" + Text(vector.GetX()) + "," + Text(vector.GetY()) + ")"; }

wxString WholeText(const SymExpression& expression) { return ToWxString(expression.ToText(kLogTextOptions)); }

bool SameScalar(const SymScalar& a, const SymScalar& b) { return SimplifyExpressionComparison().Compare(a, b); }

vxValue ValueOf(const SymScalar& component) { return vxValue::ConstructExpression(SymExpression(component), 0); }

}  // namespace

void TestSuiteVisitor::SetComparing(bool comparing)
{
    comparing_ = comparing;
    // Switching to true must leave the stores alone: they hold the record pass's results, which
    // the compare pass looks up.
    if (!comparing) {
        first_.clear();
        second_.clear();
    }
}

void TestSuiteVisitor::VisitResult(const vxItemWeak& self, const vxResult& result, const wxString& kind)
{
    if (!comparing_) {
        Record(self, result, Store::First);
        return;
    }
    wxString error, oldText, newText;
    if (!Check(self, result, Store::First, error, oldText, newText))
        LogError(kind, error, oldText, newText);
}

// The item parameter stays unnamed because ItemResult reaches the item through its handle. Area
// and equation measures have a Visit of their own, as their results are read or split differently.
#define PL_VISIT_RESULT(Kind, Name) \
    void TestSuiteVisitor::Visit(vx##Kind&, const vxItemWeak& self) { VisitResult(self, ItemResult(self), Name); }
PL_VISIT_RESULT(AngleMeasure, "Angle measure")
PL_VISIT_RESULT(CircleRadiusMeasure, "Circle radius measure")
PL_VISIT_RESULT(CoordinateMeasure, "Coorindate measure")
PL_VISIT_RESULT(DirectionMeasure, "Direction measure")
PL_VISIT_RESULT(DistanceMeasure, "Distance measure")
PL_VISIT_RESULT(Expression, "Expression")
PL_VISIT_RESULT(PerimeterMeasure, "Perimeter measure")
PL_VISIT_RESULT(VectorCoefficientMeasure, "Vector Coefficient measure")
#undef PL_VISIT_RESULT

void TestSuiteVisitor::Visit(vxAreaMeasure&, const vxItemWeak& self)
{
    // Read through GetCurrentResult of the vxItemSymbolicResult part, not the item's GetResult; an
    // item without that part is recorded with a default-constructed result.
    vxResult result;
    if (const vxItemShared item = self.lock())
        if (const auto* part = dynamic_cast<const vxItemSymbolicResult*>(item.get()))
            part->GetCurrentResult(result);
    VisitResult(self, result, "Area measure");
}

// A pair (3,5) gives x the latest value 3 and y the latest value 5. A value that is no pair stays
// whole in x, so the X check still covers it. y is reset before result is read again, so the two
// must not be the same object.
void TestSuiteVisitor::SplitEquationResult(const vxResult& result, vxResult& x, vxResult& y)
{
    x = result;
    y = vxResult::ConstructDefault();
    // The Y half carries the status too, so that its value is compared.
    y.status = result.status;
    const SymExpression whole = result.GetLatestValue().GetExpression(0);
    const SymVector* vector = AsVector(whole);
    if (vector == nullptr)
        return;
    x.latest = ValueOf(vector->GetX());
    // x.first came over with the copy, so it is filled in only when it holds no expression.
    if (!x.first.HasExpression())
        x.first = x.latest;
    y.latest = ValueOf(vector->GetY());
    if (!y.first.HasExpression())
        y.first = y.latest;
}

void TestSuiteVisitor::Visit(vxEquationMeasure&, const vxItemWeak& self)
{
    vxResult x, y;
    SplitEquationResult(ItemResult(self), x, y);
    // A store holds one result per item, so each half needs its own; in a shared one Y would
    // overwrite X.
    if (!comparing_) {
        Record(self, x, Store::First);
        Record(self, y, Store::Second);
        return;
    }
    wxString error, oldText, newText;
    if (!Check(self, x, Store::First, error, oldText, newText))
        LogError("Equation X measure", error, oldText, newText);
    // Check appends to error and can fill both value texts even when the values agree. Without
    // clearing, X's texts would appear under a Y error such as "Missing result", which sets none.
    error.clear();
    oldText.clear();
    newText.clear();
    if (!Check(self, y, Store::Second, error, oldText, newText))
        LogError("Equation Y measure", error, oldText, newText);
}

void TestSuiteVisitor::Record(const vxItemWeak& self, const vxResult& result, Store store)
{
    // The address serves only as a key and does not keep the item alive. Recording an item again
    // replaces its earlier result.
    if (const vxItemShared item = self.lock())
        StoreOf(store)[item.get()] = result;
}

bool TestSuiteVisitor::Check(const vxItemWeak& self, const vxResult& result, Store store, wxString& error,
                             wxString& oldText, wxString& newText)
{
    const vxItemShared item = self.lock();
    if (!item)
        return false;
    const auto& kept = StoreOf(store);
    const auto found = kept.find(item.get());
    if (found == kept.end()) {
        error += "Missing result";
        return false;
    }
    return CompareResults(result, found->second, error, oldText, newText);
}

bool TestSuiteVisitor::CompareResults(const vxResult& current, const vxResult& stored, wxString& error,
                                      wxString& oldText, wxString& newText)
{
    if (current.status != stored.status) {
        error += "Status mismatch";
        oldText = StatusName(stored.status);
        newText = StatusName(current.status);
        return false;
    }
    // The statuses are equal here, so both are None and the values are not looked at.
    if (stored.status == vxResultNone)
        return true;
    const SymExpression oldValue = stored.GetLatestValue().GetExpression(0);
    const SymExpression newValue = current.GetLatestValue().GetExpression(0);
    const SymVector* oldVector = AsVector(oldValue);
    const SymVector* newVector = AsVector(newValue);
    // Set before the verdict, so that each mismatch below has its texts. Coordinates are printed
    // only when both sides are pairs.
    if (oldVector != nullptr && newVector != nullptr) {
        oldText = PairText(*oldVector);
        newText = PairText(*newVector);
    } else {
        oldText = WholeText(oldValue);
        newText = WholeText(newValue);
    }
    // Past this test one kind stands for both sides, which lets AsSymScalar be called on both
    // below. A Vector (1,2) against a Point (1,2) fails here although the coordinates match.
    if (oldValue.GetKind() != newValue.GetKind()) {
        // A value that went missing on one side is a difference as well.
        error += "Expression type mismatch";
        return false;
    }
    if (oldValue.GetKind() == SymExpressionKind::Scalar) {
        if (SameScalar(oldValue.AsSymScalar(), newValue.AsSymScalar()))
            return true;
        error += "Scalar expression mismatch";
        return false;
    }
    // The first differing coordinate decides: (1,2) against (3,4) reports only x, while the texts
    // show both pairs.
    if (oldVector != nullptr && newVector != nullptr) {
        if (!SameScalar(oldVector->GetX(), newVector->GetX())) {
            error += "Vector expression x mismatch";
            return false;
        }
        if (!SameScalar(oldVector->GetY(), newVector->GetY())) {
            error += "Vector expression y mismatch";
            return false;
        }
        return true;
    }
    // Both without a value (kind 0) agree; any other kind is not compared.
    if (oldValue.GetKind() == SymExpressionKind::Empty)
        return true;
    error += "Unknown expression type";
    return false;
}

void TestSuiteVisitor::LogError(const wxString& kind, const wxString& error, const wxString& oldText,
                                const wxString& newText)
{
    runner_.Log(wxString::Format("\t\tERROR: [%s] %s", kind, error));
    // Empty texts get no line, so "Missing result" is logged without Old or New.
    if (!oldText.empty())
        runner_.Log(wxString::Format("\t\t\tOld: %s", oldText));
    if (!newText.empty())
        runner_.Log(wxString::Format("\t\t\tNew: %s", newText));
}

wxString TestSuiteVisitor::StatusName(std::int32_t status)
{
    switch (status) {
    case vxResultNone:
        return "None";
    case vxResultPending:
        return "Pending";
    case vxResultPartial:
        return "Partial";
    case vxResultComplete:
        return "Complete";
    // LogError leaves out the line of a status that has no name here.
    default:
        return wxString();
    }
}

}  // namespace vxTestSuite
