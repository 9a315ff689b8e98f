// With a display: a document opened through its template and view in a
// program with a main frame, whose Edit menu names the step that undo and
// redo would take. (The program around it is the toolkit tests' GUI main.)
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include "DocumentOperations.h"
#include "items/vxItemsRegistration.h"
#include "operations/vxDocOperationsRegistration.h"
#include "fileformat/vxFigureSnapshotIO.h"

namespace {

class FigureView : public wxView {
public:
    bool OnCreate(wxDocument*, long) override { return true; }
    void OnDraw(wxDC*) override {}
    wxDECLARE_DYNAMIC_CLASS(FigureView);
};
wxIMPLEMENT_DYNAMIC_CLASS(FigureView, wxView);

TEST(UndoMenu, TheEditMenuNamesTheStep)
{
    vxRegisterItems();
    vxRegisterDocumentOperations();
    vxRegisterFileFormat();
    auto* manager = new wxDocManager;
    new wxDocTemplate(manager, "Figure", "*.pen", "", "pen", "vxDoc", "FigureView", CLASSINFO(vxDoc),
                      CLASSINFO(FigureView));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Pentaline");
    auto* edit = new wxMenu;
    edit->Append(wxID_UNDO, "&Undo");
    edit->Append(wxID_REDO, "&Redo");
    auto* bar = new wxMenuBar;
    bar->Append(edit, "&Edit");
    frame->SetMenuBar(bar);
    wxTheApp->SetTopWindow(frame);

    auto* doc = dynamic_cast<vxDoc*>(manager->CreateDocument("", wxDOC_NEW));
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->GetFirstView(), nullptr);
    ASSERT_NE(dynamic_cast<vxDocXmlCommandProcessor*>(doc->GetCommandProcessor()), nullptr);

    ASSERT_TRUE(ops::AddPoint(*doc, 1, 2));
    ASSERT_TRUE(ops::AddPoint(*doc, 3, 4));
    EXPECT_EQ(edit->GetLabelText(wxID_UNDO), "Undo Add Point");
    EXPECT_TRUE(edit->IsEnabled(wxID_UNDO));
    EXPECT_FALSE(edit->IsEnabled(wxID_REDO));

    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    ASSERT_TRUE(doc->GetCommandProcessor()->Undo());
    EXPECT_EQ(doc->GetItemSet()->priority.Size(), 0u);
    EXPECT_FALSE(edit->IsEnabled(wxID_UNDO));
    EXPECT_TRUE(edit->IsEnabled(wxID_REDO));
    EXPECT_EQ(edit->GetLabelText(wxID_REDO), "Redo Add Point");

    doc->Modify(false);
    manager->CloseDocuments(true);
    delete manager;
    frame->Destroy();
}

}  // namespace
