// The image and animation export dialogs with scripted answers: the type
// from the file dialog's filter and the typed extension, the entries that
// validation refuses and in which order, the settings kept only when a
// dialog is accepted, and the commands that end in a region mode.
#include <gtest/gtest.h>

#include <memory>

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/memconf.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "ExportTestSupport.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/wxXmlResourceEx.h"
#include "view/export/vxExportRegionModes.h"
#include "view/export/vxImageExport.h"
#include "view/export/vxImageExportDialogs.h"

namespace {

// The file dialog answered with a path and a chosen filter.
Answer<wxFileDialog> ChooseFile(const wxString& path, int filter = 0, wxString* proposed = nullptr)
{
    return Answer<wxFileDialog>([=](wxFileDialog* files) {
        if (proposed != nullptr)
            *proposed = files->GetFilename();
        // The filter first: choosing one on GTK changes the name's
        // extension (and a name chooses the filter of its extension).
        files->SetFilterIndex(filter);
        files->SetPath(path);
        // GTK changes a save dialog's folder in the background.
        for (int i = 0; i < 400 && files->GetPath() != path; ++i) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
        return wxID_OK;
    });
}

Answer<wxFileDialog> CancelFile()
{
    return Answer<wxFileDialog>([](wxFileDialog*) { return wxID_CANCEL; });
}

// A settings store of its own for the test, the program's put back after;
// the resource loader with the toolkit's handlers and the dialogs' resource
// file, as the application starts it.
class MemoryStore {
public:
    MemoryStore() : previous_(SetSettingsStore(new wxMemoryConfig))
    {
        static const bool handlers = [] {
            wxXmlResourceEx::Get()->InitAllHandlers();
            return wxXmlResourceEx::Get()->Load(PL_RESOURCE_DIR "/vx_image_export_dialog.xrc");
        }();
        (void)handlers;
    }
    ~MemoryStore() { delete SetSettingsStore(previous_); }
    wxConfigBase& operator*() const { return *GetSettingsStore(false); }
    bool Has(const wxString& key) const { return GetSettingsStore(false)->HasEntry(key); }

private:
    wxConfigBase* previous_;
};

}  // namespace

TEST(ImageExportDialog, TypedExtensionWinsAndAnUnknownOneAsksAgain)
{
    MemoryStore store;
    vxImageExportDialog dialog;
    ASSERT_TRUE(dialog.LoadLayout());
    // The PNG filter, a name ending in .jpg: a JPEG file.
    bool chosen = false;
    wxTEST_DIALOG(chosen = dialog.Browse(), ChooseFile("/tmp/picture.jpg", kImageTypePNG));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.GetImageType(), kImageTypeJPEG);
    EXPECT_EQ(dialog.GetPath(), "/tmp/picture.jpg");
    EXPECT_EQ(dialog.typeLabel->GetLabel(), "JPEG file (*.jpg)");
    EXPECT_EQ(dialog.fileLabel->GetLabel(), "/tmp/picture.jpg");

    // .gif is no image type here: the message, then the file dialog again,
    // proposing the name without its extension.
    SeenMessage seen;
    wxString proposed;
    wxTEST_DIALOG(chosen = dialog.Browse(), ChooseFile("/tmp/moving.gif", kImageTypeBMP), Note(seen),
                  ChooseFile("/tmp/still.tif", kImageTypeBMP, &proposed));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(seen.text, "Invalid file type (*.gif)");
    EXPECT_EQ(seen.caption, "Image Export Error");
    EXPECT_EQ(proposed, "moving");
    EXPECT_EQ(dialog.GetImageType(), kImageTypeTIFF);

    // Cancelled: nothing changes.
    wxTEST_DIALOG(chosen = dialog.Browse(), CancelFile());
    EXPECT_FALSE(chosen);
    EXPECT_EQ(dialog.GetPath(), "/tmp/still.tif");
}

