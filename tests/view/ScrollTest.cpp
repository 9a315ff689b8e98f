// Scrolling: the new position of a bar for each scroll-window event.
#include <gtest/gtest.h>

#include <wx/event.h>

#include "view/core/vxDrawView.h"

namespace {

// One row of the table: the bar's state before the event and the position expected after it.
// eventPosition matters just to the two thumb rows; the others pass 0.
struct ScrollCase {
    const char* name;
    wxEventType type;
    int position, thumb, range, eventPosition;
    int expected;
};

TEST(DrawViewScroll, EachEventTypeGivesItsClampedPosition)
{
    // The line rows pin down the rounding: 109 / 10 is cut to 10, so 40 goes to 30 and not to 29.
    // The lower limit 0 gives way to the upper limit range - thumb, so a range of 60 with a thumb
    // of 100 ends at -40, even for the top event.
    const ScrollCase cases[] = {
        {"top", wxEVT_SCROLLWIN_TOP, 40, 100, 500, 0, 0},
        {"top with a range shorter than the thumb", wxEVT_SCROLLWIN_TOP, 0, 100, 60, 0, -40},
        {"bottom stops at range - thumb", wxEVT_SCROLLWIN_BOTTOM, 40, 100, 500, 0, 400},
        {"line down is a tenth of the thumb", wxEVT_SCROLLWIN_LINEDOWN, 40, 105, 500, 0, 50},
        {"line up is a tenth of the thumb", wxEVT_SCROLLWIN_LINEUP, 40, 109, 500, 0, 30},
        {"line up stops at 0", wxEVT_SCROLLWIN_LINEUP, 5, 100, 500, 0, 0},
        {"line down stops at range - thumb", wxEVT_SCROLLWIN_LINEDOWN, 395, 100, 500, 0, 400},
        {"page up", wxEVT_SCROLLWIN_PAGEUP, 250, 100, 500, 0, 150},
        {"page down stops at range - thumb", wxEVT_SCROLLWIN_PAGEDOWN, 350, 100, 500, 0, 400},
        {"thumb track takes the event's position", wxEVT_SCROLLWIN_THUMBTRACK, 0, 100, 500, 123, 123},
        {"thumb release beyond the end", wxEVT_SCROLLWIN_THUMBRELEASE, 0, 100, 500, 450, 400},
        {"line down with a short range", wxEVT_SCROLLWIN_LINEDOWN, 0, 100, 60, 0, -40},
    };
    for (const ScrollCase& c : cases)
        EXPECT_EQ(vxDrawView::ScrollTarget(c.type, c.position, c.thumb, c.range, c.eventPosition), c.expected)
            << c.name;
}

}  // namespace
