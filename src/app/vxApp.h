#pragma once

// The application object: the command line, start-up (configuration store,
// document templates, language, handlers, resources, main frame, the files
// to open) and the shutdown order; and the program-wide services built on
// it: the program folder, the resource path rule and the main frame
// pointer. GUI thread only.

#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/string.h>

#include "platform/MathLink.h"
#include "toolkit/FileSystemLinks.h"
#include "toolkit/ProgramFolder.h"

class vxCommandInterpreter;
class vxFrame;
class wxCmdLineParser;
class wxDocManagerEx;
class wxDocTemplate;
class wxLocaleEx;

class vxTerminationWatch;
class vxApp : public wxApp {
public:
    vxApp();
    ~vxApp() override;

    // The toolkit's application operations. OnInit always answers true: a
    // command line the parser refuses leaves every switch at its default.
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    bool OnInit() override;
    int OnExit() override;

    // Where an interface resource is: the program folder, then "res.zip"
    // and "#zip:" while the resource archive is used, else "res/", then the
    // name.
    static wxString GetResourcePath(const wxString& name);

    wxDocManagerEx* GetDocManager() const { return m_docManager; }
    wxLocaleEx* GetLocaleEx() const { return m_locale.get(); }
    // A copy of the interface languages found at start-up (name -> id).
    LanguageTable GetLanguages() const;
    // The file arguments, each made absolute against the folder the program
    // was started in.
    const std::vector<wxString>& GetFilesToOpen() const { return m_files; }
    bool IsTestMenuOn() const { return m_testMenu; }
    bool IsSkipSplashOn() const { return m_skipSplash; }
    bool IsXmlOn() const { return m_xml; }
    bool IsConvertOn() const { return m_convert; }
    long GetPort() const { return m_port; }
    // The stored language read at start-up.
    int GetLanguage() const { return m_language; }

    // The running application, when it is a vxApp.
    static vxApp* GetRunning();

    // The one link to the Mathematica front end: the open one, or a new one
    // that launches the front end (asking once where its program is); null
    // when there is none.
    MathLink* OpenMathLink();
    // False, doing nothing, when no link is open; otherwise closes the link
    // (first asking the front end to exit when told) and its environment.
    bool CloseMathLink(bool sendExit);

    // The file names start-up loads from the "res" folder, in order.
    static std::vector<wxString> ResourceFolderFiles(bool withTestFiles);

private:
    void ResetSwitches();
    void ParseCommandLine();
    // The working folder becomes the program folder (none with "cwd").
    void EnterProgramFolder();
    // The archive in the working folder, unless the folder is asked for.
    void ChooseResourceArchive(bool folderSwitch);
    void CreateTemplates();
    void InitLanguage();
    void AddHandlers();
    void LoadResources();
    void CreateMainFrame();
    void FillRecentFilesMenu();
    void FillLanguageMenu();
    void ShowMainFrame();
    void OpenStartFiles();

    wxDocManagerEx* m_docManager = nullptr;  // owned; deleted at exit
    std::unique_ptr<vxTerminationWatch> m_terminationWatch;
    std::unique_ptr<vxCommandInterpreter> m_interpreter;
    std::unique_ptr<wxLocaleEx> m_locale;
    std::vector<wxString> m_files;
    bool m_testMenu = false;
    bool m_skipSplash = false;
    bool m_useArchive = true;
    bool m_xml = false;
    bool m_convert = false;
    long m_port = -1;
    int m_language = 0;
    // Start-up's window size and state.
    bool m_sizeUsable = false;
    bool m_maximised = true;
    // The Mathematica session (0 and null when none is open).
    MLEnvironment m_mathEnvironment = 0;
    std::unique_ptr<MathLink> m_mathLink;
};

// The front end's program as the link library launches it: the path quoted
// (so that blanks stay inside it), then " -mathlink".
std::string MathematicaLaunchCommand(const wxString& path);
// The file name of the front end's program on this platform.
wxString MathematicaProgramName();
// The session through which the drawing views reach the running
// application's link.
std::shared_ptr<MathLinkSession> MakeAppMathLinkSession();

// The view's default zoom choice: 1, or 0 with the "zoom" switch.
int GetDefaultZoomChoice();

// The main frame, null before start-up made it and after it is destroyed.
vxFrame* GetAppMainFrame();
void SetAppMainFrame(vxFrame* frame);
