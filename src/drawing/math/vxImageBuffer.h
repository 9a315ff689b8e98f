#pragma once

// Rendered pictures a canvas keeps so that redraws copy bitmaps instead of
// laying values and envelopes out again: the off-screen buffer, the
// rendered value, and the canvas's two caches with the handlers that empty
// them (a zoom step empties both, a world-scale change the envelope cache,
// a changed value or envelope drops its own entry; a scroll keeps all). The
// value cache also keeps the measured result labels and text extents.
// GUI thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "document/vxItem.h"
#include "document/vxValue.h"
#include "drawing/dc/ktDC.h"
#include "drawing/math/ktMath2D.h"
#include "items/vxEnvelope.h"
#include "items/vxViewTransform.h"
#include "numeric/s_region.h"
#include "symbolic/core/SCName.h"

class vxImageBuffer {
public:
    vxImageBuffer() = default;
    virtual ~vxImageBuffer();
    vxImageBuffer(const vxImageBuffer&) = delete;
    vxImageBuffer& operator=(const vxImageBuffer&) = delete;

    // Makes the bitmap usable by kind: 0 as drawn, 1 masked by the
    // background colour, 2 black-on-white turned into the foreground colour
    // with coverage as alpha; 3 and 4 the same with the second and third
    // colour.
    virtual void Finish();
    virtual bool IsEmpty() const { return !m_bitmap; }
    // The context and its graphics DC go before the memory DC they draw on.
    virtual void Release();
    virtual wxSize GetSize() const;
    virtual void Draw(ktDC* dc, int x, int y, wxRasterOperationMode rop);
    virtual void DrawCopy(ktDC* dc, int x, int y) { Draw(dc, x, y, wxCOPY); }

    // A cleared w x h bitmap and the context that draws on it; the context
    // has no toolkit DC when no memory DC could be made.
    ktDC& BeginDraw(const wxSize& size, const wxBrush* background, int kind);

    int GetKind() const { return m_kind; }
    wxColour foreground = *wxBLACK;
    wxColour secondColour = *wxBLACK;
    wxColour thirdColour = *wxBLACK;

protected:
    void Tint(const wxColour& colour);
    // The bitmap as an image with an alpha channel, taken out of the memory
    // DC (the drawing context is unbound); the caller selects it again.
    wxImage TakeImageWithAlpha();

    // The finished picture as the graphics bitmap a graphics DC draws it
    // with, made at its first copy (and dropped whenever the picture can
    // change), so that repeated copies do not convert it again.
    bool DrawFinishedCopy(ktDC& dc, int x, int y, const wxSize& size);
    // Lets go of the holder only: pictures that share these pixels keep it.
    void ForgetGraphicsBitmap() { m_graphicsBitmap.reset(); }
    // The holder, made (holding no bitmap yet) when the picture has none.
    const std::shared_ptr<wxGraphicsBitmap>& GraphicsBitmapHolder()
    {
        if (!m_graphicsBitmap)
            m_graphicsBitmap = std::make_shared<wxGraphicsBitmap>();
        return m_graphicsBitmap;
    }
    // Puts the bitmap back into the memory DC where it was left out.
    void SelectBitmap();
    // The memory DC, made at its first use: a picture that shares another's
    // pixels is copied without one, and the toolkit's memory DC is costly
    // to make.
    wxMemoryDC& Memory();

    int m_kind = 0;
    // Held with the pictures that share these pixels, so that whichever is
    // copied first makes the graphics bitmap for all of them.
    std::shared_ptr<wxGraphicsBitmap> m_graphicsBitmap;
    ktDC m_context;
    std::shared_ptr<wxBitmap> m_bitmap;
    std::shared_ptr<wxMemoryDC> m_memory;
    std::shared_ptr<wxGCDC> m_graphics;
    // Whether the bitmap is selected into the memory DC.
    bool m_selected = false;
};

class vxValueBufferSet;

// A context that measures, and lays values out, on a 1 x 1 bitmap.
struct vxBitmapMeasureContext {
    wxBitmap bitmap{1, 1};
    wxMemoryDC memory{bitmap};
    wxGCDC graphics{memory};
    ktDC context{&graphics};
};

