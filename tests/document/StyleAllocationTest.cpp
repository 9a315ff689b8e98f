// Style getters run for every item on every redraw: they must not allocate.
// This file replaces the test program's global allocation functions to
// count allocations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "document/vxDisplayDefaults.h"
#include "document/vxDisplayProperties.h"

namespace {
thread_local long gAllocations = 0;
}

// AddressSanitizer owns the allocation functions in its builds.
#if defined(__SANITIZE_ADDRESS__)
#define PL_COUNT_ALLOCATIONS 0
#else
#define PL_COUNT_ALLOCATIONS 1

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

TEST(StyleAllocationTest, GettersAllocateNothing)
{
    if (!PL_COUNT_ALLOCATIONS)
        GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    long before = gAllocations;
    ResetKindDefaults();
    ASSERT_GT(gAllocations, before);  // the counter sees the toolkit's objects
    vxDisplayProperties own;
    own.SetLineColour(wxColour(1, 2, 3));
    own.SetTextFont(wxFont(wxFontInfo(12)));
    vxDisplayProperties none;
    // Resolved from the record, from the kind default, and built-in (kind 40).
    for (const vxDisplayProperties* record : {&own, &none})
        for (int kind : {0, 3, 17, 29, 40}) {
            (void)record->GetFillColour(kind);  // first call makes the built-in values
            (void)record->GetTextFont(kind);
            before = gAllocations;
            long sum = 0;
            sum += record->GetLineColour(kind).Red() + record->GetFillColour(kind).Green();
            sum += record->GetPointColour(kind).Blue() + record->GetTextColour(kind).Red();
            sum += record->GetTextFont(kind).GetPointSize() + record->GetLineWidth(kind);
            sum += record->GetLineStyle(kind) + record->GetFillStyle(kind) + record->GetTransparency(kind);
            sum += record->GetVisible(kind) + record->GetPointSize(kind) + record->GetDecimalDigits(kind);
            EXPECT_EQ(gAllocations, before) << "kind " << kind;
            EXPECT_GT(sum, 0);
        }
    FreeKindDefaults();
}
