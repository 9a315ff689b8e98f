/*
 * Finds the angle mode a figure text carries and settles whether the program's default follows it.
 * CheckFileAngleMode runs AngleModeXmlParser over the text; when the parse succeeds and a mode was
 * found, equal modes set keep at once and differing ones go to ResolveFileAngleModeDialog::Run.
 * Run takes the answer from the remembered preferences, from the quiet-open rule or from the
 * asker, in that order, then applies the mode and saves preferences that changed. The asker, the
 * display and the preferences sit in function-local statics, so one set of them serves the whole
 * program.
 */
#include "fileformat/vxAngleModeCheck.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/WxText.h"
#include "toolkit/wxXmlResourceEx.h"

extern const char kFileAngleModeDialogXrc[];

namespace vxDocIO {

// ---- the reader ----

class AngleModeXmlParser::Handler : public vxXMLHandler {
public:
    explicit Handler(AngleModeXmlParser* parser) : parser_(parser) {}

    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (name == u"settings") {
            // Compared as text, so only the exact spelling "16" opens the section.
            if (a.Get(u"index") == u"16")
                insideMath_ = true;
            return;
        }
        if (name != u"math_properties" || !insideMath_)
            return;
        // The last math_properties of the section wins, even when its mode is neither word:
        // "degrees" followed by an element with another value ends as not found.
        parser_->Forget();
        const std::u16string& mode = a.Get(u"angle_mode");
        if (mode == u"degrees") {
            parser_->angleMode_ = 1;
            parser_->found_ = true;
        } else if (mode == u"radians") {
            parser_->angleMode_ = 0;
            parser_->found_ = true;
        }
    }

    void EndElement(const std::u16string& name, std::u16string) override
    {
        // Closing a settings element of whatever index ends the section, so a math_properties
        // after it is passed over.
        if (name == u"settings")
            insideMath_ = false;
    }

    // A parse that broke off inside the section leaves insideMath_ true; without this reset the
    // next text would start as if already inside it.
    void Begin() { insideMath_ = false; }

private:
    AngleModeXmlParser* parser_;
    bool insideMath_ = false;
};

AngleModeXmlParser::AngleModeXmlParser() : handler_(std::make_shared<Handler>(this))
{
    // One object serves both names, because the flag set by settings has to be seen when
    // math_properties starts.
    RegisterHandler(u"math_properties", handler_);
    RegisterHandler(u"settings", handler_);
}

AngleModeXmlParser::~AngleModeXmlParser() { ClearHandlers(); }

bool AngleModeXmlParser::ParseBuffer(const void* bytes, std::size_t byteCount)
{
    Forget();
    handler_->Begin();
    // The class name is needed here: a plain ParseBuffer would call this method again without end.
    return vxXMLParser::ParseBuffer(bytes, byteCount);
}

bool AngleModeXmlParser::ParseText(std::u16string_view text)
{
    Forget();
    handler_->Begin();
    return vxXMLParser::ParseString(text);
}

// ---- the question ----

namespace {

std::shared_ptr<FileAngleModeAsker>& Asker()
{
    static std::shared_ptr<FileAngleModeAsker> asker;
    return asker;
}

AngleModeDisplay*& Display()
{
    static AngleModeDisplay* display = nullptr;
    return display;
}

// read means that loading was tried, not that a store was found. defaultChange has two uses: it
// preselects the dialog's button, and once dontAskAgain is set it is the answer itself.
struct Preferences {
    bool read = false;
    bool defaultChange = false;
    bool dontAskAgain = false;
};
Preferences& Remembered()
{
    static Preferences preferences;
    return preferences;
}

const wxString kDefaultChangeKey = "ResolveFileAngleModeDialog.DefaultChangeToFileAngleMode";
const wxString kDontAskKey = "ResolveFileAngleModeDialog.DontAskAgain";

// The program's own question: the dialog of the resource, shown modally.
class DialogAsker : public FileAngleModeAsker {
public:
    bool Ask(const FileAngleModeQuestion& question, FileAngleModeAnswer& answer) override
    {
        // Without a window system no dialog can be shown.
        if (wxTheApp == nullptr || !wxTheApp->IsGUI())
            return false;
        ResolveFileAngleModeDialog dialog;
        if (!dialog.Create(question.fileMode))
            return false;
        // Taken before the dialog runs, so after a cancel the answer holds the preselected choices
        // and not what the user clicked before leaving. The controls are read again only after OK.
        answer = dialog.GetAnswer();
        answer.ok = dialog.ShowModal() == wxID_OK;
        if (answer.ok) {
            const FileAngleModeAnswer shown = dialog.GetAnswer();
            answer.change = shown.change;
            answer.always = shown.always;
        }
        return true;
    }
};

} // namespace

