// What the tests of the view's commands share: a figure in a real view,
// items added through the document's operations, the selection set by
// item, commands and update rules run as the command table runs them, and
// the undo history read back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/xrc/xmlres.h>

#include "ViewTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxDocXmlCommand.h"
#include "items/vxFunction.h"
#include "symbolic/nodes/SymScalar.h"
#include "view/core/vxDrawView.h"

// The only selected items afterwards are these.
inline void SelectOnly(vxDoc& doc, const std::vector<vxItemShared>& items)
{
    doc.ClearSelection();
    doc.SetItemsSelected(vxItemWeakList(items.begin(), items.end()), true, false);
    doc.SelectionChanged();
}
inline void SelectOnly(vxDoc& doc, std::initializer_list<vxItemShared> items)
{
    SelectOnly(doc, std::vector<vxItemShared>(items));
}

inline vxDocXmlCommandProcessor& HistoryOf(vxDoc& doc)
{
    return *static_cast<vxDocXmlCommandProcessor*>(doc.GetCommandProcessor());
}

// The position in the undo history: one more for each step recorded.
inline int StepCount(vxDoc& doc) { return HistoryOf(doc).GetCurrentIndex(); }

// The label of the history's last step (empty without one).
inline std::string LastStep(vxDoc& doc)
{
    const wxList& commands = HistoryOf(doc).GetCommands();
    return commands.GetCount() == 0 ? std::string()
                                    : static_cast<wxCommand*>(commands.GetLast()->GetData())->GetName().ToStdString();
}

// A command of the resource name, checked or not, as a menu or check box sends it.
inline wxCommandEvent Command(const char* name, bool checked = false)
{
    wxCommandEvent event(wxEVT_MENU, XRCID(name));
    event.SetInt(checked ? 1 : 0);
    return event;
}

// What an update rule sets: enabled and checked (false when it set nothing).
struct CommandState {
    bool enabled = false;
    bool checked = false;
    bool operator==(const CommandState& other) const { return enabled == other.enabled && checked == other.checked; }
};

inline std::ostream& operator<<(std::ostream& out, const CommandState& s)
{
    return out << (s.enabled ? "enabled" : "disabled") << (s.checked ? " checked" : " unchecked");
}

using UpdateRule = void (vxDrawView::*)(wxUpdateUIEvent&);
using CommandHandler = void (vxDrawView::*)(wxCommandEvent&);

inline CommandState StateOf(vxDrawView& view, UpdateRule rule)
{
    wxUpdateUIEvent event(wxID_ANY);
    (view.*rule)(event);
    return {event.GetSetEnabled() && event.GetEnabled(), event.GetSetChecked() && event.GetChecked()};
}

// The graph of y = a x^2 + b over the whole x axis.
inline vxItemShared AddParabolaGraph(vxDoc& doc, int a, int b)
{
    const SymScalar x = SymScalar::ConstructVariableText(u"x", SCReal(0.0));
    vxDoc::FunctionRecord record;
    record.first = x;
    record.second = SymAdd(SymMultiply(SymScalar::ConstructInt(a), SymMultiply(x, x)), SymScalar::ConstructInt(b));
    return doc.AddFunction(record).lock();
}

// Saved into the build's picture folder for looking at.
inline void SavePicture(const wxImage& image, const std::string& name)
{
    wxFileName::Mkdir(PL_VIEW_PICTURE_DIR, 0777, wxPATH_MKDIR_FULL);
    SaveScreenshot(image, std::string(PL_VIEW_PICTURE_DIR) + "/" + name);
}

// Answers a message box and keeps its caption and message.
class SeeMessage : public wxExpectModalBase<wxMessageDialog, SeeMessage> {
public:
    SeeMessage(wxString& caption, wxString& message) : caption_(&caption), message_(&message) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *caption_ = dialog->GetCaption();
        *message_ = dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString* caption_;
    wxString* message_;
};
