// The view's settings read back from figure texts: the rules of the
// "geometry" and "display" elements, texts that break off or lie, and a
// figure saved from a view and opened again showing the same view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include <wx/filename.h>

#include "items/DocumentOperations.h"
#include "FigureViewSupport.h"
#include "document/vxDisplayProperties.h"
#include "fileformat/vxDocIO.h"
#include "items/vxViewTransform.h"
#include "view/core/vxDrawViewXmlParser.h"

namespace {

constexpr int kAxesKind = 11;
constexpr int kGridKind = 9;

bool Read(vxDrawView& view, const std::string& text) { return view.ReadSettingsFromBuffer(text.data(), text.size()); }

std::string Figure(const std::string& drawView, const std::string& outside = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vx><document id=\"0\" title=\"t\">" + outside +
           "<draw_view>" + drawView + "</draw_view></document></vx>";
}

struct ViewState {
    double sx, sy, ox, oy;
    bool axes, grid;
};

ViewState StateOf(vxDrawView& view)
{
    vxViewTransform& t = *view.GetTransform();
    const s_point origin = t.GetOriginPosition();
    return {t.GetScaleX(), t.GetScaleY(), origin.x.value, origin.y.value, view.axesStyle.GetVisible(kAxesKind),
            view.gridStyle.GetVisible(kGridKind)};
}

}  // namespace

