#pragma once

// Typeset mathematics on a drawing context: the display that measures and
// draws the layout objects through a ktDC, the laid-out block placed at an
// anchor, the plain value texts, and the key by which a rendered value knows
// that its style has not changed. A ktMath2D and a ktMathBox live on the
// stack of one drawing call. GUI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "drawing/images/MathDrawStyle.h"
#include "numeric/SCReal.h"
#include "symbolic/core/SCName.h"
#include "symbolic/layout/MathDisplaySystem.h"
#include "symbolic/layout/MUIObject.h"

class ktDC;
class MUIEditor;
class SymExpression;
class vxValueBufferSet;

// A UTF-16 text as a toolkit string (surrogate pairs joined).
wxString ToWxString(std::u16string_view text);

class ktMath2D : public MathDisplaySystem {
public:
    // The metrics, in device pixels; fixed at construction from the base
    // font's character width w and height h (each at least 1).
    struct Metrics {
        int m25w = 1, m15h = 1, m30h = 1, m50w = 1, m50h = 1, m40w = 1, m20w = 1, m875w = 1, m10h = 1, m05h = 1;
    };

    // Selects the level-0 font on dc. The display that is current now
    // becomes current again when this one dies, so the layouts never keep
    // a display that has gone with its drawing call.
    ktMath2D(ktDC* dc, const MathDrawStyle& style);
    ~ktMath2D() override;
    ktMath2D(const ktMath2D&) = delete;
    ktMath2D& operator=(const ktMath2D&) = delete;

    ktDC* GetDC() const { return m_dc; }
    // Draws on another context from now on (the metrics stay).
    void SetDC(ktDC* dc) { m_dc = dc; }
    const Metrics& GetMetrics() const { return m_metrics; }
    bool caretShown = true;

    // The base font at the level's size: the base size at level 0 and
    // below, else max(1, trunc(size * f)), f = 0.75, 0.55, then 0.5.
    wxFont GetLevelFont(int level) const;
    void SetLevelFont(int level);

    void GetTextExtent(std::u16string_view text, int level, int& width, int& height) override;
    int GetFractionGap(int level) override;
    int GetFractionOverhang(int level) override;
    int GetScriptShift(int level) override;
    int GetSumSignHeight(int level) override;
    int GetIntegralSignHeight(int level) override;
    void GetSumSignExtent(int level, int& width, int& height) override;
    void GetIntegralSignExtent(int level, int& width, int& height) override;
    void GetRadicalLayout(int level, int contentWidth, int contentHeight, int& contentX, int& contentY, int& width,
                          int& height) override;
    void GetParenthesisLayout(int level, int contentWidth, int contentHeight, int& width, int& height) override;
    void GetBraceLayout(int level, int contentWidth, int contentHeight, int& width, int& height) override;
    void GetBarLayout(int level, int contentWidth, int contentHeight, int& width, int& height) override;

    void DrawText(std::u16string_view text, int level, int x, int y) override;
    void DrawFractionBar(int level, int x1, int x2, int y) override;
    void DrawLeftParenthesis(int level, int x, int y, int width, int height) override;
    void DrawRightParenthesis(int level, int x, int y, int width, int height) override;
    void DrawLeftBrace(int level, int x, int y, int width, int height) override;
    void DrawRightBrace(int level, int x, int y, int width, int height) override;
    void DrawBar(int level, int x, int y, int height) override;
    void DrawRadical(int level, int x, int y, int width, int height) override;
    void DrawPlaceholder(int x, int y, int width, int height) override;
    void DrawSumSign(int level, int x, int y) override;
    void DrawIntegralSign(int level, int x, int y) override;
    void DrawCaret(int x, int top, int bottom) override;
    void DrawSelection(int x1, int y1, int x2, int y2) override;

private:
    wxFont SignFont() const;
    void SignExtent(wxChar sign, int& width, int& height);
    void DrawSign(wxChar sign, int x, int y);
    void DrawBrace(int x, int y, int width, int height, bool left);

    ktDC* m_dc;
    wxFont m_baseFont;
    Metrics m_metrics;
    MathDisplaySystem* m_previous;
};

// A laid-out block ready to draw: typeset (an editor over the layout tree)
// or a line of plain text. Coordinates are device pixels.
class ktMathBox {
public:
    ktMathBox();
    ~ktMathBox();
    ktMathBox(const ktMathBox&) = delete;
    ktMathBox& operator=(const ktMathBox&) = delete;

    // Alignment 0 centres the box on the anchor, 1 puts its top-left there.
    // Empty (all zero) without a display, a context or a value.
    void BuildFromExpression(ktMath2D* display, const SymExpression& value, const wxPoint& anchor, int alignment,
                             const MathDrawStyle& style);
    void BuildFromLayout(ktMath2D* display, const MUIObjectHandle& tree, const wxPoint& anchor, int alignment,
                         const MathDrawStyle& style);
    void Place(const wxSize& size, const wxPoint& anchor, int alignment);
    // Centred on the stored anchor.
    wxRect GetRect() const;
    void MakeCurrent(MathDisplaySystem* display) const;

    MUIEditor* GetEditor() const { return m_editor.get(); }
    const std::u16string& GetText() const { return m_text; }
    wxPoint anchor{0, 0};

private:
    void LayOut(ktMath2D* display, const MUIObjectHandle& tree);

    std::unique_ptr<MUIEditor> m_editor;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    std::u16string m_text;
};

// The plain text of a value: a scalar's number, "(x,y)" for a vector or a
// point, empty otherwise.
std::u16string FormatValueText(const SymExpression& value, int mathSettings);
std::u16string FormatRealValue(SCReal value, int mathSettings);

struct MathFontKey {
    // -1: no font.
    std::int32_t pointSize = -1, family = 0, style = 0, weight = 0;
    bool underlined = false;
    wxString faceName;
    bool operator==(const MathFontKey& other) const;
};

struct MathColourKey {
    // -1: no colour.
    std::int32_t red = -1, green = 0, blue = 0, alpha = 0;
    bool operator==(const MathColourKey& other) const;
};

// What a rendered value depends on: the style and the default angle mode.
struct MathStyleKey {
    MathStyleKey() = default;
    explicit MathStyleKey(const MathDrawStyle& style);

    std::int32_t mode = 0;
    MathFontKey font;
    MathColourKey colour;
    std::int32_t angleMode = 0;
    std::int32_t showIntermediate = 0;
    std::int32_t mathSettings = 0;
    bool valid = false;

    bool operator==(const MathStyleKey& other) const;
};

// ---- Off-screen rendering of names and texts ----

// Nothing when the name has no layout.
void RenderNameToBitmap(wxBitmap& bitmap, const SCName& name, const wxFont* font, const wxColour& colour,
                        const wxBrush* background);
// (width + 1, height + 1) of the tree laid out in the font; (0, 0) for none.
wxSize GetLayoutExtent(const MUIObjectHandle& tree, const wxFont* font);
wxSize GetNameExtent(const SCName& name, const wxFont* font);
// The same laid out on the value cache's kept measuring context with the
// text extents it keeps (null: on a context of its own).
wxSize GetNameExtent(const SCName& name, const wxFont* font, vxValueBufferSet* cache);
void RenderTextToBitmap(wxBitmap& bitmap, const wxString& text, const wxFont* font, const wxColour& colour,
                        const wxBrush* background);
