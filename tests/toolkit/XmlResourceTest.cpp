/*
 * Loads generated resource text through wxXmlResourceEx and checks which window classes, pictures
 * and sizes come out. Each loading test writes its files to a temporary folder and starts from a
 * loader whose named handlers are switched off, then enables or adds handlers as it needs them.
 * The same XML can therefore yield a standard control or one of the program's own. The loader is
 * shared by the whole process, so it is replaced before a test and dropped after it; the greying
 * arithmetic is tested without it.
 */
#include <gtest/gtest.h>

#include <memory>

#include <wx/aui/auibar.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/panel.h>

#include "toolkit/FlatButtons.h"
#include "toolkit/SmallControls.h"
#include "toolkit/wxDialogEx.h"
#include "toolkit/wxXmlResourceEx.h"
#include "ToolkitTestSupport.h"
#include "WindowsTestSupport.h"

namespace {

// A fresh loader with the standard and the program's named handlers.
class FreshLoader {
public:
    FreshLoader()
    {
        // Set returns the previous loader and leaves its deletion to the caller. With none
        // installed, Get has to supply a new one, so no resources or handlers remain from an
        // earlier test.
        delete wxXmlResourceEx::Set(nullptr);
        loader = wxXmlResourceEx::Get();
        loader->InitAllHandlers();
        loader->AddNamedHandler(new vxToolPanelButtonXmlHandler, "BITMAP_BUTTON_EX_HANDLER");
        loader->AddNamedHandler(new wxAuiToolbarXmlHandler, "AUI_TOOLBAR_HANDLER");
        loader->AddNamedHandler(new wxDialogExXmlHandler, "DIALOG_EX_HANDLER");
        // This switches off the named handlers only; the standard ones go on building controls. A
        // handler added after this call is active without being enabled.
        loader->DisableAllHandlers();
    }
    ~FreshLoader() { delete wxXmlResourceEx::Set(nullptr); }
    wxXmlResourceEx* loader;
};

// Saving as PNG relies on wx's PNG image handler having been registered before the test runs.
std::string WritePicture(const TempFolder& folder, const std::string& name, int size, const wxColour& colour)
{
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), colour.Red(), colour.Green(), colour.Blue());
    const std::string path = folder.File(name);
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

// Builds one resource file for all the loading tests and writes the two pictures it refers to, so
// the folder must exist until loading is done. The buttons differ in name and in the extra
// elements that a test looks at, such as a position, a size or a ready disabled picture. The
// notebook is nested in the dialog's unnamed panel, and the last object has a class that nothing
// handles.
std::string Resources(const TempFolder& folder)
{
    const std::string red = WritePicture(folder, "red.png", 24, *wxRED);
    const std::string green = WritePicture(folder, "green.png", 24, *wxGREEN);
    // The normal picture is red for each button, so green found later must come from one of the
    // extra elements.
    auto button = [&](const char* id, const char* extra) {
        return std::string("<object class=\"wxBitmapButton\" name=\"") + id + "\"><bitmap>" + red + "</bitmap>" +
               extra + "</object>";
    };
    return "<?xml version=\"1.0\"?>\n<resource xmlns=\"http://www.wxwidgets.org/wxxrc\" version=\"2.5.3.0\">"
           "<object class=\"wxPanel\" name=\"TOOL_PANEL\">" +
           button("DRAW_POINT_MODE", "") + button("wxID_PVD_PLAY", ("<selected>" + green + "</selected>").c_str()) +
           button("OTHER_TOOL", "<pos>40,0</pos>") + button("SIZED_TOOL", "<size>50,20</size>") +
           button("OWN_PICTURES", ("<focus>" + green + "</focus><selected>" + green + "</selected><disabled>" +
                                   green + "</disabled>").c_str()) +
           "</object>"
           "<object class=\"wxPanel\" name=\"TOGGLE_PANEL\">" +
           button("TOGGLE", ("<style>wxBU_AUTODRAW|wxBU_LEFT</style><selected>" + green + "</selected><default>" +
                             green + "</default><disabled>" + green + "</disabled>").c_str()) +
           "</object>"
           "<object class=\"wxToolBar\" name=\"MAIN_TOOLBAR\"><style>wxTB_FLAT|wxTB_HORZ_TEXT</style>"
           "<margins>3,2</margins><packing>2</packing><separation>7</separation>"
           "<object class=\"tool\" name=\"T_CHECK\"><bitmap>" + red + "</bitmap><radio>1</radio><toggle>1</toggle>"
           "<label>Check</label></object>"
           "<object class=\"separator\"/>"
           "<object class=\"tool\" name=\"T_RADIO\"><bitmap>" + red + "</bitmap><radio>1</radio>"
           "<disabled>1</disabled></object>"
           "<object class=\"wxChoice\" name=\"T_CHOICE\"/>"
           "</object>"
           "<object class=\"wxToolBar\" name=\"EMPTY_TOOLBAR\"/>"
           "<object class=\"wxDialog\" name=\"TEST_DIALOG\"><title>Test</title>"
           "<style>wxDEFAULT_DIALOG_STYLE|wxWS_EX_VALIDATE_RECURSIVELY</style><size>200,100</size>"
           "<centered>1</centered>"
           "<object class=\"wxPanel\"><object class=\"wxNotebook\" name=\"SYMBOL_NOTEBOOK\"/></object>"
           "</object>"
           "<object class=\"wxUnknownClass\" name=\"UNKNOWN\"/>"
           "</resource>\n";
}

