// Box arithmetic of measuring: aligners place a second box against a first
// and write the combined box. All divisions truncate toward zero.
#pragma once

#include <cstdint>

#include "symbolic/layout/MUIObject.h"

class MUIAligner {
public:
    explicit MUIAligner(std::int32_t parameter) : parameter_(parameter) {}
    virtual ~MUIAligner() = default;
    virtual void Align(MUIMetrics& a, MUIMetrics& b, MUIMetrics& r) const = 0;

protected:
    std::int32_t parameter_;  // a gap or a shift
};

// b right of a with a gap.
class RowAligner : public MUIAligner {
public:
    using MUIAligner::MUIAligner;
    void Align(MUIMetrics& a, MUIMetrics& b, MUIMetrics& r) const override;
};

// b under a with a gap; the axis is the middle of the gap.
class ColumnAligner : public MUIAligner {
public:
    using MUIAligner::MUIAligner;
    void Align(MUIMetrics& a, MUIMetrics& b, MUIMetrics& r) const override;
};

// The script's bottom overlaps the base's top by the shift.
class SuperscriptAligner : public MUIAligner {
public:
    using MUIAligner::MUIAligner;
    void Align(MUIMetrics& base, MUIMetrics& script, MUIMetrics& r) const override;
};

// The script's top overlaps the base's bottom by the shift.
class SubscriptAligner : public MUIAligner {
public:
    using MUIAligner::MUIAligner;
    void Align(MUIMetrics& base, MUIMetrics& script, MUIMetrics& r) const override;
};

// b's axis on a's axis (b may end above a's top; callers normalise).
void AlignOnAxis(MUIMetrics& a, MUIMetrics& b, MUIMetrics& r);
// The lower box centred vertically against the taller one.
void CenterVertically(MUIMetrics& a, MUIMetrics& b, MUIMetrics& r);
// The narrower box centred horizontally against the wider one.
void CenterHorizontally(MUIMetrics& a, MUIMetrics& b, MUIMetrics& r);
