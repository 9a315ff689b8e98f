#pragma once

// What the program puts on the system clipboard and how it reads it back:
// the private formats "SymExpression" (one value in the binary expression
// format) and "XML" (figure XML of the selection, UTF-16LE without BOM),
// Unicode text (MathML, TeX, computer-algebra and program text of a result,
// the text of a label or a table), and a bitmap and an enhanced metafile of
// typeset results (GTK has no metafile format of its own: the metafile goes
// under the view's "image/emf", vxClipboardPictures.h).
//
// Every maker hands out a new object that the caller gives to the clipboard
// (or a composite) or deletes; null means there is nothing to offer. GUI
// thread only.

#include <string>
#include <vector>

#include <wx/dataobj.h>

#include "document/vxItem.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/layout/MUIObject.h"
#include "symbolic/nodes/SymExpression.h"

class vxDoc;
class vxResult;

wxDataFormat MakeSymExpressionDataFormat();
wxDataFormat MakeXmlDataFormat();

// A text object, also for an empty text.
wxTextDataObject* MakeTextDataObject(const std::u16string& text);
// Null for an empty text.
wxTextDataObject* MakeNonEmptyTextDataObject(const std::u16string& text);
// The value's serialised buffer under "SymExpression"; null when the value
// does not serialise.
wxCustomDataObject* MakeSymExpressionDataObject(const SymExpression& value);
// The value held by a "SymExpression" object; empty for another format or
// bytes that do not read.
SymExpression ReadSymExpressionDataObject(const wxDataObject& data);
// The selection's figure XML; an object without data when the writer fails.
// With leftOut, the selected items the data does not carry.
wxCustomDataObject* MakeXmlDataObject(vxDoc& doc, vxItemWeakList* leftOut = nullptr);
// The text of the output kind (0 plain Copy, 1 to 21 the copy-as commands)
// of the first selected item in item order that yields one; null for none.
wxTextDataObject* MakeMathMLTextDataObject(vxDoc* doc, int kind);
// The text of the single selected label, or the cells of the single selected
// table (tab between cells, newline between rows); null otherwise.
wxTextDataObject* MakeSelectionTextDataObject(vxDoc& doc);
// The layouts of the single selected item: one per result (radian form),
// or an annotation's layout.
void CollectSelectionLayouts(vxDoc& doc, std::vector<MUIObjectHandle>& layouts);
wxBitmapDataObject* MakeSelectionBitmapDataObject(vxDoc& doc);
// The layouts one under the other, left-aligned, on white; the bitmap is one
// pixel wider and higher than their sums.
wxBitmapDataObject* MakeMathBitmapDataObject(const std::vector<MUIObjectHandle>& layouts);
wxBitmapDataObject* MakeExpressionBitmapDataObject(const SymExpression& value);
// The same pictures as enhanced metafiles of the bitmap's extent.
wxCustomDataObject* MakeMathMetafileDataObject(const std::vector<MUIObjectHandle>& layouts);
wxCustomDataObject* MakeSelectionMetafileDataObject(vxDoc& doc);
wxCustomDataObject* MakeExpressionMetafileDataObject(const SymExpression& value);

// Definitions shown, radian layout, seven digits, variable values written:
// how the clipboard's pictures and the edits lay out a value.
LayoutOptions ClipboardLayoutOptions();
// The layout of a value as the clipboard's pictures show it.
MUIObjectHandle ClipboardLayout(const SymExpression& value);

class vxDataObjectFactory {
public:
    // Turns the selected measurement, constraint or annotation into the text
    // of one output kind; the first contributing item wins.
    class MathMLVisitor : public vxItemVisitor {
    public:
        explicit MathMLVisitor(int kind) : kind_(kind) {}
        using vxItemVisitor::Visit;
        void Visit(vxItem& item, const vxItemWeak& self) override;
        void AppendResult(const vxItemWeak& item, const vxResult& result);
        void AppendAnnotation(const vxItemWeak& item, const MUIObjectHandle& layout);
        const std::u16string& GetText() const { return text_; }

    private:
        std::u16string text_;
        int kind_;
    };

    static std::u16string MakeMathMLText(vxDoc& doc, int kind);

    // The names the view's commands call.
    static wxCustomDataObject* MakeXmlDataObject(vxDoc& doc, vxItemWeakList* leftOut = nullptr)
    {
        return ::MakeXmlDataObject(doc, leftOut);
    }
    static wxTextDataObject* MakeResultTextDataObject(vxDoc& doc, int format)
    {
        return MakeMathMLTextDataObject(&doc, format);
    }
    static wxTextDataObject* MakeItemTextDataObject(vxDoc& doc) { return MakeSelectionTextDataObject(doc); }
    static wxDataObjectSimple* MakeMetafileDataObject(vxDoc& doc) { return MakeSelectionMetafileDataObject(doc); }
    static wxBitmapDataObject* MakeBitmapDataObject(vxDoc& doc) { return MakeSelectionBitmapDataObject(doc); }
};
