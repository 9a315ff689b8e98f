/*
 * Shows a document's variables and functions in two lists, and lets the user edit, lock and
 * animate the selected one. The selection is held as a name, not a pointer: handlers look the
 * entry up again in the current document, and the variable lookup yields a blank scratch variable
 * when nothing matches. An edit normally opens a vxDocUndo step, changes the entry, refreshes the
 * fields, updates the views and then commits; a return before the commit abandons the step.
 * Playing is driven by idle events, which move the value by the time elapsed on a replaceable
 * clock and record no undo steps. InitPanel has to run first, since it finds the controls and
 * binds the events.
 */
#include "app/vxToolPanelVariables.h"

#include <algorithm>
#include <cmath>

#include <wx/cmdproc.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/filesys.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "app/vxApp.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "drawing/validators/Validator.h"
#include "toolkit/SmallControls.h"
#include "toolkit/WxText.h"

wxIMPLEMENT_DYNAMIC_CLASS(vxToolPanelVariables, vxToolPanel);

namespace {

// The slider counts positions from 0 to kSliderSteps, not units of the variable, so these two step
// sizes are positions as well.
constexpr int kSliderLine = 10;
constexpr int kSliderPage = 100;
// Column widths in characters, reached by padding the header text with spaces.
constexpr int kNameWidth = 10;
constexpr int kValueWidth = 18;
// The centre and radius of the clock face on the duration picture.
constexpr int kClockX = 11;
constexpr int kClockY = 13;
constexpr int kClockRadius = 8;

// The order matters: an icon's index is the animationMode it stands for, which is also the
// position of the mode spinner.
const char* const kModeIconFiles[] = {"TB32x16_anim_once.png", "TB32x16_anim_cont.png", "TB32x16_anim_once_pp.png",
                                      "TB32x16_anim_cont_pp.png"};

// The default clock, counting real time in milliseconds. SetAnimationClock can put another in its
// place.
class StopWatchClock : public vxAnimationClock {
public:
    std::int64_t Elapsed() override { return m_watch.Time(); }
    void Restart() override { m_watch.Start(0); }

private:
    wxStopWatch m_watch;
};

// A typed number: the whole text in the C locale, finite.
bool ReadNumber(const wxString& text, double& number)
{
    // Trim changes the string it is called on, so it works on a copy.
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    // ToCDouble succeeds only when the whole text is a number with a decimal point: " 2.5 "
    // passes, "2,5" and "3x" do not. The finite test then refuses texts such as "inf" or "nan".
    // The number is meaningful only when this returns true.
    return !trimmed.empty() && trimmed.ToCDouble(&number) && std::isfinite(number);
}

// Fails for a text that is no number, with the message of its kind.
class TypedNumberValidator : public IsANumberValidator {
public:
    explicit TypedNumberValidator(bool isNumber) : m_isNumber(isNumber) {}
    // Ignores the expression it is given, because the text was already judged by ReadNumber; it
    // only passes that verdict on to the manager.
    bool Test(const SymExpression&) override { return valid = m_isNumber; }

private:
    bool m_isNumber;
};

// The typed limit or value checked as the validators check every typed
// scale; a failure shows its message. True when the number may be used.
bool ValidNumber(const wxString& text, double& number, bool report)
{
    const bool isNumber = ReadNumber(text, number);
    // The validators work on an expression, so a text that is no number is stood in for by 0, and
    // numberCheck is what makes it fail.
    const SymExpression value(SymScalar::ConstructReal(SCReal(isNumber ? number : 0.0)));
    TypedNumberValidator numberCheck(isNumber);
    ScaleValidator scale;
    // The manager is given the addresses of the local validators. They are declared before or
    // outside its own set-up and stay alive until the check below has run.
    ValidatorManager checks(value);
    checks.Add(&numberCheck);
    checks.Add(&scale);
    return checks.HasInvalid(report) == 0;
}

vxVariableRange RangeOf(const vxVariable& variable)
{
    // A plain copy of three doubles. Changing it leaves the variable alone until ApplyRange writes
    // it back.
    return {variable.value.GetValue().value, variable.minimum.value, variable.maximum.value};
}

wxImage LoadResourceImage(const wxString& name)
{
    wxFileSystem files;
    // OpenFile hands over ownership of the file, hence the unique_ptr. If it cannot be opened, the
    // image returned is not Ok, and callers have to test for that.
    std::unique_ptr<wxFSFile> file(files.OpenFile(vxApp::GetResourcePath(name)));
    wxImage image;
    if (file != nullptr && file->GetStream() != nullptr)
        image.LoadFile(*file->GetStream(), wxBITMAP_TYPE_PNG);
    return image;
}

} // namespace

wxString PaddedColumnHeader(const wxString& header, int width)
{
    // Pads on the right, so "Name" at width 10 gets 6 spaces. A translated header that is already
    // long enough comes back unchanged; testing this first also keeps the unsigned subtraction
    // from wrapping.
    return static_cast<int>(header.length()) >= width ? header : header + wxString(' ', width - header.length());
}

vxToolPanelVariables::vxToolPanelVariables() : m_clock(std::make_unique<StopWatchClock>()) {}

vxToolPanelVariables::~vxToolPanelVariables() = default;

void vxToolPanelVariables::SetAnimationClock(std::unique_ptr<vxAnimationClock> clock)
{
    // A null clock is ignored, so m_clock always points to one; the animation code uses it without
    // a check.
    if (clock != nullptr)
        m_clock = std::move(clock);
}

