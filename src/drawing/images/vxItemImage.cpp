/*
 * Holds the common ground of the item images: default click targets and edit requests, pen and
 * font sizes scaled to the view, and the icons beside labels. Images and targets refer to their
 * item weakly and lock it for each call, so an item that is gone yields a neutral answer instead
 * of a failure. Icons pass from item to name to decoded bitmap, which is cached. The value images
 * build a request from the item's text and attach it to a target that gives it out for the edited
 * part.
 */
#include "drawing/images/vxItemImage.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <wx/filesys.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"
#include "toolkit/FileSystemLinks.h"
#include "drawing/math/FontFacts.h"
#include "drawing/images/vxResourcePath.h"
#include "drawing/validators/Validator.h"
#include "items/vxValueItem.h"

// ---- requests and targets ----

wxFont vxEditRequest::GetFont(const vxViewTransform& view) const
{
    const vxItemShared locked = item.lock();
    // An item that is gone still gives the editor a usable font, the toolkit's normal one,
    // unscaled.
    return locked ? GetItemFont(*locked, &view) : *wxNORMAL_FONT;
}

bool vxItemTarget::IsSelected() const
{
    const vxItemShared locked = item.lock();
    return locked && locked->IsSelected();
}

void vxItemTarget::SetSelected(bool flag)
{
    if (const vxItemShared locked = item.lock())
        locked->SetSelected(flag);
}

void vxItemTarget::Open(vxEditRequestShared& out, vxDoc* doc, vxViewTransform) { CreateEditRequest(out, doc); }

int vxItemTarget::GetCategory() const
{
    const vxItemShared locked = item.lock();
    return locked ? locked->GetCategory() : 99;
}

void vxRequestTarget::CreateEditRequest(vxEditRequestShared& out, vxDoc*)
{
    // On either side -1 stands for the whole item. With editedPart_ 1, a click on part 1 or -1
    // gets the request, while one on part 0 leaves out as the caller passed it.
    if (editedPart_ == -1 || partKey == -1 || partKey == editedPart_)
        out = request;
}

// ---- images ----

void vxItemImage::DrawItem(ktDC* dc, const vxViewTransform* view, const vxItemWeak& item,
                           const std::shared_ptr<vxItem::ItemLookup>&)
{
    Draw(dc, view, item);
}

bool vxItemImage::GetPenStyle(const vxItemWeak& item, int, int* width, wxColour* colour) const
{
    const vxItemShared locked = item.lock();
    if (!locked)
        return false;
    // Selection wins over highlighting: a selected item with highlight 3 gets the style of kind 7.
    // A highlight of -1 means none and makes the call answer false with the outputs untouched.
    return GetKindPenStyle(locked->IsSelected() ? 7 : locked->highlight, width, colour);
}

bool vxItemImage::MayHighlight(const vxItemWeak& item) const
{
    const vxItemShared locked = item.lock();
    return locked && (locked->IsSelected() || locked->highlight != -1);
}

bool GetKindPenStyle(int kind, int* width, wxColour* colour)
{
    if (kind == -1)
        return false;
    // The kind's own defaults, whatever the item overrides.
    const vxDisplayProperties defaults;
    // Either output may be null when the caller wants just the other one.
    if (colour != nullptr) {
        const wxColour line = defaults.GetLineColour(kind);
        *colour = wxColour(line.Red(), line.Green(), line.Blue(),
                           static_cast<unsigned char>(TransparencyToAlpha(defaults.GetTransparency(kind))));
    }
    if (width != nullptr)
        *width = defaults.GetLineWidth(kind);
    return true;
}

vxItemTargetShared vxItemImage::CreateTarget(const vxItemWeak& item, const wxRect&, int partKey)
{
    return std::make_shared<vxItemTarget>(item, partKey);
}

int vxItemImage::ValidateValue(vxDoc*, const vxItemWeak&, const vxValue&, bool) { return 0; }

int vxItemImage::GetCategory(const vxItemWeak& item, const vxViewTransform*, const wxRect&) const
{
    const vxItemShared locked = item.lock();
    return locked ? locked->GetCategory() : 99;
}

void vxItemImage::DrawIcon(ktDC* dc, const vxItemWeak& item, const wxPoint& corner)
{
    const vxItemShared locked = item.lock();
    if (dc == nullptr || !locked || !AreItemIconsShown())
        return;
    const wxBitmap icon = GetItemIcon(*locked);
    if (icon.IsOk())
        dc->DrawBitmap(icon, corner, false);
}

