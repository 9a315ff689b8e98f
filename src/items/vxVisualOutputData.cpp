/*
 * Keeps the list of named results that belong to one variable, and builds a title from their
 * names. Outputs are reached by index or by name; the index getters and RemoveOutputAt test Holds
 * first, so a refused index gives a default value or does nothing. Names need not be unique:
 * updating and renaming touch every match, while RemoveOutput erases the first one only.
 */
#include "items/vxVisualOutputData.h"

#include <algorithm>

#include <wx/intl.h>

#include "symbolic/core/SCName.h"
#include "symbolic/nodes/SymExpression.h"
#include "toolkit/WxText.h"

void vxVisualOutputData::Reset() { results.clear(); }

std::u16string vxVisualOutputData::GeneratedTitle(const std::u16string& prefix) const
{
    // Returning here also protects the resize below, which needs at least one ", " to cut off.
    if (results.empty())
        return prefix + NameDisplayText(variable);
    std::u16string names;
    for (const vxResult& result : results)
        names += NameDisplayText(result.GetName().GetText()) + u", ";
    names.resize(names.size() - 2);
    // Outputs a and b over variable x with prefix "P: " give "P: a, b vs x" before translation.
    return ToU16String(wxString::Format(_("%s vs %s"), ToWxString(prefix + names), ToWxString(NameDisplayText(variable))));
}

bool vxVisualOutputData::AddOutput(const vxResult& result)
{
    // Appends without looking for the name; HasOutputNamed lets a caller test that beforehand.
    results.push_back(result);
    return true;
}

bool vxVisualOutputData::HasOutputNamed(const std::u16string& name) const
{
    return std::any_of(results.begin(), results.end(),
                       [&](const vxResult& r) { return r.GetName().GetText() == name; });
}

std::u16string vxVisualOutputData::GetOutputName(int i) const
{
    return Holds(i) ? results[i].GetName().GetText() : std::u16string();
}

vxValue vxVisualOutputData::GetOutputValue(int i) const { return Holds(i) ? results[i].GetValue() : vxValue(); }

std::optional<SymScalar> vxVisualOutputData::GetOutputScalar(int i) const
{
    const vxValue value = GetOutputValue(i);
    // This test must precede GetExpression(0). A refused index arrives here as a default vxValue.
    if (value.IsEmpty())
        return std::nullopt;
    const SymExpression expression = value.GetExpression(0);
    if (expression.GetKind() != SymExpressionKind::Scalar)
        return std::nullopt;
    return expression.AsSymScalar();
}

vxResult vxVisualOutputData::GetOutput(int i) const { return Holds(i) ? results[i] : vxResult(); }

void vxVisualOutputData::UpdateOutput(const vxResult& result)
{
    // Replaces the whole entry, value included, and adds nothing when no name matches.
    for (vxResult& entry : results)
        if (entry.GetName().Equals(result.GetName()))
            entry = result;
}

void vxVisualOutputData::RenameOutputs(const std::u16string& oldName, const std::u16string& newName)
{
    for (vxResult& entry : results)
        if (entry.GetName().GetText() == oldName)
            entry.name = SCName::ConstructText(newName);
}

void vxVisualOutputData::RemoveOutputAt(int i)
{
    if (Holds(i))
        results.erase(results.begin() + i);
}

void vxVisualOutputData::RemoveOutput(const vxResult& result)
{
    // Matches by name alone, so the value held in result plays no part.
    const std::u16string name = result.GetName().GetText();
    const auto it = std::find_if(results.begin(), results.end(),
                                 [&](const vxResult& r) { return r.GetName().GetText() == name; });
    if (it != results.end())
        results.erase(it);
}