template <class Control>
Control* vxToolPanelVariables::Find(const char* name) const
{
    // Gives null both when the window is absent and when it is of another class. Users of the
    // found controls therefore test them, and a layout without some control still works.
    return dynamic_cast<Control*>(FindWindow(wxXmlResource::GetXRCID(name)));
}

// ---- set-up ----

void vxToolPanelVariables::InitPanel()
{
    m_notebook = Find<wxNotebook>("wxID_VARIABLE_NOTEBOOK");
    m_variables = Find<wxListCtrl>("wxID_PV_LIST");
    if (m_variables != nullptr) {
        BuildColumns(m_variables, true);
        m_name = Find<wxStaticText>("wxID_PVD_NAME");
        m_value = Find<wxTextCtrl>("wxID_PVD_VALUE");
        m_minimum = Find<wxTextCtrl>("wxID_PVD_VALUE_MIN");
        m_maximum = Find<wxTextCtrl>("wxID_PVD_VALUE_MAX");
        m_slider = Find<wxSlider>("wxID_PVD_SLIDER");
        m_locked = Find<wxBitmapButtonEx>("wxID_PVD_LOCKED");
        m_duration = Find<wxSpinCtrl>("wxID_PVD_DURATION");
        m_durationBitmap = Find<wxStaticBitmap>("wxID_PVD_DURATION_BM");
        for (wxWindow* control : {static_cast<wxWindow*>(m_duration), static_cast<wxWindow*>(m_value),
                                  static_cast<wxWindow*>(m_maximum), static_cast<wxWindow*>(m_minimum)})
            if (control != nullptr) {
                control->Bind(wxEVT_TEXT_ENTER, &vxToolPanelVariables::OnText, this);
                // Leaving the field applies it as Enter does.
                control->Bind(wxEVT_KILL_FOCUS, [this, control](wxFocusEvent& event) {
                    // Builds the event Enter would have sent, with the same control id, because
                    // OnText chooses the edit by that id.
                    wxCommandEvent enter(wxEVT_TEXT_ENTER, control->GetId());
                    enter.SetEventObject(control);
                    OnText(enter);
                    // The control must still see the focus event itself, or its own handling of
                    // the lost focus would not run.
                    event.Skip();
                });
            }
        if (m_slider != nullptr) {
            m_slider->SetRange(0, kSliderSteps);
            m_slider->SetLineSize(kSliderLine);
            m_slider->SetPageSize(kSliderPage);
        }
        m_beginning = Find<wxBitmapButtonEx>("wxID_PVD_BEGINNING");
        m_end = Find<wxBitmapButtonEx>("wxID_PVD_END");
        m_play = Find<wxBitmapButtonEx>("wxID_PVD_PLAY");
        m_pause = Find<wxBitmapButtonEx>("wxID_PVD_PAUSE");
        m_stop = Find<wxBitmapButtonEx>("wxID_PVD_STOP");
        m_modeBitmap = Find<wxStaticBitmap>("wxID_PVD_MODE_BITMAP");
        m_modeSpinner = Find<wxSpinButton>("wxID_PVD_MODE_SPINNER");
        LoadModeIcons();
        ShowModeIcon(0);
        BuildDurationIcons();
    }
    m_functions = Find<wxListCtrl>("wxID_FUNCTION_LIST");
    if (m_functions != nullptr) {
        BuildColumns(m_functions, false);
        m_functionValue = Find<wxTextCtrl>("wxID_FUNCTION_VALUE");
        if (m_functionValue != nullptr) {
            m_functionValue->Bind(wxEVT_TEXT_ENTER, &vxToolPanelVariables::OnText, this);
            // A focus event does not travel up to the parent, so it is bound on the field itself.
            // EditFunction does nothing if the text was not changed.
            m_functionValue->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
                EditFunction();
                event.Skip();
            });
        }
    }
    m_columnsReady = true;

    const auto bindClick = [this](const char* name, void (vxToolPanelVariables::*handler)(wxCommandEvent&)) {
        const int id = wxXmlResource::GetXRCID(name);
        // The same handler answers a button and a menu or tool command that carry the same id.
        Bind(wxEVT_BUTTON, handler, this, id);
        Bind(wxEVT_MENU, handler, this, id);
    };
    bindClick("wxID_PVD_BEGINNING", &vxToolPanelVariables::OnBeginning);
    bindClick("wxID_PVD_END", &vxToolPanelVariables::OnEnd);
    bindClick("wxID_PVD_LOCKED", &vxToolPanelVariables::OnLocked);
    bindClick("wxID_PVD_PAUSE", &vxToolPanelVariables::OnPause);
    bindClick("wxID_PVD_PLAY", &vxToolPanelVariables::OnPlay);
    bindClick("wxID_PVD_STOP", &vxToolPanelVariables::OnStop);
    Bind(wxEVT_IDLE, &vxToolPanelVariables::OnIdle, this);
    const int list = wxXmlResource::GetXRCID("wxID_PV_LIST");
    const int functions = wxXmlResource::GetXRCID("wxID_FUNCTION_LIST");
    // Both lists send the same event types, so the id is what keeps variables and functions apart.
    Bind(wxEVT_LIST_ITEM_SELECTED, &vxToolPanelVariables::OnVariableSelected, this, list);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &vxToolPanelVariables::OnVariableDeselected, this, list);
    Bind(wxEVT_LIST_ITEM_SELECTED, &vxToolPanelVariables::OnFunctionSelected, this, functions);
    Bind(wxEVT_LIST_ITEM_DESELECTED, &vxToolPanelVariables::OnFunctionDeselected, this, functions);
    const int slider = wxXmlResource::GetXRCID("wxID_PVD_SLIDER");
    // All phases of a slider move go to one handler, which decides from the event type whether the
    // move is recorded.
    for (const wxEventType type : {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                                   wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
                                   wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        Bind(wxEventTypeTag<wxScrollEvent>(type), &vxToolPanelVariables::OnSlider, this, slider);
    Bind(wxEVT_SPIN, &vxToolPanelVariables::OnModeSpin, this, wxXmlResource::GetXRCID("wxID_PVD_MODE_SPINNER"));
    Bind(wxEVT_SPINCTRL, &vxToolPanelVariables::OnDurationSpin, this, wxXmlResource::GetXRCID("wxID_PVD_DURATION"));

    // Nothing is selected yet, so the fields start blank and disabled; OnVariableSelected enables
    // them.
    ClearDetails();
    EnableDetails(false);
}

void vxToolPanelVariables::BuildColumns(wxListCtrl* list, bool withLocked)
{
    // Removes rows as well as columns, which is why message 3 can use this method to empty the
    // list.
    list->ClearAll();
    list->InsertColumn(0, PaddedColumnHeader(_("Name"), kNameWidth), wxLIST_FORMAT_LEFT);
    list->InsertColumn(1, PaddedColumnHeader(_("Value"), kValueWidth), wxLIST_FORMAT_LEFT);
    if (withLocked)
        list->InsertColumn(2, _("Locked"), wxLIST_FORMAT_CENTRE);
    for (int column = 0; column < list->GetColumnCount(); ++column)
        list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    // The list's best width is the sum of its columns: the pane sizes to it.
    list->InvalidateBestSize();
}

void vxToolPanelVariables::LoadModeIcons()
{
    m_modeIcons.clear();
    for (const char* file : kModeIconFiles) {
        wxImage image = LoadResourceImage(file);
        // Turns soft transparency into all or nothing: pixels with alpha under 128 become
        // transparent, the others opaque.
        if (image.IsOk() && image.HasAlpha())
            image.ConvertAlphaToMask(128);
        // A picture that failed to load still takes its place as an invalid bitmap. Leaving it out
        // would shift the later icons to the wrong mode.
        m_modeIcons.push_back(image.IsOk() ? wxBitmap(image) : wxBitmap());
    }
}

void vxToolPanelVariables::BuildDurationIcons()
{
    // Needs m_duration and m_durationBitmap to be found already, since the range and the plain
    // picture come from them. Without a picture no template is made and ShowDurationIcon does
    // nothing.
    m_durationIcons.clear();
    if (m_durationBitmap == nullptr || !m_durationBitmap->GetBitmap().IsOk())
        return;
    // The clock is drawn on the plain picture; white turns transparent after.
    const wxImage plain = m_durationBitmap->GetBitmap().ConvertToImage();
    const auto transparentWhite = [](wxImage image) {
        image.SetMaskColour(255, 255, 255);
        return wxBitmap(image);
    };
    m_durationTemplate = transparentWhite(plain);
    const int lowest = m_duration != nullptr ? m_duration->GetMin() : 0;
    const int highest = m_duration != nullptr ? m_duration->GetMax() : 0;
    // Starts at 0 even if the control's minimum is higher, so that an icon's index equals its
    // duration. Entries below the minimum, and 0, hold the plain clock.
    for (int d = 0; d <= highest; ++d) {
        if (d < lowest || d == 0) {
            m_durationIcons.push_back(m_durationTemplate);
            continue;
        }
        wxBitmap canvas(plain);
        {
            // The inner block ends the life of the dc before the canvas is converted; a bitmap
            // should not be read while it is still selected into a dc.
            wxMemoryDC dc(canvas);
            // A duration of 1 gets a single hand from (11, 13) up to (11, 5) in place of a filled
            // sector.
            if (d == 1) {
                dc.SetPen(*wxRED_PEN);
                dc.DrawLine(kClockX, kClockY, kClockX, kClockY - kClockRadius);
            } else {
                // Clockwise from 12 o'clock by d minutes of the hour; the
                // toolkit's arc runs counter-clockwise, so from the end back.
                const double turn = 2.0 * M_PI * std::min(d, 60) / 60.0;
                // With d = 15 the turn is a quarter, sine 1 and cosine 0, so the end point is (19,
                // 13), at 3 o'clock. With d = 30 it is (11, 21), straight down. The y term is
                // subtracted because screen y grows downwards. Durations over 60 are drawn as 60.
                const int endX = kClockX + static_cast<int>(std::lround(kClockRadius * std::sin(turn)));
                const int endY = kClockY - static_cast<int>(std::lround(kClockRadius * std::cos(turn)));
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(*wxRED_BRUSH);
                dc.DrawArc(endX, endY, kClockX, kClockY - kClockRadius, kClockX, kClockY);
            }
        }
        m_durationIcons.push_back(transparentWhite(canvas.ConvertToImage()));
    }
}

void vxToolPanelVariables::ShowDurationIcon(int duration)
{
    if (m_durationBitmap == nullptr || !m_durationTemplate.IsOk())
        return;
    // A duration beyond the prepared icons falls back to the plain clock instead of reading past
    // the vector.
    const bool known = duration >= 0 && duration < static_cast<int>(m_durationIcons.size());
    m_durationBitmap->SetBitmap(known ? m_durationIcons[duration] : m_durationTemplate);
}

void vxToolPanelVariables::ShowModeIcon(int mode)
{
    // A mode out of range or an icon that did not load leaves the present picture in place.
    if (m_modeBitmap != nullptr && mode >= 0 && mode < static_cast<int>(m_modeIcons.size()) &&
        m_modeIcons[mode].IsOk())
        m_modeBitmap->SetBitmap(m_modeIcons[mode]);
}

// ---- messages ----

int vxToolPanelVariables::HandleMessage(const ToolPanelModeMessage& message)
{
    // 0 enables and 1 disables the variable controls, 2 shows a document, 3 empties the variable
    // list. The result is 1 when the message was handled, and 0 when it is unknown or when 2 comes
    // without a document or a list.
    switch (message.what) {
    case 0:
    case 1:
        EnableDetails(message.what == 0);
        if (m_variables != nullptr)
            m_variables->Enable(message.what == 0);
        return 1;
    case 2:
        if (message.document == nullptr || m_variables == nullptr)
            return 0;
        ShowDocument(message.document);
        return 1;
    case 3:
        // Comes before the rows go, so that a running animation can still give the variable its
        // value back.
        ForgetVariable();
        if (m_variables != nullptr)
            BuildColumns(m_variables, true);
        return 1;
    default:
        return 0;
    }
}

// ---- the document ----

vxDoc* vxToolPanelVariables::CurrentDocument() const
{
    // Null when there is no manager, no open document or a document of another class, so callers
    // have to test the result.
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    return manager != nullptr ? dynamic_cast<vxDoc*>(manager->GetCurrentDocument()) : nullptr;
}

// The reference points into the document's own entries, so writing through it changes the document
// at once. Look it up again after anything that may replace the entries, such as restoring a
// snapshot.
vxVariable& vxToolPanelVariables::SelectedVariable(bool& found)
{
    found = false;
    if (vxDoc* doc = CurrentDocument()) {
        auto& entries = doc->GetVariables().entries;
        const auto it = entries.find(ToU16String(m_variableName));
        if (it != entries.end()) {
            found = true;
            return it->second;
        }
    }
    // Reset at each failed lookup, so values written to the scratch variable by an earlier handler
    // are not seen by the next. Writes to it never reach a document.
    m_emptyVariable = vxVariable();
    return m_emptyVariable;
}

// Unlike SelectedVariable this returns null when nothing matches.
vxFunctionVariable* vxToolPanelVariables::SelectedFunction()
{
    vxDoc* doc = CurrentDocument();
    if (doc == nullptr)
        return nullptr;
    auto& entries = doc->GetFunctions().entries;
    const auto it = entries.find(ToU16String(m_functionName));
    return it != entries.end() ? &it->second : nullptr;
}

// Call it after the variable has been changed: it applies the stored value to the document and
// then redraws the views. With no variable selected it does nothing.
void vxToolPanelVariables::Notify()
{
    vxDoc* doc = CurrentDocument();
    bool found = false;
    SelectedVariable(found);
    if (doc == nullptr || !found)
        return;
    doc->GetVariables().ApplyOne(ToU16String(m_variableName));
    doc->UpdateAllViews();
}

// The same as Notify, but with the guard object alive throughout, for changes that should leave no
// undo step: slider drags, animation frames, jumps to a limit and the value given back on stop.
void vxToolPanelVariables::NotifyUnrecorded()
{
    // What the new value makes (the points and sides of a growing count)
    // is part of the frame, never steps of its own.
    const vxDocUnrecordedChange frame(CurrentDocument());
    Notify();
}

void vxToolPanelVariables::NotifyFunction()
{
    vxDoc* doc = CurrentDocument();
    if (doc == nullptr || SelectedFunction() == nullptr)
        return;
    doc->GetFunctions().ApplyOne(ToU16String(m_functionName));
    doc->UpdateAllViews();
}

// Compares the whole text of the first column and gives the first matching row, or -1 if there is
// none.
long vxToolPanelVariables::FindRow(wxListCtrl* list, const wxString& name)
{
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, 0) == name)
            return row;
    return -1;
}

