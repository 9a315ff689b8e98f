// Mathematics, names and values on the drawing context, and the off-screen
// rendering of names and texts.
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>

#include "document/vxDisplayProperties.h"
#include "document/vxValue.h"
#include "drawing/dc/ktDC.h"
#include "drawing/math/FontFacts.h"
#include "drawing/math/ktMath2D.h"
#include "drawing/math/vxImageBuffer.h"
#include "mathlayout/MUIEditor.h"
#include "symbolic/core/SCName.h"
#include "symbolic/nodes/SymExpression.h"

// DrawMath, DrawRealMath and DrawLayout build a box and end here. The rectangle is recorded
// whether or not the box was painted, so a context that is not enabled still learns the bounds.
void ktDC::DrawMathBox(ktMath2D& display, ktMathBox& box, const MathDrawStyle& style)
{
    const wxRect rect = box.GetRect();
    // A value wholly outside the visible part is recorded, not drawn: at a
    // zoom far in, the values drawn directly (no picture that large is
    // kept) went through thousands of huge glyphs off the window on
    // every paint.
    if (enabled && m_dc && GetCullBox().Intersects(rect)) {
        // The pen stays at least 1 wide, even for a deviceScale of 0.
        SetPen(wxPen(style.colour, std::max(1, style.deviceScale), wxPENSTYLE_SOLID));
        SetBrush(*wxTRANSPARENT_BRUSH);
        SetTextForeground(style.colour);
        // Mode 1 draws the box's plain text. In other modes the box's editor draws, if there is
        // one, and the box is made current for this display first.
        if (style.mode == 1) {
            display.DrawText(box.GetText(), 0, rect.x, rect.y);
        } else if (box.GetEditor()) {
            box.MakeCurrent(&display);
            box.GetEditor()->Draw(rect.x, rect.y);
        }
    }
    RecordRectangle(rect.x, rect.y, rect.width, rect.height);
}

void ktDC::DrawMath(const SymExpression& value, const wxPoint& centre, const MathDrawStyle& style)
{
    ktMath2D display(this, style);
    ktMathBox box;
    box.BuildFromExpression(&display, value, centre, 0, style);
    DrawMathBox(display, box, style);
}

void ktDC::DrawRealMath(const SymExpression& value, const s_point& centre, const MathDrawStyle& style)
{
    ktMath2D display(this, style);
    ktMathBox box;
    box.BuildFromExpression(&display, value, ToDevicePoint(centre), 0, style);
    const wxRect rect = box.GetRect();
    s_region cull;
    GetCullRegion(cull);
    const s_point a(SCReal(rect.x), SCReal(rect.y));
    const s_point b(SCReal(rect.x + rect.width), SCReal(rect.y + rect.height));
    // A box that fails this test is skipped altogether: unlike a box culled inside DrawMathBox, it
    // is not recorded either.
    if (cull.IntersectsSegment(a, b))
        DrawMathBox(display, box, style);
}

void ktDC::DrawLayout(const MUIObjectHandle& tree, const wxPoint& centre, const MathDrawStyle& style)
{
    ktMath2D display(this, style);
    ktMathBox box;
    box.BuildFromLayout(&display, tree, centre, 0, style);
    DrawMathBox(display, box, style);
}

wxRect ktDC::GetMathBounds(const SymExpression& value, const wxPoint& centre, const MathDrawStyle& style)
{
    ktMath2D display(this, style);
    ktMathBox box;
    box.BuildFromExpression(&display, value, centre, 0, style);
    return box.GetRect();
}

wxSize ktDC::GetMathSize(const SymExpression& value, const MathDrawStyle& style)
{
    // The origin serves as the centre because only the size is used.
    return GetMathBounds(value, wxPoint(0, 0), style).GetSize();
}

wxRect ktDC::GetLayoutBounds(const MUIObjectHandle& tree, const wxPoint& centre, const MathDrawStyle& style)
{
    ktMath2D display(this, style);
    ktMathBox box;
    box.BuildFromLayout(&display, tree, centre, 0, style);
    return box.GetRect();
}

