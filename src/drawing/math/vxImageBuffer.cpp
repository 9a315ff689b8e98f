// Off-screen pictures and the caches that hold them.
#include "drawing/math/vxImageBuffer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <tuple>

#include <wx/image.h>
#include <wx/utils.h>

#include "document/vxDisplayProperties.h"
#include "drawing/math/FontFacts.h"
#include "mathlayout/MUIEditor.h"
#include "toolkit/WxText.h"
#include "toolkit/wxGCDCEx.h"

// ---- vxImageBuffer -----------------------------------------------------------

vxImageBuffer::~vxImageBuffer() { Release(); }

// Lets everything go from the outside in: the graphics DC, then the bitmap's selection, then the
// memory DC and the bitmap. The buffer can be used again afterwards, since BeginDraw makes what it
// needs.
void vxImageBuffer::Release()
{
    ForgetGraphicsBitmap();
    // The graphics DC draws on the memory DC: it must not outlive it.
    m_context.SetDC(nullptr);
    m_graphics.reset();
    // A bitmap has to leave the memory DC before either of the two is destroyed.
    if (m_memory)
        m_memory->SelectObject(wxNullBitmap);
    m_memory.reset();
    m_bitmap.reset();
    m_selected = false;
}

// m_selected records whether the bitmap is in the memory DC. Code that selects or deselects must
// keep the flag in step, as the drawing paths decide by it.
void vxImageBuffer::SelectBitmap()
{
    if (m_bitmap && !m_selected) {
        Memory().SelectObject(*m_bitmap);
        m_selected = true;
    }
}

// Made on first use, so a picture taken over by ShareFinished needs no memory DC until something
// blits it.
wxMemoryDC& vxImageBuffer::Memory()
{
    if (!m_memory)
        m_memory = std::make_shared<wxMemoryDC>();
    return *m_memory;
}

wxSize vxImageBuffer::GetSize() const
{
    return m_bitmap && m_bitmap->IsOk() ? wxSize(m_bitmap->GetWidth(), m_bitmap->GetHeight()) : wxSize(0, 0);
}

// Starts a picture: it prepares a cleared bitmap of the requested size and returns the context to
// draw on. Finish must follow with the same kind still set. A bitmap that already has the right
// size is used again, and a request of (0, 5) becomes (1, 5).
ktDC& vxImageBuffer::BeginDraw(const wxSize& requested, const wxBrush* background, int kind)
{
    ForgetGraphicsBitmap();
    m_kind = kind;
    // A bitmap has at least one pixel; an empty value gets a blank one.
    const wxSize size(std::max(1, requested.x), std::max(1, requested.y));
    // Called for its effect: the lines below use m_memory directly.
    Memory();
    // The old graphics DC goes before the bitmap under it changes.
    m_context.SetDC(nullptr);
    m_graphics.reset();
    // The bitmap is deselected before it is dropped, and the flag cleared so that SelectBitmap
    // puts the new one in.
    if (m_bitmap && GetSize() != size) {
        m_memory->SelectObject(wxNullBitmap);
        m_selected = false;
        m_bitmap.reset();
    }
    if (!m_bitmap) {
        m_memory->SelectObject(wxNullBitmap);
        m_selected = false;
        m_bitmap = std::make_shared<wxBitmap>(size.x, size.y, wxBITMAP_SCREEN_DEPTH);
    }
    SelectBitmap();
    // Kind 2 overrides the caller's background, because Tint reads white as no coverage; another
    // colour would leave a film over the whole picture.
    if (kind == 2)
        background = wxWHITE_BRUSH;
    if (background)
        m_memory->SetBackground(*background);
    m_memory->Clear();
    // Created after the bitmap is selected and cleared, since it draws on what the memory DC holds
    // at that time.
    m_graphics = std::make_shared<wxGCDC>(*m_memory);
    m_context.SetOwnedDC(m_graphics);
    m_context.visibleRect = wxRect(0, 0, size.x, size.y);
    return m_context;
}

// Frees the bitmap from both DCs and returns its pixels with an alpha channel. It needs a bitmap
// to exist, and it leaves that bitmap deselected; the callers change the image and write it back.
wxImage vxImageBuffer::TakeImageWithAlpha()
{
    ForgetGraphicsBitmap();
    m_context.SetDC(nullptr);
    m_graphics.reset();
    if (m_memory)
        m_memory->SelectObject(wxNullBitmap);
    m_selected = false;
    wxImage image = m_bitmap->ConvertToImage();
    if (!image.HasAlpha())
        image.InitAlpha();
    return image;
}

