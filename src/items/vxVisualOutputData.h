// What a plot or a table shows: the results in display order (curve i of a
// plot, column i + 1 of a table), each identified by its output name, and
// the name of the figure variable they are evaluated against. The figure
// file reads and writes the two fields directly. GUI thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/vxResult.h"
#include "symbolic/nodes/SymScalar.h"

struct vxVisualOutputData {
    std::u16string variable;
    std::vector<vxResult> results;

    vxVisualOutputData() = default;
    vxVisualOutputData(const vxVisualOutputData&) = default;
    vxVisualOutputData& operator=(const vxVisualOutputData&) = default;
    virtual ~vxVisualOutputData() = default;

    // Empties the entries; the records reset their own fields too.
    virtual void Reset();

    // The generated title after the translated prefix ("Plot of "): the
    // entries' names and the variable's as "%s vs %s", or the variable's
    // name alone without entries.
    std::u16string GeneratedTitle(const std::u16string& prefix) const;

    int GetOutputCount() const { return static_cast<int>(results.size()); }
    // A copy appended as the last entry; true.
    bool AddOutput(const vxResult& result);
    // Names are compared as text, exactly.
    bool HasOutputNamed(const std::u16string& name) const;
    // Beyond the last entry (or below 0): empty text, an empty value, no
    // scalar and a default result.
    std::u16string GetOutputName(int i) const;
    vxValue GetOutputValue(int i) const;
    // The first value's radian form when it holds a scalar, else none.
    std::optional<SymScalar> GetOutputScalar(int i) const;
    vxResult GetOutput(int i) const;
    // Every entry of the result's name (as a name) becomes the result.
    void UpdateOutput(const vxResult& result);
    // Every entry named oldName is named newName; the rest stays.
    void RenameOutputs(const std::u16string& oldName, const std::u16string& newName);
    // Entry i goes when 0 <= i < count; otherwise nothing changes.
    void RemoveOutputAt(int i);
    // The first entry of the result's name goes; later ones move up.
    void RemoveOutput(const vxResult& result);

private:
    bool Holds(int i) const { return i >= 0 && i < GetOutputCount(); }
};