void vxToolPanelVariables::ShowDocument(vxDoc* doc)
{
    // m_variables must not be null here; HandleMessage checks it before calling. The rows are
    // matched to the document by name rather than rebuilt, so a row that stays can keep its
    // selection.
    const auto& variables = doc->GetVariables().entries;
    // The details are the shown figure's: a name of another figure's (the
    // last one's, after File > New) leaves no fields behind.
    if (!m_variableName.empty() && variables.count(ToU16String(m_variableName)) == 0)
        ForgetVariable();
    // Runs from the last row to the first because a deletion moves the later rows up. With rows a,
    // b, c and both b and c gone, rows 2 and then 1 are deleted; counting upwards would skip c.
    for (long row = m_variables->GetItemCount() - 1; row >= 0; --row)
        if (variables.count(ToU16String(m_variables->GetItemText(row, 0))) == 0)
            m_variables->DeleteItem(row);
    for (const auto& [name, variable] : variables) {
        const wxString text = ToWxString(name);
        long row = FindRow(m_variables, text);
        if (row < 0)
            row = m_variables->InsertItem(m_variables->GetItemCount(), text);
        m_variables->SetItem(row, 0, text);
        m_variables->SetItem(row, 1, ToWxString(variable.GetValueText()));
        // The flag is what OnLocked toggles; "+" means locked.
        m_variables->SetItem(row, 2, variable.flag ? "+" : "-");
    }
    ShowName();
    RefreshDetails();
    // Functions are matched to their rows in the same way, but have no locked column.
    if (m_functions != nullptr) {
        const auto& functions = doc->GetFunctions().entries;
        for (long row = m_functions->GetItemCount() - 1; row >= 0; --row)
            if (functions.count(ToU16String(m_functions->GetItemText(row, 0))) == 0)
                m_functions->DeleteItem(row);
        for (const auto& [name, function] : functions) {
            const wxString text = ToWxString(name);
            long row = FindRow(m_functions, text);
            if (row < 0)
                row = m_functions->InsertItem(m_functions->GetItemCount(), text);
            m_functions->SetItem(row, 0, text);
            m_functions->SetItem(row, 1, ToWxString(function.GetValueText()));
        }
    }
    ShowName();
    RefreshDetails();
}

