// Copying the selected result as text (MathML, TeX, computer-algebra input,
// program code) and sending it into the Mathematica front end.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include "document/vxDoc.h"
#include "items/vxIncidence.h"
#include "items/vxMultiConstraintBase.h"
#include "items/vxPerpendicular.h"
#include "items/vxTransform.h"
#include "platform/MathLink.h"
#include "toolkit/WxText.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxResultTexts.h"
#include "view/core/vxSendToMathematica.h"
#include "view/modes/vxDrawViewMode.h"

void vxDrawView::OnCopyContentMathml(wxCommandEvent& event) { CopyResultAsText(event, kCopyContentMathML); }
void vxDrawView::OnCopyPresentationMathml(wxCommandEvent& event)
{
    CopyResultAsText(event, kCopyPresentationMathML);
}
void vxDrawView::OnCopyTexWikipedia(wxCommandEvent& event) { CopyResultAsText(event, kCopyTexWikipedia); }
void vxDrawView::OnCopyTexInline(wxCommandEvent& event) { CopyResultAsText(event, kCopyTexInline); }
void vxDrawView::OnCopyTexStandalone(wxCommandEvent& event) { CopyResultAsText(event, kCopyTexStandalone); }
void vxDrawView::OnCopyMathematicaInput(wxCommandEvent& event)
{
    CopyResultAsText(event, kCopyMathematicaInput);
}
void vxDrawView::OnCopyMapleInput(wxCommandEvent& event) { CopyResultAsText(event, kCopyMapleInput); }
void vxDrawView::OnCopyDeriveInput(wxCommandEvent& event) { CopyResultAsText(event, kCopyDeriveInput); }
void vxDrawView::OnCopyMupadInput(wxCommandEvent& event) { CopyResultAsText(event, kCopyMupadInput); }
void vxDrawView::OnCopyMaximaInput(wxCommandEvent& event) { CopyResultAsText(event, kCopyMaximaInput); }
void vxDrawView::OnCopyNspireInput(wxCommandEvent& event) { CopyResultAsText(event, kCopyNspireInput); }
void vxDrawView::OnCopyStringInput(wxCommandEvent& event) { CopyResultAsText(event, kCopyStringInput); }
void vxDrawView::OnCopyC(wxCommandEvent& event) { CopyResultAsText(event, kCopyC); }
void vxDrawView::OnCopyCpp(wxCommandEvent& event) { CopyResultAsText(event, kCopyCpp); }
void vxDrawView::OnCopyJava(wxCommandEvent& event) { CopyResultAsText(event, kCopyJava); }
void vxDrawView::OnCopyJavascript(wxCommandEvent& event) { CopyResultAsText(event, kCopyJavaScript); }
void vxDrawView::OnCopyActionscript(wxCommandEvent& event) { CopyResultAsText(event, kCopyActionScript); }
void vxDrawView::OnCopyCsharp(wxCommandEvent& event) { CopyResultAsText(event, kCopyCSharp); }
void vxDrawView::OnCopyLua(wxCommandEvent& event) { CopyResultAsText(event, kCopyLua); }
void vxDrawView::OnCopyVba(wxCommandEvent& event) { CopyResultAsText(event, kCopyVBA); }
void vxDrawView::OnCopyVbDotnet(wxCommandEvent& event) { CopyResultAsText(event, kCopyVBDotNet); }

void vxDrawView::OnSendToMathematica(wxCommandEvent& event)
{
    // The text sent is the one made here, never what the clipboard holds by
    // the time the front end is reached.
    const std::u16string text = CopyResultAsText(event, kCopyMathematicaInput);
    SendTextToMathematica(GetMathLinkSession(), text);
}

bool vxDrawView::CanCopyResultAs()
{
    if (GetCurrentModeKind() != 0)
        return false;
    vxDoc* doc = GetDoc();
    if (!doc || !doc->GetSelectionType().Has(35))
        return false;
    const vxItemShared item = doc->GetSingleSelection().lock();
    if (!item)
        return false;
    // These carry no value.
    const vxItem* p = item.get();
    return !dynamic_cast<const vxPerpendicularConstraint*>(p) && !dynamic_cast<const vxTangency*>(p) &&
           !dynamic_cast<const vxParallelConstraint*>(p) && !dynamic_cast<const vxCongruenceConstraint*>(p) &&
           !dynamic_cast<const vxIncidence*>(p) && !dynamic_cast<const vxTransform*>(p);
}

void vxDrawView::OnUpdateCopyAs(wxUpdateUIEvent& event) { event.Enable(CanCopyResultAs()); }
