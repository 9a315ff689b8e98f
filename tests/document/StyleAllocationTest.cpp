// Style getters run for every item on every redraw: they must not allocate.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxDisplayProperties.h"

TEST(StyleAllocationTest, GettersAllocateNothing)
{
    if (!AllocationsCounted())
        GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    long before = AllocationCount();
    ResetKindDefaults();
    ASSERT_GT(AllocationCount(), before);  // the counter sees the toolkit's objects
    vxDisplayProperties own;
    own.SetLineColour(wxColour(1, 2, 3));
    own.SetTextFont(wxFont(wxFontInfo(12)));
    vxDisplayProperties none;
    // Resolved from the record, from the kind default, and built-in (kind 40).
    for (const vxDisplayProperties* record : {&own, &none})
        for (int kind : {0, 3, 17, 29, 40}) {
            (void)record->GetFillColour(kind);  // first call makes the built-in values
            (void)record->GetTextFont(kind);
            before = AllocationCount();
            long sum = 0;
            sum += record->GetLineColour(kind).Red() + record->GetFillColour(kind).Green();
            sum += record->GetPointColour(kind).Blue() + record->GetTextColour(kind).Red();
            sum += record->GetTextFont(kind).GetPointSize() + record->GetLineWidth(kind);
            sum += record->GetLineStyle(kind) + record->GetFillStyle(kind) + record->GetTransparency(kind);
            sum += record->GetVisible(kind) + record->GetPointSize(kind) + record->GetDecimalDigits(kind);
            EXPECT_EQ(AllocationCount(), before) << "kind " << kind;
            EXPECT_GT(sum, 0);
        }
    FreeKindDefaults();
}
