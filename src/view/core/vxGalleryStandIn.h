#pragma once

// Stand-in for the figure gallery's load and save dialogs, with only the
// operations the view's gallery commands use, until the gallery lands (it
// replaces this file). Without a gallery there is nothing to choose: Run
// answers false, as for a gallery that cannot be reached. Tests put a
// chooser in place of the user.
//
// The chosen figure is handed over as a figure file that the view reads
// itself (with the file reader's limits), not through the clipboard.

#include <functional>

#include <wx/string.h>

class vxDrawView;

// What the dialog knows of the chosen figure.
struct vxGalleryFigureInfo {
    wxString name;
    wxString path;
};

class vxLoadFigureFromDBDialog {
public:
    vxLoadFigureFromDBDialog(vxDrawView* view, int, int) : view_(view) {}

    // True when a figure was chosen.
    bool Run();
    void UseOnlineLibrary();
    // The chosen figure's name plus ".qv".
    wxString GetFigureFileName() const { return figureFileName_; }
    const vxGalleryFigureInfo& GetFigureInfo() const { return info_; }
    // Every point of the view's document gets its label placed afresh.
    void ResetLabelLocations(const vxGalleryFigureInfo& info);
    wxString GetTitle() const { return title_; }
    bool UsesOnlineLibrary() const { return online_; }

    // What a chooser calls: the figure (its name and file) is chosen.
    void ChooseFigure(const wxString& name, const wxString& path);

    using Chooser = std::function<bool(vxLoadFigureFromDBDialog&)>;
    // Null puts back the default (nothing to choose).
    static void SetChooser(Chooser chooser);

private:
    vxDrawView* view_;
    vxGalleryFigureInfo info_;
    wxString figureFileName_;
    wxString title_;
    bool online_ = false;
};

class vxSaveFigureToDBDialog {
public:
    explicit vxSaveFigureToDBDialog(vxDrawView* view) : view_(view) {}
    bool Run();

    using Runner = std::function<bool(vxDrawView&)>;
    static void SetRunner(Runner runner);

private:
    vxDrawView* view_;
};
