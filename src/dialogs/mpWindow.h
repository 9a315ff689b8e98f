// A small widget set for two-dimensional plots: a window (mpWindow) showing
// a stack of layers (mpLayer) in one world coordinate system with separate
// horizontal and vertical scales, panned and zoomed with the mouse and a
// context menu, and two axis layers (mpScaleX, mpScaleY) with automatic
// ticks, labels and placement. Every layer draws itself into any device
// context for a given view and opacity, so one plot is drawn into its own
// window and into the figure alike. The arithmetic is in mpView.h.
//
// Ownership: the window owns its layers while "owns layers" is set (the
// default) and deletes them in RemoveAllLayers and its destructor. GUI
// thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/menu.h>
#include <wx/pen.h>
#include <wx/scrolwin.h>

#include "dialogs/mpView.h"

class mpWindow;

class mpLayer : public wxObject {
public:
    mpLayer();
    ~mpLayer() override = default;

    virtual bool HasBoundingBox() const { return true; }
    virtual double GetMinX() const { return -1; }
    virtual double GetMaxX() const { return 1; }
    virtual double GetMinY() const { return -1; }
    virtual double GetMaxY() const { return 1; }
    // Draws into the context for the view: rectangle in the context's
    // logical pixels, centre the world point at its middle; alpha (0-255)
    // goes to the pen and text colours, which keep it.
    virtual void PlotInView(wxDC& dc, const wxRect& rect, double centreX, double centreY, double scaleX,
                            double scaleY, unsigned char alpha);
    // For the window's own view.
    virtual void Plot(wxDC& dc, mpWindow& window) = 0;

    void SetName(const std::u16string& name) { name_ = name; }
    const std::u16string& GetName() const { return name_; }

    wxFont font;
    wxColour textColour;
    wxPen pen;

protected:
    // The pen and text colour given the alpha, the pen, font and text
    // colour selected.
    void SelectWithAlpha(wxDC& dc, unsigned char alpha);

    std::u16string name_;
};

// The horizontal axis with its ticks (or dotted grid lines), labels and name.
class mpScaleX : public mpLayer {
public:
    mpScaleX(const std::u16string& name, int placement, bool ticks);

    bool HasBoundingBox() const override { return false; }
    void PlotInView(wxDC& dc, const wxRect& rect, double centreX, double centreY, double scaleX, double scaleY,
                    unsigned char alpha) override;
    void Plot(wxDC& dc, mpWindow& window) override;
    // As worked out at the last drawing.
    int GetPlacement() const { return placement_; }
    // What else the drawing shows (true where a rectangle in the drawing
    // call's pixels meets it): a tick label that would meet it is left out,
    // as is one that would leave the view or cross the other axis.
    using LabelObstacle = std::function<bool(const wxRect& box)>;
    void SetLabelObstacle(LabelObstacle obstacle) { obstacle_ = std::move(obstacle); }

protected:
    // Whether a tick label's box (pixels about the view's middle) is drawn.
    bool LabelStandsClear(const wxRect& box, const wxRect& rect, const mpView& view, bool horizontal) const;

    int placement_;
    bool ticks_;
    LabelObstacle obstacle_;
};

// The vertical axis: the transpose of mpScaleX.
class mpScaleY : public mpScaleX {
public:
    using mpScaleX::mpScaleX;
    void PlotInView(wxDC& dc, const wxRect& rect, double centreX, double centreY, double scaleX, double scaleY,
                    unsigned char alpha) override;
};

class mpWindow : public wxScrolledWindow {
public:
    enum MenuId {
        mpID_FIT = 2000,
        mpID_ZOOM_IN = 2001,
        mpID_ZOOM_OUT = 2002,
        mpID_CENTER = 2003,
        mpID_LOCKASPECT = 2004,
        mpID_HELP_MOUSE = 2005,
    };

    mpWindow() = default;
    mpWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0);
    ~mpWindow() override;

    // False for a null layer; else stored after the others (the window
    // takes it) and the view updated.
    bool AddLayer(mpLayer* layer);
    void RemoveAllLayers();
    std::size_t GetLayerCount() const { return layers_.size(); }
    mpLayer* GetLayer(std::size_t i) const;

    // The union of the layers' boxes; false (the stored box kept) when no
    // layer has one.
    bool UpdateBoundingBox();
    // Scroll bars mirror the view; the window is repainted.
    void UpdateView();
    void Fit() override;
    // Both scales doubled (halved), within the scale limits; the centre
    // stays.
    void ZoomIn();
    void ZoomOut();
    void SetLockAspect(bool lock);
    bool GetLockAspect() const { return lockAspect_; }
    // A scale of 0 is not stored; the view is updated either way.
    void SetScaleX(double scale);
    // The world point under the clicked pixel comes to the middle.
    void CentreOnPoint(int x, int y);
    // The view of the window's client area.
    mpView GetView() const;
    wxMenu& GetContextMenu() { return menu_; }
    const wxPoint& GetClickedPoint() const { return clicked_; }

    bool ownsLayers = true;
    bool doubleBuffering = false;
    bool mouseNavigation = true;
    mpBoundingBox box;
    double scaleX = 1, scaleY = 1;
    double posX = 0, posY = 0;
    int scrX = 64, scrY = 64;

protected:
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnSize(wxSizeEvent& event);
    // The client size into scrX, scrY.
    void ReadClientSize();
    // The buffer bitmap at the client size, recreated when it changed.
    wxMemoryDC& Buffer();
    // Fills the client area with the background and draws the layers.
    void PaintLayers(wxDC& dc);
    // Pops the context menu up there (modal until it closes).
    virtual void OpenContextMenu(const wxPoint& at) { PopupMenu(&menu_, at); }

    std::map<int, mpLayer*> layers_;

private:
    void BuildMenu();
    void OnScroll(wxScrollWinEvent& event);
    void OnShowPopupMenu(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnCenter(wxCommandEvent& event);
    void OnFit(wxCommandEvent& event);
    void OnZoomIn(wxCommandEvent& event);
    void OnZoomOut(wxCommandEvent& event);
    void OnLockAspect(wxCommandEvent& event);
    void OnMouseHelp(wxCommandEvent& event);

    wxMenu menu_;
    bool lockAspect_ = false;
    wxPoint clicked_;
    wxMemoryDC bufferDC_;
    std::unique_ptr<wxBitmap> buffer_;
    wxSize bufferSize_;
    bool dragged_ = false;
    wxPoint rightPress_;

    wxDECLARE_DYNAMIC_CLASS(mpWindow);
    wxDECLARE_EVENT_TABLE();
};
