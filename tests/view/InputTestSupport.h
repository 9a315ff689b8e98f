// Input built as the toolkit builds it and processed through the canvas's
// own handler, a mode that records what reaches it, and counters of the
// commands the view runs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/xrc/xmlres.h>

#include "view/core/vxCanvas.h"
#include "view/core/vxDrawView.h"
#include "view/modes/vxDrawViewMode.h"

inline wxMouseEvent MouseEvent(wxEventType type, int x, int y, bool left = false, bool right = false)
{
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetLeftDown(left);
    event.SetRightDown(right);
    return event;
}

inline wxKeyEvent KeyEvent(wxEventType type, int code, bool ctrl = false, bool alt = false)
{
    wxKeyEvent event(type);
    event.m_keyCode = code;
    event.SetControlDown(ctrl);
    event.SetAltDown(alt);
    return event;
}

// Through the canvas, as the toolkit delivers it; whether it was handled.
inline bool SendToCanvas(vxCanvas& canvas, wxEvent& event)
{
    event.SetEventObject(&canvas);
    return canvas.GetEventHandler()->ProcessEvent(event);
}

// A command of the view's command table by resource name.
inline void RunMenu(vxDrawView& view, const std::string& name)
{
    wxCommandEvent command(wxEVT_MENU, wxXmlResource::GetXRCID(name));
    view.ProcessEvent(command);
}

// The toolkit's update pass over one command of the view.
struct UpdateState {
    bool handled, enabled, checked, setChecked;
};

inline UpdateState AskUpdate(vxDrawView& view, int id, wxObject* source = nullptr)
{
    wxUpdateUIEvent update(id);
    update.SetEventObject(source);
    update.Enable(true);
    const bool handled = view.ProcessEvent(update);
    return {handled, update.GetEnabled(), update.GetChecked(), update.GetSetChecked()};
}

inline UpdateState AskUpdate(vxDrawView& view, const std::string& name, wxObject* source = nullptr)
{
    return AskUpdate(view, wxXmlResource::GetXRCID(name), source);
}

// Records every call the view makes into it.
class ProbeMode : public vxDrawView::Mode {
public:
    explicit ProbeMode(int kind, bool consumeChars = true) : kind_(kind), consumeChars_(consumeChars) {}
    int GetKind() override { return kind_; }
    void OnMouse(wxMouseEvent& event) override { mouse.push_back(event.GetEventType()); }
    void OnKeyDown(wxKeyEvent& event) override { keysDown.push_back(event.GetKeyCode()); }
    void OnChar(wxKeyEvent& event) override
    {
        chars.push_back(event.GetKeyCode() != 0 ? event.GetKeyCode() : static_cast<int>(event.GetUnicodeKey()));
        shifted.push_back(event.ShiftDown());
        if (!consumeChars_)
            event.Skip();
    }
    void OnCommand(wxCommandEvent& event) override { commands.push_back(event.GetId()); }
    void OnIdle(wxIdleEvent&) override { ++idles; }
    void Cancel() override { ++cancels; }
    void Deactivate() override { ++deactivations; }

    std::vector<wxEventType> mouse;
    std::vector<int> keysDown, chars, commands;
    std::vector<bool> shifted;
    int idles = 0, cancels = 0, deactivations = 0;

private:
    int kind_;
    bool consumeChars_;
};

// Counts the command handlers the view runs by resource name (bound before
// the command table, so the real handler does not run).
class CommandCounter {
public:
    CommandCounter(vxDrawView& view, const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            const int id = wxXmlResource::GetXRCID(name);
            view.Bind(wxEVT_MENU, [this, name](wxCommandEvent&) { ++counts[name]; }, id);
        }
    }
    int operator[](const std::string& name) const
    {
        const auto found = counts.find(name);
        return found != counts.end() ? found->second : 0;
    }
    int Total() const
    {
        int total = 0;
        for (const auto& [name, count] : counts)
            total += count;
        return total;
    }
    void Clear() { counts.clear(); }

    std::map<std::string, int> counts;
};