void vxToolPanelVariables::ShowName()
{
    if (m_name != nullptr)
        m_name->SetLabel(m_variableName);
}

void vxToolPanelVariables::RefreshDetails()
{
    bool found = false;
    const vxVariable& variable = SelectedVariable(found);
    // No variable of the current figure is selected: nothing to show (an
    // empty default's 0 .. 1 would read as some variable's).
    if (!found) {
        ClearDetails();
        return;
    }
    if (m_duration != nullptr)
        m_duration->SetValue(variable.stepsDivisor);
    PressPlayerButton(m_locked, variable.flag);
    // ChangeValue sends no text event, unlike SetValue. The text shown must be the one
    // GetValueText gives, because EditLimit compares against it to tell whether the user changed
    // the field.
    if (m_value != nullptr)
        m_value->ChangeValue(ToWxString(variable.GetValueText()));
    if (m_maximum != nullptr)
        m_maximum->ChangeValue(ToWxString(variable.GetMaximumText()));
    if (m_minimum != nullptr)
        m_minimum->ChangeValue(ToWxString(variable.GetMinimumText()));
    // The position is computed from the value within its limits, so a changed limit moves the
    // thumb even if the value stays the same.
    if (m_slider != nullptr)
        m_slider->SetValue(SliderPosition(RangeOf(variable)));
    if (m_modeSpinner != nullptr)
        m_modeSpinner->SetValue(variable.animationMode);
    ShowModeIcon(variable.animationMode);
    ShowDurationIcon(variable.stepsDivisor);
}

