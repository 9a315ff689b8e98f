// What the dialogs' tests share: the real dialogs installed again over the
// view tests' stand-ins, a figure in a real view, a modal dialog driven
// while it runs (a timer acts on it inside its modal loop, typing and
// clicking through wxUIActionSimulator), and message boxes answered and
// recorded by a modal-dialog hook.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "dialogs/vxDialogsRegistration.h"
#include "view/ViewCommandsTestSupport.h"

// The message boxes shown while it lives, each answered with OK at once.
class MessageBoxes : public wxModalDialogHook {
public:
    struct Shown {
        wxString caption, message;
    };
    MessageBoxes() { Register(); }
    ~MessageBoxes() override { Unregister(); }

    std::vector<Shown> shown;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (box == nullptr)
            return wxID_NONE;
        shown.push_back({box->GetCaption(), box->GetMessage()});
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// Runs the steps on the first shown modal dialog of the class, one step per
// timer tick, while the code under test waits in ShowModal. A dialog that
// never shows fails the test after five seconds (and the steps are skipped).
template <class Dialog>
class DriveModal : public wxTimer {
public:
    using Step = std::function<void(Dialog&)>;
    explicit DriveModal(std::vector<Step> steps) : steps_(std::move(steps)) { Start(60); }
    ~DriveModal() override { Stop(); }

    void Notify() override
    {
        Dialog* dialog = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<Dialog*>(w); d != nullptr && d->IsShown() && d->IsModal())
                dialog = d;
        if (dialog == nullptr) {
            if (++waited_ > 80) {
                Stop();
                ADD_FAILURE() << "the dialog did not show";
            }
            return;
        }
        // A tick for the window to be mapped and placed before the user acts.
        if (!seen_) {
            seen_ = true;
            return;
        }
        if (next_ < steps_.size())
            steps_[next_++](*dialog);
        if (next_ == steps_.size())
            Stop();
    }
    bool Done() const { return next_ == steps_.size(); }

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    int waited_ = 0;
    bool seen_ = false;
};

// The user's hands.
struct User {
    wxUIActionSimulator simulator;

    static void Settle(int rounds = 3)
    {
        for (int i = 0; i < rounds; ++i) {
            wxTheApp->ProcessPendingEvents();
            wxYield();
            wxMilliSleep(10);
        }
    }
    void Click(wxWindow* window)
    {
        ASSERT_NE(window, nullptr);
        const wxRect r = window->GetScreenRect();
        simulator.MouseMove(r.GetPosition() + wxSize(r.width / 2, r.height / 2));
        Settle(2);
        simulator.MouseClick();
        Settle(3);
    }
    // Replaces the box's text by typing, as a user does after selecting it.
    void Type(wxTextCtrl* box, const wxString& text)
    {
        ASSERT_NE(box, nullptr);
        Click(box);
        box->SetFocus();
        box->SelectAll();
        Settle(2);
        if (text.empty())
            simulator.Char(WXK_DELETE);
        else
            simulator.Text(text.utf8_str());
        Settle(3);
    }
};

inline wxButton* ButtonOf(wxWindow& dialog, int id) { return dynamic_cast<wxButton*>(dialog.FindWindow(id)); }

inline wxTextCtrl* TextOf(wxWindow& dialog, const char* name)
{
    return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(wxXmlResource::GetXRCID(name)));
}

// Saved into the build's picture folder for looking at.
inline void SaveDialogPicture(wxWindow& window, const std::string& name)
{
    User::Settle(4);
    SavePicture(ReadBackWindow(&window), name);
}