class vxMath2DImageBuffer : public vxImageBuffer, public std::enable_shared_from_this<vxMath2DImageBuffer> {
public:
    // Lays the value out in the default angle mode and draws it into the
    // bitmap: masked on displays below 16 bits, else as alpha text. With
    // the value cache it is kept in, laid out on the cache's measuring
    // context and with the texts that cache measured on bitmaps; a layout
    // that draws exactly what a picture of that cache drew (another value
    // of the same text in the same style) takes that picture's pixels
    // instead of drawing them again.
    // A layout wider or taller than kMaxPictureSide, of more than
    // kMaxPicturePixels, or past the cache's pixel budget gets no picture
    // (the buffer stays empty and the value is drawn directly): fonts grow
    // with the zoom, and a value at a high zoom would need a bitmap the
    // toolkit cannot draw and memory the cache would keep.
    void Render(const vxValue& value, const MathDrawStyle& style, vxValueBufferSet* cache = nullptr);
    static constexpr int kMaxPictureSide = 4096;
    static constexpr long kMaxPicturePixels = 4L << 20;
    void Release() override;
    bool Matches(const MathDrawStyle& style) const { return m_key == MathStyleKey(style); }
    void Remember(const MathDrawStyle& style) { m_key = MathStyleKey(style); }
    wxSize GetMathSize() const { return wxSize(m_mathWidth, m_mathHeight); }
    // How often Render ran, and how often it drew the picture itself
    // rather than sharing another's (the caches' tests count them).
    int renderCount = 0;
    int ownDrawings = 0;

private:
    // Takes the finished alpha picture of another buffer (its pixels are
    // shared until either is drawn into again).
    bool ShareFinished(vxMath2DImageBuffer& other);

    MathStyleKey m_key;
    int m_mathWidth = 0;
    int m_mathHeight = 0;
    // Everything the finished picture was drawn from (empty: not shareable).
    std::u16string m_drawingKey;
    friend class vxValueBufferSet;
};

// An envelope's picture (kinds 3 and 4 tint with the second and third
// colour), with what the view needs to copy it again after a pan: where it
// was last drawn, the world point of its top-left corner, the world region
// it covers and the shapes its traces recorded (at that device corner).
class vxEnvelopeImageBuffer : public vxImageBuffer {
public:
    using vxImageBuffer::vxImageBuffer;

    // Turns the drawing on white into one with coverage as alpha: a pixel
    // keeps its look on white (white itself becomes fully transparent), so
    // copying the picture with its alpha onto white gives the pixels an AND
    // blit would give there.
    void MakeWhiteTransparent();

    wxRect deviceRect{0, 0, 0, 0};
    s_point anchor;
    s_region region;
    ktShapeRecorder shapes;
};

using vxImageBufferShared = std::shared_ptr<vxImageBuffer>;

// The measured parts of a result label showing a value: the name part (its
// text, then the relation symbol and a space, then in numeric mode a second
// symbol) and the value part, device pixels.
struct ResultLabelExtents {
    wxSize name;
    wxSize nameText;
    bool hasNameText = false;
    bool hasSymbols = false;
    // From the name part's left edge.
    int firstSymbolX = 0;
    int secondSymbolX = 0;
    wxSize value;
    // The name text's rectangle as the context last recorded it drawing
    // the name; known after the first frame.
    bool hasRecordedNameText = false;
    wxSize recordedNameText;
};

// What the measured parts depend on besides the value.
struct ResultLabelKey {
    MathStyleKey style;
    SCName name;
    std::int32_t code = 0, valueCode = 0, symbol = 0;
    bool nameShown = false, nameTextShown = false, valueShown = false;
    bool operator==(const ResultLabelKey& other) const;
};

class vxValueBufferSet {
public:
    // A zoom step of the transform drops the pictures and the measured
    // labels; the text extents stay (see DropPictures).
    class ZoomHandler : public vxZoom::Handler {
    public:
        explicit ZoomHandler(vxValueBufferSet* set) : set_(set) {}
        void ZoomChanged(std::uint32_t flags) override;
        vxValueBufferSet* set_;
    };
    // A value object that goes (a changed value is a new object) drops its
    // picture.
    class ValueHandler : public vxValueObserver {
    public:
        explicit ValueHandler(vxValueBufferSet* set) : set_(set) {}
        void ValueReleased(std::int32_t id) override;
        vxValueBufferSet* set_;
    };

    explicit vxValueBufferSet(vxViewTransform* view = nullptr);
    ~vxValueBufferSet();
    vxValueBufferSet(const vxValueBufferSet&) = delete;
    vxValueBufferSet& operator=(const vxValueBufferSet&) = delete;

    vxImageBufferShared Find(std::int32_t id) const;
    // An existing entry for the value's id stays.
    void Insert(const vxImageBufferShared& buffer, const vxValue& value);
    // The pictures and measured labels go together.
    void Erase(std::int32_t id)
    {
        m_cache.erase(id);
        m_labels.erase(id);
        m_pixels.erase(id);
    }
    // The pixels the kept pictures may hold in all (64 MiB): at a high zoom
    // every value's picture is large, and a figure of many values kept them
    // all. A picture past the budget is not made; its value is drawn
    // directly. True, with the value's pixels noted, when the picture fits.
    static constexpr long kPixelBudget = 16L << 20;
    bool ReservePixels(std::int32_t id, long pixels);
    void Clear()
    {
        DropPictures();
        m_texts.clear();
        if (m_bitmapTexts)
            m_bitmapTexts->Clear();
    }
    // What a zoom step changes: the pictures and the labels measured for
    // them. A text extent is kept by everything it depends on (the font,
    // its size included, the text and the context's scale), so a zoom,
    // which only asks for other fonts, leaves those of the fonts it comes
    // back to valid.
    void DropPictures()
    {
        m_cache.clear();
        m_labels.clear();
        m_drawn.clear();
        m_pixels.clear();
    }
    std::size_t GetCount() const { return m_cache.size(); }

