// Figure files from outside, compressed or plain: the reader never crashes,
// and a file it fails to load leaves the document exactly as it was. The
// first byte chooses the reading (odd compressed, even plain); seeds and kept
// inputs are in tests/fileformat/fuzz_inputs, replayed by test_fileformat.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include <wx/init.h>
#include <wx/log.h>

#include "fileformat/FuzzFigureFile.h"
#include "operations/vxDocOperationsRegistration.h"
#include "items/vxItemsRegistration.h"
#include "fileformat/vxFigureSnapshotIO.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static wxInitializer toolkit;
    static const std::filesystem::path scratch = [] {
        wxLog::SetLogLevel(wxLOG_FatalError);
        vxRegisterItems();
        vxRegisterDocumentOperations();
        vxRegisterFileFormat();
        const auto path = std::filesystem::temp_directory_path() / ("pl-fuzz-figure-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    if (!FuzzOneFigureFile(std::string(reinterpret_cast<const char*>(data), size), scratch)) {
        std::fprintf(stderr, "a file that failed to load changed the document\n");
        std::abort();
    }
    return 0;
}
