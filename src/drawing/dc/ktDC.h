#pragma once

// The drawing context of every picture: a wrapped toolkit device context
// plus what the toolkit lacks.
//  - `enabled`: while false nothing reaches the toolkit context, but every
//    drawing operation still files its shape, pens, brushes and fonts are
//    still selected and text is still measured (a recording-only pass);
//  - a shape recorder that files each primitive under the item part being
//    drawn;
//  - a stack of clip rectangles that can be popped;
//  - a visible rectangle, from which the real-valued drawing operations
//    derive the region they cull and clip against (the clip box grown by
//    50 pixels), so a figure reaching far outside the pixel range is cut
//    down in reals before any coordinate becomes an integer.
//
// Ownership: the wrapped context is never deleted by this object; one that
// must outlive its creator is handed over with SetOwnedDC. The value and
// envelope caches are shared with the canvas. Every drawing operation needs
// a wrapped context. GUI thread only.

#include <list>
#include <memory>
#include <vector>

#include <wx/dc.h>
#include <wx/object.h>

#include "drawing/shapes/ktShapeRecorder.h"
#include "numeric/SCReal.h"
#include "numeric/s_region.h"
#include "numeric/s_vector.h"

class vxValueBufferSet;
class vxEnvelopeBufferSet;
class vxViewServices;
class vxImageBuffer;
class vxValue;
class ktMath2D;
class ktMathBox;
class MUIObjectHandle;
class SCName;
class SymExpression;
struct MathDrawStyle;

// A real device point to a whole pixel, each coordinate rounded half away
// from zero. Infinities saturate at +-kPixelLimit and an indeterminate or
// NaN coordinate gives 0: callers cull before they round, so these only
// keep a stray value from overflowing.
wxPoint ToDevicePoint(const s_vector& p);
// A coordinate as a double for the pixel conversions: infinities at
// +-kPixelLimit, an indeterminate value 0.
double PixelCoordinate(const SCReal& v);
// The same rounding, kept as a point of reals.
s_point RoundPoint(const s_vector& p);

class ktDC : public wxObject {
public:
    ktDC() = default;
    explicit ktDC(wxDC* dc) : m_dc(dc) {}
    ~ktDC() override;
    ktDC(const ktDC&) = delete;
    ktDC& operator=(const ktDC&) = delete;

    // ---- Forwarded to the wrapped context ------------------------------
    // Only DrawLabel and Clear look at `enabled`.
    virtual void DrawLabel(const wxString& text, const wxBitmap& bitmap, const wxRect& rect,
                           int alignment = wxALIGN_LEFT | wxALIGN_TOP, int indexAccel = -1,
                           wxRect* rectBounding = nullptr);
    virtual void Clear();
    virtual bool StartDoc(const wxString& message);
    virtual void EndDoc();
    virtual void StartPage();
    virtual void EndPage();
    virtual void SetFont(const wxFont& font);
    virtual void SetPen(const wxPen& pen);
    virtual void SetBrush(const wxBrush& brush);
    virtual void SetBackground(const wxBrush& brush);
    virtual void SetBackgroundMode(int mode);
    virtual void SetPalette(const wxPalette& palette);
    // Also empties the clip stack.
    virtual void DestroyClippingRegion();
    virtual int GetCharHeight() const;
    virtual int GetCharWidth() const;
    virtual void GetMultiLineTextExtent(const wxString& text, wxCoord* width, wxCoord* height,
                                        wxCoord* lineHeight = nullptr, const wxFont* font = nullptr) const;
    virtual bool CanDrawBitmap() const;
    virtual bool CanGetTextExtent() const;
    virtual int GetDepth() const;
    virtual wxSize GetPPI() const;
    // A wrapped context with an implementation that is ok.
    virtual bool IsOk() const;
    virtual void SetTextForeground(const wxColour& colour);
    virtual void SetTextBackground(const wxColour& colour);
    virtual void SetMapMode(wxMappingMode mode);
    virtual void GetUserScale(double* x, double* y) const;
    virtual void SetUserScale(double x, double y);
    virtual void GetLogicalScale(double* x, double* y) const;
    virtual void SetLogicalScale(double x, double y);
    virtual void SetLogicalOrigin(wxCoord x, wxCoord y);
    virtual void SetDeviceOrigin(wxCoord x, wxCoord y);
    virtual void SetAxisOrientation(bool xLeftRight, bool yBottomUp);
    virtual void SetLogicalFunction(wxRasterOperationMode function);
    virtual void CalcBoundingBox(wxCoord x, wxCoord y);

    // ---- Attachment -----------------------------------------------------
    wxDC* GetDC() const { return m_dc; }
    // Releases the owned context unless it is the new one.
    void SetDC(wxDC* dc);
    void SetOwnedDC(std::shared_ptr<wxDC> dc);
    void SetValueBufferSet(std::shared_ptr<vxValueBufferSet> buffers) { m_valueBuffers = std::move(buffers); }
    const std::shared_ptr<vxValueBufferSet>& GetValueBufferSet() const { return m_valueBuffers; }
    void SetEnvelopeBufferSet(std::shared_ptr<vxEnvelopeBufferSet> buffers)
    {
        m_envelopeBuffers = std::move(buffers);
    }
    std::shared_ptr<vxEnvelopeBufferSet> GetEnvelopeBufferSet() const { return m_envelopeBuffers; }
    // The drawing view's services for the images (not owned); null for none.
    void SetViewServices(vxViewServices* services) { m_viewServices = services; }
    vxViewServices* GetViewServices() const { return m_viewServices; }