// Blanks what is displayed but leaves the document and m_variableName alone. ForgetVariable is the
// one that also drops the selection.
void vxToolPanelVariables::ClearDetails()
{
    if (m_duration != nullptr)
        m_duration->SetValue(m_duration->GetMin());
    for (wxTextCtrl* text : {m_value, m_maximum, m_minimum})
        if (text != nullptr)
            text->ChangeValue(wxString());
    if (m_name != nullptr)
        m_name->SetLabel(wxString());
    if (m_slider != nullptr)
        m_slider->SetValue(0);
    PressPlayerButton(m_locked, false);
    ShowDurationIcon(0);
}

void vxToolPanelVariables::EnableDetails(bool enable)
{
    // Covers the variable's controls only. The function field is switched by the function list's
    // own handlers.
    for (wxWindow* control :
         {static_cast<wxWindow*>(m_beginning), static_cast<wxWindow*>(m_end), static_cast<wxWindow*>(m_modeBitmap),
          static_cast<wxWindow*>(m_modeSpinner), static_cast<wxWindow*>(m_pause), static_cast<wxWindow*>(m_play),
          static_cast<wxWindow*>(m_stop), static_cast<wxWindow*>(m_duration), static_cast<wxWindow*>(m_locked),
          static_cast<wxWindow*>(m_name), static_cast<wxWindow*>(m_slider), static_cast<wxWindow*>(m_value),
          static_cast<wxWindow*>(m_maximum), static_cast<wxWindow*>(m_minimum)})
        if (control != nullptr)
            control->Enable(enable);
}

// ---- edits ----

void vxToolPanelVariables::ApplyRange(vxVariable& variable, vxVariableRange range, vxRangeRule rule)
{
    // Normalising may alter more than the number that was edited, so all three are written back
    // together.
    NormaliseVariableRange(range, rule);
    variable.value = SymScalar::ConstructReal(SCReal(range.value));
    variable.minimum = SCReal(range.minimum);
    variable.maximum = SCReal(range.maximum);
}

void vxToolPanelVariables::OnText(wxCommandEvent& event)
{
    // Enter and loss of focus both arrive here. An id that belongs to none of the fields is passed
    // on for other handlers.
    const int id = event.GetId();
    if (m_value != nullptr && id == m_value->GetId())
        EditLimit(Limit::Value);
    else if (m_minimum != nullptr && id == m_minimum->GetId())
        EditLimit(Limit::Minimum);
    else if (m_maximum != nullptr && id == m_maximum->GetId())
        EditLimit(Limit::Maximum);
    else if (m_duration != nullptr && id == m_duration->GetId())
        EditDuration();
    else if (m_functionValue != nullptr && id == m_functionValue->GetId())
        EditFunction();
    else
        event.Skip();
}

