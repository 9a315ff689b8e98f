#pragma once
// Workload e's strip of 100 points (bench/document/DocumentStrip.h, built as
// DocumentDragStripFirst builds it) open in a real drawing view of
// 1280 x 1024 pixels, painted into a memory bitmap and centred on the strip:
// the scene of the view's interaction benchmarks.
#include <string>

#include <wx/dcmemory.h>

#include "../document/DocumentStrip.h"
#include "../drawing/BenchGui.h"
#include "../fileformat/FigureBenchSupport.h"
#include "BenchViewFrame.h"
#include "items/vxViewTransform.h"

struct StripViewScene {
    static constexpr int kWidth = 1280, kHeight = 1024;

    BenchFrame frame{kWidth, kHeight};
    benchstrip::DocumentStrip strip;
    vxDrawView* view = new vxDrawView;
    wxBitmap bitmap{kWidth, kHeight, 24};
    wxMemoryDC memory;

    void Paint() { view->GetCanvas()->PaintContents(memory); }

    // The toolkit started and the figure layers registered, before a scene
    // (a frame among its members) is made; false without a display.
    static bool Prepare(std::string& error)
    {
        if (!benchgui::GuiReady()) {
            error = "no display";
            return false;
        }
        RegisterFigureLayersOnce();
        return true;
    }

    // False, with the reason, when the strip or its view cannot be made.
    // The view framework never closes these in the benchmark program.
    bool Open(std::string& error)
    {
        if (!benchstrip::BuildDocumentStrip(strip, 100)) {
            error = "strip not built";
            return false;
        }
        if (!OpenBenchView(*strip.doc, *view, kWidth, kHeight, error))
            return false;
        memory.SelectObject(bitmap);
        Paint();
        view->GetTransform()->CentreOn(s_point(25, 0.5));
        Paint();
        return true;
    }
};
