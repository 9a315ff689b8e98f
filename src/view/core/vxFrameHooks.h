#pragma once

// What the main frame's commands reach in layers above the view: the
// regression suite runner, the test-program writer and the figure-file import
// dialog register themselves here, and the frame asks for them when its
// commands run; until they do, those commands are disabled. The workbook's
// entry names are here too, for the test-program writer and the tests.
// GUI thread only.

#include <functional>
#include <vector>

#include <wx/string.h>

// Runs the regression suite in the file.
using vxTestSuiteRunner = std::function<void(const wxString& suitePath)>;
// Writes a test program into the output file from the test files (given in
// ascending order of their paths); false when the output cannot be opened.
using vxTestProgramWriter = std::function<bool(const wxString& outputPath, const std::vector<wxString>& testFiles)>;
// Shows the figure-file import dialog.
using vxFigureFileImport = std::function<void()>;

// Each installs its function (empty: none) and returns the previous one.
vxTestSuiteRunner SetTestSuiteRunner(vxTestSuiteRunner runner);
vxTestProgramWriter SetTestProgramWriter(vxTestProgramWriter writer);
vxFigureFileImport SetFigureFileImport(vxFigureFileImport import);
// The installed functions; empty when none is.
const vxTestSuiteRunner& GetTestSuiteRunner();
const vxTestProgramWriter& GetTestProgramWriter();
const vxFigureFileImport& GetFigureFileImport();

// The workbook's entry names for the figures' file names, in order: each
// name's file part with the extension "qv" (a never-saved figure's name part
// stays empty); a name met before gets "(2)", "(3)" … before its extension,
// so that no two entries share a name.
std::vector<wxString> WorkbookEntryNames(const std::vector<wxString>& fileNames);