void vxToolPanelVariables::EditLimit(Limit which)
{
    // m_editing is true while the message of a refused text is open; the focus loss that the box
    // causes must not start a second edit.
    wxTextCtrl* control = which == Limit::Value ? m_value : which == Limit::Minimum ? m_minimum : m_maximum;
    if (control == nullptr || m_editing)
        return;
    bool found = false;
    vxVariable& variable = SelectedVariable(found);
    // A field of no variable (the list's click deselects the old row before
    // the field hears that it lost the focus) or one left with the text it
    // was given has nothing to apply, and nothing to complain about.
    const std::u16string given = which == Limit::Value     ? variable.GetValueText()
                                 : which == Limit::Minimum ? variable.GetMinimumText()
                                                           : variable.GetMaximumText();
    if (!found || control->GetValue() == ToWxString(given))
        return;
    vxDoc* doc = CurrentDocument();
    const wxString label = which == Limit::Value     ? _("Set Variable Value")
                           : which == Limit::Minimum ? _("Set Variable Minimum Value")
                                                     : _("Set Variable Maximum Value");
    // Opened before anything is changed, so the step can return to the state before the edit. The
    // early return below leaves without a commit.
    vxDocUndo step(doc, label);
    vxVariableRange range = RangeOf(variable);
    // Refers into the local range, so the typed number reaches the variable only through
    // ApplyRange.
    double& field = which == Limit::Value ? range.value : which == Limit::Minimum ? range.minimum : range.maximum;
    const wxString text = control->GetValue();
    double number = 0.0;
    // The first check is silent. The message is shown by a second check, after the field has its
    // old text back, which is why the typed text is kept in its own variable.
    const bool valid = ValidNumber(text, number, false);
    // A different spelling of the same number, such as "5.00" where the field showed "5", is no
    // edit: the given text is put back and no step is recorded.
    if (!valid || number == field) {
        control->ChangeValue(ToWxString(given));
        if (!valid) {
            // The box takes the focus from the field, whose kill-focus
            // edit must not ask again.
            m_editing = true;
            ValidNumber(text, number, true);
            m_editing = false;
        }
        return;
    }
    field = number;
    // A typed value is normalised by the Widen rule, a typed limit by Clamp. For a value of 5 in 0
    // to 10 and a typed minimum of 3, the range passed on is 5, 3, 10.
    ApplyRange(variable, range, which == Limit::Value ? vxRangeRule::Widen : vxRangeRule::Clamp);
    RefreshDetails();
    Notify();
    // Committed last, so that what Notify changed in the document belongs to the step.
    step.Commit();
}

void vxToolPanelVariables::EditDuration()
{
    if (m_duration == nullptr)
        return;
    bool found = false;
    vxVariable& variable = SelectedVariable(found);
    if (!found)
        return;
    vxDocUndo step(CurrentDocument(), _("Set Animation Duration"));
    // The spin control's own limits apply to a typed duration too: with limits of 1 and 60, 75
    // would become 60.
    const int duration = std::clamp(m_duration->GetValue(), m_duration->GetMin(), m_duration->GetMax());
    // Focus also leaves the field without any change, and this return keeps that from adding a
    // step.
    if (duration == variable.stepsDivisor)
        return;
    variable.stepsDivisor = duration;
    m_duration->SetValue(duration);
    ShowDurationIcon(duration);
    if (found)
        CurrentDocument()->Modify(true);
    step.Commit();
}

void vxToolPanelVariables::OnDurationSpin(wxSpinEvent& event)
{
    bool found = false;
    vxVariable& variable = SelectedVariable(found);
    // Without a selected variable the step gets no document and the new duration goes to the
    // scratch variable. The document is marked as modified but no view is updated, as the duration
    // only affects playing.
    vxDocUndo step(found ? CurrentDocument() : nullptr, _("Set Animation Duration"));
    variable.stepsDivisor = event.GetPosition();
    ShowDurationIcon(variable.stepsDivisor);
    if (found)
        CurrentDocument()->Modify(true);
    step.Commit();
}

void vxToolPanelVariables::OnModeSpin(wxSpinEvent& event)
{
    // The texts not yet entered count first.
    EditLimit(Limit::Minimum);
    EditLimit(Limit::Maximum);
    EditDuration();
    EditLimit(Limit::Value);
    // Looked up after the edits above, each of which has closed its own step by now. Undo
    // therefore takes back the mode separately from the texts.
    bool found = false;
    vxVariable& variable = SelectedVariable(found);
    vxDocUndo step(found ? CurrentDocument() : nullptr, _("Set Animation Mode"));
    variable.animationMode = event.GetPosition();
    RefreshDetails();
    if (found)
        CurrentDocument()->Modify(true);
    step.Commit();
}

void vxToolPanelVariables::EditFunction()
{
    if (m_functionValue == nullptr || m_editing)
        return;
    vxDoc* doc = CurrentDocument();
    vxFunctionVariable* function = SelectedFunction();
    if (doc == nullptr || function == nullptr)
        return;
    // Losing the focus with the text untouched must not define the function again.
    if (m_functionValue->GetValue() == ToWxString(function->GetValueText()))
        return;
    vxDocUndo step(doc, _("Set Function Value"));
    std::u16string message;
    // A definition that is refused returns here without a commit, and the views are not updated.
    if (!doc->GetFunctions().Define(ToU16String(m_functionName), ToU16String(m_functionValue->GetValue()), message))
        return;
    doc->UpdateAllViews();
    // Fetched again because Define may have replaced the entry the old pointer led to.
    function = SelectedFunction();
    const wxString definition = function != nullptr ? ToWxString(function->GetValueText()) : wxString();
    // Shows the definition as the document now holds it, so that the next comparison with
    // GetValueText finds the field unchanged.
    m_functionValue->ChangeValue(definition);
    if (m_functions != nullptr) {
        const long row = FindRow(m_functions, m_functionName);
        if (row >= 0)
            m_functions->SetItem(row, 1, definition);
    }
    step.Commit();
}