// Turns a picture drawn in black on white into one of a single colour, with the darkness of a
// pixel as its alpha. For an opaque colour, black becomes alpha 255, grey 128 becomes 127 and
// white becomes 0, so smoothed edges stay smooth on whatever lies below.
void vxImageBuffer::Tint(const wxColour& colour)
{
    wxImage image = TakeImageWithAlpha();
    const int n = image.GetWidth() * image.GetHeight();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    const int a = colour.Alpha();
    // The colour's parts read once: each read is a call into the toolkit.
    const unsigned char red = colour.Red(), green = colour.Green(), blue = colour.Blue();
    // The coverage of each grey and the channels of each coverage, worked
    // out once per colour rather than with divisions per pixel (a zoom
    // tints every value again, mostly in one colour).
    struct Tables {
        int red = -1, green = -1, blue = -1, alpha = -1;
        std::array<unsigned char, 256> coverageOf{};
        std::array<std::array<unsigned char, 3>, 256> channels{};
    };
    // Shared by all buffers and kept between calls without a lock, so tinting belongs on one
    // thread. The starting values of -1 match no colour, which makes the first call fill the
    // tables.
    static Tables tables;
    if (tables.red != red || tables.green != green || tables.blue != blue || tables.alpha != a) {
        // A channel as the toolkit gives it back from a premultiplied
        // surface (premultiplied, then divided by alpha again), so the
        // picture copied from the bitmap equals the one copied through the
        // memory DC.
        auto settled = [](int c, int alpha) {
            // Alpha 0 keeps no colour and would divide by zero below.
            if (alpha == 0)
                return 0;
            // The shifts divide by 255 with rounding. A channel of 200 at alpha 100 gives 20128,
            // then 78, and back (78 * 255 + 50) / 100 = 199, so the stored channel is 199 and not
            // 200.
            const int t = c * alpha + 0x80;
            const int premultiplied = ((t >> 8) + t) >> 8;
            return (premultiplied * 255 + alpha / 2) / alpha;
        };
        for (int level = 0; level < 256; ++level) {
            // Scales the darkness by the colour's own alpha: with a = 128, level 55 gives 128 *
            // 200 / 255 = 100.
            tables.coverageOf[level] = static_cast<unsigned char>(a * (255 - level) / 255);
            // Here the index is a coverage, not a grey; one loop fills both tables just because
            // both run from 0 to 255.
            tables.channels[level] = {static_cast<unsigned char>(settled(red, level)),
                                      static_cast<unsigned char>(settled(green, level)),
                                      static_cast<unsigned char>(settled(blue, level))};
        }
        // The colour is noted after the tables are filled, so the next call with the same colour
        // skips the work.
        tables.red = red;
        tables.green = green;
        tables.blue = blue;
        tables.alpha = a;
    }
    const std::array<unsigned char, 256>& coverageOf = tables.coverageOf;
    const std::array<std::array<unsigned char, 3>, 256>& channels = tables.channels;
    for (int i = 0; i < n; ++i) {
        unsigned char* pixel = rgb + 3 * i;
        // The weights add up to 100, so the grey stays within 0 to 255 and fits the table. Pure
        // red gives 7650 / 100 = 76.
        const unsigned grey = (30u * pixel[0] + 59u * pixel[1] + 11u * pixel[2]) / 100u;
        const unsigned char coverage = coverageOf[grey];
        alpha[i] = coverage;
        // Looked up by the coverage just found, not by the grey.
        const std::array<unsigned char, 3>& c = channels[coverage];
        pixel[0] = c[0];
        pixel[1] = c[1];
        pixel[2] = c[2];
    }
    // Left out of the memory DC: selecting a bitmap with alpha there costs
    // more than the tint, and a graphics DC copies the bitmap itself. A
    // blit selects it again.
    *m_bitmap = wxBitmap(image);
}

// Ends what BeginDraw started, according to the kind. Kind 1 masks out the background colour, and
// kinds 2 to 4 tint with one of three colours. Other kinds leave the picture as drawn, with its
// graphics DC still open. Without a memory DC or a bitmap nothing happens.
void vxImageBuffer::Finish()
{
    if (!m_memory || !m_bitmap)
        return;
    ForgetGraphicsBitmap();
    switch (m_kind) {
    case 1: {
        // Read before the DCs let go of the bitmap; this is the colour BeginDraw cleared with.
        const wxColour transparent = m_memory->GetBackground().GetColour();
        m_context.SetDC(nullptr);
        m_graphics.reset();
        // The mask is built from the bitmap's pixels, which requires the bitmap to be out of the
        // memory DC.
        m_memory->SelectObject(wxNullBitmap);
        m_selected = false;
        // The bitmap takes ownership of the mask, so it isn't deleted here.
        m_bitmap->SetMask(new wxMask(*m_bitmap, transparent));
        SelectBitmap();
        break;
    }
    case 2:
        Tint(foreground);
        break;
    case 3:
        Tint(secondColour);
        break;
    case 4:
        Tint(thirdColour);
        break;
    default:
        break;
    }
}

