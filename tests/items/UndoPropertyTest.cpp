// Undo never loses data: random sequences of 1 to 60 edits, every history
// position checked against the dump recorded there, then undo all and redo
// all.
#include <gtest/gtest.h>

#include <cstdio>

#include "TestSeed.h"
#include "UndoHarness.h"

TEST(UndoProperty, UndoAndRedoBringBackEveryRecordedState)
{
    const unsigned seed = TestSeed(5021u);
    std::printf("UndoProperty.UndoAndRedoBringBackEveryRecordedState seed %u\n", seed);
    std::mt19937 seeds(seed);
    for (int trial = 0; trial < 24; ++trial) {
        const unsigned trialSeed = seeds();
        SCOPED_TRACE("trial seed " + std::to_string(trialSeed));
        UndoHarness harness(trialSeed);
        harness.Run(1 + static_cast<int>(harness.rng() % 60));
        if (HasFatalFailure())
            return;
        harness.CheckUndoAllRedoAll();
        if (HasFailure())
            return;
    }
}
