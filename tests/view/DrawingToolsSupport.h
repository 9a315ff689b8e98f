// A drawing tool on a real view driven by mouse and key events through the
// canvas, as the toolkit delivers them, with the canvas painted after every
// click (so that the next pick sees what the last one made), and what the
// figure and its undo history hold read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// Before the view tests' helpers, whose AddPoint its operations must not see.
#include "items/UndoHarness.h"

#include "FigureViewSupport.h"
#include "InputTestSupport.h"
#include "document/vxDocUndo.h"
#include "items/vxViewTransform.h"

struct DrawingTool {
    explicit DrawingTool(const char* tool = nullptr)
    {
        v.Paint();
        // The history's first entry holds the empty figure (the first paint
        // starts the history), so that each step below is one entry.
        Doc().AddPointAtPosition(s_point(1000.0, 1000.0), SCReal(0.0));
        ops::History(Doc()).Undo();
        wxMouseEvent enter = MouseEvent(wxEVT_ENTER_WINDOW, 0, 0);
        SendToCanvas(v.Canvas(), enter);
        if (tool != nullptr)
            RunMenu(v.View(), tool);
    }

    vxDoc& Doc() { return v.Doc(); }
    vxDrawView& View() { return v.View(); }
    wxPoint At(double x, double y) { return v.Transform().WorldToDevice(s_point(x, y)); }
    s_point World(const wxPoint& p) { return v.Transform().DeviceToWorld(p); }

    void Send(wxEventType type, const wxPoint& p, bool left, bool shift = false)
    {
        wxMouseEvent event = MouseEvent(type, p.x, p.y, left);
        event.SetShiftDown(shift);
        SendToCanvas(v.Canvas(), event);
    }
    void Move(const wxPoint& p, bool left = false, bool shift = false) { Send(wxEVT_MOTION, p, left, shift); }
    void Press(const wxPoint& p, bool shift = false) { Send(wxEVT_LEFT_DOWN, p, true, shift); }
    void Release(const wxPoint& p, bool shift = false) { Send(wxEVT_LEFT_UP, p, false, shift); }
    void Click(const wxPoint& p, bool shift = false)
    {
        Move(p, false, shift);
        Press(p, shift);
        Release(p, shift);
        v.Paint();
    }
    // A left drag in steps of 4 pixels (at most 60 steps).
    void Drag(const wxPoint& from, const wxPoint& to, bool shift = false)
    {
        Move(from, false, shift);
        Press(from, shift);
        const int steps = std::clamp(static_cast<int>(std::hypot(double(to.x) - from.x, double(to.y) - from.y) / 4), 1, 60);
        for (int i = 1; i <= steps; ++i) {
            const double f = static_cast<double>(i) / steps;
            Move(wxPoint(static_cast<int>(from.x + (double(to.x) - from.x) * f),
                         static_cast<int>(from.y + (double(to.y) - from.y) * f)),
                 true, shift);
        }
        Release(to, shift);
        v.Paint();
    }
    void Key(int code)
    {
        wxKeyEvent key = KeyEvent(wxEVT_KEY_DOWN, code);
        SendToCanvas(v.Canvas(), key);
    }
    // The undo command as the view receives it.
    void Undo()
    {
        wxCommandEvent command(wxEVT_MENU, wxID_UNDO);
        View().ProcessEvent(command);
    }

    int Steps() { return ops::History(Doc()).GetCurrentIndex() + 1; }
    // The names of the steps from index `from` on.
    std::vector<std::string> StepsSince(int from)
    {
        std::vector<std::string> names;
        int i = 0;
        for (wxList::compatibility_iterator node = ops::History(Doc()).GetCommands().GetFirst(); node;
             node = node->GetNext(), ++i)
            if (i >= from)
                names.push_back(static_cast<wxCommand*>(node->GetData())->GetName().ToStdString());
        return names;
    }
    std::string Dump() { return CanonicalDump(Doc()); }

    template <class Item>
    std::vector<std::shared_ptr<Item>> All()
    {
        std::vector<std::shared_ptr<Item>> found;
        for (const vxItemShared& item : Doc().GetItemSet()->drawOrder.Items())
            if (auto typed = std::dynamic_pointer_cast<Item>(item))
                found.push_back(typed);
        return found;
    }
    static s_point PositionOf(const vxItemShared& item) { return item->GetEngineObject()->as_point(); }

    FigureView v;
};
