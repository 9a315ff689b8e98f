// The rotation and dilation tools on a real, painted view: the centre made
// where the button goes up, the transform's value opened for typing, and
// Esc in that edit taking the whole tool back.
#include "GeneratorTestSupport.h"

#include "items/vxPoint.h"
#include "items/vxTransform.h"

TEST(TransformTools, RotationReleasedOnEmptyCanvasMakesTheCentreAndOpensTheValue)
{
    for (const char* tool : {"CONSTRUCT_ROTATION", "CONSTRUCT_DILATION"}) {
        SCOPED_TRACE(tool);
        GeneratorScene s;
        const vxItemShared source = s.Point(2, 2);
        s.Select({source});
        const int steps = StepCount(*s.doc);
        const std::string before = CanonicalDump(*s.doc);
        s.RunOpen(tool);
        const wxPoint at = s.view->GetTransform()->WorldToDevice(s_point(-2.0, -1.0));
        for (wxEventType type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
            wxMouseEvent event = MouseEvent(type, at.x, at.y, type == wxEVT_LEFT_DOWN);
            SendToCanvas(*s.view->GetCanvas(), event);
        }
        ASSERT_EQ(s.All<vxCentralTransform>().size(), 1u);
        // The centre is a new point where the button went up.
        const s_point where = s.view->GetTransform()->DeviceToWorld(at);
        bool centre = false;
        for (const auto& p : s.All<vxPoint>())
            centre = centre || (p != source && std::hypot(s.At(p).x.value - where.x.value,
                                                          s.At(p).y.value - where.y.value) < 1e-9);
        EXPECT_TRUE(centre);
        ASSERT_NE(dynamic_cast<vxDrawView::EditMode*>(s.view->GetCurrentMode().get()), nullptr);
        // Esc in the edit takes the tool's whole step back.
        wxKeyEvent esc = KeyEvent(wxEVT_KEY_DOWN, WXK_ESCAPE);
        SendToCanvas(*s.view->GetCanvas(), esc);
        EXPECT_EQ(StepCount(*s.doc), steps);
        EXPECT_EQ(CanonicalDump(*s.doc), before);
    }
}
