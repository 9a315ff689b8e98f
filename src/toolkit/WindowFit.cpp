#include "toolkit/WindowFit.h"

#include <algorithm>
#include <memory>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

wxRect ScreenAreaOf(const wxWindow* window)
{
    const int display = window != nullptr ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
}

wxWindow* MainWindowFor(const wxWindow* window)
{
    // A dialog opened from another one (the plot window's properties) opens
    // over that one; every other over the main window.
    if (window != nullptr && window->GetParent() != nullptr) {
        wxWindow* owner = wxGetTopLevelParent(window->GetParent());
        if (owner != nullptr && owner != window && owner->IsShown())
            return owner;
    }
    wxWindow* main = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    return main != nullptr && main != window && main->IsShown() ? main : nullptr;
}

void FitAndPlace(wxTopLevelWindow& window, bool keepPlace, const wxSize& wanted)
{
    wxWindow* main = MainWindowFor(&window);
    // The screen of the main window for a window not yet shown.
    const wxRect area = ScreenAreaOf(keepPlace || main == nullptr ? &window : main);
    wxSize size = window.GetSize();
    if (wxSizer* sizer = window.GetSizer()) {
        const wxSize least = window.ClientToWindowSize(sizer->GetMinSize());
        size.IncTo(least);
        // What a window may not shrink below, within the screen.
        window.SetMinSize(wxSize(std::min(least.x, area.width), std::min(least.y, area.height)));
    }
    if (wanted != wxDefaultSize)
        size.IncTo(wanted);
    size.DecTo(area.GetSize());
    wxRect rect(window.GetPosition(), size);
    if (!keepPlace)
        rect = rect.CentreIn(main != nullptr ? main->GetScreenRect() : area);
    rect.x = std::clamp(rect.x, area.x, std::max(area.x, area.GetRight() - rect.width + 1));
    rect.y = std::clamp(rect.y, area.y, std::max(area.y, area.GetBottom() - rect.height + 1));
    window.SetSize(rect);
    // A window manager may place and size a window shown the first time as
    // it likes (openbox: the screen's corner, a frame at its least size):
    // put back where and as large as it was meant once shown.
    if (!window.IsShown()) {
        auto done = std::make_shared<bool>(false);
        wxTopLevelWindow* shown = &window;
        window.Bind(wxEVT_SHOW, [shown, rect, done](wxShowEvent& event) {
            event.Skip();
            if (*done || !event.IsShown())
                return;
            *done = true;
            if (shown->GetPosition() != rect.GetPosition())
                shown->Move(rect.GetPosition());
            // The size the window manager settles on comes after the show.
            wxWeakRef<wxTopLevelWindow> alive(shown);
            shown->CallAfter([alive, rect] {
                if (alive && (alive->GetSize().x < rect.width || alive->GetSize().y < rect.height))
                    alive->SetSize(rect);
            });
        });
    }
}
