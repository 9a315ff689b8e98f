#pragma once

// The item layer's, the operations' and the file format's hooks, set once
// for the whole test program, and background evaluations joined at its end.
// Included by one support file of each test program that needs them.

#include <gtest/gtest.h>

#include "operations/vxDocOperationsRegistration.h"
#include "document/vxBackgroundEvaluate.h"
#include "document/vxDisplayDefaults.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxItemsRegistration.h"

class DocumentTestEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        vxRegisterItems();
        vxRegisterDocumentOperations();
        vxRegisterFileFormat();
        ResetKindDefaults();
    }
    void TearDown() override { JoinStoppedEvaluations(); }
};

inline testing::Environment* const documentTestEnvironment =
    testing::AddGlobalTestEnvironment(new DocumentTestEnvironment);