TEST(XmlResourceEx, NamedHandlersBuildTheProgramsButtons)
{
    // Locals are destroyed in reverse order, so declaring the folder first keeps its files in
    // place until the loader is gone.
    TempFolder folder;
    FreshLoader fresh;
    WriteBytes(folder.File("tools.xrc"), Resources(folder));
    ASSERT_TRUE(fresh.loader->Load(folder.File("tools.xrc")));
    EXPECT_EQ(wxXmlResource::Get(), fresh.loader);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Resources");

    // Disabled: the toolkit's standard bitmap button.
    wxPanel* standard = fresh.loader->LoadPanel(frame, "TOOL_PANEL");
    ASSERT_NE(standard, nullptr);
    auto* plain = standard->FindWindow(XRCID("DRAW_POINT_MODE"));
    EXPECT_NE(dynamic_cast<wxBitmapButton*>(plain), nullptr);
    EXPECT_EQ(dynamic_cast<awxButton*>(plain), nullptr);

    EXPECT_FALSE(fresh.loader->EnableHandler("NO_SUCH_HANDLER"));
    // The count is of the named handlers, not of those that were still enabled: all three are off
    // already.
    EXPECT_EQ(fresh.loader->DisableAllHandlers(), 3);
    EXPECT_TRUE(fresh.loader->EnableHandler("BITMAP_BUTTON_EX_HANDLER"));
    // The same XML is loaded again, now through the program's handler. All its buttons have the
    // class wxBitmapButton, yet DRAW_POINT_MODE comes out as a radio button, wxID_PVD_PLAY as a
    // wxBitmapButtonEx and OTHER_TOOL as an awxButton that is no check button.
    wxPanel* panel = fresh.loader->LoadPanel(frame, "TOOL_PANEL");
    ASSERT_NE(panel, nullptr);
    auto* radio = dynamic_cast<awxRadioButton*>(panel->FindWindow(XRCID("DRAW_POINT_MODE")));
    ASSERT_NE(radio, nullptr);
    EXPECT_EQ(radio->group, nullptr);
    // With no size given, the button takes the picture's 24 pixels plus 2 on each side, 28 in all,
    // which puts the picture at (2, 2).
    EXPECT_EQ(radio->GetSize(), wxSize(28, 28));
    EXPECT_EQ(radio->GetPicturePosition(), wxPoint(2, 2));
    auto* toggle = dynamic_cast<wxBitmapButtonEx*>(panel->FindWindow(XRCID("wxID_PVD_PLAY")));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->GetOnBitmap().IsOk());
    auto* other = panel->FindWindow(XRCID("OTHER_TOOL"));
    EXPECT_NE(dynamic_cast<awxButton*>(other), nullptr);
    EXPECT_EQ(dynamic_cast<awxCheckButton*>(other), nullptr);
    EXPECT_EQ(other->GetPosition(), wxPoint(40, 0));
    // A size in the resource replaces the one worked out from the picture, which would be 28 by
    // 28.
    EXPECT_EQ(panel->FindWindow(XRCID("SIZED_TOOL"))->GetSize(), wxSize(50, 20));

    // Given pictures are taken as they are.
    auto* own = dynamic_cast<awxButton*>(panel->FindWindow(XRCID("OWN_PICTURES")));
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->GetDisabledPicture(), nullptr);
    // Greying gives 223 at most, so a green value of 255 shows that the picture from the resource
    // was used.
    EXPECT_EQ(own->GetDisabledPicture()->ConvertToImage().GetGreen(3, 3), 255);

    // The grey disabled picture made from the normal one.
    const wxBitmap* grey = radio->GetDisabledPicture();
    ASSERT_NE(grey, nullptr);
    const wxImage greyImage = grey->ConvertToImage();
    // Greying moves a pixel's length halfway towards 192. For red that is (192 - 255) * 0.5 + 255
    // = 223.5, cut to 223, and all channels get the same value.
    const int expected = static_cast<int>((192 - 255) * 0.5 + 255);  // red's length is 255
    EXPECT_EQ(greyImage.GetRed(3, 3), expected);
    EXPECT_EQ(greyImage.GetGreen(3, 3), expected);
    frame->Destroy();
}

