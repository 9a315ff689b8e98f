#pragma once

// The regression harness: a suite file names figure files; for each the
// runner opens the figure as a document, keeps a copy of every measurement
// result stored in the file, has the document recompute them all, waits for
// the background evaluation and logs every result that changed
// (TestSuiteVisitor). Figures may be saved again, with the recomputed
// results, into an output folder.
//
// Suite file: "test_suite" (attributes "name", "logfile", "mode" — "w" or
// "write" start the log afresh, anything else appends — and "outdir") with
// "test" elements ("name", "file", "timeout" in seconds, 60 by default)
// inside. Relative paths are the suite folder's: the run makes it the
// working folder and leaves it so.
//
// Log: one UTF-8 line per entry, ending in CR LF, each "date time message"
// (local "%Y-%m-%d %H:%M:%S"), appended and flushed line by line. Lines
// logged while no log can be opened are dropped.
//
// GUI thread only; the run blocks it (at least one second per test).

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <wx/string.h>

#include "document/vxItem.h"
#include "document/vxResult.h"
#include "xml/vxXMLParser.h"

class vxDoc;
class wxDocument;

namespace vxTestSuite {

class TestSuiteRunner;

// Base of the suite file's element handlers: knows its runner.
class TXH_Base : public vxXMLHandler {
public:
    explicit TXH_Base(TestSuiteRunner* runner) : runner_(runner) {}

protected:
    TestSuiteRunner& Runner() const { return *runner_; }

private:
    TestSuiteRunner* runner_;
};

// "test_suite": opens the log and starts the suite; its end ends it.
class TXH_TestSuite : public TXH_Base {
public:
    using TXH_Base::TXH_Base;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;
    void EndElement(const std::u16string& name, std::u16string text) override;
};

// "test": one figure checked.
class TXH_Test : public TXH_Base {
public:
    using TXH_Base::TXH_Base;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;
};

class TestSuiteRunner {
public:
    static constexpr unsigned kDefaultTimeout = 60;

    TestSuiteRunner();
    ~TestSuiteRunner();
    TestSuiteRunner(const TestSuiteRunner&) = delete;
    TestSuiteRunner& operator=(const TestSuiteRunner&) = delete;

    // Runs the suite in the file; false when there is no such file (then
    // nothing else happens). Errors in the suite's XML end the run quietly
    // after what came before them.
    bool Run(const wxString& suitePath);
    void RegisterHandlers();

    // ---- the log ----
    // Starts the log at the path: emptied unless appending, created when
    // missing. The path is remembered for later lines whatever happens.
    void OpenLog(const wxString& path, bool append);
    // Nothing to do: every line is on disk as soon as it is logged.
    void FlushLog() {}
    void Log(const wxString& message);
    bool IsLogOpen() const { return logOpen_; }
    const wxString& GetLogPath() const { return logPath_; }

    // The folder re-saved figures go to, with a final separator; empty: none.
    void SetOutputDirectory(const wxString& folder);
    const wxString& GetOutputDirectory() const { return outputDirectory_; }

    // One figure checked with at most timeout seconds of waiting (one second
    // at least); true when the checks ran.
    bool RunTest(const wxString& figurePath, unsigned timeout);

    // "timeout" of a test: a whole unsigned decimal that fits 32 bits, else 60.
    static unsigned ReadTimeout(const std::u16string& text);
    // The seconds RunTest waits, at most, for that timeout.
    static unsigned WaitLimit(unsigned timeout) { return timeout == 0 ? 1 : timeout; }
    // The path made absolute against the working folder, "." and ".."
    // resolved, a leading "~" the home folder.
    static wxString AbsolutePath(const wxString& path);

private:
    // The saved figure beside the others in the output folder.
    void SaveToOutputDirectory(wxDocument& doc, const wxString& figurePath);
    void CheckFigure(vxDoc& doc, unsigned timeout);

    vxXMLParser parser_;
    bool handlersRegistered_ = false;
    bool logOpen_ = false;
    wxString logPath_;
    wxString outputDirectory_;
};

// The checking half of a test: a record pass over the items keeps every
// measurement's result as read from the file, a compare pass after the
// recomputation logs each one that differs through the runner. Equal values
// written differently agree (their difference simplifies to 0).
class TestSuiteVisitor : public vxItemVisitor {
public:
    enum class Store { First, Second };

    explicit TestSuiteVisitor(TestSuiteRunner& runner) : runner_(runner) {}

    // Turning comparing off empties both stores.
    void SetComparing(bool comparing);

    using vxItemVisitor::Visit;
    void Visit(vxAngleMeasure& item, const vxItemWeak& self) override;
    void Visit(vxAreaMeasure& item, const vxItemWeak& self) override;
    void Visit(vxCircleRadiusMeasure& item, const vxItemWeak& self) override;
    void Visit(vxCoordinateMeasure& item, const vxItemWeak& self) override;
    void Visit(vxDirectionMeasure& item, const vxItemWeak& self) override;
    void Visit(vxDistanceMeasure& item, const vxItemWeak& self) override;
    void Visit(vxExpression& item, const vxItemWeak& self) override;
    void Visit(vxEquationMeasure& item, const vxItemWeak& self) override;
    void Visit(vxPerimeterMeasure& item, const vxItemWeak& self) override;
    void Visit(vxVectorCoefficientMeasure& item, const vxItemWeak& self) override;

    void Record(const vxItemWeak& self, const vxResult& result, Store store);
    // True when the result agrees with the one kept for the item; otherwise
    // the texts say why ("Missing result" when none was kept).
    bool Check(const vxItemWeak& self, const vxResult& result, Store store, wxString& error, wxString& oldText,
               wxString& newText);
    // current against stored ("old"): statuses, then the values.
    static bool CompareResults(const vxResult& current, const vxResult& stored, wxString& error, wxString& oldText,
                               wxString& newText);
    void LogError(const wxString& kind, const wxString& error, const wxString& oldText, const wxString& newText);
    static wxString StatusName(std::int32_t status);

    // The X and Y halves of an equation measure's result (both with its
    // status, so that each is compared).
    static void SplitEquationResult(const vxResult& result, vxResult& x, vxResult& y);

private:
    // The one-result kinds: record, or check and log under the kind name.
    void VisitResult(const vxItemWeak& self, const vxResult& result, const wxString& kind);
    std::map<const vxItem*, vxResult>& StoreOf(Store store) { return store == Store::First ? first_ : second_; }

    TestSuiteRunner& runner_;
    bool comparing_ = false;
    // Keyed by the item's identity: lookups only, never walked in order.
    std::map<const vxItem*, vxResult> first_;
    std::map<const vxItem*, vxResult> second_;
};

// The test menu's view of the runner: a suite run by a runner of its own.
bool Run(const wxString& suitePath);

}  // namespace vxTestSuite