wxSize ktDC::GetLayoutSize(const MUIObjectHandle& tree, const MathDrawStyle& style)
{
    return GetLayoutBounds(tree, wxPoint(0, 0), style).GetSize();
}

namespace {

MathDrawStyle NameStyle(const wxFont* font, const wxColour& colour)
{
    MathDrawStyle style;
    style.SetColour(colour);
    // Without a font the style keeps the one it was constructed with.
    if (font)
        style.SetFont(*font);
    return style;
}

// Lays the tree out at (x, y) and, when asked, draws it; the root's size.
wxSize LayOutTree(ktDC& dc, const MUIObjectHandle& tree, const MathDrawStyle& style, const wxPoint& at, bool draw)
{
    ktMath2D display(&dc, style);
    // The editor is constructed from the tree alone, so the display it works with has to be made
    // current before the layout.
    SetCurrentMathDisplay(&display);
    MUIEditor editor(tree);
    editor.Layout(at.x, at.y);
    if (draw)
        editor.Draw(at.x, at.y);
    // The root's metrics are read after Layout, so they belong to this tree in this style.
    return wxSize(editor.GetRoot()->Metrics().width, editor.GetRoot()->Metrics().height);
}

}  // namespace

wxSize ktDC::DrawName(const SCName& name, const wxPoint& topLeft, const wxFont* font, const wxColour& colour,
                      const wxSize* recorded)
{
    if (!m_dc)
        return wxSize(0, 0);
    // A context that is not enabled paints nothing, so a size known from an earlier call is
    // enough: it is recorded and the tree is neither built nor laid out. The size already includes
    // the extra pixel added below and is used as it stands.
    if (!enabled && recorded != nullptr) {
        SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        SetBrush(*wxTRANSPARENT_BRUSH);
        RecordRectangle(topLeft.x, topLeft.y, recorded->x, recorded->y);
        return *recorded;
    }
    const MUIObjectHandle tree = name.CreateLayout();
    if (tree.IsNull())
        return wxSize(0, 0);
    const MathDrawStyle style = NameStyle(font, colour);
    SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    SetBrush(*wxTRANSPARENT_BRUSH);
    const wxSize size = LayOutTree(*this, tree, style, topLeft, enabled);
    // One pixel is added each way to the laid-out size, so a 20 by 10 name is recorded and
    // returned as 21 by 11. The name measuring functions below add the same pixel, which keeps
    // measured and drawn sizes alike.
    RecordRectangle(topLeft.x, topLeft.y, size.x + 1, size.y + 1);
    return wxSize(size.x + 1, size.y + 1);
}

std::shared_ptr<vxImageBuffer> ktDC::GetValueBuffer(const vxValue& value, const MathDrawStyle& style)
{
    if (!m_valueBuffers)
        return nullptr;
    // Only mode 0 looks for a kept buffer; in other modes each call inserts a new one. Null means
    // the context has no buffer set, and callers then work on the expression directly.
    if (style.mode == 0) {
        if (auto found = m_valueBuffers->Find(value.GetId())) {
            auto math = std::dynamic_pointer_cast<vxMath2DImageBuffer>(found);
            // Buffers are found by the value's id alone, so the one found may have been rendered
            // in another style. It is released but still returned, and DrawValue and GetValueSize
            // render a math buffer again when it reports itself empty.
            if (!math || !math->Matches(style))
                found->Release();
            return found;
        }
    }
    auto fresh = std::make_shared<vxMath2DImageBuffer>();
    m_valueBuffers->Insert(fresh, value);
    return fresh;
}

void ktDC::DrawValue(const vxValue& value, const wxPoint& centre, const MathDrawStyle& style)
{
    auto buffer = GetValueBuffer(value, style);
    if (auto math = std::dynamic_pointer_cast<vxMath2DImageBuffer>(buffer); math && math->IsEmpty())
        math->Render(value, style, m_valueBuffers.get());
    // Rendering may leave the buffer empty, and there may be no buffer at all. Both cases fall
    // through to drawing the expression straight onto the context.
    if (buffer && !buffer->IsEmpty()) {
        const wxSize size = buffer->GetSize();
        // The copy is placed by its top-left corner: a 41 by 20 picture centred on (100, 100) goes
        // to (80, 90), as the halves are whole numbers.
        buffer->DrawCopy(this, centre.x - size.x / 2, centre.y - size.y / 2);
        return;
    }
    DrawMath(value.GetExpression(GetDefaultAngleMode()), centre, style);
}

