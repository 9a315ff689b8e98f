#include "view/core/vxFrameHooks.h"

#include <map>
#include <utility>

#include <wx/filename.h>

#include "view/core/vxFactorySlot.h"

namespace {

vxFactorySlot<vxTestSuiteRunner> gSuiteRunner;
vxFactorySlot<vxTestProgramWriter> gProgramWriter;
vxFactorySlot<vxFigureFileImport> gFigureImport;

} // namespace

vxTestSuiteRunner SetTestSuiteRunner(vxTestSuiteRunner runner) { return gSuiteRunner.Set(std::move(runner)); }
vxTestProgramWriter SetTestProgramWriter(vxTestProgramWriter writer) { return gProgramWriter.Set(std::move(writer)); }
vxFigureFileImport SetFigureFileImport(vxFigureFileImport import) { return gFigureImport.Set(std::move(import)); }

const vxTestSuiteRunner& GetTestSuiteRunner() { return gSuiteRunner.Get(); }
const vxTestProgramWriter& GetTestProgramWriter() { return gProgramWriter.Get(); }
const vxFigureFileImport& GetFigureFileImport() { return gFigureImport.Get(); }

std::vector<wxString> WorkbookEntryNames(const std::vector<wxString>& fileNames)
{
    std::vector<wxString> names;
    std::map<wxString, int> seen;
    for (const wxString& file : fileNames) {
        const wxString base = file.empty() ? wxString() : wxFileName(file).GetName();
        wxString name = base + ".qv";
        // Entries are found again by name: a repeated one would lose a figure.
        for (int count = ++seen[name.Lower()]; count > 1; count = ++seen[name.Lower()])
            name = wxString::Format("%s(%d).qv", base, count);
        names.push_back(name);
    }
    return names;
}
