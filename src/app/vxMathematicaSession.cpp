// The application's one link to the Mathematica front end: finding the front
// end's program (asking the user once), launching it through the link
// library, and closing the link with or without asking it to exit.
#include <memory>
#include <string>
#include <vector>

#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "app/vxApp.h"
#include "app/vxFrame.h"
#include "toolkit/SettingsStore.h"

namespace {

// The store's key of the front end's path, relative to the store's group.
const char* const kFrontEndPathKey = "Mathematica";

// The drawing views reach the application's link through this session.
class AppMathLinkSession : public MathLinkSession {
public:
    MathLink* GetMathLink() override
    {
        vxApp* app = vxApp::GetRunning();
        return app != nullptr ? app->OpenMathLink() : nullptr;
    }
    bool CloseMathLink(bool sendExit) override
    {
        vxApp* app = vxApp::GetRunning();
        return app != nullptr && app->CloseMathLink(sendExit);
    }
};

// The stored path when it names a file; else the user is asked (empty on
// Cancel, the stored value then left as it was).
wxString FrontEndPath()
{
    wxConfigBase* store = GetSettingsStore(true);
    wxString path;
    if (store != nullptr)
        store->Read(kFrontEndPathKey, &path);
    if (!path.empty() && wxFileName::FileExists(path))
        return path;
    const wxString name = MathematicaProgramName();
    wxWindow* parent = GetAppMainFrame();
    const wxString text =
        wxGetTranslation("This appears to be the first time you have sent an expression to Mathematica or your "
                         "Mathematica installation path has changed.\n\nPlease browse to the location of Mathematica "
                         "on your computer and find ") +
        name;
    if (wxMessageBox(text, wxGetTranslation("Send to Mathematica"), wxOK | wxCANCEL, parent) != wxOK)
        return wxString();
    wxFileDialog dialog(parent, wxGetTranslation("Please browse to ") + name, wxString(), name, name,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    path = dialog.GetPath();
    if (path.empty() || !wxFileName::FileExists(path))
        return wxString();
    if (store != nullptr) {
        store->Write(kFrontEndPathKey, path);
        store->Flush();
    }
    return path;
}

}  // namespace

std::shared_ptr<MathLinkSession> MakeAppMathLinkSession() { return std::make_shared<AppMathLinkSession>(); }

wxString MathematicaProgramName()
{
#ifdef __WINDOWS__
    return "Mathematica.exe";
#else
    return "Mathematica";
#endif
}

std::string MathematicaLaunchCommand(const wxString& path)
{
    // Inside the quotes only a quote and a backslash need escaping.
    std::string command = "\"";
    for (const char c : std::string(path.utf8_str())) {
        if (c == '"' || c == '\\')
            command += '\\';
        command += c;
    }
    command += "\" -mathlink";
    return command;
}

MathLink* vxApp::OpenMathLink()
{
    if (m_mathLink)
        return m_mathLink.get();
    const wxString path = FrontEndPath();
    if (path.empty())
        return nullptr;
    MathLinkLibrary& library = GetMathLinkLibrary();
    // An environment left from an earlier failure is released first.
    if (m_mathEnvironment != 0)
        library.MLDeinitialize(m_mathEnvironment);
    m_mathEnvironment = library.MLInitialize();
    if (m_mathEnvironment == 0)
        return nullptr;
    std::string command = MathematicaLaunchCommand(path);
    std::string nameSwitch = "-linkname", modeSwitch = "-linkmode", mode = "launch";
    std::vector<char*> argv = {nameSwitch.data(), command.data(), modeSwitch.data(), mode.data()};
    int error = 0;
    std::unique_ptr<MathLink> link = library.MLOpenArgv(m_mathEnvironment, argv.data(), argv.data() + argv.size(), &error);
    if (link && link->MLConnect() == 0) {
        link->MLClose();
        link.reset();
    }
    if (!link) {
        // A failed open keeps no environment behind.
        library.MLDeinitialize(m_mathEnvironment);
        m_mathEnvironment = 0;
        return nullptr;
    }
    m_mathLink = std::move(link);
    return m_mathLink.get();
}

bool vxApp::CloseMathLink(bool sendExit)
{
    if (!m_mathLink)
        return false;
    if (sendExit) {
        m_mathLink->MLNewPacket();
        m_mathLink->MLPutFunction("Exit", 0);
        m_mathLink->MLEndPacket();
        m_mathLink->MLFlush();
    }
    m_mathLink->MLClose();
    m_mathLink.reset();
    GetMathLinkLibrary().MLDeinitialize(m_mathEnvironment);
    m_mathEnvironment = 0;
    return true;
}
