/*
 * Draws a single item on a test canvas and checks what was recorded, what was inked and what the
 * mouse would pick. Tests first fix the font and wait for the item's result, then draw it with
 * DrawAlone and hand the picture and recorder to the checks. Picking does not reuse that recorder:
 * PickedParts records the item again with drawing switched off. The other checks need no picture
 * and ask the image directly for its edit request or its verdict on a typed value.
 */
#include "ValueLabelTestSupport.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <wx/app.h>
#include <wx/cmdproc.h>

#include <gtest/gtest.h>

#include "document/vxDisplayProperties.h"
#include "drawing/dc/ktDC.h"

void UseTestFont(const vxItemShared& item)
{
    vxDisplayProperties style = item->GetDisplayProperties();
    style.SetTextFont(wxFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "DejaVu Sans"));
    item->SetDisplayProperties(style);
}

// Polls until the result is complete or 20 seconds have passed, and returns false on a timeout, so
// callers have to check it. The steady clock keeps the limit unaffected by changes to the system
// time.
bool WaitForResult(const vxItemShared& item)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    vxResult result;
    item->GetResult(result);
    while (result.status != vxResultComplete && std::chrono::steady_clock::now() < until) {
        // This function holds the thread, so it runs the queued events itself; a result that
        // depends on one of them could otherwise not arrive.
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        item->GetResult(result);
    }
    return result.status == vxResultComplete;
}

// Counts the commands kept in the processor's list. An undone command stays there until a new one
// replaces it, so undoing does not lower the number.
size_t UndoSteps(vxDoc& doc) { return doc.GetCommandProcessor()->GetCommands().GetCount(); }

// A pixel counts as ink when its darkest channel is below 200, so colours count as well as black:
// pure red has a darkest channel of 0, while a light grey of 220 is passed over. Points come row
// by row from the top.
std::vector<wxPoint> MarkedPixels(const wxImage& image)
{
    std::vector<wxPoint> marked;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (std::min({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}) < 200)
                marked.emplace_back(x, y);
    return marked;
}

DrawnAlone DrawAlone(vxItemImage& image, const vxItemShared& item, vxDoc& doc, const vxViewTransform& view)
{
    DrawingCanvas canvas;
    DrawnAlone drawn;
    drawn.recorder = DrawRecorded(canvas.DC(), view, image, item, doc);
    drawn.picture = canvas.Picture();
    return drawn;
}

std::set<int> PickedParts(vxItemImage& image, const vxItemShared& item, vxDoc& doc, const vxViewTransform& view,
                          const wxRect& mouse)
{
    DrawingCanvas canvas;
    // Nothing is painted, but the shapes are still recorded, which is all that the hit test needs.
    canvas.DC().enabled = false;
    const ktShapeRecorder recorder = DrawRecorded(canvas.DC(), view, image, item, doc);
    std::set<int> hits;
    for (const int key : recorder.GetPartKeys()) {
        if (key < 0)
            continue;  // -1 stands for every part at once
        // A fresh copy for each part, so that one part's pen width does not add to the next. A pen
        // of 3 turns a 4 by 4 query into 10 by 10.
        wxRect query = mouse;
        int width = 0;
        if (image.GetPenStyle(item, key, &width, nullptr))
            query.Inflate(width);
        if (recorder.Intersects(query, key))
            hits.insert(key);
    }
    return hits;
}