    // ---- Recording ------------------------------------------------------
    // Starts the recorder with partKey at the outermost start only.
    void StartRecording(int partKey);
    // The depth left; 0 tells that the outermost recording has just ended
    // (and the recorder stopped). Does nothing at depth 0.
    int StopRecording();
    ktShapeRecorder GetRecorder() const { return recorder; }

    // ---- Clipping and culling -------------------------------------------
    // The toolkit intersects the new rectangle with its current region.
    void PushClip(int x, int y, int width, int height) { PushClip(wxRect(x, y, width, height)); }
    void PushClip(const wxRect& rect);
    // The toolkit region becomes the intersection of the rectangles left.
    void PopClip();
    const std::list<wxRect>& GetClipStack() const { return m_clipStack; }
    // visibleRect, or (-100, -100, 100000, 100000) while its width is 0.
    wxRect GetClipBox() const;
    // The clip box grown by 50 on each side.
    wxRect GetCullBox() const;
    // The cull box as the region from its first to its last pixel.
    void GetCullRegion(s_region& region) const;

    // ---- Integer device drawing: drawn while enabled, always recorded ---
    void DrawLine(const wxPoint& p1, const wxPoint& p2) { DrawLine(p1.x, p1.y, p2.x, p2.y); }
    void DrawLine(int x1, int y1, int x2, int y2);
    // Nothing at all for fewer than 2 points.
    void DrawLines(int n, const wxPoint points[], int dx = 0, int dy = 0);
    void DrawLines(const wxPointList& points, int dx = 0, int dy = 0);
    // Recorded filled or as an outline; the toolkit fills with the brush.
    void DrawPolygon(int n, const wxPoint points[], int dx, int dy, bool filled,
                     wxPolygonFillMode rule = wxODDEVEN_RULE);
    void DrawPolygon(const wxPointList& points, int dx, int dy, bool filled, wxPolygonFillMode rule = wxODDEVEN_RULE);
    // A negative width or height is turned round first.
    void DrawDeviceRectangle(wxRect rect, bool record);
    void DrawRoundedRectangle(const wxRect& rect, double radius);
    void DrawCircle(const wxPoint& centre, int r) { DrawCircle(centre.x, centre.y, r); }
    void DrawCircle(int x, int y, int r);
    void DrawEllipse(const wxPoint& corner, const wxSize& size);
    // Counter-clockwise from (x1, y1) to (x2, y2); recorded only while the
    // brush is transparent.
    void DrawArc(int x1, int y1, int x2, int y2, int xc, int yc);
    void DrawEllipticArc(const wxPoint& corner, const wxSize& size, double startAngle, double endAngle, bool record);
    void DrawDeviceText(const wxString& text, int x, int y);
    // The text's extent in the current font; kept in the attached value
    // cache, so an unchanged text is laid out once.
    wxSize GetDeviceTextExtent(const wxString& text) const;
    // The same in the given font, the current font left as it is.
    wxSize GetDeviceTextExtentIn(const wxString& text, const wxFont& font) const;
    // The character width in the font, the current font left as it was;
    // kept in the attached value cache.
    int GetCharWidthIn(const wxFont& font);
    void DrawBitmap(const wxBitmap& bitmap, const wxPoint& corner, bool useMask);
    // True while disabled.
    bool Blit(int x, int y, int width, int height, wxDC* source, int xsrc, int ysrc,
              wxRasterOperationMode rop = wxCOPY, bool useMask = false, int xsrcMask = wxDefaultCoord,
              int ysrcMask = wxDefaultCoord);

    // ---- Recording without drawing --------------------------------------
    void RecordRectangle(int x, int y, int width, int height);
    void RecordCircle(int cx, int cy, int r, int penWidth);
    void RecordArc(int x1, int y1, int x2, int y2, int xc, int yc, int penWidth);
    // Ellipses are recorded as the circle of their width.
    void RecordEllipse(const wxRect& box);
    void RecordEllipticArc(const wxRect& box, double startAngle, double endAngle, int penWidth);

