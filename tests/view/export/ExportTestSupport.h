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

// ---- scripted answers, outside readers and a small figure for the picture exports ----

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/dir.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "../FigureViewSupport.h"
#include "ExternalTools.h"
#include "toolkit/DialogAnswer.h"

// A message box answered with OK, its caption and text kept.
struct SeenMessage {
    wxString caption;
    wxString text;
};
inline Answer<wxMessageDialog> Note(SeenMessage& seen)
{
    return Answer<wxMessageDialog>([&seen](wxMessageDialog* box) {
        seen.caption = box->GetCaption();
        seen.text = box->GetMessage();
        return wxID_OK;
    });
}


// ImageMagick's identify with a format (one line per frame for animations).
inline std::string Identify(const std::string& format, const std::string& file)
{
    return RunCommand("identify -format '" + format + "' '" + file + "' 2>&1");
}

// Pixels that differ by more than 10 % between two pictures of one size, as
// ImageMagick's compare counts them; -1 when it cannot compare.
inline long DifferingPixels(const std::string& a, const std::string& b)
{
    const std::string out = RunCommand("compare -metric AE -fuzz 10% '" + a + "' '" + b + "' null: 2>&1");
    char* end = nullptr;
    const double n = std::strtod(out.c_str(), &end);
    return end != out.c_str() ? static_cast<long>(n) : -1;
}

// Two segments, a circle and their points in red, blue and green: enough
// edges and colours that a misplaced or rescaled picture differs.
inline void BuildExportFigure(vxDoc& doc)
{
    const auto line = [](const vxItemShared& item, const wxColour& colour) {
        vxDisplayProperties style = item->GetDisplayProperties();
        style.SetLineColour(colour);
        style.SetLineWidth(2);
        item->SetDisplayProperties(style);
    };
    const vxItemShared a = AddPoint(doc, -6, 2), b = AddPoint(doc, -1, 4), c = AddPoint(doc, 2, -3);
    line(doc.AddLineSegment(a, b).lock(), wxColour(220, 0, 0));
    line(doc.AddLineSegment(b, c).lock(), wxColour(0, 0, 220));
    const vxItemShared centre = AddPoint(doc, 3, 1), rim = AddPoint(doc, 5, 1);
    line(doc.AddCircle(centre, rim).lock(), wxColour(0, 150, 0));
}

// The sub-picture of the rectangle.
inline wxImage Crop(const wxImage& image, const wxRect& rect) { return image.GetSubImage(rect); }