TEST(ImageExportDialog, ResolutionEntriesFromOneTo10000)
{
    MemoryStore store;
    vxImageExportDialog dialog;
    ASSERT_TRUE(dialog.LoadLayout());
    wxTEST_DIALOG(dialog.Browse(), ChooseFile("/tmp/out", kImageTypePNG), Answer<wxMessageDialog>([](wxMessageDialog*) {
                      return wxID_OK;
                  }),
                  ChooseFile("/tmp/out.png", kImageTypePNG));
    struct Case {
        const char* text;
        int dpi;  // 0: refused
    };
    for (const Case& c : {Case{"0", 0}, Case{"10001", 0}, Case{"abc", 0}, Case{"-5", 0}, Case{"1", 1},
                          Case{"10000", 10000}, Case{"300", 300}}) {
        dialog.dpiBox->SetValue(c.text);
        SeenMessage seen;
        bool valid = false;
        if (c.dpi == 0) {
            wxTEST_DIALOG(valid = dialog.Validate(), Note(seen));
            EXPECT_EQ(seen.caption, "DPI Error") << c.text;
            EXPECT_EQ(seen.text, "DPI must be an integer from 1 to 10000\n") << c.text;
        } else {
            valid = dialog.Validate();
            int dpi = 0;
            EXPECT_TRUE(dialog.ParseDPI(dpi));
            EXPECT_EQ(dpi, c.dpi);
        }
        EXPECT_EQ(valid, c.dpi != 0) << c.text;
    }
    // The first entry stands for the screen's resolution.
    dialog.dpiBox->SetSelection(0);
    int dpi = 0;
    EXPECT_TRUE(dialog.ParseDPI(dpi));
    EXPECT_EQ(dpi, ScreenExportDpi());

    // Without a path, once the resolution is good.
    vxImageExportDialog fresh;
    ASSERT_TRUE(fresh.LoadLayout());
    fresh.dpiBox->SetValue("72");
    SeenMessage seen;
    bool valid = true;
    wxTEST_DIALOG(valid = fresh.Validate(), Note(seen));
    EXPECT_FALSE(valid);
    EXPECT_EQ(seen.caption, "FileName Error");
    EXPECT_EQ(seen.text, "Please enter the full path of the output file.\n");
}

TEST(ImageExportDialog, SettingsAreWrittenOnlyWhenAccepted)
{
    MemoryStore store;
    const auto runWith = [](int answer) {
        vxImageExportDialog dialog;
        bool accepted = false;
        wxTEST_DIALOG(accepted = dialog.Run(), ChooseFile("/tmp/kept", kImageTypeJPEG),
                      Answer<wxMessageDialog>([](wxMessageDialog*) { return wxID_OK; }),
                      ChooseFile("/tmp/kept.jpg", kImageTypeJPEG), Answer<vxImageExportDialog>([=](vxImageExportDialog* d) {
                          d->dpiBox->SetValue("300");
                          return answer;
                      }));
        return std::pair{accepted, dialog.GetPath()};
    };
    EXPECT_FALSE(runWith(wxID_CANCEL).first);
    EXPECT_FALSE(store.Has("/ImageExport/DPI"));
    EXPECT_FALSE(store.Has("/ImageExport/ImageType"));
    // A cancelled file dialog: no settings dialog at all.
    vxImageExportDialog cancelled;
    bool accepted = true;
    wxTEST_DIALOG(accepted = cancelled.Run(), CancelFile());
    EXPECT_FALSE(accepted);

    const auto [ok, path] = runWith(wxID_OK);
    EXPECT_TRUE(ok);
    EXPECT_EQ(path, "/tmp/kept.jpg");
    EXPECT_EQ((*store).Read("/ImageExport/DPI", ""), "300");
    EXPECT_EQ((*store).ReadLong("/ImageExport/ImageType", -1), kImageTypeJPEG);
    // The next dialog starts from them.
    vxImageExportDialog next;
    ASSERT_TRUE(next.LoadLayout());
    EXPECT_EQ(next.GetImageType(), kImageTypeJPEG);
    EXPECT_EQ(next.dpiBox->GetValue(), "300");
}

