#pragma once

// Shared by the application tests: one start of the real application with
// a given command line and a settings folder of its own, ended as the
// program ends; what the toolkit logged meanwhile; the settings file read
// back.

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/testing.h>

#include "app/vxApp.h"
#include "app/vxFrame.h"
#include "toolkit/ToolkitTestSupport.h"
#include "toolkit/WindowsTestSupport.h"
#include "toolkit/wxConfigEx.h"

// Keeps every logged message in order (and still shows none).
class LogRecorder : public wxLog {
public:
    LogRecorder() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogRecorder() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> messages;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& message) override
    {
        if (level <= wxLOG_Warning)
            messages.push_back(message);
    }

private:
    wxLog* m_previous;
};

// The folder of the test program, where the build puts a copy of res.zip.
inline std::string TestProgramFolder()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

// The interface resources of the source tree and the packed archive.
inline std::string SourceResourceFolder() { return PL_SOURCE_RES_DIR; }
inline std::string BuiltArchive() { return TestProgramFolder() + "/res.zip"; }

// One run of the application: a settings folder (XDG_CONFIG_HOME) that
// lives as long as the object, so that two runs on one object share it.
class AppRun {
public:
    AppRun() : m_env("XDG_CONFIG_HOME", m_settings.Path()), m_startFolder(wxGetCwd()) {}
    ~AppRun()
    {
        if (m_started)
            Stop();
        wxSetWorkingDirectory(m_startFolder);
    }
    AppRun(const AppRun&) = delete;
    AppRun& operator=(const AppRun&) = delete;

    vxApp& App() { return *vxApp::GetRunning(); }
    vxFrame* Frame() { return GetAppMainFrame(); }
    const std::string& SettingsFolder() const { return m_settings.Path(); }

    // Starts the application as if run as `program args...` from the
    // folder `from` (the current one when empty).
    void Start(const std::vector<std::string>& args, const std::string& from = std::string(),
               const std::string& program = std::string())
    {
        if (!from.empty())
            wxSetWorkingDirectory(from);
        m_arguments.clear();
        m_arguments.push_back(program.empty() ? std::filesystem::canonical("/proc/self/exe").string() : program);
        m_arguments.insert(m_arguments.end(), args.begin(), args.end());
        m_pointers.clear();
        for (std::string& argument : m_arguments)
            m_pointers.push_back(argument.data());
        m_pointers.push_back(nullptr);
        App().argc = static_cast<int>(m_arguments.size());
        App().argv.Init(App().argc, m_pointers.data());
        m_started = true;
        App().OnInit();
        Settle(3);
    }

    // Closes the main frame as the user does, lets it go, ends the
    // application and returns to the folder the run started in.
    void Stop()
    {
        if (vxFrame* frame = Frame())
            frame->Close(true);
        for (int i = 0; i < 50 && Frame() != nullptr; ++i) {
            wxTheApp->ProcessIdle();
            Settle(1);
        }
        App().OnExit();
        m_started = false;
        wxSetWorkingDirectory(m_startFolder);
    }

    // The settings file of this run, read through a store of its own.
    std::unique_ptr<wxConfigEx> ReadSettings() const
    {
        return std::make_unique<wxConfigEx>("Pentaline", "Norwend Software", wxString(), wxString(),
                                            wxCONFIG_USE_LOCAL_FILE);
    }
    // Writes entries at the settings root before a start.
    template <typename Fill>
    void WriteSettings(Fill fill) const
    {
        auto store = ReadSettings();
        store->SetPath("/");
        fill(*store);
        store->Flush();
    }

private:
    TempFolder m_settings;
    ScopedEnvironment m_env;
    wxString m_startFolder;
    std::vector<std::string> m_arguments;
    std::vector<char*> m_pointers;
    bool m_started = false;
};

// Copies files of the source resource folder into folder/res.
inline void CopyResources(const std::string& folder, const std::vector<std::string>& names)
{
    std::filesystem::create_directories(folder + "/res");
    for (const std::string& name : names)
        std::filesystem::copy_file(SourceResourceFolder() + "/" + name, folder + "/res/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
}

// The file patterns of the templates the open dialog lists.
inline std::vector<wxString> VisibleFilters(wxDocManager& manager)
{
    std::vector<wxString> filters;
    for (wxDocTemplate* docTemplate : manager.GetTemplatesVector())
        if (docTemplate->IsVisible())
            filters.push_back(docTemplate->GetFileFilter());
    return filters;
}

// Keeps the wildcard of the file dialog it answers (with Cancel).
class SeeWildcard : public wxExpectModal<wxFileDialog> {
public:
    explicit SeeWildcard(wxString& seen) : wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL), m_seen(seen) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        m_seen = dialog->GetWildcard();
        return wxID_CANCEL;
    }

private:
    wxString& m_seen;
};

