// A second copy of the program using the gallery, for the tests that need
// real separate processes on one gallery file:
//   gallery_worker save FILE NAME COUNT GO     COUNT saves of "NAME k" into /Shared/NAME/
//   gallery_worker search FILE WORD COUNT GO   COUNT searches for WORD
//   gallery_worker open INSTALLED USER         opens the user's gallery (the first use copies it)
// save and search wait until the file GO exists, so that the processes
// start together. Messages are printed; the exit status is the number of
// failed operations (at most 100), 101 when the gallery did not open.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>

#include "gallery/vxGalleryReporter.h"
#include "gallery/vxLocalFigureRepository.h"

namespace {

class WorkerApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void WaitFor(const char* go)
{
    while (!wxFileName::FileExists(go))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::unique_ptr<vxRepositoryFigure> Figure(const std::string& name, int serial)
{
    auto figure = std::make_unique<vxRepositoryFigure>();
    figure->name = wxString::FromUTF8(name + " " + std::to_string(serial));
    figure->header = "Saved by a second copy";
    figure->fullPath = wxString::FromUTF8("/Shared/" + name + "/");
    wxImage picture(160, 120);
    picture.SetRGB(wxRect(0, 0, 160, 120), static_cast<unsigned char>(serial * 37), 90, 40);
    figure->image = wxBitmap(picture);
    constexpr std::int32_t kBytes = 60000;
    figure->imageData.reset(new unsigned char[kBytes]);
    for (std::int32_t k = 0; k < kBytes; ++k)
        figure->imageData[k] = static_cast<unsigned char>((k * 31 + serial) % 253);
    figure->imageDataSize = kBytes;
    const std::string data = "<figure n=\"" + std::to_string(serial) + "\"/>";
    figure->SetFigureData(data.data(), data.size());
    figure->hashCode = wxString::Format("%032d", serial);
    return figure;
}

int Run(int argc, char** argv)
{
    if (argc < 4)
        return 101;
    const std::string mode = argv[1];
    vxGalleryFiles files;
    files.installed = wxString::FromUTF8(argv[2]);
    if (mode == "open") {
        files.user = wxString::FromUTF8(argv[3]);
        return vxLocalFigureRepository(false, files).IsOpen() ? 0 : 101;
    }
    if (argc < 6)
        return 101;
    const std::string word = argv[3];
    const int count = std::atoi(argv[4]);
    vxLocalFigureRepository repository(false, files);
    if (!repository.IsOpen())
        return 101;
    WaitFor(argv[5]);
    int failed = 0;
    for (int k = 1; k <= count; ++k) {
        bool done = false;
        if (mode == "save") {
            auto figure = Figure(word, k);
            done = repository.addFigureToRepository(*figure, true);
        } else {
            vxFigureList list;
            done = repository.Search(list, wxString::FromUTF8(word));
        }
        if (!done) {
            std::fprintf(stderr, "%s %d failed\n", mode.c_str(), k);
            ++failed;
        }
    }
    return failed > 100 ? 100 : failed;
}

}  // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new WorkerApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 101;
    wxTheApp->SetAppDisplayName("Pentaline");
    wxInitAllImageHandlers();
    SetGalleryReporter([](const wxString& text, const wxString& caption) {
        std::fprintf(stderr, "%s: %s\n", caption.utf8_string().c_str(), text.utf8_string().c_str());
    });
    const int result = Run(argc, argv);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