void vxImageBuffer::Draw(ktDC* dc, int x, int y, wxRasterOperationMode rop)
{
    if (!dc || !dc->GetDC() || !m_bitmap)
        return;
    const wxSize size = GetSize();
    // A disabled context gets the rectangle recorded and nothing drawn. A plain copy tries the
    // direct way first; since that goes around the context's own Blit, the rectangle is recorded
    // here for it too.
    if (!dc->enabled || (rop == wxCOPY && DrawFinishedCopy(*dc, x, y, size))) {
        dc->RecordRectangle(x, y, size.x, size.y);
        return;
    }
    // Tint leaves the bitmap outside the memory DC, so it has to go back in before the blit can
    // read it.
    SelectBitmap();
    dc->Blit(x, y, size.x, size.y, &Memory(), 0, 0, rop, m_kind != 0);
}

// Draws the picture through the target's graphics context, keeping the converted bitmap for later
// draws. False means that nothing was drawn and Draw must blit instead.
bool vxImageBuffer::DrawFinishedCopy(ktDC& dc, int x, int y, const wxSize& size)
{
    // Only a finished picture (its own context let go) stays as it is, and
    // only a graphics DC that blits through its graphics context (without
    // a target DC taking its blits) draws it this way.
    wxDC* target = dc.GetDC();
    wxGraphicsContext* graphics = target->GetGraphicsContext();
    auto* extended = dynamic_cast<wxGCDCEx*>(target);
    // Besides the kind of target, this asks that the memory DC maps the whole picture one to one:
    // an offset origin, a scale or another size would make a blit pick different pixels.
    if (m_context.GetDC() != nullptr || graphics == nullptr || size.x <= 0 || size.y <= 0 ||
        (extended == nullptr && dynamic_cast<wxGCDC*>(target) == nullptr) ||
        (extended != nullptr && extended->GetTargetDC() != nullptr) ||
        (m_selected && m_memory->GetSize() != size) ||
        // Without a memory DC the picture maps one to one, as a new DC does.
        (m_memory && (m_memory->LogicalToDeviceX(0) != 0 || m_memory->LogicalToDeviceY(0) != 0 ||
                      m_memory->LogicalToDeviceXRel(size.x) != size.x ||
                      m_memory->LogicalToDeviceYRel(size.y) != size.y)))
        return false;
    // What the toolkit's blit draws: the source's pixels (without a mask
    // unless the kind masks), over the target, with the blit's box.
    // Graphics bitmaps belong to the renderer that made them.
    wxGraphicsBitmap& converted = *GraphicsBitmapHolder();
    if (converted.IsNull() || converted.GetRenderer() != graphics->GetRenderer()) {
        wxRect whole(0, 0, size.x, size.y);
        // A bitmap outside the memory DC is the picture itself.
        wxBitmap pixels = m_selected ? m_memory->GetAsBitmap(&whole) : *m_bitmap;
        if (!pixels.IsOk())
            return false;
        // Draw passes the mask flag to Blit for nonzero kinds, and this path has to treat kind 0
        // the same way.
        if (m_kind == 0 && pixels.GetMask())
            pixels.SetMask(nullptr);
        converted = graphics->CreateBitmap(pixels);
    }
    // The mode belongs to the target's context, so it is put back after the bitmap is drawn.
    const wxCompositionMode former = graphics->GetCompositionMode();
    if (graphics->SetCompositionMode(wxCOMPOSITION_OVER))
        graphics->DrawBitmap(converted, x, y, size.x, size.y);
    graphics->SetCompositionMode(former);
    // Drawing on the graphics context doesn't tell the DC about it, so both corners are added to
    // its bounding box by hand.
    target->CalcBoundingBox(x, y);
    target->CalcBoundingBox(x + size.x, y + size.y);
    return true;
}

// ---- vxEnvelopeImageBuffer ---------------------------------------------------

void vxEnvelopeImageBuffer::MakeWhiteTransparent()
{
    // TakeImageWithAlpha reads the bitmap without testing it, so the test has to be here.
    if (!m_memory || !m_bitmap || !m_bitmap->IsOk())
        return;
    wxImage image = TakeImageWithAlpha();
    const long n = static_cast<long>(image.GetWidth()) * image.GetHeight();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (long i = 0; i < n; ++i) {
        unsigned char* c = rgb + 3 * i;
        // The least alpha that reaches the colour from white: the distance
        // of the darkest channel from white.
        const int a = 255 - std::min({c[0], c[1], c[2]});
        alpha[i] = static_cast<unsigned char>(a);
        // Pure white becomes fully transparent. It is handled apart because the formula below
        // divides by a.
        if (a == 0) {
            c[0] = c[1] = c[2] = 0;
            continue;
        }
        // Finds the channel which, laid over white with alpha a, gives the old colour again. (255,
        // 128, 128) has a = 127; red comes out as 255 and the others as 63 / 127 = 0, so light red
        // becomes half transparent pure red.
        for (int k = 0; k < 3; ++k)
            c[k] = static_cast<unsigned char>(std::clamp((255 * (c[k] - 255) + 255 * a + a / 2) / a, 0, 255));
    }
    *m_bitmap = wxBitmap(image);
    // Selected again, unlike after Tint, so the memory DC is ready to blit the new picture.
    SelectBitmap();
}

