// Edits of what the user typed: one step each, taken only when the figure
// can still be solved with every constraint that held before still holding,
// and only when something changed. A value kept although the figure cannot
// meet it would be saved with coordinates of the last good solve, and the
// file would open as another figure.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include <wx/intl.h>

#include "document/vxDoc.h"
#include "engine/graph/Edges.h"
#include "toolkit/WxText.h"

namespace {

// How far a solved constraint may miss its value and still hold.
constexpr double kHoldTolerance = 1e-6;

// Numbers of two figure texts this close are the same number.
constexpr double kTextNoise = 1e-9;

// Shorter than this, a segment has no direction left.
constexpr double kShortestSegment = 1e-9;

// The constraints of the figure that do not hold (or not with the number
// their value has), the points beyond the range a figure keeps, and the
// segments whose ends have met, by object
// identity. A segment of length 0 meets every distance but no angle or
// direction: the figure read back would take another one. Only those a
// file cannot keep at all (points beyond range, lengths whose number the
// edge does not take) when unkeptOnly is set.
std::set<const void*> BrokenConstraints(vxDoc& doc, bool unkeptOnly = false)
{
    std::set<const void*> broken;
    if (!doc.HasFigureEngine())
        return broken;
    const FigureEngine& engine = *doc.GetFigureEngine();
    engine.VisitObjects([&](const SCGObject& o) {
        if (o.Get() == nullptr || !o->IsActive())
            return;
        const bool collapsed = (o->GetTypeId() == GType::Segment || o->GetTypeId() == GType::Vector) &&
                               std::hypot(o->as_vector().x.value, o->as_vector().y.value) < kShortestSegment;
        // A point beyond the range a file keeps could not be opened again.
        const bool beyond = o->GetTypeId() == GType::Point && !(std::fabs(o->as_point().x.value) <= kFigureNumericRange &&
                                                                std::fabs(o->as_point().y.value) <= kFigureNumericRange);
        // A length whose expression has a number the edge does not take
        // keeps its last one: the figure read back would not have it.
        const bool unkept = beyond || !engine.HoldsValueExpression(o);
        if (unkept || (!unkeptOnly && (collapsed || !o->IsSatisfied(SCReal(kHoldTolerance)))))
            broken.insert(o.Get());
    });
    return broken;
}

// The snapshot text without its request ids: a result asked for again gets
// a new one, which is no change of the figure.
std::u16string WithoutRequestIds(std::u16string text)
{
    static const std::u16string kMarks[] = {u"value_id=\"", u"value0_id=\"", u"value1_id=\""};
    for (const std::u16string& mark : kMarks)
        for (std::size_t at = text.find(mark); at != std::u16string::npos; at = text.find(mark, at + 1)) {
            const std::size_t start = at + mark.size(), end = text.find(u'"', start);
            if (end == std::u16string::npos)
                break;
            text.erase(start, end - start);
        }
    return text;
}

// Whether two figure texts say the same but for numbers within a solve's
// noise of each other: a re-solve that finds the figure where it was may
// still move a point in the last digits.
bool SameFigureText(const std::u16string& a, const std::u16string& b)
{
    auto numberEnd = [](const std::u16string& t, std::size_t i) {
        while (i < t.size() && ((t[i] >= u'0' && t[i] <= u'9') || t[i] == u'.' || t[i] == u'e' || t[i] == u'-' ||
                                t[i] == u'+'))
            ++i;
        return i;
    };
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::size_t ei = numberEnd(a, i), ej = numberEnd(b, j);
            const std::string x(a.begin() + static_cast<std::ptrdiff_t>(i), a.begin() + static_cast<std::ptrdiff_t>(ei));
            const std::string y(b.begin() + static_cast<std::ptrdiff_t>(j), b.begin() + static_cast<std::ptrdiff_t>(ej));
            if (x != y) {
                const double u = std::strtod(x.c_str(), nullptr), v = std::strtod(y.c_str(), nullptr);
                if (!(std::fabs(u - v) <= kTextNoise * std::max(1.0, std::fabs(u))))
                    return false;
            }
            i = ei, j = ej;
            continue;
        }
        if (a[i] != b[j])
            return false;
        ++i, ++j;
    }
    return i == a.size() && j == b.size();
}

} // namespace

std::set<const void*> vxDoc::FindBrokenConstraints()
{
    return BrokenConstraints(*this);
}

bool vxDoc::RunTypedEdit(const wxString& label, const std::function<bool(std::u16string&)>& edit)
{
    std::u16string message;
    std::u16string before;
    WriteSnapshotText(before);
    const std::set<const void*> brokenBefore = BrokenConstraints(*this),
                                unkeptBefore = BrokenConstraints(*this, true);
    const int solvesBefore = GetNumericUpdateCount();
    // A figure that could not be solved before is not this edit's doing.
    const bool failedBefore = DidLastSolveFail();
    bool taken = false;
    {
        vxDocUndo undo(this, label);
        const bool outermost = GetUndoDepth() == 1;
        {
            vxDocResolveConstraints hold(this);
            taken = edit(message);
        }
        bool breaks = false;
        if (taken && GetNumericUpdateCount() != solvesBefore) {
            breaks = DidLastSolveFail() && !failedBefore;
            // Unsolved before and after, the figure may still have been
            // placed by the engine's own calls: no constraint that held
            // before may stop holding, or the file would open otherwise.
            for (const void* o : BrokenConstraints(*this))
                breaks = breaks || brokenBefore.count(o) == 0;
            // A constraint that did not hold before still may not take a
            // number the file cannot keep: the read would drop it.
            for (const void* o : BrokenConstraints(*this, true))
                breaks = breaks || unkeptBefore.count(o) == 0;
            if (breaks)
                message = ToU16String(wxGetTranslation("The figure cannot be constructed with this value."));
        }
        // An edit that refuses changes nothing; one taken may still leave
        // the figure's text as it was.
        bool unchanged = !taken;
        if (taken && !breaks && !before.empty()) {
            std::u16string after;
            WriteSnapshotText(after);
            unchanged = SameFigureText(WithoutRequestIds(after), WithoutRequestIds(before));
            if (unchanged)
                message = ToU16String(wxGetTranslation("This changes nothing in the figure."));
        }
        taken = taken && !breaks && !unchanged;
        if (taken) {
            Modify(true);
            undo.Commit();
        } else if (unchanged) {
            // Nothing to take back: the step ends without a record, and the
            // items the caller holds stay the document's.
            if (outermost)
                stepGeneration_ = changeGeneration_;
        } else if (outermost) {
            undo.MarkForRollback();
        } else {
            // The caller's step goes on: this edit's part of it is undone here.
            SwapInSnapshotText(before);
        }
    }
    lastEditMessage_ = taken ? std::u16string() : message;
    return taken;
}
