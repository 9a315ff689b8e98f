#pragma once

// The docked Variables panel: lists the current figure's variables and
// functions, edits the selected variable's value, limits, lock, animation
// mode and duration, and animates the value between its limits on idle
// events. Every edit is one undoable step of the current document under its
// own label; the figure is re-solved and redrawn after it. Messages (what):
//   0 enable the details and the list, 1 disable them, 2 show the document
//   (its variables and functions), 3 a view closed: the variables list
//   empties.
// Each control is found by resource name and may be missing. GUI thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/bitmap.h>

#include "app/vxToolPanel.h"
#include "app/vxVariableAnimation.h"
#include "document/vxVariableContainer.h"

class vxDoc;
class wxBitmapButtonEx;
class wxCommand;
class wxListCtrl;
class wxListEvent;
class wxNotebook;
class wxScrollEvent;
class wxSlider;
class wxSpinButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

// The header padded on the right with spaces to the width; one already as
// wide or wider is kept as it is.
wxString PaddedColumnHeader(const wxString& header, int width);

class vxToolPanelVariables : public vxToolPanel {
public:
    enum AnimationState { kStopped = 0, kPaused = 1, kPlaying = 2 };

    vxToolPanelVariables();
    ~vxToolPanelVariables() override;

    void InitPanel() override;
    int HandleMessage(const ToolPanelModeMessage& message) override;

    // The clock of the animation (the toolkit's stop watch by default).
    void SetAnimationClock(std::unique_ptr<vxAnimationClock> clock);
    int GetAnimationState() const { return m_state; }
    int GetAnimationDirection() const { return m_direction; }
    const wxString& GetSelectedVariable() const { return m_variableName; }
    const wxString& GetSelectedFunction() const { return m_functionName; }
    // The icons of the four animation modes and of each duration.
    const std::vector<wxBitmap>& GetModeIcons() const { return m_modeIcons; }
    const std::vector<wxBitmap>& GetDurationIcons() const { return m_durationIcons; }

private:
    enum class Limit { Value, Minimum, Maximum };

    // ---- the current document and its selected entries ----
    vxDoc* CurrentDocument() const;
    // The selected variable of the current document, or a fresh empty one
    // (found false) that is nobody's.
    vxVariable& SelectedVariable(bool& found);
    vxFunctionVariable* SelectedFunction();
    void Notify();
    // Notify for a change that records no step (a frame, a jump, the thumb).
    void NotifyUnrecorded();
    void NotifyFunction();

    // ---- showing ----
    void BuildColumns(wxListCtrl* list, bool withLocked);
    void ShowDocument(vxDoc* doc);
    void RefreshDetails();
    void ClearDetails();
    // No variable selected: empty, greyed details.
    void ForgetVariable();
    void EnableDetails(bool enable);
    void ShowName();
    static long FindRow(wxListCtrl* list, const wxString& name);

    // ---- edits ----
    void EditLimit(Limit which);
    void EditDuration();
    void EditFunction();
    void ApplyRange(vxVariable& variable, vxVariableRange range, vxRangeRule rule);
    void OnText(wxCommandEvent& event);
    // The value at a limit, without an undo step.
    void JumpToLimit(bool maximum);
    void OnBeginning(wxCommandEvent& event);
    void OnEnd(wxCommandEvent& event);
    void OnLocked(wxCommandEvent& event);
    void OnPause(wxCommandEvent& event);
    void OnPlay(wxCommandEvent& event);
    void OnStop(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnVariableSelected(wxListEvent& event);
    void OnVariableDeselected(wxListEvent& event);
    void OnFunctionSelected(wxListEvent& event);
    void OnFunctionDeselected(wxListEvent& event);
    void OnSlider(wxScrollEvent& event);
    void OnModeSpin(wxSpinEvent& event);
    void OnDurationSpin(wxSpinEvent& event);

    // ---- animation ----
    void ChangeAnimationState(int state);
    double StopAnimation();
    void AnimationStep();
    void PressPlayerButton(wxBitmapButtonEx* button, bool on);

    // ---- pictures ----
    void LoadModeIcons();
    void BuildDurationIcons();
    void ShowDurationIcon(int duration);
    void ShowModeIcon(int mode);

    template <class Control>
    Control* Find(const char* name) const;

    wxNotebook* m_notebook = nullptr;
    wxListCtrl* m_variables = nullptr;
    wxListCtrl* m_functions = nullptr;
    wxStaticText* m_name = nullptr;
    wxTextCtrl* m_value = nullptr;
    wxTextCtrl* m_minimum = nullptr;
    wxTextCtrl* m_maximum = nullptr;
    wxSlider* m_slider = nullptr;
    wxBitmapButtonEx* m_locked = nullptr;
    wxSpinCtrl* m_duration = nullptr;
    wxStaticBitmap* m_durationBitmap = nullptr;
    wxSpinButton* m_modeSpinner = nullptr;
    wxStaticBitmap* m_modeBitmap = nullptr;
    wxBitmapButtonEx* m_beginning = nullptr;
    wxBitmapButtonEx* m_end = nullptr;
    wxBitmapButtonEx* m_play = nullptr;
    wxBitmapButtonEx* m_pause = nullptr;
    wxBitmapButtonEx* m_stop = nullptr;
    wxTextCtrl* m_functionValue = nullptr;

    wxString m_variableName;
    wxString m_functionName;
    vxVariable m_emptyVariable;
    std::vector<wxBitmap> m_modeIcons;
    wxBitmap m_durationTemplate;
    std::vector<wxBitmap> m_durationIcons;
    bool m_columnsReady = false;

    int m_state = kStopped;
    int m_direction = 1;
    double m_savedValue = 0.0;
    // The figure and its last recorded step when playing started.
    vxDoc* m_playedDoc = nullptr;
    const wxCommand* m_playedFrom = nullptr;
    std::unique_ptr<vxAnimationClock> m_clock;
    bool m_stopOnSelect = true;
    // A box about a rejected text takes the focus; its kill-focus edit
    // must not ask again.
    bool m_editing = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(vxToolPanelVariables);
};
