#pragma once

// The item images' test figure, drawn through the real document: points
// A (0, 0), B (4, 0), C (0, 3) and D (8, 3), the segment AB, a distance
// constraint AB = 4, a distance measurement BC and a distance annotation CD. A test image kind
// for the constraint draws two parts, the segment (body, part 0) and the
// value text (part 1) above its middle, and checks typed values with the
// distance chain. The table holds one image object per kind, made with the
// margin 2, as the view will.

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "DrawingTestSupport.h"
#include "document/vxDoc.h"
#include "drawing/images/vxItemImage.h"
#include "items/vxDistance.h"

struct ImageFigure {
    vxDoc doc;
    vxItemShared a, b, c, d, ab, constraint, measure, annotation;
    ImageFigure();
};

// A view of 48 pixels per world unit with the world origin at (100, 300).
vxViewTransform FigureView();

class TestDistanceImage : public vxValueConstraintImage {
public:
    TestDistanceImage() : vxValueConstraintImage(2, 1) {}
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;

protected:
    bool GetConstraintValueText(const vxItem& item, std::u16string& text) const override;
    void MakeValidators(vxDoc* doc, const vxItemWeak& item,
                        std::vector<std::unique_ptr<Validator>>& chain) const override;
};

// The measurement and annotation images of the kind: they draw the
// segment alone.
class TestDistanceMeasureImage : public vxMeasurementImage {
public:
    TestDistanceMeasureImage() : vxMeasurementImage(2) {}
};
class TestDistanceAnnotationImage : public vxValueAnnotationImage {
public:
    TestDistanceAnnotationImage() : vxValueAnnotationImage(2, 1) {}

protected:
    bool IsAnnotationOfKind(const vxItem& item) const override
    {
        return dynamic_cast<const vxDistanceAnnotation*>(&item) != nullptr;
    }
};

// One image per item kind; the base image for every other kind.
class ImageTable {
public:
    vxItemImage& For(const vxItem& item);

private:
    TestDistanceImage constraint_;
    TestDistanceMeasureImage measure_;
    TestDistanceAnnotationImage annotation_;
    vxItemImage plain_{2};
};

// The item drawn alone as the view draws it, in a recording around it.
ktShapeRecorder DrawRecorded(ktDC& dc, const vxViewTransform& view, vxItemImage& image, const vxItemShared& item,
                             vxDoc& doc);

// Answers every modal box with a button and keeps what the last one showed.
class AnsweringDialogs : public wxModalDialogHook {
public:
    explicit AnsweringDialogs(int answer) : answer_(answer) { Register(); }
    ~AnsweringDialogs() override { Unregister(); }
    int shown = 0;
    wxString caption, message;
    long style = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        ++shown;
        caption = dialog->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            message = box->GetMessage();
            style = box->GetMessageDialogStyle();
        }
        return answer_;
    }
    void Exit(wxDialog*) override {}

private:
    int answer_;
};

// The items of a document, in draw order.
std::vector<vxItemShared> DocumentItems(vxDoc& doc);

// Every item of the document drawn into one canvas, each alone in its
// recording (FigureView), by the image imageFor gives it (an item it gives
// none passed over); with each drawing's part keys and their bounds.
struct DrawnItems {
    wxImage picture;
    std::vector<std::pair<std::set<int>, std::vector<wxRect>>> parts;
};
DrawnItems DrawDocumentItems(vxDoc& doc, const std::function<vxItemImage*(const vxItemShared&)>& imageFor);

// The view's pick of one item: its recorded parts hit by the mouse
// rectangle, each part's rectangle widened by its highlight pen.
std::set<int> PickedParts(vxItemImage& image, const vxItemShared& item, const ktShapeRecorder& recorder,
                          const wxRect& mouse);
