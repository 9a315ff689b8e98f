// fuzz_figure_file: figure file bytes from outside, compressed or plain, must
// never crash the reader nor change a document they fail to load into.
//
//   fuzz_figure_file FILE...                 replays the files
//   fuzz_figure_file --mutate SECONDS DIR    mutates the files of DIR at
//                                            random for SECONDS; the input
//                                            being tried is kept in
//                                            DIR/current while it runs, so a
//                                            crash leaves it behind
// The first byte of an input chooses the reading (odd compressed, even
// plain); the rest is the file.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <wx/init.h>
#include <wx/log.h>

#include "FuzzFigureFile.h"
#include "document/operations/vxDocOperationsRegistration.h"
#include "items/vxItemsRegistration.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Mutate(std::string bytes, std::mt19937& random)
{
    const int steps = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < steps; ++i) {
        const std::size_t at = bytes.empty() ? 0 : random() % bytes.size();
        switch (random() % 6) {
        case 0: if (!bytes.empty()) bytes[at] = static_cast<char>(random()); break;
        case 1: if (!bytes.empty()) bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8))); break;
        case 2: bytes.insert(at, 1, static_cast<char>(random())); break;
        case 3: if (!bytes.empty()) bytes.erase(at, 1 + random() % 16); break;
        case 4: if (!bytes.empty()) bytes.insert(at, bytes.substr(random() % bytes.size(), random() % 64)); break;
        default: bytes.resize(at); break;
        }
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    wxLog::SetLogLevel(wxLOG_FatalError);
    vxRegisterItems();
    vxRegisterDocumentOperations();
    const fs::path scratch = fs::temp_directory_path() / ("pl-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    int failures = 0;
    if (argc >= 4 && std::string(argv[1]) == "--mutate") {
        const double seconds = std::stod(argv[2]);
        const fs::path folder = argv[3];
        std::vector<std::string> seeds;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename() != "current")
                seeds.push_back(ReadAll(entry.path()));
        if (seeds.empty())
            return 2;
        std::mt19937 random(static_cast<unsigned>(std::time(nullptr)));
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        long runs = 0;
        while (std::chrono::steady_clock::now() < end) {
            const std::string input = Mutate(seeds[random() % seeds.size()], random);
            WriteAll(folder / "current", input);
            if (!FuzzOneFigureFile(input, scratch))
                ++failures, WriteAll(folder / ("changed-" + std::to_string(runs)), input);
            ++runs;
        }
        fs::remove(folder / "current");
        std::printf("%ld runs, %d inputs changed a document they failed to load into\n", runs, failures);
    } else {
        for (int i = 1; i < argc; ++i)
            if (!FuzzOneFigureFile(ReadAll(argv[i]), scratch))
                ++failures, std::printf("%s changed the document\n", argv[i]);
    }
    fs::remove_all(scratch);
    return failures == 0 ? 0 : 1;
}