void vxToolPanelVariables::JumpToLimit(bool maximum)
{
    bool found = false;
    vxVariable& variable = SelectedVariable(found);
    // The limit becomes the value as it stands. With limits of 0 and 10, the beginning gives 0 and
    // the end 10. The move is shown but not recorded as a step.
    variable.value = SymScalar::ConstructReal(maximum ? variable.maximum : variable.minimum);
    RefreshDetails();
    NotifyUnrecorded();
}

void vxToolPanelVariables::OnBeginning(wxCommandEvent&) { JumpToLimit(false); }

void vxToolPanelVariables::OnEnd(wxCommandEvent&) { JumpToLimit(true); }

void vxToolPanelVariables::OnLocked(wxCommandEvent&)
{
    bool found = false;
    vxVariable& variable = SelectedVariable(found);
    // The label is chosen before the flag is flipped, so it names what the click does: a locked
    // variable gets "Unlock Variable".
    vxDocUndo step(found ? CurrentDocument() : nullptr, variable.flag ? _("Unlock Variable") : _("Lock Variable"));
    variable.flag = !variable.flag;
    RefreshDetails();
    Notify();
    step.Commit();
}

void vxToolPanelVariables::OnSlider(wxScrollEvent& event)
{
    // Other controls can send scroll events that reach this panel, and their positions mean
    // nothing for the variable.
    if (m_slider == nullptr || event.GetEventObject() != m_slider) {
        event.Skip();
        return;
    }
    const wxEventType type = event.GetEventType();
    // Arrow, page, top, bottom and release events record a step. A CHANGED event can follow
    // another event of the same move, and recording it as well would add a second step.
    const bool records = type != wxEVT_SCROLL_THUMBTRACK && type != wxEVT_SCROLL_CHANGED;
    bool found = false;
    vxVariable& variable = SelectedVariable(found);
    vxVariableRange range = RangeOf(variable);
    // Turns the position back into a value between the variable's limits. RefreshDetails then sets
    // the texts and the thumb from the value that was stored.
    range.value = SliderValue(range, event.GetPosition());
    ApplyRange(variable, range, vxRangeRule::Clamp);
    RefreshDetails();
    // While the thumb is dragged the figure follows without a step (an
    // abandoned step would put it back); the release records the whole drag.
    if (!records) {
        NotifyUnrecorded();
        return;
    }
    vxDocUndo step(found ? CurrentDocument() : nullptr, _("Set Variable Value"));
    Notify();
    step.Commit();
}

// ---- selection ----

void vxToolPanelVariables::OnVariableSelected(wxListEvent& event)
{
    // The name has to be set first, since ShowName and RefreshDetails work from it. The document
    // keeps a copy of the selected name too.
    m_variableName = m_variables != nullptr ? m_variables->GetItemText(event.GetIndex(), 0) : wxString();
    if (vxDoc* doc = CurrentDocument())
        doc->GetVariables().text = ToU16String(m_variableName);
    ShowName();
    RefreshDetails();
    EnableDetails(true);
    // Only the state and the buttons change here. StopAnimation would write the saved value of the
    // earlier variable into the newly selected one, as the name has already moved on.
    if (m_stopOnSelect)
        ChangeAnimationState(kStopped);
}

void vxToolPanelVariables::OnVariableDeselected(wxListEvent& event)
{
    // The deselection may arrive after another row was selected. If b is already current, the late
    // event for a must not clear b.
    if (m_variables == nullptr || m_variables->GetItemText(event.GetIndex(), 0) != m_variableName)
        return;
    if (vxDoc* doc = CurrentDocument())
        doc->GetVariables().text.clear();
    ForgetVariable();
}

void vxToolPanelVariables::ForgetVariable()
{
    // Has to come before the name is cleared: StopAnimation finds the variable by that name in
    // order to give its value back.
    if (m_state != kStopped)
        StopAnimation();
    m_variableName.clear();
    ClearDetails();
    EnableDetails(false);
}

void vxToolPanelVariables::OnFunctionSelected(wxListEvent& event)
{
    // The name is stored before SelectedFunction is called, which looks the function up by it.
    m_functionName = m_functions != nullptr ? m_functions->GetItemText(event.GetIndex(), 0) : wxString();
    if (vxDoc* doc = CurrentDocument())
        doc->GetFunctions().text = ToU16String(m_functionName);
    if (m_functionValue != nullptr) {
        const vxFunctionVariable* function = SelectedFunction();
        m_functionValue->ChangeValue(function != nullptr ? ToWxString(function->GetValueText()) : wxString());
        m_functionValue->Enable(true);
    }
}

void vxToolPanelVariables::OnFunctionDeselected(wxListEvent& event)
{
    // As with variables, a late deselection of a row that is no longer current is ignored.
    if (m_functions == nullptr || m_functions->GetItemText(event.GetIndex(), 0) != m_functionName)
        return;
    m_functionName.clear();
    if (vxDoc* doc = CurrentDocument())
        doc->GetFunctions().text.clear();
    if (m_functionValue != nullptr) {
        m_functionValue->ChangeValue(wxString());
        m_functionValue->Enable(false);
    }
}

// ---- animation ----

void vxToolPanelVariables::PressPlayerButton(wxBitmapButtonEx* button, bool on)
{
    // Idle steps refresh the details again and again, so the button is updated only when its state
    // really changes.
    if (button == nullptr || button->on == on)
        return;
    button->on = on;
    button->Update();
}

