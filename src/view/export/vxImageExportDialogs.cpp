// The image and animation export dialogs: file dialogs, the settings laid
// out by the interface resources, validation and the stored settings.
#include "view/export/vxImageExportDialogs.h"

#include <cmath>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "document/vxDoc.h"
#include "document/vxVariableContainer.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/WxText.h"
#include "view/export/vxImageExport.h"

namespace {

// Takes the user through an image or animation export, from the interface resource to stored
// settings. Each Run first loads the layout, which fills the control pointers and restores earlier
// entries, then asks for the output file, and only then shows the settings dialog itself.
// Cancelling the first file dialog therefore ends the run before the settings appear. Entries are
// read from the controls on demand, while the chosen path is kept in a member. Settings are
// written only after the dialog was accepted and its entries passed validation.
const char kScreenDpiEntry[] = "Use screen DPI";
// A user who keeps typing names of no image type can still cancel; the
// file dialog is not asked more often than this in one go.
constexpr int kMaxFileDialogRounds = 100;

// Can give null; the readers then return their fallback and the SaveSettings methods write
// nothing.
wxConfigBase* Store() { return GetSettingsStore(false); }

wxString ReadText(const wxString& key, const wxString& fallback)
{
    wxConfigBase* store = Store();
    return store != nullptr ? store->Read(key, fallback) : fallback;
}

long ReadNumber(const wxString& key, long fallback)
{
    wxConfigBase* store = Store();
    return store != nullptr ? store->ReadLong(key, fallback) : fallback;
}

// A stored resolution that is a decimal integer becomes the box's text;
// anything else chooses the first entry (the screen's resolution).
void ShowStoredDpi(wxComboBox& box, const wxString& stored)
{
    // The whole text must be a number: "300" is shown as typed, while "Use screen DPI" selects
    // entry 0. The range is not tested here, so a stored "0" is shown and refused later by
    // Validate.
    long value = 0;
    if (stored.ToLong(&value))
        box.SetValue(stored);
    else if (box.GetCount() > 0)
        box.SetSelection(0);
}

// The failing control gets the focus with its text selected.
void RefuseEntry(wxWindow* dialog, wxWindow* control, const wxString& text, const wxString& caption)
{
    wxMessageBox(text, caption, wxOK | wxICON_ERROR, dialog);
    if (control == nullptr)
        return;
    // Focus comes after the message box has closed, as the box takes it while open. A null control
    // gets the message only.
    control->SetFocus();
    if (auto* box = dynamic_cast<wxComboBox*>(control))
        box->SelectAll();
    else if (auto* spin = dynamic_cast<wxSpinCtrl*>(control))
        spin->SetSelection(-1, -1);
}

wxString DpiMessage()
{
    return wxString::Format(wxGetTranslation("DPI must be an integer from 1 to %i\n"), kMaxExportDpi);
}

}  // namespace

// Sets dpi only on success. A number in the box counts whatever entry is selected; other text is
// accepted only while entry 0, the screen's resolution, is selected.
bool ParseExportDpi(const wxComboBox& box, int& dpi)
{
    long value = 0;
    if (!box.GetValue().ToLong(&value)) {
        if (box.GetSelection() != 0)
            return false;
        value = ScreenExportDpi();
    }
    // Tested as a long, before the cast to int could change the value. The screen's own resolution
    // has to pass the same limits.
    if (value < 1 || value > kMaxExportDpi)
        return false;
    dpi = static_cast<int>(value);
    return true;
}

// ---- the image dialog ----