TEST(ViewSettingsReader, TheGeometryRules)
{
    struct Case {
        const char* what;
        std::string geometry;
        double sx, sy;  // 0: unchanged
        int axes;       // -1 unchanged, 0 hidden, 1 shown
        int grid;
    };
    const Case cases[] = {
        {"scale wins over scalex and scaley", R"(scale="30" scalex="10" scaley="20")", 30, 30, -1, -1},
        {"scalex and scaley together", R"(scalex="10" scaley="20")", 10, 20, -1, -1},
        {"scalex alone changes nothing", R"(scalex="10")", 0, 0, -1, -1},
        {"a scale of 0 changes nothing", R"(scale="0")", 0, 0, -1, -1},
        {"an unreadable scale reads as 0", R"(scale="wide")", 0, 0, -1, -1},
        {"axes 0 hide", R"(axes_visible="0")", 0, 0, 0, -1},
        {"axes false hide", R"(axes_visible="false")", 0, 0, 0, -1},
        {"axes t show", R"(axes_visible="t")", 0, 0, 1, -1},
        {"grid 1 shows, anything else hides", R"(grid_visible="1" axes_visible="yes")", 0, 0, 0, 1},
        {"absent flags keep", R"(originx="1")", 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FigureView v;
        v.Paint();
        vxDrawView& view = v.View();
        view.axesStyle.SetVisible(true);
        view.gridStyle.SetVisible(false);
        ASSERT_TRUE(view.SetGeometryScale(48, 48));
        const ViewState before = StateOf(view);
        ASSERT_TRUE(Read(view, Figure("<geometry " + c.geometry + "/>")));
        const ViewState after = StateOf(view);
        EXPECT_EQ(after.sx, c.sx != 0 ? c.sx : before.sx);
        EXPECT_EQ(after.sy, c.sy != 0 ? c.sy : before.sy);
        EXPECT_EQ(after.axes, c.axes < 0 ? before.axes : c.axes == 1);
        EXPECT_EQ(after.grid, c.grid < 0 ? before.grid : c.grid == 1);
    }
}

TEST(ViewSettingsReader, TheOriginLandsWhereTheFileSaysAndOutsideElementsAreIgnored)
{
    FigureView v;
    v.Paint();
    vxDrawView& view = v.View();
    ASSERT_TRUE(Read(view, Figure(R"(<geometry originx="50" originy="70" scale="20"/>)")));
    // One world unit is 20 logical units; y grows upward in the world.
    const s_point logical = v.Transform().WorldToLogical(s_point(2, 1));
    EXPECT_NEAR(logical.x.value, 50 + 40, 1e-9);
    EXPECT_NEAR(logical.y.value, 70 - 20, 1e-9);

    // Elements outside "draw_view" are someone else's.
    const ViewState before = StateOf(view);
    ASSERT_TRUE(Read(view, "<vx><document><geometry scale=\"5\" axes_visible=\"0\"/></document></vx>"));
    const ViewState after = StateOf(view);
    EXPECT_EQ(after.sx, before.sx);
    EXPECT_EQ(after.axes, before.axes);
}

TEST(ViewSettingsReader, ATruncatedTextThenAGoodOneGivesTheGoodOnesViewOnly)
{
    FigureView v;
    v.Paint();
    vxDrawView& view = v.View();
    view.axesStyle.SetVisible(true);
    ASSERT_TRUE(view.SetGeometryScale(48, 48));
    // Cut off inside "draw_view", after a geometry was read.
    const std::string cut = "<vx><document><draw_view><geometry scale=\"12\"/><geometry sc";
    EXPECT_FALSE(Read(view, cut));
    EXPECT_EQ(StateOf(view).sx, 12) << "what came before the fault stays";
    // The next text's own top-level geometry is not taken for a view's.
    ASSERT_TRUE(Read(view, "<vx><geometry axes_visible=\"0\" scale=\"7\"/><document>"
                           "<draw_view><geometry scale=\"30\"/></draw_view></document></vx>"));
    EXPECT_EQ(StateOf(view).sx, 30);
    EXPECT_TRUE(StateOf(view).axes);
}

TEST(ViewSettingsReader, HostileTextsFailWithoutHarmKeepingWhatCameBefore)
{
    const std::string deep = [] {
        std::string s;
        for (int i = 0; i < 20000; ++i)
            s += "<a>";
        return s;
    }();
    struct Case {
        const char* what;
        std::string text;
        bool parses;
    };
    const Case cases[] = {
        {"not finite numbers", Figure(R"(<geometry scale="12"/><geometry originx="nan" originy="inf" scale="inf"/>)"),
         true},
        {"huge numbers", Figure(R"(<geometry scale="12"/><geometry originx="1e308" originy="-1e308" scale="1e300"/>)"),
         true},
        {"a broken tag after a geometry", Figure(R"(<geometry scale="12"/><geometry <<< />)"), false},
        {"an undeclared entity", Figure(R"(<geometry scale="12"/><geometry scale="&boom;"/>)"), false},
        {"deep nesting", Figure("<geometry scale=\"12\"/>" + deep), false},
        {"garbage bytes", std::string("\xff\xfe\x00<\x01\x02", 6), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FigureView v;
        v.Paint();
        vxDrawView& view = v.View();
        ASSERT_TRUE(view.SetGeometryScale(48, 48));
        EXPECT_EQ(Read(view, c.text), c.parses);
        const ViewState after = StateOf(view);
        if (c.text.find("scale=\"12\"") != std::string::npos) {
            EXPECT_EQ(after.sx, 12);
        }
        EXPECT_TRUE(std::isfinite(after.ox) && std::isfinite(after.oy));
        // The view still maps every pixel to a finite world point.
        const s_point world = v.Transform().DeviceToWorld(wxPoint(10, 10));
        EXPECT_TRUE(std::isfinite(world.x.value) && std::isfinite(world.y.value));
        v.Paint();
    }
    // No view: nothing is read.
    vxDrawViewXmlParser parser(nullptr);
    const std::string good = Figure(R"(<geometry scale="12"/>)");
    EXPECT_FALSE(parser.ParseBuffer(good.data(), good.size()));
}

// ---- through the file: the zoom, and the round trip ----

namespace {

// Saves a figure of one point at world (2, 1) from a view with the given
// scale, origin shift, axes and zoom; the file's path and the device pixel the
// point showed at.
struct Saved {
    wxString path;
    wxPoint pixel;
    wxColour colour;
};

Saved SaveFigure(double scale, const s_point& origin, bool axes, double zoomFactor)
{
    FigureView v;
    vxDoc& doc = v.Doc();
    const vxItemShared p = AddPoint(doc, 2, 1);
    doc.RemoveItem(doc.FindLabelForPoint(p).lock());
    v.Paint();
    v.View().SetGeometryScale(scale, scale);
    // The origin moved from where the first drawing centred it.
    const s_point centred = v.Transform().GetOriginPosition();
    v.View().SetGeometryOrigin(s_point(centred.x.value + origin.x.value, centred.y.value + origin.y.value));
    v.View().axesStyle.SetVisible(axes);
    if (zoomFactor != 1)
        v.Transform().Zoom(zoomFactor);
    const wxImage picture = v.Paint();
    Saved out;
    out.pixel = v.Transform().WorldToDevice(s_point(2, 1));
    out.colour = wxColour(picture.GetRed(out.pixel.x, out.pixel.y), picture.GetGreen(out.pixel.x, out.pixel.y),
                          picture.GetBlue(out.pixel.x, out.pixel.y));
    out.path = wxFileName::CreateTempFileName("viewreader") + ".xml";
    const bool xmlSwitch = vxDocIO::GetXmlSwitch();
    vxDocIO::SetXmlSwitch(true);
    wxString error;
    doc.SetFilename(out.path);
    EXPECT_TRUE(vxDocIO::SaveDocumentFile(doc, out.path, error)) << error;
    vxDocIO::SetXmlSwitch(xmlSwitch);
    return out;
}

}  // namespace

TEST(ViewSettingsReader, AFigureReopenedShowsTheViewItWasSavedWith)
{
    struct Case {
        const char* what;
        double scale;
        s_point origin;
        double zoom;
    };
    const Case cases[] = {
        {"scale and origin", 30, s_point(-12, 9), 1},
        {"zoomed in", 12, s_point(7, -4), 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Saved saved = SaveFigure(c.scale, c.origin, false, c.zoom);
        FigureView v;
        ASSERT_TRUE(v.Doc().OnOpenDocument(saved.path));
        const wxImage picture = v.Paint();
        FigureView::Save(picture, std::string("reopened_view_") + (c.zoom != 1 ? "zoomed" : "plain"));
        EXPECT_EQ(v.Transform().GetScaleX(), c.scale);
        EXPECT_FALSE(v.View().axesStyle.GetVisible(kAxesKind));
        const wxPoint shown = v.Transform().WorldToDevice(s_point(2, 1));
        EXPECT_LE(std::abs(shown.x - saved.pixel.x), 1);
        EXPECT_LE(std::abs(shown.y - saved.pixel.y), 1);
        EXPECT_TRUE(NearAround(picture, saved.pixel.x, saved.pixel.y, saved.colour, 1, 40))
            << "the point is drawn on the pixel it had";
        EXPECT_FALSE(v.Doc().IsModified()) << "opening shows the view without changing the figure";
        std::remove(saved.path.utf8_string().c_str());
    }
}

TEST(ViewSettingsReader, AZoomThatIsNotPositiveIsIgnored)
{
    for (const char* zoom : {"0", "-2", "nan", ""}) {
        SCOPED_TRACE(zoom);
        const Saved saved = SaveFigure(20, s_point(5, 5), true, 1);
        // The saved display element, its zoom replaced.
        std::FILE* in = std::fopen(saved.path.utf8_string().c_str(), "rb");
        ASSERT_NE(in, nullptr);
        std::string bytes;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            bytes.append(buffer, n);
        std::fclose(in);
        std::u16string text;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
        const std::size_t at = text.find(u"zoom=\"");
        ASSERT_NE(at, std::u16string::npos);
        const std::size_t end = text.find(u'"', at + 6);
        std::u16string replaced(zoom, zoom + std::char_traits<char>::length(zoom));
        text.replace(at + 6, end - at - 6, replaced);
        std::string out = "\xFF\xFE";
        for (char16_t ch : text) {
            out += static_cast<char>(ch & 0xFF);
            out += static_cast<char>(ch >> 8);
        }
        std::FILE* file = std::fopen(saved.path.utf8_string().c_str(), "wb");
        std::fwrite(out.data(), 1, out.size(), file);
        std::fclose(file);

        double zoomBefore = 0;
        {
            FigureView fresh;
            fresh.Paint();
            zoomBefore = fresh.View().GetZoom();
        }
        FigureView v;
        ASSERT_TRUE(v.Doc().OnOpenDocument(saved.path));
        v.Paint();
        EXPECT_EQ(v.View().GetZoom(), zoomBefore);
        const s_point world = v.Transform().DeviceToWorld(wxPoint(5, 5));
        EXPECT_TRUE(std::isfinite(world.x.value) && std::isfinite(world.y.value));
        std::remove(saved.path.utf8_string().c_str());
    }
}