// Takes the same path as DrawValue, rendering included, so the size is that of the picture to be
// drawn. In mode 0 the rendered buffer can then be found again by the drawing that follows.
wxSize ktDC::GetValueSize(const vxValue& value, const MathDrawStyle& style)
{
    auto buffer = GetValueBuffer(value, style);
    if (auto math = std::dynamic_pointer_cast<vxMath2DImageBuffer>(buffer); math && math->IsEmpty())
        math->Render(value, style, m_valueBuffers.get());
    if (buffer && !buffer->IsEmpty())
        return buffer->GetSize();
    return GetMathSize(value.GetExpression(GetDefaultAngleMode()), style);
}

wxSize ktDC::GetDeviceTextExtent(const wxString& text) const
{
    wxCoord w = 0, h = 0;
    if (!m_valueBuffers) {
        m_dc->GetTextExtent(text, &w, &h);
        return wxSize(w, h);
    }
    // An extent depends on the font, the text and the context's user scale, so all three form the
    // key. Leaving out the scale would return extents measured at another zoom.
    vxValueBufferSet::TextKey key;
    key.font = GetFontDescription(m_dc->GetFont());
    key.text = text;
    m_dc->GetUserScale(&key.scaleX, &key.scaleY);
    if (const wxSize* found = m_valueBuffers->FindTextExtent(key))
        return *found;
    m_dc->GetTextExtent(text, &w, &h);
    m_valueBuffers->StoreTextExtent(key, wxSize(w, h));
    return wxSize(w, h);
}

wxSize ktDC::GetDeviceTextExtentIn(const wxString& text, const wxFont& font) const
{
    wxCoord w = 0, h = 0;
    // A font that is not set up measures in the context's own: not kept.
    if (!m_valueBuffers || !font.IsOk()) {
        m_dc->GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
        return wxSize(w, h);
    }
    // Measured in a font or with it current, a text has one extent: both
    // share the entry.
    vxValueBufferSet::TextKey key;
    key.font = GetFontDescription(font);
    key.text = text;
    m_dc->GetUserScale(&key.scaleX, &key.scaleY);
    if (const wxSize* found = m_valueBuffers->FindTextExtent(key))
        return *found;
    // The font is passed as an argument, so the context's current font is not changed.
    m_dc->GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
    m_valueBuffers->StoreTextExtent(key, wxSize(w, h));
    return wxSize(w, h);
}

// Kind 1 is the character width, and other kinds give the height. The number is kept in the same
// store as the text extents, as the x of a size whose y is 0; the kind in the key tells the two
// measures apart.
int ktDC::GetCharMeasure(int kind) const
{
    if (!m_valueBuffers)
        return kind == 1 ? m_dc->GetCharWidth() : m_dc->GetCharHeight();
    vxValueBufferSet::TextKey key;
    key.font = GetFontDescription(m_dc->GetFont());
    key.kind = kind;
    m_dc->GetUserScale(&key.scaleX, &key.scaleY);
    if (const wxSize* found = m_valueBuffers->FindTextExtent(key))
        return found->x;
    const int measure = kind == 1 ? m_dc->GetCharWidth() : m_dc->GetCharHeight();
    m_valueBuffers->StoreTextExtent(key, wxSize(measure, 0));
    return measure;
}