void vxToolPanelVariables::OnPause(wxCommandEvent&)
{
    // Pause switches between paused and playing; while stopped it does nothing.
    if (m_state == kPaused)
        ChangeAnimationState(kPlaying);
    else if (m_state == kPlaying)
        ChangeAnimationState(kPaused);
}

void vxToolPanelVariables::OnPlay(wxCommandEvent&)
{
    // From stopped or paused this plays, and while playing it pauses.
    ChangeAnimationState(m_state == kPlaying ? kPaused : kPlaying);
}

void vxToolPanelVariables::OnStop(wxCommandEvent&) { StopAnimation(); }

void vxToolPanelVariables::ChangeAnimationState(int state)
{
    if (state == m_state)
        return;
    // Releases the button of the state being left, before the new state presses its own.
    if (m_state == kPaused)
        PressPlayerButton(m_pause, false);
    else if (m_state == kPlaying)
        PressPlayerButton(m_play, false);
    if (state == kPaused) {
        PressPlayerButton(m_pause, true);
        m_clock->Restart();
    } else if (state == kPlaying) {
        PressPlayerButton(m_play, true);
        // Only a start from stopped saves the value and begins at the minimum. Resuming from a
        // pause keeps the saved value, the present value and the direction.
        if (m_state == kStopped) {
            bool found = false;
            vxVariable& variable = SelectedVariable(found);
            m_savedValue = variable.value.GetValue().value;
            variable.value = SymScalar::ConstructReal(variable.minimum);
            m_direction = 1;
            vxDoc* doc = found ? CurrentDocument() : nullptr;
            m_playedDoc = doc;
            // Remembers where the undo history stood. StopAnimation compares it to find out
            // whether anything was recorded in the meantime.
            m_playedFrom = doc != nullptr && doc->GetCommandProcessor() != nullptr
                               ? doc->GetCommandProcessor()->GetCurrentCommand()
                               : nullptr;
        }
        // Starts counting afresh, so that time spent paused or stopped does not count as movement
        // in the first step.
        m_clock->Restart();
    }
    // Set last, because the branches above still need the state being left.
    m_state = state;
}

double vxToolPanelVariables::StopAnimation()
{
    bool found = false;
    vxVariable& variable = SelectedVariable(found);
    // Nothing to give back when nothing played: the saved value may be an
    // old one, or another variable's.
    if (m_state == kStopped)
        return variable.value.GetValue().value;
    // The limits may have been edited during play, so the saved value is put through Clamp with
    // the present ones.
    vxVariableRange range = RangeOf(variable);
    range.value = m_savedValue;
    ChangeAnimationState(kStopped);
    ApplyRange(variable, range, vxRangeRule::Clamp);
    // Kept as a plain number, because the snapshot restored below may bring back another value.
    const double restored = variable.value.GetValue().value;
    vxDoc* doc = found ? CurrentDocument() : nullptr;
    wxCommandProcessor* history = doc != nullptr ? doc->GetCommandProcessor() : nullptr;
    // True only for the same document with the same current command as at the start. If there was
    // no command then, this stays false and the value is simply written back.
    const bool unchanged = history != nullptr && doc == m_playedDoc && m_playedFrom != nullptr &&
                           history->GetCurrentCommand() == m_playedFrom;
    m_playedDoc = nullptr;
    m_playedFrom = nullptr;
    if (unchanged) {
        // Nothing was recorded while it played: the figure is the recorded
        // one again as a whole, not a count taken down frame by frame.
        doc->RestoreCurrentSnapshot();
        doc->UpdateAllViews();
    }
    bool still = false;
    // Looked up again because restoring the snapshot may have replaced the entries; the earlier
    // reference must not be used from here on.
    vxVariable& now = SelectedVariable(still);
    // The snapshot may be older than the saved value. If 5 was recorded, a jump to the end made it
    // 10 unrecorded and then play began, the snapshot brings 5 and the 10 still has to be put
    // back.
    if (!unchanged || now.value.GetValue().value != restored) {
        now.value = SymScalar::ConstructReal(SCReal(restored));
        NotifyUnrecorded();
    }
    RefreshDetails();
    return now.value.GetValue().value;
}

void vxToolPanelVariables::AnimationStep()
{
    bool found = false;
    vxVariable& variable = SelectedVariable(found);
    const vxAnimationStep step =
        StepAnimation(RangeOf(variable), m_direction, variable.animationMode, variable.stepsDivisor, m_clock->Elapsed());
    // Restarted as soon as the elapsed time has been read, so the next step also covers the time
    // spent on updating the views.
    m_clock->Restart();
    if (step.stop) {
        // A sweep that ends by itself goes the same way as the stop button: the variable gets back
        // its value from before the play, not the last one shown.
        StopAnimation();
        return;
    }
    // Kept between steps because a step may turn the sweep round.
    m_direction = step.direction;
    vxVariableRange range = RangeOf(variable);
    range.value = step.value;
    ApplyRange(variable, range, vxRangeRule::Clamp);
    RefreshDetails();
    NotifyUnrecorded();
}

void vxToolPanelVariables::OnIdle(wxIdleEvent& event)
{
    // Lets other idle handling go on, whether or not an animation is playing.
    event.Skip();
    if (m_state != kPlaying)
        return;
    AnimationStep();
    // Without more idle events the sweep would halt while the mouse rests.
    if (m_state == kPlaying)
        event.RequestMore();
}