// Draws the icon one pixel right of the box and widens the box to cover it. A box at (10, 20) of
// 40 by 12 with a 16 by 10 icon puts the icon at (51, 21) and becomes 58 wide; a 16 by 16 icon
// goes to (51, 20) and raises the height to 16. With icons switched off the box stays as it was,
// but an item without an icon still widens it by 2.
void vxItemImage::DrawIconBeside(ktDC* dc, const vxItemWeak& item, wxRect& box)
{
    const vxItemShared locked = item.lock();
    if (dc == nullptr || !locked || !AreItemIconsShown())
        return;
    const wxBitmap icon = GetItemIcon(*locked);
    const int w = icon.IsOk() ? icon.GetWidth() : 0, h = icon.IsOk() ? icon.GetHeight() : 0;
    wxPoint corner(box.x + box.width + 1, box.y);
    box.width += w + 2;
    if (h < box.height)
        corner.y = box.y + (box.height - h) / 2;
    else
        box.height = h;
    DrawIcon(dc, item, corner);
}

// ---- helpers ----

namespace {

// Truncated toward zero, forgiving the last bits of rounding: the view's
// scale comes out of a square root, and 1 - 1e-16 at 100 % must not turn a
// 3-pixel size into 2.
double TruncatedScale(double scaled) { return std::trunc(scaled + 1e-9 * std::max(1.0, std::fabs(scaled))); }

}  // namespace

// Gives a whole size of at least 1, so thin pens and small fonts do not vanish when zoomed out: 3
// at scale 1.5 is 4.5 and gives 4, and 3 at 0.2 is 0.6 and gives 1. Without a view the size is
// taken at scale 1.
int ScaledToView(double size, const vxViewTransform* view)
{
    if (view == nullptr)
        return std::max(1, static_cast<int>(std::trunc(size)));
    const double scaled = (SCReal(size) * view->GetDeviceScale()).value;
    if (!std::isfinite(scaled) || scaled >= 1e6)
        return 1000000;  // a runaway zoom must not overflow the toolkit's sizes
    return std::max(1, static_cast<int>(TruncatedScale(scaled)));
}

wxFont GetItemFont(const vxItem& item, const vxViewTransform* view)
{
    wxFont font = item.GetDisplayProperties().GetTextFont(item.GetDisplayKind());
    // A font that is not valid has no point size to scale and is returned as it is.
    if (view != nullptr && font.IsOk())
        return GetFontAtPointSize(font, ScaledToView(font.GetPointSize(), view));
    return font;
}

int GetCharWidth(ktDC* dc, const vxViewTransform* view, const vxItem& item)
{
    // Callers must be ready for 0, which means there is no context to measure in.
    if (dc == nullptr || dc->GetDC() == nullptr)
        return 0;
    return dc->GetCharWidthIn(GetItemFont(item, view));
}

wxPen GetItemPen(const vxDisplayProperties& style, int kind, const vxViewTransform* view)
{
    wxPen pen = style.MakePen(kind);
    pen.SetWidth(ScaledToView(pen.GetWidth(), view));
    return pen;
}

void FillMathDrawStyle(MathDrawStyle& style, const vxItem& item, const vxViewTransform* view)
{
    // Starts from a fresh style so that nothing from an earlier use of the same object carries
    // over.
    style = MathDrawStyle();
    style.SetFont(GetItemFont(item, view));
    style.SetColour(item.GetDisplayProperties().GetTextColour(item.GetDisplayKind()));
    style.mathSettings = item.GetDisplayProperties().GetNumberFormat(16);
    const double scale = view != nullptr ? view->GetDeviceScale().value : 1.0;
    // The scale is a whole number of at least 1: 2.7 gives 2 and 0.4 gives 1. Capping at 1e6
    // before the cast keeps it within int, and a scale that is not finite falls back to 1.
    style.deviceScale = std::isfinite(scale) ? std::max(1, static_cast<int>(TruncatedScale(std::min(scale, 1e6)))) : 1;
}

void SetLabelWorldSize(vxItem& item, const wxSize& device, const vxViewTransform& view)
{
    auto* value = dynamic_cast<vxValueItem*>(&item);
    if (value == nullptr)
        return;
    const s_vector world = view.DeviceSizeToWorld(device);
    // The size is stored without signs, whichever way the view's axes run.
    value->SetLabelSize(s_vector(SCRealAbs(world.x), SCRealAbs(world.y)));
}

// ---- icons ----

namespace {

bool g_iconsShown = false;

}  // namespace

