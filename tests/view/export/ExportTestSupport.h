#pragma once

// The export tests' answers to the view's modal boxes and file dialogs, a
// fresh folder for the files they write, and the canvas region read back.

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/utils.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "toolkit/ToolkitTestSupport.h"

// Answers the modal dialogs in turn: a file dialog with the next path (OK,
// or Cancel for an empty one), a message box with the next button. Keeps
// every box's caption and text. A dialog beyond the script is cancelled.
class ScriptedDialogs : public wxModalDialogHook {
public:
    ScriptedDialogs() { Register(); }
    ~ScriptedDialogs() override { Unregister(); }
    ScriptedDialogs& Path(const wxString& path)
    {
        paths_.push_back(path);
        return *this;
    }
    ScriptedDialogs& Button(int id)
    {
        buttons_.push_back(id);
        return *this;
    }

    struct Shown {
        wxString kind, caption, message, title, wildcard;
        long style = 0;
    };
    std::vector<Shown> shown;

protected:
    int Enter(wxDialog* dialog) override
    {
        Shown s;
        s.caption = dialog->GetTitle();
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            s.kind = "file";
            s.title = files->GetMessage();
            s.wildcard = files->GetWildcard();
            s.style = files->GetWindowStyle();
            shown.push_back(s);
            if (paths_.empty() || paths_.front().empty()) {
                if (!paths_.empty())
                    paths_.pop_front();
                return wxID_CANCEL;
            }
            // GTK's chooser takes its folder asynchronously: the path reads
            // back once the events have run.
            files->SetPath(paths_.front());
            for (int i = 0; i < 400 && files->GetPath().empty(); ++i) {
                wxTheApp->Yield(true);
                wxMilliSleep(5);
            }
            paths_.pop_front();
            return wxID_OK;
        }
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            s.kind = "message";
            s.message = box->GetMessage();
            s.style = box->GetMessageDialogStyle();
        } else {
            s.kind = "other";
        }
        shown.push_back(s);
        if (buttons_.empty())
            return wxID_CANCEL;
        const int id = buttons_.front();
        buttons_.pop_front();
        return id;
    }
    void Exit(wxDialog*) override {}

private:
    std::deque<wxString> paths_;
    std::deque<int> buttons_;
};

// A fresh folder for the files a test writes (removed at the end).
using ExportFolder = TempFolder;

// The names in a folder, sorted.
inline std::vector<std::string> NamesOf(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
