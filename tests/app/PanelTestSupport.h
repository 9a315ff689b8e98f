#pragma once

// Shared by the tool-panel tests: the panels of the running frame, the
// pixels of a window as the screen shows them, and where pictures of the
// panels are kept to be looked at.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/xrc/xmlres.h>

#include "AppTestSupport.h"
#include "app/vxToolPanel.h"
#include "app/vxToolPanelVariables.h"

template <class Panel>
Panel* FramePanel(vxFrame* frame, const char* paneName)
{
    if (frame == nullptr)
        return nullptr;
    wxAuiPaneInfo& pane = frame->GetDockingManager().GetPane(paneName);
    return pane.IsOk() ? dynamic_cast<Panel*>(pane.window) : nullptr;
}

inline ToolPanelModeMessage PanelMessage(int what, int kind = 0, vxDoc* document = nullptr)
{
    ToolPanelModeMessage message;
    message.what = what;
    message.kind = kind;
    message.document = document;
    return message;
}

template <class Control>
Control* PanelControl(wxWindow* panel, const char* name)
{
    return dynamic_cast<Control*>(panel->FindWindow(wxXmlResource::GetXRCID(name)));
}

// The window's client area as the screen shows it.
inline wxImage WindowPixels(wxWindow* window)
{
    window->Refresh();
    window->Update();
    Settle(2);
    const wxImage screen = CaptureScreen();
    const wxPoint at = window->ClientToScreen(wxPoint(0, 0));
    const wxSize size = window->GetClientSize();
    if (!screen.IsOk())
        return wxImage();
    return screen.GetSubImage(wxRect(at, size).Intersect(wxRect(screen.GetSize())));
}

// PL_PANEL_PICTURES names a folder to keep the panels' pictures in.
inline void KeepPicture(const wxImage& image, const std::string& name)
{
    const char* folder = std::getenv("PL_PANEL_PICTURES");
    if (folder != nullptr && *folder != '\0' && image.IsOk())
        image.SaveFile(std::string(folder) + "/" + name, wxBITMAP_TYPE_PNG);
}

// Every open figure marked saved, so that closing the program asks nothing.
inline void ForgetChanges()
{
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        for (wxDocument* document : manager->GetDocumentsVector())
            document->Modify(false);
}

// Answers every box and keeps what the last one said.
class AnsweredBoxes : public wxModalDialogHook {
public:
    AnsweredBoxes() { Register(); }
    ~AnsweredBoxes() override { Unregister(); }
    int shown = 0;
    wxString message;

protected:
    int Enter(wxDialog* dialog) override
    {
        ++shown;
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            message = box->GetMessage();
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// An animation clock the test moves by hand.
class SteppedClock : public vxAnimationClock {
public:
    std::int64_t Elapsed() override { return now - start; }
    void Restart() override { start = now; }
    std::int64_t now = 0;
    std::int64_t start = 0;
};