    // ---- Real device drawing, culled and clipped (ktDCWorld.cpp) ---------
    void DrawSegment(const s_point& a, const s_point& b);
    void DrawRealCircle(const s_point& centre, SCReal radius);
    void DrawRealEllipse(const s_point& topLeft, const s_vector& size);
    // The arc of the ellipse in the box from p to q, counter-clockwise on
    // the screen; a segment when the ends are less than 0.05 degrees apart.
    void DrawArcSpan(const wxPoint& corner, const wxSize& size, const s_point& centre, const s_point& p,
                     const s_point& q, bool record);
    // Not culled: the toolkit draws the arc; far points saturate.
    void DrawRealArc(const s_point& start, const s_point& end, const s_point& centre);
    void DrawRealPolygon(int n, const s_point points[], int dx, int dy, bool filled,
                         wxPolygonFillMode rule = wxODDEVEN_RULE);
    void DrawRealPolyline(const std::vector<s_point>& points);
    void DrawRealText(const wxString& text, const s_point& topLeft);
    // Head style 0 open, 1 filled, any other none. False when nothing was
    // drawn or the head lay outside the cull region.
    bool DrawArrow(const s_point& from, const s_point& to, int headStyle);
    bool DrawSizedArrow(const s_point& from, const s_point& to, int headStyle, int halfWidth, int length);
    void DrawArrowHead(const s_point& tip, const s_vector& direction, double halfAngle, int length, int headStyle);
    void DrawArrowHeadAt(const wxPoint& tip, const s_vector& direction, double halfAngle, int length,
                         int headStyle);
    // The curve of the control points sampled at count steps, closed by its
    // chord and filled.
    void FillBezier(const std::vector<s_point>& controlPoints, int count);

    // One Sutherland-Hodgman pass: keeps the side of the line through
    // corner that normal points into (the line itself included).
    static std::vector<s_point> ClipPolygonToEdge(const std::vector<s_point>& polygon, const s_point& corner,
                                                  const s_vector& normal);
    // Splits each piece into its runs on that side of the edge.
    static std::vector<std::vector<s_point>> ClipPolylinesToEdge(const std::vector<std::vector<s_point>>& pieces,
                                                                 const s_point& corner, const s_vector& normal);

    // ---- Mathematics, names and values (drawing/math/ktDCMath.cpp) -----
    // Boxes are placed by their centre. Each box's rectangle is recorded as
    // a filled rectangle whether or not the context is enabled, so a click
    // anywhere on a typeset value hits it.
    void DrawMathBox(ktMath2D& display, ktMathBox& box, const MathDrawStyle& style);
    void DrawMath(const SymExpression& value, const wxPoint& centre, const MathDrawStyle& style);
    // Nothing at all when the box misses the cull region.
    void DrawRealMath(const SymExpression& value, const s_point& centre, const MathDrawStyle& style);
    void DrawLayout(const MUIObjectHandle& tree, const wxPoint& centre, const MathDrawStyle& style);
    // Measuring only: nothing drawn, nothing recorded.
    wxRect GetMathBounds(const SymExpression& value, const wxPoint& centre, const MathDrawStyle& style);
    wxSize GetMathSize(const SymExpression& value, const MathDrawStyle& style);
    wxRect GetLayoutBounds(const MUIObjectHandle& tree, const wxPoint& centre, const MathDrawStyle& style);
    wxSize GetLayoutSize(const MUIObjectHandle& tree, const MathDrawStyle& style);
    // Top-left at the point; a name without a layout draws and records
    // nothing. The recorded size; a disabled context given the size it
    // recorded before for this name and font records that without laying
    // the name out.
    wxSize DrawName(const SCName& name, const wxPoint& topLeft, const wxFont* font, const wxColour& colour,
                    const wxSize* recorded = nullptr);
    // The value's picture from the attached cache (released for rendering
    // again when its style changed); empty without a cache.
    std::shared_ptr<vxImageBuffer> GetValueBuffer(const vxValue& value, const MathDrawStyle& style);
    // From the cached picture when there is one, else typeset directly.
    void DrawValue(const vxValue& value, const wxPoint& centre, const MathDrawStyle& style);
    wxSize GetValueSize(const vxValue& value, const MathDrawStyle& style);

    // ---- Fields the owner sets directly ---------------------------------
    bool enabled = true;
    bool envelopeBuffering = false;
    // Small discs copied from kept pictures (ktKeptDiscs.h) where the
    // target allows: the canvas's screen paint sets it.
    bool keptDiscs = false;
    ktShapeRecorder recorder;
    wxRect visibleRect{0, 0, 0, 0};

private:
    // The current font's character width (kind 1) or height (kind 2), kept
    // in the attached value cache beside the text extents.
    int GetCharMeasure(int kind) const;
    int PenWidth() const;
    bool BrushIsTransparent() const;
    void SetToolkitClip(const wxRect& rect);

    int m_recordingDepth = 0;
    std::shared_ptr<wxDC> m_ownedDC;
    wxDC* m_dc = nullptr;
    std::shared_ptr<vxValueBufferSet> m_valueBuffers;
    std::shared_ptr<vxEnvelopeBufferSet> m_envelopeBuffers;
    vxViewServices* m_viewServices = nullptr;
    std::list<wxRect> m_clipStack;
};

// The first control point followed by count points of the curve (t = i / count);
// empty for count <= 0 or fewer than 3 control points.
std::vector<s_point> SampleBezier(const std::vector<s_point>& controlPoints, int count);
// de Casteljau's construction at t.
s_point BezierPoint(const std::vector<s_point>& controlPoints, double t);