TEST(XmlResourceEx, BitmapButtonExHandlerTakesEveryPicture)
{
    TempFolder folder;
    FreshLoader fresh;
    // Added after the loader switched its handlers off, this one is active at once, while the
    // other bitmap button handler stays disabled.
    fresh.loader->AddNamedHandler(new wxBitmapButtonExXmlHandler, "TOGGLE_HANDLER");
    WriteBytes(folder.File("tools.xrc"), Resources(folder));
    ASSERT_TRUE(fresh.loader->Load(folder.File("tools.xrc")));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Resources");
    wxPanel* panel = fresh.loader->LoadPanel(frame, "TOGGLE_PANEL");
    ASSERT_NE(panel, nullptr);
    auto* toggle = dynamic_cast<wxBitmapButtonEx*>(panel->FindWindow(XRCID("TOGGLE")));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->HasFlag(wxBU_LEFT));
    // The button's normal bitmap is red, with no green in it, so 255 here shows that the default
    // element supplies the off picture.
    EXPECT_EQ(toggle->GetOffBitmap().ConvertToImage().GetGreen(3, 3), 255);
    EXPECT_EQ(toggle->GetOnBitmap().ConvertToImage().GetGreen(3, 3), 255);
    EXPECT_TRUE(toggle->GetBitmapDisabled().IsOk());
    frame->Destroy();
}

TEST(XmlResourceEx, GreyPictureRange)
{
    wxImage image(3, 1);
    image.SetRGB(0, 0, 0, 0, 0);
    image.SetRGB(1, 0, 255, 255, 255);
    image.SetRGB(2, 0, 30, 40, 0);  // length 50
    const wxImage grey = GreyedPicture(image);
    // Black has length 0 and gives 192 * 0.5 = 96, the darkest result.
    EXPECT_EQ(grey.GetRed(0, 0), 96);
    // White's length, about 441, has to be capped at 255 to give 223; uncapped, the formula would
    // give about 316, more than a byte holds.
    EXPECT_EQ(grey.GetRed(1, 0), 223);
    // The length is the root of the summed squares: 30 and 40 give 50, and (192 - 50) * 0.5 + 50 =
    // 121.
    EXPECT_EQ(grey.GetRed(2, 0), 121);
    EXPECT_EQ(grey.GetBlue(2, 0), 121);
}