std::shared_ptr<FileAngleModeAsker> SetFileAngleModeAsker(std::shared_ptr<FileAngleModeAsker> asker)
{
    // The swap leaves the previous asker in the by-value parameter, so a caller can keep the
    // result and install it again later.
    std::swap(Asker(), asker);
    return asker;
}

void SetAngleModeDisplay(AngleModeDisplay* display) { Display() = display; }

void ResolveFileAngleModeDialog::LoadPreferences()
{
    Preferences& p = Remembered();
    if (p.read)
        return;
    // Set before the store is looked up: without a store both answers stay false and no second
    // attempt is made until ForgetPreferences.
    p.read = true;
    wxConfigBase* store = GetSettingsStore(false);
    if (store == nullptr)
        return;
    store->SetPath("/Settings");
    bool value = false;
    if (store->Read(kDefaultChangeKey, &value))
        p.defaultChange = value;
    if (store->Read(kDontAskKey, &value))
        p.dontAskAgain = value;
}

void ResolveFileAngleModeDialog::SavePreferences()
{
    wxConfigBase* store = GetSettingsStore(false);
    if (store == nullptr)
        return;
    // The two keys are relative names, so the path has to be set before they are written, as it is
    // before they are read.
    store->SetPath("/Settings");
    store->Write(kDefaultChangeKey, Remembered().defaultChange);
    store->Write(kDontAskKey, Remembered().dontAskAgain);
    store->Flush();
}

// Both getters report what is in memory and load nothing; before the first LoadPreferences they
// answer false.
bool ResolveFileAngleModeDialog::GetDefaultChangeToFileAngleMode() { return Remembered().defaultChange; }
bool ResolveFileAngleModeDialog::GetDontAskAgain() { return Remembered().dontAskAgain; }
void ResolveFileAngleModeDialog::ForgetPreferences() { Remembered() = Preferences(); }

void ResolveFileAngleModeDialog::SetLabelArgument(wxWindow* window, const wxString& first, const wxString& second)
{
    if (window == nullptr)
        return;
    // The label is template and result in one. With "degrees" and "radians", a label "%s, not %s
    // (100%%)" becomes "degrees, not radians (100%)". Inserted text is not scanned again, and a
    // "%" before another character, or at the end, is copied as it stands.
    const wxString format = window->GetLabel();
    const wxString* arguments[] = {&first, &second};
    std::size_t next = 0;
    wxString label;
    for (std::size_t i = 0; i < format.length(); ++i) {
        const wxUniChar c = format[i];
        if (c == '%' && i + 1 < format.length()) {
            const wxUniChar d = format[i + 1];
            if (d == 's') {
                // A third "%s" is removed and replaced by nothing, which also keeps the index
                // within the two arguments.
                if (next < 2)
                    label += *arguments[next++];
                ++i;
                continue;
            }
            if (d == '%') {
                label += '%';
                ++i;
                continue;
            }
        }
        label += c;
    }
    window->SetLabel(label);
}

bool ResolveFileAngleModeDialog::Create(int fileMode)
{
    fileMode_ = fileMode;
    // The resource has to be in the loader before the dialog can be looked up by name, so the
    // order of the two calls matters.
    if (!LoadFileFormatResources() ||
        !wxXmlResourceEx::Get()->LoadDialog(this, nullptr, "FILE_ANGLE_MODE_DIFFERS_DLG"))
        return false;
    static_ = XRCCTRL(*this, "CAM_STATIC", wxStaticText);
    keep_ = XRCCTRL(*this, "CAM_KEEP_RADIO", wxRadioButton);
    change_ = XRCCTRL(*this, "CAM_CHANGE_TO_FILE_RADIO", wxRadioButton);
    always_ = XRCCTRL(*this, "CAM_ALWAYS_DO_THIS", wxCheckBox);
    const bool complete = static_ != nullptr && keep_ != nullptr && change_ != nullptr && always_ != nullptr;
    if (complete) {
        const wxString file = AngleModeName(fileMode), program = AngleModeName(GetDefaultAngleMode());
        SetLabelArgument(static_, file, program);
        SetLabelArgument(keep_, program);
        SetLabelArgument(change_, file);
        if (Remembered().defaultChange)
            change_->SetValue(true);
    }
    // Fit comes after the labels are filled in, since the mode names change their width, and
    // Centre after Fit, since it depends on the final size.
    Fit();
    Centre(wxBOTH);
    return complete;
}

