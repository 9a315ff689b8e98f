#pragma once

// Modal dialogs of the running program looked at and answered as a user
// meets them: each one's class, title, message and place recorded and
// screenshot, then answered by the test's own clicks.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include "AppTestSupport.h"
#include "DeskTestSupport.h"

// Answers each modal dialog that opens while it lives, once: it is looked
// at (class, title, message, the texts of its list, its size, and a
// screenshot named after the test), then `act` runs in the dialog's own
// loop and either returns the answer to end it with or -1 when its clicks
// end it themselves. A dialog still open 10 s after that is cancelled and
// counted as stuck.
class ModalWatch : public wxTimer {
public:
    struct Seen {
        wxString cls, title, message;
        std::vector<wxString> listed;
        wxRect rect;
    };
    using Act = std::function<int(wxDialog*, Seen&)>;

    ModalWatch(const std::string& shotName, Act act) : shot_(shotName), act_(std::move(act)) { Start(250); }
    ~ModalWatch() override { Stop(); }

    void Notify() override
    {
        for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it) {
            auto* dialog = dynamic_cast<wxDialog*>(*it);
            if (dialog == nullptr || !dialog->IsModal())
                continue;
            if (acted_.count(dialog) != 0) {
                if (++waited_[dialog] > 40) {
                    ++stuck;
                    dialog->EndModal(wxID_CANCEL);
                }
                continue;
            }
            // The act may run a loop of its own, in which this goes on
            // answering the dialogs it opens.
            acted_.insert(dialog);
            seen.push_back(Look(dialog));
            Settle(6);  // drawn on the display before it is shot
            CaptureScreen().SaveFile(
                TestProgramFolder() + "/" + shot_ + "_" + std::to_string(seen.size()) + ".png", wxBITMAP_TYPE_PNG);
            const int answer = act_(dialog, seen.back());
            if (answer >= 0 && dialog->IsModal())
                dialog->EndModal(answer);
            return;
        }
    }

    std::vector<Seen> seen;
    int stuck = 0;

private:
    static Seen Look(wxDialog* dialog)
    {
        Seen s{dialog->GetClassInfo()->GetClassName(), dialog->GetTitle(), wxString(), {}, dialog->GetScreenRect()};
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            s.message = box->GetMessage();
        if (auto* list = dynamic_cast<wxListBox*>(FindByClass(dialog, CLASSINFO(wxListBox))))
            for (unsigned i = 0; i < list->GetCount(); ++i)
                s.listed.push_back(list->GetString(i));
        return s;
    }

public:
    static wxWindow* FindByClass(wxWindow* parent, wxClassInfo* info)
    {
        for (wxWindow* child : parent->GetChildren()) {
            if (child->IsKindOf(info))
                return child;
            if (wxWindow* inner = FindByClass(child, info))
                return inner;
        }
        return nullptr;
    }

private:
    std::string shot_;
    Act act_;
    std::set<wxDialog*> acted_;
    std::map<wxDialog*, int> waited_;
};

// The user's hand on a button of a dialog (a real click).
inline void ClickButton(Desk& d, wxWindow* dialog, int id)
{
    wxWindow* button = dialog->FindWindow(id);
    ASSERT_NE(button, nullptr);
    d.user.MouseMove(button->ClientToScreen(wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2)));
    Settle(3);
    d.user.MouseClick();
    Settle(3);
}

// Answers the toolkit's file chooser (which runs a loop of its own) with a
// path in `folder`; every other dialog is shown.
class FileChooserAnswer : public wxModalDialogHook {
public:
    explicit FileChooserAnswer(const wxString& folder) : folder_(folder) { Register(); }
    ~FileChooserAnswer() override { Unregister(); }

    int answered = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
        if (chooser == nullptr)
            return wxID_NONE;
        ++answered;
        const wxString name = chooser->GetFilename().empty() ? wxString("figure.png") : chooser->GetFilename();
        const wxString path = wxFileName(folder_, name).GetFullPath();
        chooser->SetPath(path);
        for (int i = 0; i < 400 && chooser->GetPath() != path; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    wxString folder_;
};