TEST(XmlResourceEx, AuiToolBarsDialogsAndNotebooks)
{
    TempFolder folder;
    FreshLoader fresh;
    WriteBytes(folder.File("tools.xrc"), Resources(folder));
    ASSERT_TRUE(fresh.loader->Load(folder.File("tools.xrc")));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Resources");
    fresh.loader->EnableHandler("AUI_TOOLBAR_HANDLER");
    fresh.loader->EnableHandler("DIALOG_EX_HANDLER");

    // The object is asked for by the class written in the file, wxToolBar, although the enabled
    // handler builds a wxAuiToolBar from it.
    auto* bar = wxDynamicCast(fresh.loader->LoadObject(frame, "MAIN_TOOLBAR", "wxToolBar"), wxAuiToolBar);
    ASSERT_NE(bar, nullptr);
    // Names mapped to the AUI flags: horizontal text, not vertical.
    EXPECT_TRUE(bar->HasFlag(wxAUI_TB_HORZ_TEXT));
    EXPECT_FALSE(bar->HasFlag(wxAUI_TB_VERTICAL));
    // The separator and the choice control count as tools, next to the check and the radio tool.
    EXPECT_EQ(bar->GetToolCount(), 4u);
    // T_CHECK sets both radio and toggle, and toggle wins. T_RADIO sets radio alone.
    EXPECT_EQ(bar->FindTool(XRCID("T_CHECK"))->GetKind(), wxITEM_CHECK);
    EXPECT_EQ(bar->FindTool(XRCID("T_RADIO"))->GetKind(), wxITEM_RADIO);
    EXPECT_FALSE(bar->GetToolEnabled(XRCID("T_RADIO")));
    EXPECT_EQ(bar->GetToolPacking(), 2);
    EXPECT_NE(bar->FindControl(XRCID("T_CHOICE")), nullptr);
    auto* empty = wxDynamicCast(fresh.loader->LoadObject(frame, "EMPTY_TOOLBAR", "wxToolBar"), wxAuiToolBar);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetToolCount(), 0u);

    auto* dialog = wxDynamicCast(fresh.loader->LoadDialog(frame, "TEST_DIALOG"), wxDialogEx);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Test");
    EXPECT_FALSE(dialog->HasFlag(wxDIALOG_NO_PARENT));
    // The size in the resource is that of the client area, so borders and title bar come on top of
    // it.
    EXPECT_EQ(dialog->GetClientSize(), wxSize(200, 100));
    dialog->Destroy();

    // This notebook is no top-level object of the resource but sits two levels down in
    // TEST_DIALOG, so the loader has to search nested objects. A name found nowhere gives null.
    wxWindow* notebook = fresh.loader->LoadNotebook(frame, "SYMBOL_NOTEBOOK");
    EXPECT_NE(wxDynamicCast(notebook, wxNotebook), nullptr);
    EXPECT_EQ(fresh.loader->LoadNotebook(frame, "NO_NOTEBOOK"), nullptr);
    frame->Destroy();
}

TEST(XmlResourceEx, SecondNamedHandlerWinsAndErrorsAreReported)
{
    TempFolder folder;
    FreshLoader fresh;
    auto* second = new vxToolPanelButtonXmlHandler;
    fresh.loader->AddNamedHandler(second, "BITMAP_BUTTON_EX_HANDLER");
    EXPECT_EQ(fresh.loader->FindNamedHandler("BITMAP_BUTTON_EX_HANDLER"), second);
    EXPECT_EQ(fresh.loader->FindNamedHandler("NONE"), nullptr);
    // Still three: a second handler under a name already in use does not raise the count.
    EXPECT_EQ(fresh.loader->DisableAllHandlers(), 3);

    WriteBytes(folder.File("tools.xrc"), Resources(folder));
    // The text breaks off inside a tag, so it cannot be parsed. The same loader must still load
    // the good file afterwards.
    WriteBytes(folder.File("broken.xrc"), "<?xml version=\"1.0\"?><resource><object class=\"wxPanel\"");
    // Collects the messages in memory for the check below instead of passing them to the usual log
    // target.
    auto* buffer = new wxLogBuffer;
    wxLog* old = wxLog::SetActiveTarget(buffer);
    EXPECT_FALSE(fresh.loader->Load(folder.File("broken.xrc")));
    ASSERT_TRUE(fresh.loader->Load(folder.File("tools.xrc")));
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Resources");
    EXPECT_EQ(fresh.loader->LoadObject(frame, "UNKNOWN", "wxUnknownClass"), nullptr);
    // The text is copied out first, and the old target is put back before the buffer is deleted,
    // so wx never holds a pointer to a deleted log.
    const wxString errors = buffer->GetBuffer();
    wxLog::SetActiveTarget(old);
    delete buffer;
    EXPECT_FALSE(errors.empty());
    frame->Destroy();
}

}  // namespace
