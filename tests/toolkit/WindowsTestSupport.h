#pragma once

// Shared by the window tests: a settings store on a temporary file, and
// mouse events handed straight to a window's handler.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include <wx/event.h>
#include <wx/image.h>
#include <wx/app.h>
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
