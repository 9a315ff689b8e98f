#include <gtest/gtest.h>

#include <vector>

#include <wx/frame.h>
#include <wx/settings.h>

#include "toolkit/FlatButtons.h"
#include "WindowsTestSupport.h"

namespace {

wxBitmap* Square(int size, const wxColour& colour)
{
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), colour.Red(), colour.Green(), colour.Blue());
    return new wxBitmap(image);
}

// A frame that counts the menu commands its buttons send.
class CommandFrame : public wxFrame {
public:
    // Placed in a corner of the screen that the other window tests, which
    // may run at the same time on the same display, leave free.
    CommandFrame() : wxFrame(nullptr, wxID_ANY, "Buttons", wxPoint(10, 880), wxSize(200, 120))
    {
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            ids.push_back(event.GetId());
            ints.push_back(event.GetInt());
            EXPECT_EQ(event.GetEventObject(), this);
        });
    }
    std::vector<int> ids;
    std::vector<int> ints;
};

// A radio group as the tool panels keep one.
class TestGroup : public awxRadioButtonBox {
public:
    void AddButton(awxRadioButton* button) override { buttons.push_back(button); }
    void ReleaseAll() override
    {
        ++releases;
        for (awxRadioButton* button : buttons)
            button->Release();
    }
    void Select(int id) override
    {
        for (awxRadioButton* button : buttons)
            if (button->GetId() == id)
                button->Press();
            else
                button->Release();
    }
    std::vector<awxRadioButton*> buttons;
    int releases = 0;
};

void Click(wxWindow* button, int upX = 5, int upY = 5)
{
    SendMouse(button, wxEVT_ENTER_WINDOW, 5, 5);
    SendMouse(button, wxEVT_LEFT_DOWN, 5, 5);
    SendMouse(button, wxEVT_LEFT_UP, upX, upY);
}

TEST(FlatButtons, SizesAndPicturePositions)
{
    auto* frame = new CommandFrame;
    auto* button = new awxButton(frame, 700, wxDefaultPosition, wxDefaultSize, Square(24, *wxRED), nullptr, nullptr,
                                 nullptr);
    EXPECT_EQ(button->GetSize(), wxSize(32, 32));
    EXPECT_EQ(button->GetPicturePosition(), wxPoint(4, 4));
    ASSERT_NE(button->GetDisabledPicture(), nullptr);
    auto* wide = new awxButton(frame, 701, wxPoint(40, 0), wxSize(20, 40), Square(30, *wxRED), nullptr, nullptr,
                               nullptr);
    EXPECT_EQ(wide->GetPicturePosition(), wxPoint(0, 5));
    button->SetButtonText("Go");
    button->SetButtonText("Go");
    EXPECT_EQ(button->GetSize().y, 32 + 2 * (8 + 2));
    frame->Destroy();
}

TEST(FlatButtons, ClicksReachTheParentAsMenuCommands)
{
    auto* frame = new CommandFrame;
    auto* button = new awxButton(frame, 700, wxDefaultPosition, wxDefaultSize, Square(24, *wxRED), nullptr, nullptr,
                                 nullptr);
    Click(button, 40, 5);  // released to the right
    Click(button, 5, 40);  // released below
    EXPECT_TRUE(frame->ids.empty());
    Click(button);
    EXPECT_EQ(frame->ids, std::vector<int>{700});
    EXPECT_EQ(button->GetState(), awxButton::kUp);

    // Disabled: the mouse is ignored; Press changes only the saved state.
    button->Disable();
    EXPECT_TRUE(button->IsEnabled());  // the window itself stays enabled
    Click(button);
    EXPECT_EQ(frame->ids.size(), 1u);
    EXPECT_EQ(button->GetState(), awxButton::kDisabled);
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(button->GetState(), awxButton::kDisabled);
    button->Enable();
    EXPECT_EQ(button->GetState(), awxButton::kPressed);

    auto* check = new awxCheckButton(frame, 701, wxPoint(40, 0), wxDefaultSize, Square(24, *wxRED), nullptr, nullptr,
                                     nullptr);
    Click(check);
    EXPECT_TRUE(check->checked);
    EXPECT_EQ(check->GetState(), awxButton::kPressed);
    Click(check);
    EXPECT_FALSE(check->checked);
    EXPECT_EQ(check->GetState(), awxButton::kHover);
    EXPECT_EQ(frame->ints, (std::vector<int>{0, 1, 0}));
    frame->Destroy();
}

TEST(FlatButtons, RadioButtonsReleaseTheirGroup)
{
    auto* frame = new CommandFrame;
    TestGroup group;
    auto* first = new awxRadioButton(frame, 710, wxDefaultPosition, wxDefaultSize, Square(24, *wxRED), nullptr,
                                     nullptr, nullptr, &group);
    auto* second = new awxRadioButton(frame, 711, wxPoint(40, 0), wxDefaultSize, Square(24, *wxRED), nullptr,
                                      nullptr, nullptr, &group);
    ASSERT_EQ(group.buttons.size(), 2u);
    group.Select(710);
    EXPECT_TRUE(first->checked);
    Click(first);  // checked: ignored
    EXPECT_TRUE(frame->ids.empty());
    EXPECT_EQ(group.releases, 0);
    Click(second);
    EXPECT_EQ(frame->ids, std::vector<int>{711});
    EXPECT_EQ(group.releases, 1);
    EXPECT_FALSE(first->checked);
    EXPECT_TRUE(second->checked);
    EXPECT_EQ(second->GetState(), awxButton::kPressed);
    frame->Destroy();
}