bool vxImageExportDialog::LoadLayout()
{
    // The controls exist only once the resource has been loaded into this dialog, so the lookups
    // and Bind must follow it.
    if (!wxXmlResource::Get()->LoadDialog(this, parent_, "IMAGE_EXPORT_DIALOG"))
        return false;
    typeLabel = XRCCTRL(*this, "IMAGE_EXPORT_TYPE", wxStaticText);
    dpiBox = XRCCTRL(*this, "IMAGE_EXPORT_DPI", wxComboBox);
    fileLabel = XRCCTRL(*this, "IMAGE_EXPORT_FILENAME", wxStaticText);
    // An incomplete layout ends Run here, which is why SaveSettings can use dpiBox without a test.
    if (typeLabel == nullptr || dpiBox == nullptr || fileLabel == nullptr)
        return false;
    fileLabel->SetWindowStyleFlag(fileLabel->GetWindowStyleFlag() | wxST_ELLIPSIZE_MIDDLE);
    // Must be filled before Browse, which builds its filters from these texts and shows one of
    // them as the type label.
    for (int type = 0; type < kImageFileTypeCount; ++type)
        descriptions_[type] = wxGetTranslation(ImageTypeDescription(type));
    Bind(wxEVT_BUTTON, &vxImageExportDialog::OnBrowse, this, XRCID("IMAGE_EXPORT_BROWSE"));
    const long stored = ReadNumber("/ImageExport/ImageType", 0);
    // type_ indexes descriptions_, so a stored number outside 0 to 4 falls back to 0 (BMP).
    type_ = stored >= 0 && stored < kImageFileTypeCount ? static_cast<int>(stored) : 0;
    ShowStoredDpi(*dpiBox, ReadText("/ImageExport/DPI", kScreenDpiEntry));
    return true;
}

// The result can be ignored: after a cancel path_ still holds the earlier choice.
void vxImageExportDialog::OnBrowse(wxCommandEvent&) { Browse(); }

