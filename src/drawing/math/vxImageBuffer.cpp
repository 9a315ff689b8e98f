// Off-screen pictures and the caches that hold them.
#include "drawing/math/vxImageBuffer.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>

#include <wx/image.h>
#include <wx/utils.h>

#include "document/vxDisplayProperties.h"
#include "toolkit/wxGCDCEx.h"

// ---- vxImageBuffer -----------------------------------------------------------

vxImageBuffer::~vxImageBuffer() { Release(); }

void vxImageBuffer::Release()
{
    ForgetGraphicsBitmap();
    // The graphics DC draws on the memory DC: it must not outlive it.
    m_context.SetDC(nullptr);
    m_graphics.reset();
    if (m_memory)
        m_memory->SelectObject(wxNullBitmap);
    m_memory.reset();
    m_bitmap.reset();
    m_selected = false;
}

void vxImageBuffer::SelectBitmap()
{
    if (m_memory && m_bitmap && !m_selected) {
        m_memory->SelectObject(*m_bitmap);
        m_selected = true;
    }
}

wxSize vxImageBuffer::GetSize() const
{
    return m_bitmap && m_bitmap->IsOk() ? wxSize(m_bitmap->GetWidth(), m_bitmap->GetHeight()) : wxSize(0, 0);
}

ktDC& vxImageBuffer::BeginDraw(const wxSize& requested, const wxBrush* background, int kind)
{
    ForgetGraphicsBitmap();
    m_kind = kind;
    // A bitmap has at least one pixel; an empty value gets a blank one.
    const wxSize size(std::max(1, requested.x), std::max(1, requested.y));
    if (!m_memory)
        m_memory = std::make_shared<wxMemoryDC>();
    // The old graphics DC goes before the bitmap under it changes.
    m_context.SetDC(nullptr);
    m_graphics.reset();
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
    if (kind == 2)
        background = wxWHITE_BRUSH;
    if (background)
        m_memory->SetBackground(*background);
    m_memory->Clear();
    m_graphics = std::make_shared<wxGCDC>(*m_memory);
    m_context.SetOwnedDC(m_graphics);
    m_context.visibleRect = wxRect(0, 0, size.x, size.y);
    return m_context;
}

