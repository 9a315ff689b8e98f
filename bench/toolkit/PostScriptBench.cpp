// Encapsulated PostScript export of a figure with 2,000 text runs in mixed
// fonts (typeset mathematics switches fonts all the time), some with Greek
// letters set in the Symbol font. Goal: under 200 ms a figure.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>

#include <wx/font.h>
#include <wx/init.h>

#include "toolkit/PostScriptFontMetrics.h"
#include "toolkit/wxPostScriptDCEx.h"

namespace {

void BM_EpsTextRuns(benchmark::State& state)
{
    wxInitializer toolkit;
    SetPostScriptMetricsFolder(PL_BENCH_AFM_DIR);
    const std::string path = "/tmp/pl_bench_" + std::to_string(getpid()) + ".eps";
    const wxFontFamily families[] = {wxFONTFAMILY_ROMAN, wxFONTFAMILY_SWISS, wxFONTFAMILY_TELETYPE};
    std::vector<wxFont> fonts;
    for (const wxFontFamily family : families)
        for (int variant = 0; variant < 4; ++variant)
            for (const int size : {9, 12})
                fonts.push_back(wxFont(wxFontInfo(size).Family(family).Bold(variant & 1).Italic(variant & 2)));
    const wxString texts[] = {"x", "f(x) = 3x + 1", wxString::FromUTF8("\xCE\xB1 + \xCE\xB2 \xE2\x89\xA4 \xCF\x80"),
                              "sin", "AB = 4.25 cm", wxString::FromUTF8("\xE2\x88\xA0 ABC = 37.5\xC2\xB0")};
    for (auto _ : state) {
        wxPrintData data;
        data.SetFilename(path);
        wxPostScriptDCEx dc(data);
        dc.StartDoc("figure\n%%BoundingBox: 0 0 600 800");
        for (int i = 0; i < 2000; ++i) {
            dc.SetFont(fonts[i % fonts.size()]);
            dc.SetTextForeground(wxColour(i % 200, 0, 0));
            dc.DrawText(texts[i % 6], (i * 37) % 560, (i * 11) % 780);
        }
        dc.EndDoc();
    }
    unlink(path.c_str());
}
BENCHMARK(BM_EpsTextRuns)->Unit(benchmark::kMillisecond);

}  // namespace