bool vxImageExportDialog::Browse()
{
    wxString wildcard;
    // The filters are added in type order, so a filter index is also an image type. Type 3 adds
    // "|", its description and "|*.png".
    for (int type = 0; type < kImageFileTypeCount; ++type)
        wildcard += (type > 0 ? "|" : "") + descriptions_[type] + "|*." + ImageTypeExtension(type);
    // The name offered is the earlier choice if there is one, otherwise start_ with the extension
    // of the stored type.
    wxFileName current(path_);
    if (path_.empty() && !start_.empty()) {
        current.Assign(start_);
        current.SetExt(ImageTypeExtension(type_));
    }
    for (int round = 0; round < kMaxFileDialogRounds; ++round) {
        wxFileDialog files(this, wxGetTranslation("Export Image File"), current.GetPath(), current.GetFullName(),
                           wildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
        files.SetFilterIndex(type_);
        if (files.ShowModal() != wxID_OK)
            return false;
        wxString chosen = files.GetPath();
        const int t = files.GetFilterIndex();
        // The name offered kept with another type chosen: the name follows
        // the type (a typed extension still wins).
        if (wxFileName(chosen).GetFullName() == current.GetFullName() && t != type_ && t >= 0 &&
            t < kImageFileTypeCount) {
            wxFileName renamed(chosen);
            renamed.SetExt(ImageTypeExtension(t));
            chosen = renamed.GetFullPath();
        }
        const wxString e = wxFileName(chosen).GetExt();
        const int d = ImageTypeOfExtension(e);
        // Refused only if the extension fits neither the filter nor any other type. With the PNG
        // filter, "plot.jpg" passes with d = 1 and makes type_ JPEG, while "plot.gif" or a name
        // without extension is asked for again.
        if (e != ImageTypeExtension(t) && d == -1) {
            wxMessageBox(wxString::Format(wxGetTranslation("Invalid file type (*.%s)"), e),
                         wxGetTranslation("Image Export Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
            // The next round offers the refused name without its extension and keeps the chosen
            // filter.
            current = wxFileName(chosen);
            current.ClearExt();
            type_ = t >= 0 && t < kImageFileTypeCount ? t : 0;
            continue;
        }
        // The typed extension wins over the chosen filter.
        type_ = e == ImageTypeExtension(t) ? t : d;
        path_ = chosen;
        ShowChoice();
        return true;
    }
    // Reached when every round was refused; callers see the same result as for a cancel.
    return false;
}

void vxImageExportDialog::ShowChoice()
{
    if (typeLabel != nullptr)
        typeLabel->SetLabel(descriptions_[type_]);
    if (fileLabel != nullptr)
        fileLabel->SetLabel(path_);
}

bool vxImageExportDialog::ParseDPI(int& dpi) const { return dpiBox != nullptr && ParseExportDpi(*dpiBox, dpi); }

// 0 stands for an unusable entry and cannot be confused with a real one, since accepted values
// start at 1.
int vxImageExportDialog::GetExportDPI() const
{
    int dpi = 0;
    return ParseDPI(dpi) ? dpi : 0;
}

// Runs for the OK button and once more from Run, so it must give the same result when repeated.
bool vxImageExportDialog::Validate()
{
    int dpi = 0;
    if (!ParseDPI(dpi)) {
        RefuseEntry(this, dpiBox, DpiMessage(), wxGetTranslation("DPI Error"));
        return false;
    }
    if (path_.empty()) {
        wxMessageBox(wxGetTranslation("Please enter the full path of the output file.\n"),
                     wxGetTranslation("FileName Error"), wxOK | wxICON_ERROR, this);
        return false;
    }
    // Makes the extension agree with type_; a path that already agrees keeps its extension.
    wxFileName name(path_);
    name.SetExt(ImageTypeExtension(type_));
    path_ = name.GetFullPath();
    return true;
}

void vxImageExportDialog::SaveSettings()
{
    if (wxConfigBase* store = Store()) {
        // The text is stored, not the parsed number, so that "Use screen DPI" stays that choice
        // and follows the screen in a later session.
        store->Write("/ImageExport/DPI", dpiBox->GetValue());
        store->Write("/ImageExport/ImageType", static_cast<long>(type_));
    }
}

bool vxImageExportDialog::Run()
{
    // The order matters: Browse needs the descriptions and labels that LoadLayout sets up, and
    // uses this dialog as the parent of the file dialog.
    if (!LoadLayout() || !Browse())
        return false;
    // Enter accepts the dialog, whichever control has the focus.
    if (wxWindow* ok = FindWindow(wxID_OK)) {
        SetDefaultItem(ok);
        // Once shown: showing gives the focus to the first control.
        CallAfter([ok] { ok->SetFocus(); });
    }
    CentreOnScreen();
    // OK runs Validate and keeps the dialog open while it fails; it is asked
    // again here for a result that did not come through the button.
    if (ShowModal() != wxID_OK || !Validate())
        return false;
    SaveSettings();
    return true;
}

// ---- the animation dialog ----

bool vxAnimationExportDialog::LoadLayout()
{
    if (!wxXmlResource::Get()->LoadDialog(this, parent_, "ANIM_EXPORT_DIALOG"))
        return false;
    fileLabel = XRCCTRL(*this, "ANIM_EXPORT_FILENAME", wxStaticText);
    typeLabel = XRCCTRL(*this, "ANIM_EXPORT_TYPE", wxStaticText);
    dpiBox = XRCCTRL(*this, "ANIM_EXPORT_DPI", wxComboBox);
    iterationsBox = XRCCTRL(*this, "ANIM_EXPORT_NUM_ITERATIONS", wxSpinCtrl);
    fpsBox = XRCCTRL(*this, "ANIM_EXPORT_FPS", wxComboBox);
    variableList = XRCCTRL(*this, "ANIM_EXPORT_VAR", wxChoice);
    // As in the image dialog, a missing control ends Run, and the code below and SaveSettings rely
    // on all six.
    if (fileLabel == nullptr || typeLabel == nullptr || dpiBox == nullptr || iterationsBox == nullptr ||
        fpsBox == nullptr || variableList == nullptr)
        return false;
    fileLabel->SetWindowStyleFlag(fileLabel->GetWindowStyleFlag() | wxST_ELLIPSIZE_MIDDLE);
    Bind(wxEVT_BUTTON, &vxAnimationExportDialog::OnBrowse, this, XRCID("ANIM_EXPORT_BROWSE"));
    if (doc_ != nullptr) {
        // The map is ordered by name, so the list is too, and its first name becomes the default
        // selection. Without a document the list stays empty.
        const std::map<std::u16string, vxVariable> variables = doc_->GetVariables().entries;
        for (const auto& [name, variable] : variables)
            variableList->Append(ToWxString(name));
    }
    if (variableList->GetCount() > 0)
        variableList->SetSelection(0);
    // Unlike the image dialog, this one restores the last path, from which Browse takes its
    // starting folder. The labels stay untouched until Browse sets them.
    path_ = ReadText("/AnimExport/FileName", wxString());
    ShowStoredDpi(*dpiBox, ReadText("/AnimExport/DPI", kScreenDpiEntry));
    iterationsBox->SetValue(static_cast<int>(ReadNumber("/AnimExport/NumIterations", 0)));
    fpsBox->SetValue(ReadText("/AnimExport/FPS", "10"));
    return true;
}

void vxAnimationExportDialog::OnBrowse(wxCommandEvent&) { Browse(); }

// Returns the file dialog's own result, which Run compares with wxID_OK. Path and labels change
// only on OK.
int vxAnimationExportDialog::Browse()
{
    // Only the folder is taken over; the name field starts empty.
    wxFileDialog files(this, wxGetTranslation("Export Animation File"), wxFileName(path_.empty() ? start_ : path_).GetPath(),
                       wxString(),
                       "GIF file (*.gif)|*.gif", wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize,
                       "filedlg");
    const int result = files.ShowModal();
    if (result == wxID_OK) {
        path_ = files.GetPath();
        fileLabel->SetLabel(path_);
        typeLabel->SetLabel(wxGetTranslation("Animated GIF"));
    }
    return result;
}

int vxAnimationExportDialog::GetExportDPI() const
{
    int dpi = 0;
    return dpiBox != nullptr && ParseExportDpi(*dpiBox, dpi) ? dpi : 0;
}

int vxAnimationExportDialog::GetIterations() const { return iterationsBox != nullptr ? iterationsBox->GetValue() : 0; }

bool vxAnimationExportDialog::ParseFPS(double& fps) const
{
    // Read in the C locale, as the stored setting is.
    return fpsBox != nullptr && fpsBox->GetValue().ToCDouble(&fps) && fps > 0 && std::isfinite(fps);
}

double vxAnimationExportDialog::GetFPS() const
{
    // 0 means no usable entry, as ParseFPS accepts only values above it.
    double fps = 0;
    return ParseFPS(fps) ? fps : 0;
}

wxString vxAnimationExportDialog::GetVariableName() const
{
    // Empty when nothing is selected, as with a document that has no variables.
    return variableList != nullptr ? variableList->GetStringSelection() : wxString();
}

// Stops at the first bad entry, so one message appears at a time and the focus goes to the control
// it is about.
bool vxAnimationExportDialog::Validate()
{
    int dpi = 0;
    double fps = 0;
    if (dpiBox == nullptr || !ParseExportDpi(*dpiBox, dpi)) {
        RefuseEntry(this, dpiBox, DpiMessage(), wxGetTranslation("DPI Error"));
        return false;
    }
    const int iterations = GetIterations();
    // Both ends are allowed, 0 included, which is also the default when nothing is stored.
    if (iterations < 0 || iterations > kMaxExportIterations) {
        RefuseEntry(this, iterationsBox,
                    wxString::Format(wxGetTranslation("Number of iterations must be an integer from 0 to %d\n"),
                                     kMaxExportIterations),
                    wxGetTranslation("Iterations Error"));
        return false;
    }
    if (!ParseFPS(fps)) {
        RefuseEntry(this, fpsBox, wxGetTranslation("FPS must be a value greater than 0\n"),
                    wxGetTranslation("FPS Error"));
        return false;
    }
    return true;
}

void vxAnimationExportDialog::SaveSettings()
{
    if (wxConfigBase* store = Store()) {
        // Kept for the next run's starting folder. Resolution and frame rate are stored as typed,
        // matching how LoadLayout puts them back as text.
        store->Write("/AnimExport/FileName", path_);
        store->Write("/AnimExport/DPI", dpiBox->GetValue());
        store->Write("/AnimExport/NumIterations", static_cast<long>(iterationsBox->GetValue()));
        store->Write("/AnimExport/FPS", fpsBox->GetValue());
    }
}

bool vxAnimationExportDialog::Run()
{
    // Browse sets path_ before the settings are shown, which is why Validate has no test for an
    // empty path.
    if (!LoadLayout() || Browse() != wxID_OK)
        return false;
    if (ShowModal() != wxID_OK || !Validate())
        return false;
    SaveSettings();
    return true;
}
