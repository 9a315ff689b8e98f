// What the tests that export documents share: waiting for the document's
// background evaluations.
#pragma once

#include <wx/app.h>
#include <wx/utils.h>

#include "document/vxDoc.h"

// Whether every measurement and expression has its value, after the
// document's update started their evaluations; up to ten seconds.
inline bool WaitForResults(vxDoc& doc)
{
    doc.UpdateSymbolicResults(false);
    for (int i = 0; i < 1000; ++i) {
        vxDoc::ResultMap measurements, expressions;
        doc.GetMeasurementsAndExpressions(measurements, expressions);
        bool all = !measurements.empty() || !expressions.empty();
        for (const vxDoc::ResultMap* results : {&measurements, &expressions})
            for (const auto& [name, result] : *results)
                all = all && !result.GetLatestValue().IsEmpty();
        if (all)
            return true;
        if (wxTheApp != nullptr)
            wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return false;
}
