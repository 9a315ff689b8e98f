// A text box on the drawing: rich text in the toolkit's rich-text XML (or
// plain text), restyled with the font and colour of its style. Text handed
// over as HTML (beginning with "<html>") is read from a small subset:
// paragraphs with an alignment, bold, italic, underline and spans with a
// font face, size and colour; every other tag is passed over with its
// content kept, and every word of the text is kept, in order.
//
// GUI thread only (the rich-text buffer needs the toolkit's fonts).
#pragma once

#include <string>

#include <wx/string.h>

#include "items/vxResizeableBox.h"

class wxColour;
class wxFont;

class vxText : public vxResizeableBox {
public:
    explicit vxText(const wxRect2DDouble& rect);

    void Accept(vxItemVisitor& visitor, const vxItemWeak& self) override { visitor.Visit(*this, self); }
    // The record is copied in, then the text restyled with its text font
    // and colour.
    void SetDisplayProperties(const vxDisplayProperties& style) override;
    int GetDisplayKind() const override { return 6; }
    int GetCategory() const override { return 10; }
    wxString GetTypeName() const override;

    // Stored trimmed; HTML (beginning with "<html>", as written) becomes
    // rich-text XML, anything else is stored as it is (so is markup nested
    // too deep to be read safely).
    void SetText(const wxString& text);
    const wxString& GetText() const { return text_; }
    // The rich text's basic style set to the font and colour. Text that is
    // not rich-text XML (plain text) is left as it is.
    void ApplyTextStyle(const wxFont& font, const wxColour& colour);

    // The rich-text XML of the HTML subset; what cannot be read is passed
    // over, never refused.
    static wxString HtmlToRichTextXml(const wxString& html);

    // The reader of the HTML subset and its tag handlers.
    class HTMLParser;
    class TagHandler;
    class BTagHandler;
    class ITagHandler;
    class UTagHandler;
    class SpanTagHandler;
    class PTagHandler;

private:
    wxString text_;
};
