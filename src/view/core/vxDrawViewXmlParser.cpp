#include "view/core/vxDrawViewXmlParser.h"

#include <cmath>

#include "document/vxDoc.h"
#include "items/vxViewTransform.h"
#include "toolkit/WxText.h"
#include "view/core/vxDrawView.h"

namespace {

// An absent or unreadable number reads as 0, as the toolkit converts it.
double Number(XmlAttributeMap& attributes, const char16_t* name)
{
    double value = 0;
    ToWxString(attributes.Get(name)).ToCDouble(&value);
    return value;
}

}  // namespace

vxDrawView* vxDrawViewXmlParser::vxDrawViewXmlHandler::ViewToConfigure() const
{
    vxDrawView* view = parser->view;
    if (!parser->inView || view == nullptr)
        return nullptr;
    view->EnsureTransformMetrics();
    return view;
}

class vxDrawViewXmlParser::DVXH_DrawView : public vxDrawViewXmlHandler {
public:
    using vxDrawViewXmlHandler::vxDrawViewXmlHandler;
    void StartElement(const std::u16string&, XmlAttributeMap&) override { parser->inView = true; }
    void EndElement(const std::u16string&, std::u16string) override { parser->inView = false; }
};

class vxDrawViewXmlParser::DVXH_Document : public vxDrawViewXmlHandler {
public:
    using vxDrawViewXmlHandler::vxDrawViewXmlHandler;
    // The stored title is not taken back: it is the name the figure had when
    // saved, and a figure opened from a file is named by that file.
    void StartElement(const std::u16string&, XmlAttributeMap&) override { parser->inView = false; }
    void EndElement(const std::u16string&, std::u16string) override { parser->inView = false; }
};

class vxDrawViewXmlParser::DVXH_Geometry : public vxDrawViewXmlHandler {
public:
    using vxDrawViewXmlHandler::vxDrawViewXmlHandler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        vxDrawView* view = ViewToConfigure();
        if (view == nullptr)
            return;
        const double x = Number(a, u"originx"), y = Number(a, u"originy");
        // A non-finite origin would leave no pixel of the figure computable.
        if (std::isfinite(x) && std::isfinite(y))
            view->SetGeometryOrigin(s_point(x, y));
        // The transform refuses scales outside its range (0 among them).
        if (!a.Get(u"scale").empty())
            view->SetUniformGeometryScale(Number(a, u"scale"));
        else if (!a.Get(u"scalex").empty() && !a.Get(u"scaley").empty())
            view->SetGeometryScale(Number(a, u"scalex"), Number(a, u"scaley"));
        if (const std::u16string& axes = a.Get(u"axes_visible"); !axes.empty())
            view->axesStyle.SetVisible(ParseBool(axes));
        if (const std::u16string& grid = a.Get(u"grid_visible"); !grid.empty())
            view->gridStyle.SetVisible(ParseBool(grid));
    }
};

class vxDrawViewXmlParser::DVXH_Display : public vxDrawViewXmlHandler {
public:
    using vxDrawViewXmlHandler::vxDrawViewXmlHandler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        // Only a figure being opened takes its author's scroll and zoom; a
        // figure imported into this one leaves the window as it is.
        const vxDoc* doc = parser->view != nullptr ? parser->view->GetDoc() : nullptr;
        if (doc == nullptr || !doc->IsLoading())
            return;
        vxDrawView* view = ViewToConfigure();
        if (view == nullptr)
            return;
        const double zoom = Number(a, u"zoom");
        const double panX = Number(a, u"panx"), panY = Number(a, u"pany");
        // A zoom that is not positive makes the transform singular.
        if (!(zoom > 0) || !std::isfinite(zoom) || !std::isfinite(panX) || !std::isfinite(panY))
            return;
        // Written as the logical-to-device scale, which holds the screen's
        // pixels per millimetre besides the zoom itself.
        const vxViewTransform* transform = view->GetTransform();
        const double factor = transform != nullptr ? transform->GetDeviceFactor() : 0.0;
        if (!(factor > 0))
            return;
        // The zoom the view has already is kept exactly, not recomputed.
        const double deviceZoom = zoom == view->GetZoom() ? transform->GetDeviceScale().value : zoom / factor;
        view->RestoreZoom(deviceZoom, s_vector(panX, panY), true);
    }
};

vxDrawViewXmlParser::vxDrawViewXmlParser(vxDrawView* owner) : view(owner)
{
    RegisterHandler(u"display", std::make_shared<DVXH_Display>(this));
    RegisterHandler(u"document", std::make_shared<DVXH_Document>(this));
    RegisterHandler(u"draw_view", std::make_shared<DVXH_DrawView>(this));
    RegisterHandler(u"geometry", std::make_shared<DVXH_Geometry>(this));
}

bool vxDrawViewXmlParser::ParseFile(const std::u16string& path)
{
    return view != nullptr && vxXMLParser::ParseFile(path);
}

bool vxDrawViewXmlParser::ParseBuffer(const void* bytes, std::size_t count)
{
    return view != nullptr && vxXMLParser::ParseBuffer(bytes, count);
}