    // A label of the value measured for that key; null when there is none.
    ResultLabelExtents* FindLabelExtents(std::int32_t id, const ResultLabelKey& key);
    // Replaces the value's measured label; the kept entry (null for a value
    // without an id).
    ResultLabelExtents* StoreLabelExtents(const vxValue& value, const ResultLabelKey& key,
                                          const ResultLabelExtents& extents);
    std::size_t GetLabelCount() const { return m_labels.size(); }

    // Text extents (kind 0), character widths (kind 1, text empty) and
    // heights (kind 2, text empty) by font and text, so that unchanged
    // texts are not laid out again; at most kTextLimit are kept.
    static constexpr std::size_t kTextLimit = 4096;
    struct TextKey {
        wxString font;
        wxString text;
        double scaleX = 1, scaleY = 1;
        int kind = 0;
        bool operator<(const TextKey& other) const;
    };
    const wxSize* FindTextExtent(const TextKey& key) const;
    void StoreTextExtent(const TextKey& key, const wxSize& extent);
    std::size_t GetTextCount() const { return m_texts.size(); }

    // What value pictures are laid out with: a measuring context made once
    // (setting one up costs more than most layouts) and the text extents
    // measured on bitmaps, kept apart from the canvas's own (a window may
    // measure differently) and emptied with them (not by a zoom step).
    ktDC& GetMeasureContext();
    const std::shared_ptr<vxValueBufferSet>& GetBitmapTexts();

    // The finished picture drawn from exactly that drawing (see
    // vxMath2DImageBuffer::Render), while one is alive; at most
    // kDrawnLimit are remembered (dropped with the pictures).
    static constexpr std::size_t kDrawnLimit = 1024;
    std::shared_ptr<vxMath2DImageBuffer> FindDrawn(const std::u16string& key) const;
    void RememberDrawn(const std::u16string& key, const std::shared_ptr<vxMath2DImageBuffer>& picture);
    std::size_t GetDrawnCount() const { return m_drawn.size(); }

private:
    std::unique_ptr<vxBitmapMeasureContext> m_measure;
    std::shared_ptr<vxValueBufferSet> m_bitmapTexts;
    std::shared_ptr<ZoomHandler> m_zoomHandler;
    std::shared_ptr<ValueHandler> m_valueHandler;
    std::map<std::int32_t, vxImageBufferShared> m_cache;
    std::map<std::int32_t, std::pair<ResultLabelKey, ResultLabelExtents>> m_labels;
    std::map<TextKey, wxSize> m_texts;
    std::map<std::u16string, std::weak_ptr<vxMath2DImageBuffer>> m_drawn;
    std::map<std::int32_t, long> m_pixels;
};

class vxEnvelopeBufferSet {
public:
    class ZoomHandler : public vxZoom::Handler {
    public:
        explicit ZoomHandler(vxEnvelopeBufferSet* set) : set_(set) {}
        void ZoomChanged(std::uint32_t flags) override;
        vxEnvelopeBufferSet* set_;
    };
    // One per stored envelope: its trace going stale drops its picture.
    class EnvelopeItemHandler : public vxEnvelopeTraceTarget {
    public:
        EnvelopeItemHandler(vxEnvelopeBufferSet* set, const vxItemWeak& item) : set_(set), item_(item) {}
        void TraceInvalidated(const SymScalar& changed) override;
        vxEnvelopeBufferSet* set_;
        vxItemWeak item_;
    };

    explicit vxEnvelopeBufferSet(vxViewTransform* view = nullptr);
    ~vxEnvelopeBufferSet();
    vxEnvelopeBufferSet(const vxEnvelopeBufferSet&) = delete;
    vxEnvelopeBufferSet& operator=(const vxEnvelopeBufferSet&) = delete;

    vxImageBufferShared Find(const vxItemWeak& item) const;
    // Replaces the item's entry; a live envelope tells the set when it
    // goes stale.
    void Store(const vxItemWeak& item, const vxImageBufferShared& buffer);
    void Remove(const vxItemWeak& item);
    // Erases the pictures of the envelopes that trace the item; true when
    // one went.
    bool RemoveDependents(const vxItemWeak& item);
    void Clear() { m_cache.clear(); }
    std::size_t GetCount() const { return m_cache.size(); }
    vxViewTransform* GetView() const { return m_view; }

private:
    struct Entry {
        vxImageBufferShared buffer;
        std::shared_ptr<EnvelopeItemHandler> handler;
    };

    std::shared_ptr<ZoomHandler> m_zoomHandler;
    std::map<vxItemWeak, Entry, std::owner_less<vxItemWeak>> m_cache;
    vxViewTransform* m_view;
};