wxImage vxImageBuffer::TakeImageWithAlpha()
{
    ForgetGraphicsBitmap();
    m_context.SetDC(nullptr);
    m_graphics.reset();
    m_memory->SelectObject(wxNullBitmap);
    m_selected = false;
    wxImage image = m_bitmap->ConvertToImage();
    if (!image.HasAlpha())
        image.InitAlpha();
    return image;
}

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
    static Tables tables;
    if (tables.red != red || tables.green != green || tables.blue != blue || tables.alpha != a) {
        // A channel as the toolkit gives it back from a premultiplied
        // surface (premultiplied, then divided by alpha again), so the
        // picture copied from the bitmap equals the one copied through the
        // memory DC.
        auto settled = [](int c, int alpha) {
            if (alpha == 0)
                return 0;
            const int t = c * alpha + 0x80;
            const int premultiplied = ((t >> 8) + t) >> 8;
            return (premultiplied * 255 + alpha / 2) / alpha;
        };
        for (int level = 0; level < 256; ++level) {
            tables.coverageOf[level] = static_cast<unsigned char>(a * (255 - level) / 255);
            tables.channels[level] = {static_cast<unsigned char>(settled(red, level)),
                                      static_cast<unsigned char>(settled(green, level)),
                                      static_cast<unsigned char>(settled(blue, level))};
        }
        tables.red = red;
        tables.green = green;
        tables.blue = blue;
        tables.alpha = a;
    }
    const std::array<unsigned char, 256>& coverageOf = tables.coverageOf;
    const std::array<std::array<unsigned char, 3>, 256>& channels = tables.channels;
    for (int i = 0; i < n; ++i) {
        unsigned char* pixel = rgb + 3 * i;
        const unsigned grey = (30u * pixel[0] + 59u * pixel[1] + 11u * pixel[2]) / 100u;
        const unsigned char coverage = coverageOf[grey];
        alpha[i] = coverage;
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

void vxImageBuffer::Finish()
{
    if (!m_memory || !m_bitmap)
        return;
    ForgetGraphicsBitmap();
    switch (m_kind) {
    case 1: {
        const wxColour transparent = m_memory->GetBackground().GetColour();
        m_context.SetDC(nullptr);
        m_graphics.reset();
        m_memory->SelectObject(wxNullBitmap);
        m_selected = false;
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
    if (!dc || !dc->GetDC() || !m_memory || !m_bitmap)
        return;
    const wxSize size = GetSize();
    if (!dc->enabled || (rop == wxCOPY && DrawFinishedCopy(*dc, x, y, size))) {
        dc->RecordRectangle(x, y, size.x, size.y);
        return;
    }
    SelectBitmap();
    dc->Blit(x, y, size.x, size.y, m_memory.get(), 0, 0, rop, m_kind != 0);
}

bool vxImageBuffer::DrawFinishedCopy(ktDC& dc, int x, int y, const wxSize& size)
{
    // Only a finished picture (its own context let go) stays as it is, and
    // only a graphics DC that blits through its graphics context (without
    // a target DC taking its blits) draws it this way.
    wxDC* target = dc.GetDC();
    wxGraphicsContext* graphics = target->GetGraphicsContext();
    auto* extended = dynamic_cast<wxGCDCEx*>(target);
    if (m_context.GetDC() != nullptr || graphics == nullptr || size.x <= 0 || size.y <= 0 ||
        (extended == nullptr && dynamic_cast<wxGCDC*>(target) == nullptr) ||
        (extended != nullptr && extended->GetTargetDC() != nullptr) ||
        (m_selected && m_memory->GetSize() != size) || m_memory->LogicalToDeviceX(0) != 0 ||
        m_memory->LogicalToDeviceY(0) != 0 || m_memory->LogicalToDeviceXRel(size.x) != size.x ||
        m_memory->LogicalToDeviceYRel(size.y) != size.y)
        return false;
    // What the toolkit's blit draws: the source's pixels (without a mask
    // unless the kind masks), over the target, with the blit's box.
    // Graphics bitmaps belong to the renderer that made them.
    if (m_graphicsBitmap.IsNull() || m_graphicsBitmap.GetRenderer() != graphics->GetRenderer()) {
        wxRect whole(0, 0, size.x, size.y);
        // A bitmap outside the memory DC is the picture itself.
        wxBitmap pixels = m_selected ? m_memory->GetAsBitmap(&whole) : *m_bitmap;
        if (!pixels.IsOk())
            return false;
        if (m_kind == 0 && pixels.GetMask())
            pixels.SetMask(nullptr);
        m_graphicsBitmap = graphics->CreateBitmap(pixels);
    }
    const wxCompositionMode former = graphics->GetCompositionMode();
    if (graphics->SetCompositionMode(wxCOMPOSITION_OVER))
        graphics->DrawBitmap(m_graphicsBitmap, x, y, size.x, size.y);
    graphics->SetCompositionMode(former);
    target->CalcBoundingBox(x, y);
    target->CalcBoundingBox(x + size.x, y + size.y);
    return true;
}

// ---- vxEnvelopeImageBuffer ---------------------------------------------------

void vxEnvelopeImageBuffer::MakeWhiteTransparent()
{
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
        if (a == 0) {
            c[0] = c[1] = c[2] = 0;
            continue;
        }
        for (int k = 0; k < 3; ++k)
            c[k] = static_cast<unsigned char>(std::clamp((255 * (c[k] - 255) + 255 * a + a / 2) / a, 0, 255));
    }
    *m_bitmap = wxBitmap(image);
    SelectBitmap();
}

// ---- vxMath2DImageBuffer -----------------------------------------------------

void vxMath2DImageBuffer::Render(const vxValue& value, const MathDrawStyle& style, vxValueBufferSet* cache)
{
    ++renderCount;
    std::shared_ptr<vxValueBufferSet> texts;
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
    box.BuildFromExpression(&display, value.GetExpression(GetDefaultAngleMode()), wxPoint(0, 0), 1, style);
    const wxRect rect = box.GetRect();
    m_mathWidth = rect.width;
    m_mathHeight = rect.height;

    MathDrawStyle copy = MathDrawStyle::ConstructCopy(style);
    ktDC* target;
    if (wxDisplayDepth() < 16) {
        target = &BeginDraw(rect.GetSize(), wxWHITE_BRUSH, 1);
    } else {
        copy.SetColour(*wxBLACK);
        foreground = style.colour;
        target = &BeginDraw(rect.GetSize(), wxWHITE_BRUSH, 2);
    }
    if (target->GetDC()) {
        // The picture's own context measures on a bitmap too; it lets the
        // cache go again, which holds this picture.
        target->SetValueBufferSet(texts);
        display.SetDC(target);
        target->DrawMathBox(display, box, copy);
        target->SetValueBufferSet(nullptr);
        Finish();
        Remember(style);
    }
}

// ---- vxValueBufferSet --------------------------------------------------------

void vxValueBufferSet::ZoomHandler::ZoomChanged(std::uint32_t flags)
{
    if (set_ && (flags & vxViewTransform::kDeviceZoom))
        set_->DropPictures();
}

void vxValueBufferSet::ValueHandler::ValueReleased(std::int32_t id)
{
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
    m_zoomHandler->set_ = nullptr;
    m_valueHandler->set_ = nullptr;
}

vxImageBufferShared vxValueBufferSet::Find(std::int32_t id) const
{
    const auto it = m_cache.find(id);
    return it == m_cache.end() ? nullptr : it->second;
}

void vxValueBufferSet::Insert(const vxImageBufferShared& buffer, const vxValue& value)
{
    if (m_cache.emplace(value.GetId(), buffer).second) {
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
    return it != m_labels.end() && it->second.first == key ? &it->second.second : nullptr;
}

ResultLabelExtents* vxValueBufferSet::StoreLabelExtents(const vxValue& value, const ResultLabelKey& key,
                                                        const ResultLabelExtents& extents)
{
    const std::int32_t id = value.GetId();
    if (id == -1)
        return nullptr;
    const bool observed = m_cache.count(id) != 0 || m_labels.count(id) != 0;
    const auto it = m_labels.insert_or_assign(id, std::make_pair(key, extents)).first;
    if (!observed) {
        vxValue handle = value;
        handle.AddObserver(m_valueHandler);
    }
    return &it->second.second;
}

bool vxValueBufferSet::TextKey::operator<(const TextKey& o) const
{
    if (int c = font.compare(o.font))
        return c < 0;
    if (int c = text.compare(o.text))
        return c < 0;
    return std::make_tuple(scaleX, scaleY, kind) < std::make_tuple(o.scaleX, o.scaleY, o.kind);
}

const wxSize* vxValueBufferSet::FindTextExtent(const TextKey& key) const
{
    const auto it = m_texts.find(key);
    return it == m_texts.end() ? nullptr : &it->second;
}

void vxValueBufferSet::StoreTextExtent(const TextKey& key, const wxSize& extent)
{
    if (m_texts.size() >= kTextLimit)
        m_texts.clear();
    m_texts.insert_or_assign(key, extent);
}

ktDC& vxValueBufferSet::GetMeasureContext()
{
    if (!m_measure)
        m_measure = std::make_unique<vxBitmapMeasureContext>();
    return m_measure->context;
}

const std::shared_ptr<vxValueBufferSet>& vxValueBufferSet::GetBitmapTexts()
{
    if (!m_bitmapTexts)
        m_bitmapTexts = std::make_shared<vxValueBufferSet>();
    return m_bitmapTexts;
}

// ---- vxEnvelopeBufferSet -----------------------------------------------------

void vxEnvelopeBufferSet::ZoomHandler::ZoomChanged(std::uint32_t flags)
{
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
    if (auto envelope = std::dynamic_pointer_cast<vxEnvelope>(item.lock())) {
        entry.handler = std::make_shared<EnvelopeItemHandler>(this, item);
        envelope->AddTraceTarget(entry.handler);
    }
    Remove(item);
    m_cache.emplace(item, std::move(entry));
}

void vxEnvelopeBufferSet::Remove(const vxItemWeak& item)
{
    const auto it = m_cache.find(item);
    if (it == m_cache.end())
        return;
    if (it->second.handler)
        it->second.handler->set_ = nullptr;
    m_cache.erase(it);
}

bool vxEnvelopeBufferSet::RemoveDependents(const vxItemWeak& item)
{
    const vxItemShared input = item.lock();
    if (!input)
        return false;
    bool removed = false;
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        const auto envelope = std::dynamic_pointer_cast<vxEnvelope>(it->first.lock());
        if (envelope && envelope->HasTracedItem(input)) {
            if (it->second.handler)
                it->second.handler->set_ = nullptr;
            it = m_cache.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    return removed;
}
