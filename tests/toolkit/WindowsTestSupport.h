#pragma once

// Shared by the window tests: a settings store on a temporary file, mouse
// events handed straight to a window's handler, a window manager, and the
// texts of a dialog measured against the room they have.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <wx/event.h>
#include <wx/image.h>
#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "toolkit/SettingsStore.h"
#include "toolkit/wxConfigEx.h"

// Installs a settings store on a file of a temporary folder for one test.
class StoreOnFile {
public:
    explicit StoreOnFile(const std::string& path) : m_path(path) { Open(); }
    ~StoreOnFile() { delete SetSettingsStore(nullptr); }
    // Flushes and drops the store, then opens a fresh one on the same file.
    void Reopen()
    {
        GetSettingsStore(false)->Flush();
        delete SetSettingsStore(nullptr);
        Open();
    }

private:
    void Open() { delete SetSettingsStore(new wxConfigEx("pl_test", "pl_test", m_path, wxString(), wxCONFIG_USE_LOCAL_FILE)); }
    std::string m_path;
};


// Hands a mouse event of `type` at (x, y) in client coordinates to the window.
inline bool SendMouse(wxWindow* window, wxEventType type, int x, int y)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = type == wxEVT_LEFT_DOWN;
    return window->GetEventHandler()->ProcessEvent(event);
}

// Lets pending events and paints run.
inline void Settle(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
}

// The whole X screen as the test's display shows it (ImageMagick's import).
inline wxImage CaptureScreen()
{
    char pattern[] = "/tmp/pl_screen_XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0)
        return wxImage();
    close(fd);
    const std::string path = std::string(pattern) + ".png";
    std::system(("import -window root png:" + path + " 2>/dev/null").c_str());
    wxImage image;
    image.LoadFile(path, wxBITMAP_TYPE_PNG);
    std::remove(path.c_str());
    std::remove(pattern);
    return image;
}

// The colour at a point of a window's client area on the captured screen.
inline wxColour ScreenPixel(const wxImage& screen, wxWindow* window, int x, int y)
{
    const wxPoint at = window->ClientToScreen(wxPoint(x, y));
    if (!screen.IsOk() || at.x < 0 || at.y < 0 || at.x >= screen.GetWidth() || at.y >= screen.GetHeight())
        return wxColour();
    return wxColour(screen.GetRed(at.x, at.y), screen.GetGreen(at.x, at.y), screen.GetBlue(at.x, at.y));
}

// Runs a window manager (openbox) on the test display for one test: only a
// managed window can be maximised, and focus follows as a desktop gives it.
class WindowManager {
public:
    WindowManager()
    {
        if (std::system("command -v openbox >/dev/null 2>&1") != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        wxMilliSleep(700);
    }
    ~WindowManager()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool Running() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};

// Every text of a dialog in the room it has: each line of a label no
// wider than the label (GTK wraps a line it has no width for, and the line
// pushed out of the label's height is lost), its lines within the label's
// height, and every control inside the client area.
inline std::string TextsCutIn(wxWindow* dialog)
{
    std::string cut;
    const wxRect client(dialog->GetClientSize());
    for (wxWindow* child : dialog->GetChildren()) {
        auto* control = dynamic_cast<wxControl*>(child);
        if (control == nullptr || !control->IsShown())
            continue;
        const wxString name = control->GetName();
        if (!client.Contains(control->GetRect()))
            cut += " " + name.utf8_string() + " outside the client area;";
        auto* label = dynamic_cast<wxStaticText*>(control);
        if (label == nullptr)
            continue;
        wxClientDC dc(label);
        dc.SetFont(label->GetFont());
        const wxArrayString lines = wxSplit(label->GetLabel(), '\n', '\0');
        int height = 0;
        for (const wxString& line : lines) {
            const wxSize extent = dc.GetTextExtent(line);
            height += extent.y;
            if (extent.x > label->GetSize().x)
                cut += " \"" + line.utf8_string() + "\" is " + std::to_string(extent.x) + " wide in " +
                       std::to_string(label->GetSize().x) + ";";
        }
        if (height > label->GetSize().y)
            cut += " " + name.utf8_string() + " has " + std::to_string(lines.size()) + " lines in " +
                   std::to_string(label->GetSize().y) + " pixels;";
    }
    return cut;
}