// ---- vxMath2DImageBuffer -----------------------------------------------------

namespace {

// Notes every drawing call a layout makes, with its arguments, and answers
// its measures from the display it stands in for: two layouts that leave
// the same notes on the same display draw the same picture.
class DrawingNotes : public MathDisplaySystem {
public:
    // Keeps a reference, so the display must outlive the notes.
    explicit DrawingNotes(MathDisplaySystem& display) : display_(display) {}

    // A key to compare, not a text to read: it mixes codes, raw numbers and strings.
    std::u16string notes;

    // Stores a number as two units, low half first: 65537 becomes 1, 1. The fixed width keeps
    // neighbouring numbers from running together.
    void Add(int value)
    {
        const auto bits = static_cast<std::uint32_t>(value);
        notes.push_back(static_cast<char16_t>(bits & 0xFFFFu));
        notes.push_back(static_cast<char16_t>(bits >> 16));
    }
    void Add(std::u16string_view text)
    {
        // The length goes first, so "ab" then "c" can't look like "a" then "bc".
        Add(static_cast<int>(text.size()));
        notes.append(text);
    }
    // Writes the code and then the arguments in order. A code has a fixed set of arguments, so two
    // different series of calls don't end in the same notes.
    template <class... Ints>
    void Call(char16_t code, Ints... values)
    {
        notes.push_back(code);
        (Add(values), ...);
    }

    // Measures pass straight through without a note. A layout may ask for them while drawing and
    // needs the real answers to put its parts where the real display would have them.
    void GetTextPrefixExtent(std::u16string_view text, int count, int level, int& width, int& height) override
    {
        display_.GetTextPrefixExtent(text, count, level, width, height);
    }
    void GetTextExtent(std::u16string_view text, int level, int& width, int& height) override
    {
        display_.GetTextExtent(text, level, width, height);
    }
    int GetFractionGap(int level) override { return display_.GetFractionGap(level); }
    int GetFractionOverhang(int level) override { return display_.GetFractionOverhang(level); }
    int GetFractionEndMargin(int level) override { return display_.GetFractionEndMargin(level); }
    int GetScriptShift(int level) override { return display_.GetScriptShift(level); }
    int GetArrayRowGap(int level) override { return display_.GetArrayRowGap(level); }
    int GetArrayColumnGap(int level) override { return display_.GetArrayColumnGap(level); }
    int GetSumSignHeight(int level) override { return display_.GetSumSignHeight(level); }
    int GetIntegralSignHeight(int level) override { return display_.GetIntegralSignHeight(level); }
    void GetSumSignExtent(int level, int& width, int& height) override
    {
        display_.GetSumSignExtent(level, width, height);
    }
    void GetIntegralSignExtent(int level, int& width, int& height) override
    {
        display_.GetIntegralSignExtent(level, width, height);
    }
    void GetRadicalLayout(int level, int contentWidth, int contentHeight, int& contentX, int& contentY, int& width,
                          int& height) override
    {
        display_.GetRadicalLayout(level, contentWidth, contentHeight, contentX, contentY, width, height);
    }
    void GetParenthesisLayout(int level, int contentWidth, int contentHeight, int& width, int& height) override
    {
        display_.GetParenthesisLayout(level, contentWidth, contentHeight, width, height);
    }
    void GetBraceLayout(int level, int contentWidth, int contentHeight, int& width, int& height) override
    {
        display_.GetBraceLayout(level, contentWidth, contentHeight, width, height);
    }
    void GetBarLayout(int level, int contentWidth, int contentHeight, int& width, int& height) override
    {
        display_.GetBarLayout(level, contentWidth, contentHeight, width, height);
    }
    void GetPlaceholderExtent(int level, int& width, int& height) override
    {
        display_.GetPlaceholderExtent(level, width, height);
    }