// Once shown, a button that nothing changes is painted no more: its erase
// event used to ask for the next paint, a repaint at every frame that kept
// the interface thread busy while the user worked. Each Update() paints
// what is waiting, so no pause is needed.
TEST(FlatButtons, IdleButtonsStopPainting)
{
    auto* frame = new CommandFrame;
    auto* button = new awxButton(frame, 730, wxPoint(0, 0), wxDefaultSize, Square(24, *wxRED), nullptr, nullptr,
                                 nullptr);
    int paints = 0;
    button->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    frame->Show();
    Settle(10);
    for (int i = 0; i < 10 && paints == 0; ++i) {
        button->Refresh();
        button->Update();
        Settle(1);
    }
    ASSERT_GT(paints, 0) << "the button was never painted";
    // One repaint asked for once the button is drawn: it is the last.
    button->Refresh();
    button->Update();
    Settle(1);
    const int shown = paints;
    for (int i = 0; i < 20; ++i) {
        button->Update();
        frame->Update();
        Settle(1);
    }
    EXPECT_EQ(paints, shown);
    // A change of state still shows at once.
    button->Disable();
    button->Update();
    Settle(2);
    EXPECT_GT(paints, shown);
    frame->Destroy();
    Settle();
}

TEST(FlatButtons, EveryStateOnScreen)
{
    auto* frame = new CommandFrame;
    auto* up = new awxButton(frame, 720, wxPoint(0, 0), wxDefaultSize, Square(24, *wxRED), nullptr, nullptr, nullptr);
    auto* hover = new awxButton(frame, 721, wxPoint(40, 0), wxDefaultSize, Square(24, *wxRED), nullptr, nullptr,
                                nullptr);
    auto* pressed = new awxButton(frame, 722, wxPoint(80, 0), wxDefaultSize, Square(24, *wxRED), nullptr, nullptr,
                                  nullptr);
    auto* disabled = new awxButton(frame, 723, wxPoint(120, 0), wxDefaultSize, Square(24, *wxRED), nullptr, nullptr,
                                   Square(24, *wxBLUE));
    auto* bar = new awxToolbar;
    bar->Create(frame, wxID_ANY, wxPoint(0, 60), wxSize(100, 30));
    frame->Show();
    Settle(10);
    SendMouse(hover, wxEVT_ENTER_WINDOW, 5, 5);
    SendMouse(pressed, wxEVT_LEFT_DOWN, 5, 5);
    disabled->Disable();
    frame->Raise();
    Settle(10);
    const wxImage screen = CaptureScreen();
    ASSERT_TRUE(screen.IsOk());
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour fill(232, 232, 232);
    const wxColour grey(128, 128, 128);
    // Up: face around the picture at (4, 4).
    EXPECT_EQ(ScreenPixel(screen, up, 1, 1), face);
    EXPECT_EQ(ScreenPixel(screen, up, 4, 4), *wxRED);
    EXPECT_EQ(ScreenPixel(screen, up, 27, 27), *wxRED);
    EXPECT_EQ(ScreenPixel(screen, up, 28, 28), face);
    // Hover: raised edge over the light fill.
    EXPECT_EQ(ScreenPixel(screen, hover, 10, 0), *wxWHITE);
    EXPECT_EQ(ScreenPixel(screen, hover, 0, 10), *wxWHITE);
    EXPECT_EQ(ScreenPixel(screen, hover, 10, 31), grey);
    EXPECT_EQ(ScreenPixel(screen, hover, 31, 10), grey);
    EXPECT_EQ(ScreenPixel(screen, hover, 2, 2), fill);
    EXPECT_EQ(ScreenPixel(screen, hover, 4, 4), *wxRED);
    // Pressed: sunken edge, picture one pixel down and right.
    EXPECT_EQ(ScreenPixel(screen, pressed, 10, 0), grey);
    EXPECT_EQ(ScreenPixel(screen, pressed, 0, 10), grey);
    EXPECT_EQ(ScreenPixel(screen, pressed, 10, 31), *wxWHITE);
    EXPECT_EQ(ScreenPixel(screen, pressed, 31, 10), *wxWHITE);
    EXPECT_EQ(ScreenPixel(screen, pressed, 4, 4), fill);
    EXPECT_EQ(ScreenPixel(screen, pressed, 5, 5), *wxRED);
    // Disabled: its own picture.
    EXPECT_EQ(ScreenPixel(screen, disabled, 4, 4), *wxBLUE);
    EXPECT_EQ(ScreenPixel(screen, disabled, 1, 1), face);
    EXPECT_EQ(ScreenPixel(screen, bar, 50, 15), face);
    if (const char* keep = std::getenv("PL_KEEP_SCREENSHOT"))
        screen.SaveFile(keep, wxBITMAP_TYPE_PNG);
    frame->Destroy();
    Settle();
}

}  // namespace
