#pragma once

// Springs, dampers and actuators: up to three elements side by side between
// two points (or, for the rotational kind, between two lines about their
// pivot), each drawn as its vector picture stretched between two end points
// with its value label beside it.
// Parts: 4 the pictures (a click opens the parameters dialog); 1, 2 and 3
// the actuator's, damper's and spring's labels (edited in place). End bars
// and connectors come after the last label and belong to its part.

#include <wx/string.h>

#include "drawing/images/vxItemImage.h"
#include "numeric/s_vector.h"

class vxSpringDamperActuator;

class vxSpringDamperActuatorTarget : public vxItemTarget {
public:
    vxSpringDamperActuatorTarget(const vxItemWeak& i, int part, std::shared_ptr<vxEditRequestSymbolic> r)
        : vxItemTarget(i, part), request(std::move(r))
    {
    }
    // The label's request; for the pictures (part 4) the parameters dialog
    // runs instead and its values become one undoable change.
    void CreateEditRequest(vxEditRequestShared& out, vxDoc* doc) override;
    bool OpensInPlace() const override { return false; }

    std::shared_ptr<vxEditRequestSymbolic> request;
};

class vxSpringDamperActuatorImage : public vxItemImage {
public:
    using vxItemImage::vxItemImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
    // Makes the part the item's active one; the request holds the part's
    // value as plain text (empty for the pictures).
    vxItemTargetShared CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey) override;
    int GetValuePart() const override { return 1; }
    virtual int GetLabelStyle() const { return 2; }

    // One picture between two device points at the thickness: centred with
    // thin connectors when the points are farther apart than its natural
    // length, squeezed to the distance otherwise. A picture that cannot be
    // read, or has no width or height, is drawn as the plain segment.
    static void DrawPictureBetween(ktDC* dc, const wxString& path, const s_point& s1, const s_point& s2,
                                   int thickness);
    // A value label centred half its diagonal beyond the anchor along the
    // direction, boxed when asked.
    void DrawValueLabel(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item, const s_point& anchor,
                        const s_vector& direction, const SymScalar& value, bool boxed);

protected:
    // The elements, labels and end bars between the device points p1 and p2;
    // labels at the item's label positions shifted by the world vector.
    // Answers the layout's elements' end points (empty when none is present).
    std::vector<std::pair<s_point, s_point>> DrawElements(ktDC* dc, const vxViewTransform* view,
                                                          const vxItemWeak& item, vxSpringDamperActuator& sda,
                                                          const s_point& p1, const s_point& p2,
                                                          const s_vector& labelShift);
};

class vxSpringDamperActuatorRotationalImage : public vxSpringDamperActuatorImage {
public:
    using vxSpringDamperActuatorImage::vxSpringDamperActuatorImage;
    void Draw(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;
};

// Where a built-in or registered picture file is found: the registered
// resource lookup's path, else the drawing layer's own copy.
wxString GetPicturePath(const wxString& name);
