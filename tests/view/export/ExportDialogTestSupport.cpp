#include "ExportDialogTestSupport.h"

#include <cstdlib>
#include <set>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/memconf.h>

#include <gtest/gtest.h>

#include "symbolic/nodes/SymVariableArray.h"
#include "toolkit/WindowsTestSupport.h"
#include "toolkit/SettingsStore.h"

ConfigScope::ConfigScope() : store(new wxMemoryConfig), previous_(SetSettingsStore(store)) {}

ConfigScope::~ConfigScope() { delete SetSettingsStore(previous_); }

int ExpectMessage::Invoke(wxDialog* dialog) const
{
    auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    if (box == nullptr)
        return wxID_NONE;
    if (shown_ != nullptr)
        shown_->push_back({box->GetMessage(), box->GetTitle(), box->GetMessageDialogStyle()});
    // Answered as its buttons answer: the message box maps the ids back.
    switch (answer_) {
    case wxYES: return wxID_YES;
    case wxNO: return wxID_NO;
    case wxCANCEL: return wxID_CANCEL;
    default: return wxID_OK;
    }
}

namespace {

std::string Text(const wxString& text) { return std::string(text.utf8_str()); }

} // namespace

std::vector<std::string> GridRows(wxPropertyGrid& grid)
{
    std::vector<std::string> rows;
    for (wxPropertyGridIterator it = grid.GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) {
        wxPGProperty* row = *it;
        if (row->IsCategory()) {
            rows.push_back("[" + Text(row->GetLabel()) + "]");
            continue;
        }
        std::string line = Text(row->GetName()) + "=" + Text(row->GetValueAsString());
        if (!row->IsVisible())
            line += " (hidden)";
        rows.push_back(line);
    }
    return rows;
}

std::vector<std::string> TopCaptions(wxPropertyGrid& grid)
{
    std::vector<std::string> captions;
    for (wxPropertyGridIterator it = grid.GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) {
        wxPGProperty* row = *it;
        if (row->IsCategory())
            captions.push_back("[" + Text(row->GetLabel()) + "]");
        else if (row->GetParent() != nullptr && row->GetParent()->IsCategory())
            captions.push_back(Text(row->GetLabel()));
    }
    return captions;
}

bool HasRow(wxPropertyGrid& grid, const wxString& name) { return grid.GetPropertyByName(name) != nullptr; }

void SaveDialogScreenshot(wxDialog& dialog, const std::string& name)
{
    // Nothing manages the windows on the test's display: the other windows
    // step aside while the dialog is captured.
    std::vector<wxWindow*> hidden;
    for (wxWindow* window : wxTopLevelWindows)
        if (window != &dialog && window->IsShown()) {
            window->Hide();
            hidden.push_back(window);
        }
    dialog.Move(0, 0);
    dialog.Show();
    dialog.Raise();
    dialog.Update();
    Settle(15);
    // The screen as the display shows it, cut to the dialog's window.
    const wxImage screen = CaptureScreen();
    const wxRect area = dialog.GetScreenRect().Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()));
    const wxImage picture = screen.IsOk() && !area.IsEmpty() ? screen.GetSubImage(area) : wxImage();
    dialog.Hide();
    for (wxWindow* window : hidden)
        window->Show();
    ViewHarness::Settle();
    ASSERT_TRUE(picture.IsOk());
    FigureView::Save(picture, name);
    EXPECT_GT(picture.GetWidth(), 300);
    // Something is drawn: the grid's rows are not one flat colour.
    std::set<unsigned long> colours;
    for (int y = 0; y < picture.GetHeight(); y += 3)
        for (int x = 0; x < picture.GetWidth(); x += 3)
            colours.insert((picture.GetRed(x, y) << 16) | (picture.GetGreen(x, y) << 8) | picture.GetBlue(x, y));
    EXPECT_GT(colours.size(), 4u);
}

TempFolder::TempFolder()
{
    path = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/pl_export_");
    wxRemoveFile(path);
    wxFileName::Mkdir(path, 0777, wxPATH_MKDIR_FULL);
}

TempFolder::~TempFolder() { wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE); }

vxItemShared AddSegment(vxDoc& doc, const vxItemShared& a, const vxItemShared& b)
{
    return doc.AddLineSegment(a, b).lock();
}

vxItemShared AddCircleThrough(vxDoc& doc, const vxItemShared& centre, const vxItemShared& rim)
{
    return doc.AddCircle(centre, rim).lock();
}

vxItemShared FixCoordinates(vxDoc& doc, const vxItemShared& point, const char16_t* text)
{
    const vxItemShared item = doc.AddCoordinateConstraint(point, vxValue::ConstructFromText(text, 0)).lock();
    doc.GetVariables().Refresh();
    return item;
}

vxItemShared PlaceProportional(vxDoc& doc, const vxItemShared& object, const vxItemShared& point,
                               const char16_t* text)
{
    const vxItemShared item = doc.AddPointProportionality(object, point, vxValue::ConstructFromText(text, 0)).lock();
    doc.GetVariables().Refresh();
    return item;
}

vxItemShared AddNamedDistance(vxDoc& doc, const vxItemShared& a, const vxItemShared& b, const char16_t* name,
                              bool exportable)
{
    vxResultSettings settings = vxResultSettings::ConstructDefault();
    settings.name = SCName::ConstructText(name);
    settings.spareFlag = exportable;
    const vxValue initial = vxValue::ConstructExpression(SymExpression(SymScalar::ConstructInt(5)), 0);
    return doc.AddDistanceMeasure(a, b, 0, &initial, &settings, false).lock();
}

std::vector<std::u16string> EngineVariableNames(vxDoc& doc)
{
    SymVariableArray variables;
    doc.GetEngineVariables(variables);
    std::vector<std::u16string> names;
    for (int i = 0; i < variables.GetCount(); ++i)
        names.push_back(variables.GetName(i).GetText());
    return names;
}
