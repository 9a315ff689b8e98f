// What the export tests share: scripted answers to modal dialogs, a private
// folder for written files, the outside tools that read them back and a
// small figure to export.
#pragma once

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

// A modal dialog of type T answered by the function (which may change the
// dialog first) instead of being shown.
template <class T>
class Answer : public wxExpectModalBase<T, Answer<T>> {
public:
    explicit Answer(std::function<int(T*)> answer) : answer_(std::move(answer)) {}

protected:
    int OnInvoked(T* dialog) const override { return answer_(dialog); }

private:
    std::function<int(T*)> answer_;
};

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

// A folder of its own under the system's temporary folder, removed with
// everything in it.
class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/pl_export_XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made != nullptr ? made : "/tmp";
    }
    ~TempFolder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }
    // The names of the files in the folder, hidden ones too.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        wxDir dir(path_);
        wxString name;
        for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
            names.push_back(name.ToStdString());
        return names;
    }

private:
    std::string path_;
};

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