    void DrawText(std::u16string_view text, int level, int x, int y) override
    {
        Call(u'T', level, x, y);
        // The text follows the position with its own length, as it is the one argument here
        // without a fixed size.
        Add(text);
    }
    void DrawFractionBar(int level, int x1, int x2, int y) override { Call(u'F', level, x1, x2, y); }
    void DrawLeftParenthesis(int level, int x, int y, int w, int h) override { Call(u'(', level, x, y, w, h); }
    void DrawRightParenthesis(int level, int x, int y, int w, int h) override { Call(u')', level, x, y, w, h); }
    void DrawLeftBrace(int level, int x, int y, int w, int h) override { Call(u'{', level, x, y, w, h); }
    void DrawRightBrace(int level, int x, int y, int w, int h) override { Call(u'}', level, x, y, w, h); }
    void DrawBar(int level, int x, int y, int height) override { Call(u'|', level, x, y, height); }
    void DrawRadical(int level, int x, int y, int w, int h) override { Call(u'R', level, x, y, w, h); }
    void DrawPlaceholder(int x, int y, int w, int h) override { Call(u'P', x, y, w, h); }
    void DrawSumSign(int level, int x, int y) override { Call(u'S', level, x, y); }
    void DrawIntegralSign(int level, int x, int y) override { Call(u'I', level, x, y); }
    void DrawCaret(int x, int top, int bottom) override { Call(u'C', x, top, bottom); }
    void DrawSelection(int x1, int y1, int x2, int y2) override { Call(u'L', x1, y1, x2, y2); }
    // The lower-case codes keep erasing a caret or selection apart from drawing one with the same
    // coordinates.
    void EraseCaret(int x, int top, int bottom) override { Call(u'c', x, top, bottom); }
    void EraseSelection(int x1, int y1, int x2, int y2) override { Call(u'l', x1, y1, x2, y2); }
    void MoveCaret(int oldX, int oldTop, int oldBottom, int newX, int newTop, int newBottom) override
    {
        Call(u'M', oldX, oldTop, oldBottom, newX, newTop, newBottom);
    }
    void MoveSelection(int oldX1, int oldY1, int oldX2, int oldY2, int newX1, int newY1, int newX2,
                       int newY2) override
    {
        Call(u'm', oldX1, oldY1, oldX2, oldY2, newX1, newY1, newX2, newY2);
    }

private:
    MathDisplaySystem& display_;
};

// What an alpha picture of the laid-out box is drawn from: the picture's
// size, the style and display it is drawn with, and every drawing call of
// the layout. Empty where pictures are not shared.
std::u16string DrawingKey(ktMath2D& display, ktMathBox& box, const MathDrawStyle& style)
{
    // An empty key tells Render not to share. That covers modes other than 0 and boxes without an
    // editor, which have no layout to replay.
    if (style.mode != 0 || box.GetEditor() == nullptr)
        return {};
    const wxRect rect = box.GetRect();
    DrawingNotes notes(display);
    notes.Add(rect.width);
    notes.Add(rect.height);
    notes.Add(style.deviceScale);
    notes.Add(style.mathSettings);
    notes.Add(style.showIntermediate ? 1 : 0);
    notes.Add(GetDefaultAngleMode());
    notes.Add(display.caretShown ? 1 : 0);
    // A style without a valid colour is keyed as black, so it shares with a style that is
    // explicitly black.
    const wxColour colour = style.colour.IsOk() ? style.colour : *wxBLACK;
    notes.Add(static_cast<int>(colour.GetRGBA()));
    const ktMath2D::Metrics& m = display.GetMetrics();
    // Some metrics shape the strokes without being arguments of a call, such as the hook in
    // DrawRadical, so equal calls could still draw differently without these.
    for (const int v : {m.m25w, m.m15h, m.m30h, m.m50w, m.m50h, m.m40w, m.m20w, m.m875w, m.m10h, m.m05h})
        notes.Add(v);
    const wxFont font = style.GetFont();
    // An invalid font still leaves a number and a text, so the parts of the key stay in the same
    // order.
    notes.Add(font.IsOk() ? font.GetPointSize() : -1);
    notes.Add(font.IsOk() ? ToU16String(GetFontDescription(font)) : std::u16string());
    // The layout draws through the current display, so for this one Draw its calls land in the
    // notes and not on a context.
    SetCurrentMathDisplay(&notes);
    box.GetEditor()->Draw(rect.x, rect.y);
    // The notes die with this function, so the real display must be current again before the
    // return; Render goes on to draw with it.
    SetCurrentMathDisplay(&display);
    // A member isn't moved on return by itself, and this string can be long.
    return std::move(notes.notes);
}

}  // namespace

void vxMath2DImageBuffer::Release()
{
    // An empty key stops FindDrawn from offering this buffer for what it held before.
    m_drawingKey.clear();
    vxImageBuffer::Release();
}

