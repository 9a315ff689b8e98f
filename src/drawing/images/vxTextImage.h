#pragma once

// The image of text boxes: the box's rich text laid out in the box at the
// view's scale, in the font and colour of its style. Rich text is drawn
// only on an enabled context that wraps the program's graphics-context DC;
// anywhere else the box is still recorded, and no text is drawn. A double
// click opens the rich-text editor over the box at scale 1; a confirmed
// edit that changes the text is one undo step.

#include <memory>

#include "drawing/images/vxResizeableBoxImage.h"

class wxRichTextBuffer;
class wxRichTextXMLHandlerEx;

class vxTextItemTarget : public vxResizeableBoxItemTarget {
public:
    using vxResizeableBoxItemTarget::vxResizeableBoxItemTarget;

protected:
    // "Edit Text"
    void OpenEditor(vxDoc* doc, vxResizeableBox& box, const vxViewTransform& view) override;
};

class vxTextImage : public vxResizeableBoxImage {
public:
    explicit vxTextImage(int margin = 2);
    ~vxTextImage() override;
    void DrawContents(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item) override;

    // The rich-text XML handler the boxes load through, registered with the
    // toolkit's rich-text handlers once per process (every image and every
    // view shares it; the toolkit frees it at exit).
    static wxRichTextXMLHandlerEx& GetXmlHandler();

protected:
    vxItemTargetShared CreateBoxTarget(const vxItemWeak& item, int partKey) override;

private:
    // Laid out and drawn afresh for each box.
    std::unique_ptr<wxRichTextBuffer> buffer_;
};
