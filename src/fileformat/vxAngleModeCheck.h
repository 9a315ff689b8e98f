#pragma once

// The angle-mode check before a figure file is opened: a small reader finds
// the angle mode of the file's math settings (the `settings` of display
// kind 16; an item's own `math_properties` never count), and when it
// differs from the program's default the user decides, or a remembered
// answer does, whether the program takes over the file's mode. When it does
// not, the open discards the figure's evaluated expressions after reading.
//
// The question goes through FileAngleModeAsker: the program's asker shows
// the dialog "FILE_ANGLE_MODE_DIFFERS_DLG" of the resource loader; tests
// install their own. The two remembered answers live in the settings store
// under "/Settings", read once per run and written only when they changed.
//
// GUI thread; the dialog is modal.

#include <memory>
#include <string>
#include <string_view>

#include <wx/dialog.h>
#include <wx/string.h>

#include "xml/vxXMLParser.h"

class vxDoc;
class wxCheckBox;
class wxRadioButton;
class wxStaticText;

namespace vxDocIO {

class AngleModeXmlParser : public vxXMLParser {
public:
    class Handler;

    AngleModeXmlParser();
    ~AngleModeXmlParser() override;

    // Each parse first forgets what an earlier one found.
    bool ParseBuffer(const void* bytes, std::size_t byteCount);
    bool ParseText(std::u16string_view text);

    bool IsFound() const { return found_; }
    // 0 radians, 1 degrees.
    int GetAngleMode() const { return angleMode_; }

private:
    friend class Handler;
    void Forget()
    {
        found_ = false;
        angleMode_ = 0;
    }

    bool found_ = false;
    int angleMode_ = 0;
    std::shared_ptr<Handler> handler_;
};

// What the user is asked and what they answered.
struct FileAngleModeQuestion {
    int fileMode = 0;
    int programMode = 0;
    // The change button comes preselected.
    bool preselectChange = false;
};
struct FileAngleModeAnswer {
    // Ended with OK.
    bool ok = false;
    // The change button was on.
    bool change = false;
    // The always check box was on.
    bool always = false;
};

class FileAngleModeAsker {
public:
    virtual ~FileAngleModeAsker() = default;
    // False when no question could be shown (no resource, a control
    // missing); the answer then stays as it was given.
    virtual bool Ask(const FileAngleModeQuestion& question, FileAngleModeAnswer& answer) = 0;
};

// Installs the asker (null: the program's dialog again) and returns the
// previous one.
std::shared_ptr<FileAngleModeAsker> SetFileAngleModeAsker(std::shared_ptr<FileAngleModeAsker> asker);

// The main frame's display of the angle mode, refreshed after a change.
class AngleModeDisplay {
public:
    virtual ~AngleModeDisplay() = default;
    virtual void RefreshAngleMode() = 0;
};
// Not owned; null for none.
void SetAngleModeDisplay(AngleModeDisplay* display);

class ResolveFileAngleModeDialog : public wxDialog {
public:
    ResolveFileAngleModeDialog() = default;

    // The decision for a file of that mode; keep ends true when the program
    // took over the file's mode. True when a dialog ended with OK. While a
    // vxDoc::QuietOpenFailures lives (an open for a client) nobody is asked:
    // without a remembered answer the program takes the file's mode.
    static bool Run(int fileMode, bool& keep);

    // Loads the dialog from its resource and fills in the mode names; false
    // when the resource or one of its four controls is missing.
    bool Create(int fileMode);
    // The shown choices (after Create).
    FileAngleModeAnswer GetAnswer() const;
    wxStaticText* GetStaticText() const { return static_; }
    wxRadioButton* GetKeepButton() const { return keep_; }
    wxRadioButton* GetChangeButton() const { return change_; }
    wxCheckBox* GetAlwaysCheckBox() const { return always_; }

    // The remembered answers, read from the store on first use.
    static void LoadPreferences();
    static void SavePreferences();
    static bool GetDefaultChangeToFileAngleMode();
    static bool GetDontAskAgain();
    // As at the start of a run: nothing read yet, both false.
    static void ForgetPreferences();

    // The window's label used as a format text: each "%s" in turn becomes
    // the next argument ("%%" a percent sign); no other conversion is made.
    static void SetLabelArgument(wxWindow* window, const wxString& first, const wxString& second = wxString());

private:
    wxStaticText* static_ = nullptr;
    wxRadioButton* keep_ = nullptr;
    wxRadioButton* change_ = nullptr;
    wxCheckBox* always_ = nullptr;
    int fileMode_ = 0;
};

// The program's default angle mode becomes the mode, and the main frame
// shows it.
void ApplyFileAngleMode(int mode);

// The check on a figure text: true when it parses. keep is set only when
// the text names an angle mode: true for the program's own, else as the
// decision says.
bool CheckFileAngleMode(vxDoc& document, std::u16string_view text, bool& keep);
// The same on a file, read as an open reads it (within the size cap).
bool CheckFileAngleMode(vxDoc& document, const wxString& name, bool compressed, bool& keep);

// The dialog's resource, added to the program's resource loader once.
bool LoadFileFormatResources();

} // namespace vxDocIO