// Takes over another buffer's finished picture instead of drawing it again. It accepts a tinted
// picture of kind 2 that is out of its memory DC and has no open context, because such pixels are
// no longer being drawn into.
bool vxMath2DImageBuffer::ShareFinished(vxMath2DImageBuffer& other)
{
    if (other.IsEmpty() || other.m_kind != 2 || other.m_selected || other.m_context.GetDC() != nullptr ||
        !other.m_bitmap || !other.m_bitmap->IsOk())
        return false;
    // Comes after the checks, so a refusal leaves this picture as it was. The other buffer must
    // not be this one, or its bitmap would be gone before the copy; Render tests for that.
    Release();
    // The kind goes along because Draw uses it to decide on the mask.
    m_kind = other.m_kind;
    foreground = other.foreground;
    secondColour = other.secondColour;
    thirdColour = other.thirdColour;
    // A copy of a toolkit bitmap shares its pixels until one is drawn into.
    m_bitmap = std::make_shared<wxBitmap>(*other.m_bitmap);
    m_selected = false;
    // The graphics bitmap too, though neither may have made it yet.
    m_graphicsBitmap = other.GraphicsBitmapHolder();
    m_mathWidth = other.m_mathWidth;
    m_mathHeight = other.m_mathHeight;
    return true;
}

// Lays the value out on a measuring context to learn its size, then takes over an equal picture
// from the cache or draws a new one. A picture that is too large, or for which the cache has no
// pixels left, leaves the buffer released.
void vxMath2DImageBuffer::Render(const vxValue& value, const MathDrawStyle& style, vxValueBufferSet* cache)
{
    // Counts calls, including those that end with a shared picture or with none; ownDrawings
    // counts the pictures really drawn.
    ++renderCount;
    // Whatever this picture was drawn from before is not what it will hold.
    m_drawingKey.clear();
    std::shared_ptr<vxValueBufferSet> texts;
    // Holds the measuring context when there is no cache. It is declared before the display, so it
    // is destroyed after it.
    std::optional<vxBitmapMeasureContext> own;
    ktDC* measure = nullptr;
    if (cache != nullptr) {
        texts = cache->GetBitmapTexts();
        measure = &cache->GetMeasureContext();
    } else {
        measure = &own.emplace().context;
    }
    measure->SetValueBufferSet(texts);
    ktMath2D display(measure, style);
    ktMathBox box;
    // Alignment 1 at (0, 0) puts the top-left corner at the origin, so layout positions are also
    // pixel positions in the bitmap.
    box.BuildFromExpression(&display, value.GetExpression(GetDefaultAngleMode()), wxPoint(0, 0), 1, style);
    const wxRect rect = box.GetRect();
    m_mathWidth = rect.width;
    m_mathHeight = rect.height;
    const long pixels = static_cast<long>(rect.width) * rect.height;
    // The budget is asked last, so a picture refused for its size reserves no pixels.
    if (rect.width > kMaxPictureSide || rect.height > kMaxPictureSide || pixels > kMaxPicturePixels ||
        (cache != nullptr && !cache->ReservePixels(value.GetId(), pixels))) {
        Release();
        return;
    }

    // Below 16 bits of colour depth the picture gets a mask against white and is drawn in the
    // style's own colour; otherwise it gets alpha through Tint.
    const bool alpha = wxDisplayDepth() >= 16;
    std::u16string key;
    if (cache != nullptr && alpha) {
        key = DrawingKey(display, box, style);
        if (!key.empty())
            if (const std::shared_ptr<vxMath2DImageBuffer> drawn = cache->FindDrawn(key);
                drawn && drawn.get() != this && ShareFinished(*drawn)) {
                m_drawingKey = key;
                Remember(style);
                return;
            }
    }

    // The colour may be replaced below, while Remember must see the style as the caller gave it.
    MathDrawStyle copy = MathDrawStyle::ConstructCopy(style);
    ktDC* target;
    if (!alpha) {
        target = &BeginDraw(rect.GetSize(), wxWHITE_BRUSH, 1);
    } else {
        // Drawn in black on white for Tint, which takes the darkness as coverage and puts in the
        // foreground colour noted on the next line.
        copy.SetColour(*wxBLACK);
        foreground = style.colour;
        target = &BeginDraw(rect.GetSize(), wxWHITE_BRUSH, 2);
    }
    if (target->GetDC()) {
        ++ownDrawings;
        // The picture's own context measures on a bitmap too; it lets the
        // cache go again, which holds this picture.
        target->SetValueBufferSet(texts);
        // The display moves from the measuring context to the picture, and keeps its metrics so
        // that the finished layout still fits.
        display.SetDC(target);
        target->DrawMathBox(display, box, copy);
        target->SetValueBufferSet(nullptr);
        Finish();
        Remember(style);
        // A key exists just when there is a cache, so the cache needs no test of its own here. The
        // picture must be out of the memory DC, as ShareFinished asks, and owned by a shared_ptr,
        // or lock gives null and nothing is remembered.
        if (!key.empty() && !m_selected)
            if (const std::shared_ptr<vxMath2DImageBuffer> self = weak_from_this().lock()) {
                m_drawingKey = key;
                cache->RememberDrawn(key, self);
            }
    }
}

// ---- vxValueBufferSet --------------------------------------------------------

void vxValueBufferSet::ZoomHandler::ZoomChanged(std::uint32_t flags)
{
    // Other changes of the view leave the pictures alone, since they are measured in device
    // pixels.
    if (set_ && (flags & vxViewTransform::kDeviceZoom))
        set_->DropPictures();
}

