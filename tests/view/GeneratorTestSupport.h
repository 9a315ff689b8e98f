// A figure of every item kind the generator commands work on, in a real
// view; commands run by resource name through the view's command table, the
// last click set through the canvas, and what a command added read back.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "ViewCommandsTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "engine/facade/FigureEngine.h"
#include "items/DocumentOperations.h"
#include "items/UndoHarness.h"
#include "items/vxViewTransform.h"
#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/modes/vxEditModes.h"

constexpr double kPi = 3.14159265358979323846;

// Points, segments, lines, circles, a conic, an arc, a polygon, a vector and
// axes are added on demand; each addition is its own step.
struct GeneratorScene {
    ViewHarness harness;
    vxDoc* doc = harness.NewFigure();
    vxDrawView* view = harness.ViewOf(doc);

    vxItemShared Point(double x, double y) { return ops::AddPoint(*doc, x, y); }
    vxItemShared Segment(const vxItemShared& a, const vxItemShared& b) { return ops::AddSegment(*doc, a, b); }
    vxItemShared Circle(const vxItemShared& centre, const vxItemShared& rim) { return ops::AddCircle(*doc, centre, rim); }
    vxItemShared Line(double a, double b, double c)
    {
        return doc->AddLineInfinite(s_line(s_vector(a, b), SCReal(c)), {}).lock();
    }
    vxItemShared Ellipse(const vxItemShared& f1, const vxItemShared& f2, const vxItemShared& through)
    {
        return doc->AddEllipse(f1, f2, through).lock();
    }
    // The arc of the circle between the polar angles (radians).
    vxItemShared Arc(const vxItemShared& circle, double from, double to)
    {
        vxItemWeak start, end;
        return doc->AddArc(circle, SCReal(from), SCReal(to), start, end).lock();
    }

    // Selects exactly these (the document keeps them in its own order).
    void Select(std::initializer_list<vxItemShared> items) { SelectOnly(*doc, items); }
    // A left click at the world point, as the canvas passes it to the view
    // (the view keeps it as the document's last click). The select tool
    // applies its click rules to it; the selection made before is given
    // back, since these figures are selected directly and the click only
    // tells where the pointer was.
    void ClickAt(double x, double y)
    {
        vxItemWeakList weak;
        doc->GetSelection(weak);
        std::vector<vxItemShared> selected;
        for (const vxItemWeak& item : weak)
            selected.push_back(item.lock());
        const wxPoint device = view->GetTransform()->WorldToDevice(s_point(x, y));
        wxMouseEvent down = MouseEvent(wxEVT_LEFT_DOWN, device.x, device.y, true);
        SendToCanvas(*view->GetCanvas(), down);
        wxMouseEvent up = MouseEvent(wxEVT_LEFT_UP, device.x, device.y, false);
        SendToCanvas(*view->GetCanvas(), up);
        SelectOnly(*doc, selected);
    }
    // A command; the value edit it opens ends as when the user picks the
    // select tool (valid content applied silently, none asked for), which
    // records the command's entry.
    void Run(const char* command)
    {
        RunOpen(command);
        if (dynamic_cast<vxDrawView::EditMode*>(view->GetCurrentMode().get()) != nullptr)
            view->SetSelectMode();
    }
    // A command whose value edit stays open.
    void RunOpen(const char* command) { RunMenu(*view, command); }

    std::size_t ItemCount() { return doc->GetItemSet()->priority.Items().size(); }
    // The items made after the given count of items ever made.
    std::vector<vxItemShared> ItemsSince(std::uint64_t creation)
    {
        std::vector<vxItemShared> made;
        for (const vxItemShared& item : doc->GetItemSet()->priority.Items())
            if (item->GetCreationIndex() > creation)
                made.push_back(item);
        return made;
    }
    template <class Item>
    std::vector<std::shared_ptr<Item>> All()
    {
        std::vector<std::shared_ptr<Item>> found;
        for (const vxItemShared& item : doc->GetItemSet()->priority.Items())
            if (auto cast = std::dynamic_pointer_cast<Item>(item))
                found.push_back(cast);
        return found;
    }
    template <class Item>
    std::shared_ptr<Item> Newest()
    {
        std::shared_ptr<Item> newest;
        for (const auto& item : All<Item>())
            if (!newest || item->GetCreationIndex() > newest->GetCreationIndex())
                newest = item;
        return newest;
    }
    s_point At(const vxItemShared& point) { return point->GetEngineObject()->as_point(); }
};

// A creation index below every item made from now on (what ItemsSince counts from).
inline std::uint64_t NextCreation() { return vxItem::ReserveCreationIndices(1); }

// Whether the selection is exactly these items.
inline bool SelectionIs(vxDoc& doc, std::set<vxItemShared> wanted)
{
    vxItemWeakList selected;
    doc.GetSelection(selected);
    std::set<vxItemShared> got;
    for (const vxItemWeak& w : selected)
        got.insert(w.lock());
    return got == wanted;
}

// The item's value expression as linear text.
inline std::u16string ValueText(const vxItemShared& item)
{
    SymExpression e;
    if (item)
        item->GetValueExpression(e);
    return e.GetObject() != nullptr ? e.GetObject()->ToLinearText(0) : std::u16string();
}