wxImage LoadResourceImage(const wxString& name)
{
    wxImage image;
    wxLogNull quiet;  // a missing or bad file is an empty icon, not a message box
    // Without a registered lookup the built-in resources are the source. Once there is one, a name
    // it cannot resolve gives an empty image and does not fall back to the built-in bytes.
    if (!HasResourcePathLookup()) {
        const auto bytes = GetBuiltInResource(name);
        if (!bytes.empty()) {
            wxMemoryInputStream stream(bytes.data(), bytes.size());
            image.LoadFile(stream, wxBITMAP_TYPE_ANY);
        }
        return image;
    }
    const wxString path = GetResourcePath(name);
    if (path.empty())
        return image;
    // Archive paths ("...#zip:name") need an archive handler.
    EnsureArchiveHandler();
    wxFileSystem fs;
    // The file object owns its stream, so it has to stay alive until the image has been read.
    std::unique_ptr<wxFSFile> file(fs.OpenFile(path));
    if (file && file->GetStream())
        LoadImageFromStream(image, *file->GetStream());
    return image;
}

wxString GetItemIconName(const vxItem& item)
{
    // The order of the tests decides for an item that answers to more than one: annotation comes
    // before constraint, and constraint before measure.
    if (item.IsAnnotation())
        return "art_annotation.png";
    if (item.GetConstraintClass() != 0)
        return "art_constraint.png";
    if (item.IsMeasure())
        return item.HasSymbolicResults() ? "art_measurement_symbolic.png" : "art_measurement.png";
    return wxString();
}

wxBitmap GetItemIcon(const vxItem& item)
{
    const wxString name = GetItemIconName(item);
    if (name.empty())
        return wxBitmap();
    // Keyed by where the file comes from, so a lookup registered later
    // decodes its own files.
    static std::map<wxString, wxBitmap> decoded;
    const wxString key = HasResourcePathLookup() ? GetResourcePath(name) : "builtin:" + name;
    auto found = decoded.find(key);
    if (found == decoded.end()) {
        const wxImage image = LoadResourceImage(name);
        // A failed load is stored as an empty bitmap too, so a missing file is not looked for
        // again at each redraw.
        found = decoded.emplace(key, image.IsOk() ? wxBitmap(image) : wxBitmap()).first;
    }
    return found->second;
}

bool AreItemIconsShown() { return g_iconsShown; }
void SetItemIconsShown(bool shown) { g_iconsShown = shown; }
void ToggleItemIcons() { g_iconsShown = !g_iconsShown; }

// ---- the value images ----

vxItemTargetShared vxMeasurementImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int)
{
    return MakeOutputNameTarget(item, bounds);
}

vxItemTargetShared MakeOutputNameTarget(const vxItemWeak& item, const wxRect& bounds)
{
    auto request = std::make_shared<vxEditRequestOutputName>();
    request->SetItem(item);
    request->bounds = bounds;
    return std::make_shared<vxOutputNameTarget>(item, request);
}

vxItemTargetShared vxValueConstraintImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey)
{
    const vxItemShared locked = item.lock();
    std::u16string text;
    // An item whose value text cannot be had gets no target at all, rather than one that opens an
    // empty editor.
    if (!locked || !GetConstraintValueText(*locked, text))
        return nullptr;
    auto request = std::make_shared<vxEditRequestSymbolic>();
    request->SetItem(item);
    request->bounds = bounds;
    request->text = text;
    // Called after the common fields are filled, so the flags can be set on a complete request.
    // valuePart_ then limits which part hands it out.
    SetRequestFlags(*request);
    return std::make_shared<vxRequestTarget>(item, partKey, request, valuePart_);
}

int vxValueConstraintImage::ValidateValue(vxDoc* doc, const vxItemWeak& item, const vxValue& value, bool report)
{
    // The chain owns the validators and the manager gets plain pointers, so the chain is declared
    // first and destroyed last.
    std::vector<std::unique_ptr<Validator>> chain;
    MakeValidators(doc, item, chain);
    ValidatorManager manager(value.GetExpression(0));
    for (const auto& validator : chain)
        manager.Add(validator.get());
    return manager.HasInvalid(report);
}

vxItemTargetShared vxValueAnnotationImage::CreateTarget(const vxItemWeak& item, const wxRect& bounds, int partKey)
{
    const vxItemShared locked = item.lock();
    // The kind is tested before the request is made, so FillRequest below is called just for items
    // that IsAnnotationOfKind accepted.
    if (!locked || !IsAnnotationOfKind(*locked))
        return nullptr;
    auto request = std::make_shared<vxEditRequestAnnotation>();
    request->SetItem(item);
    request->bounds = bounds;
    FillRequest(*locked, *request);
    return std::make_shared<vxRequestTarget>(item, partKey, request, valuePart_);
}