void vxValueBufferSet::ValueHandler::ValueReleased(std::int32_t id)
{
    // The value is gone, so what is held under its id must go before the id could mean something
    // else.
    if (set_)
        set_->Erase(id);
}

vxValueBufferSet::vxValueBufferSet(vxViewTransform* view)
    : m_zoomHandler(std::make_shared<ZoomHandler>(this)), m_valueHandler(std::make_shared<ValueHandler>(this))
{
    if (view)
        view->AddZoomHandler(m_zoomHandler);
}

vxValueBufferSet::~vxValueBufferSet()
{
    // The view or a value may hold a handler longer than this set lives. With the pointer cleared,
    // a late call does nothing.
    m_zoomHandler->set_ = nullptr;
    m_valueHandler->set_ = nullptr;
}

vxImageBufferShared vxValueBufferSet::Find(std::int32_t id) const
{
    const auto it = m_cache.find(id);
    return it == m_cache.end() ? nullptr : it->second;
}

// Checks the request against what the other values hold, leaving out this value's own earlier
// share. If the others hold 600 and this one held 300, asking for 500 is tested as 1100, not 1400.
// A sum equal to the budget passes, and a refusal keeps the earlier share.
bool vxValueBufferSet::ReservePixels(std::int32_t id, long pixels)
{
    long others = 0;
    for (const auto& [value, held] : m_pixels)
        if (value != id)
            others += held;
    if (others + pixels > kPixelBudget)
        return false;
    m_pixels[id] = pixels;
    return true;
}

void vxValueBufferSet::Insert(const vxImageBufferShared& buffer, const vxValue& value)
{
    // An id already present keeps its old buffer, and then no second observer is added.
    if (m_cache.emplace(value.GetId(), buffer).second) {
        // The parameter is const, so the observer is added through a handle of its own.
        vxValue handle = value;
        handle.AddObserver(m_valueHandler);
    }
}

bool ResultLabelKey::operator==(const ResultLabelKey& o) const
{
    return style == o.style && code == o.code && valueCode == o.valueCode && symbol == o.symbol &&
           nameShown == o.nameShown && nameTextShown == o.nameTextShown && valueShown == o.valueShown &&
           name.Equals(o.name);
}

ResultLabelExtents* vxValueBufferSet::FindLabelExtents(std::int32_t id, const ResultLabelKey& key)
{
    const auto it = m_labels.find(id);
    // Extents stored for another key count as not found. The pointer leads into the map's entry,
    // so it must not be kept after the entry is erased.
    return it != m_labels.end() && it->second.first == key ? &it->second.second : nullptr;
}

ResultLabelExtents* vxValueBufferSet::StoreLabelExtents(const vxValue& value, const ResultLabelKey& key,
                                                        const ResultLabelExtents& extents)
{
    const std::int32_t id = value.GetId();
    // Values with the id -1 are not kept, as they would all share one entry.
    if (id == -1)
        return nullptr;
    // Asked before the insertion, which would make the answer true by itself. An id found in
    // either map already has its observer.
    const bool observed = m_cache.count(id) != 0 || m_labels.count(id) != 0;
    const auto it = m_labels.insert_or_assign(id, std::make_pair(key, extents)).first;
    if (!observed) {
        vxValue handle = value;
        handle.AddObserver(m_valueHandler);
    }
    return &it->second.second;
}

// Orders by font, then text, then the numbers. All fields take part, so two keys count as equal
// only if they agree in each of them.
bool vxValueBufferSet::TextKey::operator<(const TextKey& o) const
{
    if (int c = font.compare(o.font))
        return c < 0;
    if (int c = text.compare(o.text))
        return c < 0;
    return std::make_tuple(scaleX, scaleY, kind) < std::make_tuple(o.scaleX, o.scaleY, o.kind);
}

// Null when the text isn't known. The next StoreTextExtent may clear the map, so the pointer is
// for use at once.
const wxSize* vxValueBufferSet::FindTextExtent(const TextKey& key) const
{
    const auto it = m_texts.find(key);
    return it == m_texts.end() ? nullptr : &it->second;
}

void vxValueBufferSet::StoreTextExtent(const TextKey& key, const wxSize& extent)
{
    // Drops everything at the limit rather than picking entries; the texts are just measured again
    // when needed.
    if (m_texts.size() >= kTextLimit)
        m_texts.clear();
    m_texts.insert_or_assign(key, extent);
}

std::shared_ptr<vxMath2DImageBuffer> vxValueBufferSet::FindDrawn(const std::u16string& key) const
{
    const auto it = m_drawn.find(key);
    if (it == m_drawn.end())
        return nullptr;
    // A picture released or drawn again since holds something else.
    std::shared_ptr<vxMath2DImageBuffer> picture = it->second.lock();
    // The map holds weak pointers, so the picture may be gone, or its buffer may be in use for
    // another key. In both cases the answer is null and the caller draws anew.
    return picture && picture->m_drawingKey == key ? picture : nullptr;
}