TEST(AnimationExportDialog, RefusalsComeInOrderResolutionIterationsRate)
{
    MemoryStore store;
    vxAnimationExportDialog dialog(nullptr);
    ASSERT_TRUE(dialog.LoadLayout());
    struct Case {
        const char* dpi;
        int iterations;
        const char* fps;
        const char* caption;  // null: accepted
        const char* text;
    };
    const Case cases[] = {
        {"0", 65536, "0", "DPI Error", "DPI must be an integer from 1 to 10000\n"},
        {"abc", 3, "10", "DPI Error", "DPI must be an integer from 1 to 10000\n"},
        {"96", 65536, "0", "Iterations Error", "Number of iterations must be an integer from 0 to 65535\n"},
        {"96", 65535, "0", "FPS Error", "FPS must be a value greater than 0\n"},
        {"96", 0, "fast", "FPS Error", "FPS must be a value greater than 0\n"},
        {"96", 0, "-2", "FPS Error", "FPS must be a value greater than 0\n"},
        {"96", 0, "12.5", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        dialog.dpiBox->SetValue(c.dpi);
        dialog.iterationsBox->SetValue(c.iterations);
        dialog.fpsBox->SetValue(c.fps);
        bool valid = false;
        if (c.caption != nullptr) {
            SeenMessage seen;
            wxTEST_DIALOG(valid = dialog.Validate(), Note(seen));
            EXPECT_EQ(seen.caption, c.caption) << c.dpi << " " << c.iterations << " " << c.fps;
            EXPECT_EQ(seen.text, c.text);
        } else {
            valid = dialog.Validate();
            EXPECT_DOUBLE_EQ(dialog.GetFPS(), 12.5);
        }
        EXPECT_EQ(valid, c.caption == nullptr) << c.dpi << " " << c.iterations << " " << c.fps;
    }
}

// The commands as the menu runs them: the dialogs answered, then the region
// mode with their settings, which writes the file when the region is drawn.
TEST(ExportCommands, DialogsThenTheRegionModeWritesTheFile)
{
    if (!HasTool("identify"))
        GTEST_SKIP() << "ImageMagick is not installed";
    MemoryStore store;
    FigureView v;
    BuildExportFigure(v.Doc());
    const vxItemShared p = AddPoint(v.Doc(), 0, 0);
    AddVariableDistance(v.Doc(), p, AddPoint(v.Doc(), 2, 0), u"s");
    v.Paint();
    TempFolder folder;
    wxCommandEvent command;

    const std::string picture = folder.File("command.png");
    wxTEST_DIALOG(v.View().OnExportBitmap(command), ChooseFile(picture, kImageTypePNG),
                  Answer<vxImageExportDialog>([](vxImageExportDialog* d) {
                      d->dpiBox->SetValue("150");
                      return wxID_OK;
                  }));
    auto image = std::dynamic_pointer_cast<vxDrawView::ImageExportMode>(v.View().GetCurrentMode());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->path, picture);
    EXPECT_EQ(image->dpi, 150);
    EXPECT_EQ(image->imageType, kImageTypePNG);
    image->pointer = wxPoint(20, 30);
    image->anchor = wxPoint(119, 79);
    image->EndMarquee();
    EXPECT_EQ(Identify("%wx%h", picture), std::to_string(int(150 / 96.0 * 99 + 1)) + "x" +
                                              std::to_string(int(150 / 96.0 * 49 + 1)));

    const std::string anim = folder.File("command.gif");
    wxTEST_DIALOG(v.View().OnExportAnimation(command), ChooseFile(anim),
                  Answer<vxAnimationExportDialog>([](vxAnimationExportDialog* d) {
                      d->iterationsBox->SetValue(2);
                      d->fpsBox->SetValue("5");
                      return wxID_OK;
                  }));
    auto animation = std::dynamic_pointer_cast<vxDrawView::AnimationExportMode>(v.View().GetCurrentMode());
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->path, anim);
    EXPECT_EQ(animation->iterations, 2);
    EXPECT_DOUBLE_EQ(animation->fps, 5);
    EXPECT_EQ(animation->variableName, "s");
    EXPECT_EQ(animation->dpi, ScreenExportDpi());
    EXPECT_EQ((*store).Read("/AnimExport/FileName", ""), anim);
    EXPECT_EQ((*store).Read("/AnimExport/FPS", ""), "5");
    EXPECT_EQ((*store).ReadLong("/AnimExport/NumIterations", -1), 2);
    EXPECT_EQ((*store).Read("/AnimExport/DPI", ""), "Use screen DPI");
    v.View().PopMode();
}

// Both dialogs as the user sees them: every control laid out with room of
// its own (the pictures are saved for looking at).
TEST(ExportDialogs, LaidOutWithEveryControlVisible)
{
    MemoryStore store;
    FigureView v;
    AddVariableDistance(v.Doc(), AddPoint(v.Doc(), 0, 0), AddPoint(v.Doc(), 2, 0), u"s");
    vxImageExportDialog image;
    ASSERT_TRUE(image.LoadLayout());
    vxAnimationExportDialog animation(&v.Doc());
    ASSERT_TRUE(animation.LoadLayout());
    image.fileLabel->SetLabel("/home/user/figures/a rather long folder name/picture.png");
    image.typeLabel->SetLabel("PNG file (*.png)");
    const std::pair<wxDialog*, const char*> dialogs[] = {{&image, "export_image_dialog"},
                                                         {&animation, "export_animation_dialog"}};
    for (const auto& [dialog, name] : dialogs) {
        dialog->Fit();
        dialog->Show();
        ViewHarness::Settle();
        FigureView::Save(ReadBackWindow(dialog), name);
        std::vector<wxRect> boxes;
        for (wxWindow* child : dialog->GetChildren()) {
            const wxRect r = child->GetRect();
            EXPECT_GT(r.width, 0) << name << " " << child->GetName();
            EXPECT_GT(r.height, 0) << name << " " << child->GetName();
            EXPECT_TRUE(wxRect(dialog->GetClientSize()).Contains(r)) << name << " " << child->GetName();
            for (const wxRect& other : boxes)
                EXPECT_FALSE(other.Intersects(r)) << name << " " << child->GetName();
            boxes.push_back(r);
        }
        dialog->Hide();
    }
    EXPECT_EQ(animation.GetVariableName(), "s");
}
