/*
 * Puts a drawing view on a shown frame so that tests can paint a figure and look at its pixels.
 * The constructor registers the frame as the main frame, gives the view its document, sizes the
 * canvas and lets idle work run. Paint then draws the canvas into a 24-bit picture, which Near and
 * NearAround compare with a colour. The builders add items through the document and return locked
 * pointers. ownsDoc_ decides in the destructor whether the document goes with the view.
 */
#include "FigureViewSupport.h"

#include "DocumentTestEnvironment.h"

#include <cstdlib>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include "operations/vxDocOperationsRegistration.h"
#include "document/vxBackgroundEvaluate.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxExpressionOrder.h"
#include "engine/facade/FigureEngine.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxItemsRegistration.h"
#include "symbolic/nodes/SymScalarList.h"

vxItemShared AddPoint(vxDoc& doc, double x, double y)
{
    return doc.AddPointAtPosition(s_point(x, y), SCReal(0.0)).lock();
}

vxItemShared AddVariableDistance(vxDoc& doc, const vxItemShared& a, const vxItemShared& b, const char16_t* name)
{
    const vxItemShared constraint =
        doc.AddDistanceConstraint(a, b, vxValue::ConstructFromText(std::u16string(name), 0)).lock();
    doc.GetVariables().Refresh();
    return constraint;
}


// A delegating constructor cannot initialize members itself, and the other constructor sets
// ownsDoc_ to false, so the flag is raised in the body.
FigureView::FigureView(const wxSize& canvasSize) : FigureView(new vxDoc, canvasSize) { ownsDoc_ = true; }

FigureView::FigureView(vxDoc* outside, const wxSize& canvasSize)
    : frame_(new TestMainFrame), doc_(outside), view_(new vxDrawView), ownsDoc_(false)
{
    // The notebook's tabs take some height: leave room for them.
    frame_->SetClientSize(canvasSize + wxSize(16, 48));
    frame_->Show();
    SetMainFrame(frame_);
    view_->SetDocument(doc_);
    view_->OnCreate(doc_, 0);
    if (vxCanvas* canvas = view_->GetCanvas()) {
        canvas->GetParent()->SetSize(canvasSize);
        canvas->SetSize(canvasSize);
    }
    wxTheApp->ProcessIdle();
}

FigureView::~FigureView()
{
    // The last view going deletes its document (asking to save it first
    // when it is modified).
    doc_->Modify(false);
    if (!ownsDoc_) {
        // Out of the document's list first: the last view going would
        // delete it.
        doc_->GetViews().DeleteObject(view_);
        view_->SetDocument(nullptr);
    }
    delete view_;
    SetMainFrame(nullptr);
    frame_->Destroy();
    wxTheApp->ProcessIdle();
}

wxImage FigureView::Paint()
{
    const wxSize size = Canvas().GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The memory DC has to be gone before the bitmap is converted: a bitmap still selected
        // into a DC must not be read.
        wxMemoryDC memory(bitmap);
        Canvas().PaintContents(memory);
    }
    return bitmap.ConvertToImage();
}

void FigureView::Save(const wxImage& picture, const std::string& name)
{
    const char* folder = std::getenv("PL_VIEW_PICTURES");
    const wxString dir = folder != nullptr ? wxString(folder) : wxString(PL_VIEW_PICTURE_DIR);
    wxFileName::Mkdir(dir, 0777, wxPATH_MKDIR_FULL);
    picture.SaveFile(dir + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

bool Near(const wxImage& image, int x, int y, const wxColour& colour, int tolerance)
{
    // A pixel outside the picture counts as no match, which lets NearAround search around a point
    // at the edge without reading beyond the image.
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    return std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
           std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
           std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance;
}

bool NearAround(const wxImage& image, int x, int y, const wxColour& colour, int radius, int tolerance)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (Near(image, x + dx, y + dy, colour, tolerance))
                return true;
    return false;
}
