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

std::u16string vxDrawView::CopyResultTextToClipboard(wxCommandEvent& event, int format)
{
    // Until CopyResultAsText lands: the mode is offered the copy first.
    if (const ModeShared mode = GetCurrentMode(); mode && mode->Copy(event))
        return {};
    vxDoc* doc = GetDoc();
    if (!doc)
        return {};
    std::u16string text = MakeSelectedResultText(*doc, format);
    if (text.empty() || !wxTheClipboard->Open())
        return text;
    auto* composite = new wxDataObjectComposite;
    composite->Add(new wxTextDataObject(ToWxString(text)), true);
    wxTheClipboard->SetData(composite);
    wxTheClipboard->Close();
    return text;
}

void vxDrawView::OnCopyContentMathml(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyContentMathML); }
void vxDrawView::OnCopyPresentationMathml(wxCommandEvent& event)
{
    CopyResultTextToClipboard(event, kCopyPresentationMathML);
}
void vxDrawView::OnCopyTexWikipedia(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyTexWikipedia); }
void vxDrawView::OnCopyTexInline(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyTexInline); }
void vxDrawView::OnCopyTexStandalone(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyTexStandalone); }
void vxDrawView::OnCopyMathematicaInput(wxCommandEvent& event)
{
    CopyResultTextToClipboard(event, kCopyMathematicaInput);
}
void vxDrawView::OnCopyMapleInput(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyMapleInput); }
void vxDrawView::OnCopyDeriveInput(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyDeriveInput); }
void vxDrawView::OnCopyMupadInput(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyMupadInput); }
void vxDrawView::OnCopyMaximaInput(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyMaximaInput); }
void vxDrawView::OnCopyNspireInput(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyNspireInput); }
void vxDrawView::OnCopyStringInput(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyStringInput); }
void vxDrawView::OnCopyC(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyC); }
void vxDrawView::OnCopyCpp(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyCpp); }
void vxDrawView::OnCopyJava(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyJava); }
void vxDrawView::OnCopyJavascript(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyJavaScript); }
void vxDrawView::OnCopyActionscript(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyActionScript); }
void vxDrawView::OnCopyCsharp(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyCSharp); }
void vxDrawView::OnCopyLua(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyLua); }
void vxDrawView::OnCopyVba(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyVBA); }
void vxDrawView::OnCopyVbDotnet(wxCommandEvent& event) { CopyResultTextToClipboard(event, kCopyVBDotNet); }

void vxDrawView::OnSendToMathematica(wxCommandEvent& event)
{
    // The text sent is the one made here, never what the clipboard holds by
    // the time the front end is reached.
    const std::u16string text = CopyResultTextToClipboard(event, kCopyMathematicaInput);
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