// Tests picking from both sides: on ink it has to find exactly this part, and just outside the
// rectangle nothing. A failed ASSERT leaves this helper but not the test that called it.
void ExpectPickedOnInkOnly(vxItemImage& image, const vxItemShared& item, vxDoc& doc, const vxViewTransform& view,
                           const DrawnAlone& drawn, int part)
{
    const wxRect bounds = drawn.recorder.GetPartBounds(part);
    ASSERT_FALSE(bounds.IsEmpty());
    const std::vector<wxPoint> ink = MarkedPixels(drawn.picture);
    ASSERT_FALSE(ink.empty());
    int tried = 0;
    // Samples a handful of pixels, as each try records the item anew. With 100 ink pixels the step
    // is 14, giving 8 samples; with fewer than 7 the step would be 0 and the loop endless, hence
    // the minimum of 1.
    for (std::size_t i = 0; i < ink.size(); i += std::max<std::size_t>(1, ink.size() / 7)) {
        const wxPoint p = ink[i];
        // Ink of other parts may lie in the picture, and it says nothing about this one.
        if (!bounds.Contains(p))
            continue;
        ++tried;
        EXPECT_EQ(PickedParts(image, item, doc, view, wxRect(p.x - 2, p.y - 2, 4, 4)), std::set<int>{part})
            << p.x << ", " << p.y;
    }
    EXPECT_GT(tried, 0) << "no ink inside the part's rectangle";
    // 3 pixels clear of the rectangle (and of the highlight pen's reach).
    int pen = 0;
    image.GetPenStyle(item, part, &pen, nullptr);
    // The query is widened by the pen, so the gap includes it. With a pen of 2 the probe starts 5
    // pixels away and 3 remain after widening.
    const int gap = 3 + pen;
    const int cx = bounds.x + bounds.width / 2, cy = bounds.y + bounds.height / 2;
    for (const wxRect& mouse : {wxRect(bounds.x - gap - 4, cy, 4, 4), wxRect(bounds.GetRight() + 1 + gap, cy, 4, 4),
                                wxRect(cx, bounds.y - gap - 4, 4, 4), wxRect(cx, bounds.GetBottom() + 1 + gap, 4, 4)})
        EXPECT_TRUE(PickedParts(image, item, doc, view, mouse).empty()) << mouse.x << ", " << mouse.y;
}

// Checks that the item draws its value label and nothing else, and returns the label's rectangle
// so the caller can test its place.
wxRect ExpectLabelIsTheWholePicture(const DrawnAlone& drawn, const std::string& name)
{
    DrawingCanvas::Save(drawn.picture, name);
    EXPECT_EQ(drawn.recorder.GetPartKeys(), (std::set<int>{-1, 1}));
    if (const ktShapeSet* before = drawn.recorder.GetPart(-1))
        EXPECT_TRUE(before->GetShapes().empty());
    const wxRect bounds = drawn.recorder.GetPartBounds(1);
    wxRect reach = bounds;
    // One pixel of slack for edges that spill over the measured rectangle.
    reach.Inflate(1);
    for (const wxPoint& p : MarkedPixels(drawn.picture)) {
        EXPECT_TRUE(reach.Contains(p)) << p.x << ", " << p.y;
        if (!reach.Contains(p))
            break;
    }
    return bounds;
}

void ExpectRequestForEveryPart(vxItemImage& image, const vxItemShared& item, vxDoc& doc, const vxViewTransform& view,
                               const ExpectedRequest& expected)
{
    const wxRect bounds(10, 20, 30, 12);
    // The label, the symbol's number and one these labels do not use: the part asked for must make
    // no difference to the request.
    for (const int part : {1, 0, 5}) {
        SCOPED_TRACE(testing::Message() << "part " << part);
        const vxItemTargetShared target = image.CreateTarget(item, bounds, part);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->partKey, -1);
        vxEditRequestShared request;
        target->Open(request, &doc, view);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetKind(), expected.kind);
        // The rectangle handed to CreateTarget has to reach the request unchanged, since it tells
        // the editor where to open.
        EXPECT_EQ(request->bounds, bounds);
        EXPECT_EQ(request->text, expected.text);
        EXPECT_EQ(request->acceptsPair, expected.acceptsPair);
        EXPECT_EQ(request->item.lock(), item);
    }
}

// An empty message means that the text should be accepted. The value is tried silently first and
// then with a box answered by Cancel, so a refusal gives 1 and then 2.
void ExpectVerdict(vxItemImage& image, const vxItemShared& item, vxDoc& doc, const std::u16string& text,
                   const wxString& message)
{
    const vxValue value = vxValue::ConstructFromText(text, 0);
    // Text that fails to parse would leave no expression to judge, so the helper stops here.
    ASSERT_TRUE(value.HasExpression());
    EXPECT_EQ(image.ValidateValue(&doc, item, value, false), message.empty() ? 0 : 1);
    AnsweringDialogs dialogs(wxID_CANCEL);
    EXPECT_EQ(image.ValidateValue(&doc, item, value, true), message.empty() ? 0 : 2);
    EXPECT_EQ(dialogs.shown, message.empty() ? 0 : 1);
    // For accepted text this also demands that no message was captured.
    EXPECT_EQ(dialogs.message, message);
    if (!message.empty())
        EXPECT_EQ(dialogs.caption, "Input Error");
}
