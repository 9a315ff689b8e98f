// What the figure-file benchmarks install once before making documents: the
// item layer's and the operations' hooks and the figure text as snapshot form.
#pragma once

#include "operations/vxDocOperationsRegistration.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxItemsRegistration.h"

inline void RegisterFigureLayersOnce()
{
    static const bool registered = [] {
        vxRegisterItems();
        vxRegisterDocumentOperations();
        vxRegisterFileFormat();
        return true;
    }();
    (void)registered;
}