void vxValueBufferSet::RememberDrawn(const std::u16string& key, const std::shared_ptr<vxMath2DImageBuffer>& picture)
{
    if (m_drawn.size() >= kDrawnLimit) {
        // At the limit the entries of vanished pictures go first. If too many are still alive the
        // whole map is emptied, which loses chances to share but no picture.
        for (auto it = m_drawn.begin(); it != m_drawn.end();)
            it = it->second.expired() ? m_drawn.erase(it) : std::next(it);
        if (m_drawn.size() >= kDrawnLimit)
            m_drawn.clear();
    }
    // Stored as a weak pointer, so being remembered doesn't keep a picture alive.
    m_drawn.insert_or_assign(key, picture);
}

ktDC& vxValueBufferSet::GetMeasureContext()
{
    // Made on first use and kept, so later renders don't have to set up a context of their own.
    if (!m_measure)
        m_measure = std::make_unique<vxBitmapMeasureContext>();
    return m_measure->context;
}

const std::shared_ptr<vxValueBufferSet>& vxValueBufferSet::GetBitmapTexts()
{
    // A second set without a view, which keeps the extents of texts measured on bitmaps. Render
    // gives it to both the measuring context and the picture's context.
    if (!m_bitmapTexts)
        m_bitmapTexts = std::make_shared<vxValueBufferSet>();
    return m_bitmapTexts;
}

// ---- vxEnvelopeBufferSet -----------------------------------------------------

void vxEnvelopeBufferSet::ZoomHandler::ZoomChanged(std::uint32_t flags)
{
    // Envelope pictures also depend on the world scale, so either change empties the cache.
    if (set_ && (flags & (vxViewTransform::kDeviceZoom | vxViewTransform::kWorldScale)))
        set_->Clear();
}

void vxEnvelopeBufferSet::EnvelopeItemHandler::TraceInvalidated(const SymScalar&)
{
    if (set_)
        set_->Remove(item_);
}

vxEnvelopeBufferSet::vxEnvelopeBufferSet(vxViewTransform* view)
    : m_zoomHandler(std::make_shared<ZoomHandler>(this)), m_view(view)
{
    if (view)
        view->AddZoomHandler(m_zoomHandler);
}

vxEnvelopeBufferSet::~vxEnvelopeBufferSet()
{
    // The view and the envelopes may still hold these handlers; clearing the pointers turns their
    // later calls into nothing.
    m_zoomHandler->set_ = nullptr;
    for (auto& [item, entry] : m_cache)
        if (entry.handler)
            entry.handler->set_ = nullptr;
}

vxImageBufferShared vxEnvelopeBufferSet::Find(const vxItemWeak& item) const
{
    const auto it = m_cache.find(item);
    return it == m_cache.end() ? nullptr : it->second.buffer;
}

void vxEnvelopeBufferSet::Store(const vxItemWeak& item, const vxImageBufferShared& buffer)
{
    Entry entry{buffer, nullptr};
    // Items of other types get no handler, so their pictures stay until they are removed or the
    // cache is cleared.
    if (auto envelope = std::dynamic_pointer_cast<vxEnvelope>(item.lock())) {
        entry.handler = std::make_shared<EnvelopeItemHandler>(this, item);
        envelope->AddTraceTarget(entry.handler);
    }
    // An entry already there must go first, because emplace wouldn't replace it; this also cuts
    // off its old handler.
    Remove(item);
    m_cache.emplace(item, std::move(entry));
}

void vxEnvelopeBufferSet::Remove(const vxItemWeak& item)
{
    const auto it = m_cache.find(item);
    if (it == m_cache.end())
        return;
    // The envelope may keep the handler after the entry is erased. Left connected, it could later
    // remove a newer picture of the same item.
    if (it->second.handler)
        it->second.handler->set_ = nullptr;
    m_cache.erase(it);
}

// Removes the pictures of the envelopes that trace the given item and tells whether there were
// any. An item that no longer exists gives false.
bool vxEnvelopeBufferSet::RemoveDependents(const vxItemWeak& item)
{
    const vxItemShared input = item.lock();
    if (!input)
        return false;
    bool removed = false;
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        // An entry whose item has gone, or is no envelope, gives null here and is passed over.
        const auto envelope = std::dynamic_pointer_cast<vxEnvelope>(it->first.lock());
        if (envelope && envelope->HasTracedItem(input)) {
            if (it->second.handler)
                it->second.handler->set_ = nullptr;
            // Erasing gives the next entry, so the loop steps on by itself only when nothing was
            // erased.
            it = m_cache.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    return removed;
}