int ktDC::GetCharWidthIn(const wxFont& font)
{
    vxValueBufferSet::TextKey key;
    key.font = GetFontDescription(font);
    key.kind = 1;
    m_dc->GetUserScale(&key.scaleX, &key.scaleY);
    if (m_valueBuffers)
        if (const wxSize* found = m_valueBuffers->FindTextExtent(key))
            return found->x;
    const wxFont previous = m_dc->GetFont();
    int width = 0;
    // The font is switched only when its native description differs from the current one, and is
    // set back right after measuring. The width is stored under kind 1, the key GetCharMeasure
    // uses, so either function can find what the other measured.
    if (previous.IsOk() && previous.GetNativeFontInfoDesc() == font.GetNativeFontInfoDesc()) {
        width = m_dc->GetCharWidth();
    } else {
        SetFont(font);
        width = m_dc->GetCharWidth();
        SetFont(previous);
    }
    if (m_valueBuffers)
        m_valueBuffers->StoreTextExtent(key, wxSize(width, 0));
    return width;
}

// ---- Off-screen rendering ---------------------------------------------------------

namespace {

// The font and background when given, a 1-pixel pen and text of the
// colour, and the bitmap cleared.
void PrepareBitmapContext(ktDC& dc, const wxFont* font, const wxColour& colour, const wxBrush* background)
{
    if (font)
        dc.SetFont(*font);
    if (background)
        dc.SetBackground(*background);
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.SetTextForeground(colour);
    // Clearing paints with the background brush, so it has to come after SetBackground.
    dc.Clear();
}

}  // namespace

void RenderNameToBitmap(wxBitmap& bitmap, const SCName& name, const wxFont* font, const wxColour& colour,
                        const wxBrush* background)
{
    const MUIObjectHandle tree = name.CreateLayout();
    // A name without a layout leaves the bitmap as it was, not even cleared.
    if (tree.IsNull())
        return;
    wxMemoryDC memory(bitmap);
    ktDC dc(&memory);
    PrepareBitmapContext(dc, font, colour, background);
    LayOutTree(dc, tree, NameStyle(font, colour), wxPoint(0, 0), true);
    // Takes the bitmap out of the memory context, since a bitmap can be selected into only one
    // context at a time and the caller goes on to use it.
    memory.SelectObject(wxNullBitmap);
}

wxSize GetLayoutExtent(const MUIObjectHandle& tree, const wxFont* font)
{
    if (tree.IsNull())
        return wxSize(0, 0);
    // Nothing is drawn here; the one-pixel bitmap just gives the memory context something to
    // measure on.
    wxBitmap bitmap(1, 1);
    wxMemoryDC memory(bitmap);
    wxGCDC graphics(memory);
    ktDC dc(&graphics);
    const wxSize size = LayOutTree(dc, tree, NameStyle(font, *wxBLACK), wxPoint(0, 0), false);
    return wxSize(size.x + 1, size.y + 1);
}

wxSize GetNameExtent(const SCName& name, const wxFont* font) { return GetLayoutExtent(name.CreateLayout(), font); }

wxSize GetNameExtent(const SCName& name, const wxFont* font, vxValueBufferSet* cache)
{
    if (cache == nullptr)
        return GetNameExtent(name, font);
    const MUIObjectHandle tree = name.CreateLayout();
    if (tree.IsNull())
        return wxSize(0, 0);
    // A context like the one of its own, made once: the layout sets its
    // fonts before it measures.
    ktDC& measure = cache->GetMeasureContext();
    // Extents measured during the layout go to the set from GetBitmapTexts, not to the cache
    // passed in. It is attached before the layout, which is when the texts are measured.
    measure.SetValueBufferSet(cache->GetBitmapTexts());
    const wxSize size = LayOutTree(measure, tree, NameStyle(font, *wxBLACK), wxPoint(0, 0), false);
    return wxSize(size.x + 1, size.y + 1);
}

// Draws from the top-left corner into a bitmap whose size the caller has chosen; text beyond its
// edges is cut off.
void RenderTextToBitmap(wxBitmap& bitmap, const wxString& text, const wxFont* font, const wxColour& colour,
                        const wxBrush* background)
{
    wxMemoryDC memory(bitmap);
    ktDC dc(&memory);
    PrepareBitmapContext(dc, font, colour, background);
    dc.DrawDeviceText(text, 0, 0);
    memory.SelectObject(wxNullBitmap);
}
