#pragma once

// The settings dialogs of the bitmap and the animated GIF exports: a file
// dialog first, then the dialog of the settings (laid out by the interface
// resources "IMAGE_EXPORT_DIALOG" and "ANIM_EXPORT_DIALOG" of the program's
// resource loader, from vx_image_export_dialog.xrc), validated on
// OK, and the accepted settings kept in the settings store ("/ImageExport",
// "/AnimExport") for the next time. The dialogs live on the stack of the
// command that shows them. GUI thread only.

#include "toolkit/wxDialogEx.h"
#include <wx/string.h>

class vxDoc;
class wxChoice;
class wxComboBox;
class wxSpinCtrl;
class wxStaticText;
class wxWindow;

// The resolution box's value: its text as a decimal integer, or the screen's
// resolution while the first entry ("Use screen DPI") is chosen; 1 to 10000,
// else false.
bool ParseExportDpi(const wxComboBox& box, int& dpi);
constexpr int kMaxExportDpi = 10000;
constexpr int kMaxExportIterations = 65535;

class vxImageExportDialog : public wxDialogEx {
public:
    explicit vxImageExportDialog(wxWindow* parent = nullptr) : parent_(parent) {}

    // The file dialog, then the settings; true when both were accepted.
    bool Run();
    // The layout, its controls and the stored settings; false when the
    // resources or a control are missing.
    bool LoadLayout();
    // The file dialog, asked again for an extension no type has; false when
    // it was cancelled.
    bool Browse();
    bool ParseDPI(int& dpi) const;
    // Reports the first bad entry; on success the path takes the type's
    // extension.
    bool Validate() override;

    // The file dialog's first folder and name (its extension follows the
    // stored type), when no path was chosen yet.
    void SetStartPath(const wxString& path) { start_ = path; }
    const wxString& GetPath() const { return path_; }
    int GetImageType() const { return type_; }
    // Valid after Run returned true. (The window's own GetDPI is the
    // screen's.)
    int GetExportDPI() const;

    wxStaticText* typeLabel = nullptr;
    wxComboBox* dpiBox = nullptr;
    wxStaticText* fileLabel = nullptr;

private:
    void ShowChoice();
    void SaveSettings();
    void OnBrowse(wxCommandEvent& event);

    wxWindow* parent_;
    wxString descriptions_[5];
    int type_ = 0;
    wxString path_;
    wxString start_;
};

class vxAnimationExportDialog : public wxDialogEx {
public:
    explicit vxAnimationExportDialog(vxDoc* doc, wxWindow* parent = nullptr) : doc_(doc), parent_(parent) {}

    bool Run();
    bool LoadLayout();
    // The file dialog's result (wxID_OK or wxID_CANCEL).
    int Browse();
    bool Validate() override;

    // The file dialog's folder when no path is stored.
    void SetStartPath(const wxString& path) { start_ = path; }
    const wxString& GetPath() const { return path_; }
    // The values below are valid after Run returned true.
    int GetExportDPI() const;
    int GetIterations() const;
    double GetFPS() const;
    wxString GetVariableName() const;

    wxStaticText* fileLabel = nullptr;
    wxStaticText* typeLabel = nullptr;
    wxComboBox* dpiBox = nullptr;
    wxSpinCtrl* iterationsBox = nullptr;
    wxComboBox* fpsBox = nullptr;
    wxChoice* variableList = nullptr;

private:
    bool ParseFPS(double& fps) const;
    void SaveSettings();
    void OnBrowse(wxCommandEvent& event);

    vxDoc* doc_;
    wxWindow* parent_;
    wxString path_;
    wxString start_;
};
