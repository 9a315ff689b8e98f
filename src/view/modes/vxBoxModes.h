#pragma once

// The tools that put a box on the drawing by dragging out its rectangle
// (Shift makes it a square): a picture (kind 32), a plot (33), a table (34)
// or a rich text (23). On release the tool asks for the content, adds the
// box over the rectangle in the view's logical coordinates as one undo step,
// and hands the view back to the select tool, whether or not a box was made.
// GUI thread only; the view outlives its modes' use of it.

#include <wx/gdicmn.h>
#include <wx/geometry.h>

#include "view/modes/vxDrawViewMode.h"

class vxDrawView::ResizeableBoxMode : public vxDrawView::Mode {
public:
    explicit ResizeableBoxMode(vxDrawView* owner) : view(owner) {}

    void OnMouse(wxMouseEvent& event) override;
    // The rubber band from start to corner, both pixels included.
    void DrawOverlay(ktDC& dc, vxViewTransform& transform) override;
    // Asks for the content and adds the box over the rectangle spanned by
    // start and corner.
    virtual void CreateBox() = 0;

    // The logical rectangle of start and corner; false without a transform.
    bool GetBoxRect(wxRect2DDouble& rect) const;
    // A box whose content a dialog defines, added as one step.
    template <class Data, class Ask, class Make>
    void AddDefinedBox(const wxString& label, Ask ask, Make make);

    vxDrawView* view;
    // Device points of the canvas: where the button went down, the opposite
    // corner of the band, and the last position seen.
    wxPoint start{0, 0};
    wxPoint corner{0, 0};
    wxPoint pointer{0, 0};

private:
    // corner follows the pointer, squared while Shift is held.
    void FollowPointer(bool shiftDown);
    // A release counts only after a press in this mode (a stray release
    // left over from choosing the tool makes no box).
    bool pressed_ = false;
};

class vxDrawView::PictureMode : public vxDrawView::ResizeableBoxMode {
public:
    using ResizeableBoxMode::ResizeableBoxMode;
    wxString GetStatusText() override;
    int GetKind() override { return 32; }
    const wxCursor& GetCursor() override;
    void CreateBox() override;
};

class vxDrawView::PlotMode : public vxDrawView::ResizeableBoxMode {
public:
    using ResizeableBoxMode::ResizeableBoxMode;
    wxString GetStatusText() override;
    int GetKind() override { return 33; }
    const wxCursor& GetCursor() override;
    void CreateBox() override;
};

class vxDrawView::TableMode : public vxDrawView::ResizeableBoxMode {
public:
    using ResizeableBoxMode::ResizeableBoxMode;
    wxString GetStatusText() override;
    int GetKind() override { return 34; }
    const wxCursor& GetCursor() override;
    void CreateBox() override;
};

class vxDrawView::TextMode : public vxDrawView::ResizeableBoxMode {
public:
    using ResizeableBoxMode::ResizeableBoxMode;
    wxString GetStatusText() override;
    int GetKind() override { return 23; }
    const wxCursor& GetCursor() override;
    void CreateBox() override;

    // Whether the editor's text holds nothing to show: the part between
    // "<body>" and "</body>" (or the whole text) without line breaks, and,
    // for the editor's own rich-text markup, no character outside the tags.
    static bool IsEmptyText(const wxString& text);
};

// The content of an image file chosen by the user, at most `limit` bytes;
// false when it cannot be read or is larger.
bool ReadPictureFile(const wxString& path, std::string& bytes, std::size_t limit);