FileAngleModeAnswer ResolveFileAngleModeDialog::GetAnswer() const
{
    FileAngleModeAnswer answer;
    answer.change = change_ != nullptr && change_->GetValue();
    answer.always = always_ != nullptr && always_->GetValue();
    return answer;
}

bool ResolveFileAngleModeDialog::Run(int fileMode, bool& keep)
{
    LoadPreferences();
    // Returns with keep untouched; CheckFileAngleMode handles equal modes itself before it calls
    // here.
    if (fileMode == GetDefaultAngleMode())
        return false;
    keep = false;
    Preferences& p = Remembered();
    bool save = false, ok = false;
    if (p.dontAskAgain) {
        keep = p.defaultChange;
    } else if (vxDoc::QuietOpenFailures::Active()) {
        // Opened for a client (the command server), not for someone at the
        // screen: nobody answers a question, and every client waits for the
        // reply. The program takes the file's mode, which reads the figure
        // exactly as it was saved; nothing is remembered.
        keep = true;
    } else {
        // The local copy keeps the asker alive while the question is open, even if another one is
        // installed meanwhile. The fallback DialogAsker is made for this one question and not
        // installed.
        std::shared_ptr<FileAngleModeAsker> asker = Asker();
        if (!asker)
            asker = std::make_shared<DialogAsker>();
        FileAngleModeQuestion question{fileMode, GetDefaultAngleMode(), p.defaultChange};
        FileAngleModeAnswer answer;
        // With a cancel, or when no question could be shown, keep stays false and nothing is
        // remembered.
        if (asker->Ask(question, answer) && answer.ok) {
            ok = true;
            keep = answer.change;
            if (keep != p.defaultChange) {
                p.defaultChange = keep;
                save = true;
            }
            // Example: the file has 1, the program 0, and the user ends with OK on change and
            // always. The program goes to 1 and both preferences are stored; a later file with 0
            // then switches the program back to 0 without a question, and Run returns false.
            if (answer.always) {
                p.dontAskAgain = true;
                save = true;
            }
        }
    }
    if (keep)
        ApplyFileAngleMode(fileMode);
    if (save)
        SavePreferences();
    return ok;
}

void ApplyFileAngleMode(int mode)
{
    // RefreshAngleMode is given no mode, so the default has to be changed before the display is
    // called.
    SetDefaultAngleMode(mode);
    if (AngleModeDisplay* display = Display())
        display->RefreshAngleMode();
}

bool CheckFileAngleMode(vxDoc&, std::u16string_view text, bool& keep)
{
    AngleModeXmlParser parser;
    const bool parsed = parser.ParseText(text);
    // A mode found before the text turned out to be malformed does not count: the program's mode
    // then stays and keep is not set.
    if (parsed && parser.IsFound()) {
        if (parser.GetAngleMode() == GetDefaultAngleMode())
            keep = true;
        else
            ResolveFileAngleModeDialog::Run(parser.GetAngleMode(), keep);
    }
    return parsed;
}

bool CheckFileAngleMode(vxDoc& document, const wxString& name, bool compressed, bool& keep)
{
    std::u16string text;
    wxString error;
    // A file that can't be read gives false without touching keep; the error text is not passed
    // on.
    return vxDoc::ReadFigureFile(name, compressed, text, error) && CheckFileAngleMode(document, text, keep);
}

bool LoadFileFormatResources()
{
    // Once per loader (the application may replace it).
    return wxXmlResourceEx::Get()->LoadEmbedded(kFileAngleModeDialogXrc, "FILE_ANGLE_MODE_DIFFERS_DLG",
                                                "pentaline-fileformat.xrc");
}

} // namespace vxDocIO
