// The regression suite runner: the suite file's two elements, the log, and
// one test (open, record, recompute, wait, compare, save, close).
#include "commands/vxTestSuite.h"

#include <cstdio>
#include <limits>

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/docview.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include "document/vxBackgroundEvaluate.h"
#include "document/vxDoc.h"
#include "toolkit/WxText.h"

namespace vxTestSuite {

namespace {

// Answers every dialog shown while it lives as cancelled: a test opens its
// figure without a user, and a message box would hold the whole run.
class NoDialogs : public wxModalDialogHook {
public:
    NoDialogs() { Register(); }
    ~NoDialogs() override { Unregister(); }
    NoDialogs(const NoDialogs&) = delete;
    NoDialogs& operator=(const NoDialogs&) = delete;

protected:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

// Opens the file for the mode without any toolkit message; null on failure.
std::FILE* OpenQuietly(const wxString& path, const char* mode)
{
    return path.empty() ? nullptr : std::fopen(path.fn_str(), mode);
}

}  // namespace

// ---- the suite file ----

void TXH_TestSuite::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    const std::u16string& mode = attributes.Get(u"mode");
    const bool append = !(mode == u"w" || mode == u"write");
    Runner().OpenLog(TestSuiteRunner::AbsolutePath(ToWxString(attributes.Get(u"logfile"))), append);
    Runner().SetOutputDirectory(ToWxString(attributes.Get(u"outdir")));
    Runner().Log(wxString::Format("Test suite \"%s\" started", ToWxString(attributes.Get(u"name"))));
}

void TXH_TestSuite::EndElement(const std::u16string&, std::u16string)
{
    Runner().Log("Test suite ended");
    Runner().FlushLog();
}

void TXH_Test::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    const wxString file = ToWxString(attributes.Get(u"file"));
    const unsigned timeout = TestSuiteRunner::ReadTimeout(attributes.Get(u"timeout"));
    Runner().Log(wxString::Format("\tTest \"%s\" (%s)", ToWxString(attributes.Get(u"name")), file));
    Runner().RunTest(TestSuiteRunner::AbsolutePath(file), timeout);
}

// ---- the runner ----

TestSuiteRunner::TestSuiteRunner() = default;
TestSuiteRunner::~TestSuiteRunner() = default;

bool TestSuiteRunner::Run(const wxString& suitePath)
{
    if (!wxFileName::FileExists(suitePath))
        return false;
    RegisterHandlers();
    const wxFileName suite(AbsolutePath(suitePath));
    // Relative names in the suite are its folder's; the folder stays current.
    wxSetWorkingDirectory(suite.GetPath());
    parser_.ParseFile(ToU16String(suite.GetFullPath()));
    return true;
}

void TestSuiteRunner::RegisterHandlers()
{
    if (handlersRegistered_)
        return;
    parser_.RegisterHandler(u"test_suite", std::make_shared<TXH_TestSuite>(this));
    parser_.RegisterHandler(u"test", std::make_shared<TXH_Test>(this));
    handlersRegistered_ = true;
}

void TestSuiteRunner::OpenLog(const wxString& path, bool append)
{
    logPath_ = path;
    std::FILE* file = OpenQuietly(path, append ? "ab" : "wb");
    logOpen_ = file != nullptr;
    if (file != nullptr)
        std::fclose(file);
}

void TestSuiteRunner::Log(const wxString& message)
{
    if (!logOpen_)
        OpenLog(logPath_, true);
    if (!logOpen_)
        return;
    const wxDateTime now = wxDateTime::Now();
    const wxString line = now.Format("%Y-%m-%d") + " " + now.Format("%H:%M:%S") + " " + message + "\r\n";
    const wxScopedCharBuffer bytes = line.utf8_str();
    // Appended and closed at once: a run that ends abruptly keeps every line.
    std::FILE* file = OpenQuietly(logPath_, "ab");
    const bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.length(), file) == bytes.length();
    if (file != nullptr && std::fclose(file) != 0)
        logOpen_ = false;
    if (!written)
        logOpen_ = false;
}

void TestSuiteRunner::SetOutputDirectory(const wxString& folder)
{
    outputDirectory_ = folder;
    if (!outputDirectory_.empty() && !outputDirectory_.EndsWith(wxFILE_SEP_PATH))
        outputDirectory_ += wxFILE_SEP_PATH;
}

unsigned TestSuiteRunner::ReadTimeout(const std::u16string& text)
{
    if (text.empty())
        return kDefaultTimeout;
    unsigned long long value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return kDefaultTimeout;
        value = value * 10 + static_cast<unsigned>(c - u'0');
        if (value > std::numeric_limits<std::uint32_t>::max())
            return kDefaultTimeout;
    }
    return static_cast<unsigned>(value);
}

wxString TestSuiteRunner::AbsolutePath(const wxString& path)
{
    if (path.empty())
        return path;
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetFullPath();
}

bool TestSuiteRunner::RunTest(const wxString& figurePath, unsigned timeout)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!wxFileName::FileExists(figurePath) || manager == nullptr)
        return false;
    // A figure the user has open is theirs: the run neither recomputes,
    // saves nor closes it (closing would drop their changes).
    if (manager->FindDocumentByPath(figurePath) != nullptr)
        return false;
    wxDocument* doc = nullptr;
    {
        NoDialogs quiet;
        doc = manager->CreateDocument(figurePath, wxDOC_SILENT);
    }
    if (doc == nullptr)
        return false;
    auto* figure = dynamic_cast<vxDoc*>(doc);
    if (figure != nullptr)
        CheckFigure(*figure, timeout);
    if (!outputDirectory_.empty())
        SaveToOutputDirectory(*doc, figurePath);
    doc->Modify(false);
    doc->DeleteAllViews();
    return figure != nullptr;
}

void TestSuiteRunner::CheckFigure(vxDoc& doc, unsigned timeout)
{
    TestSuiteVisitor visitor(*this);
    doc.WalkItems(visitor, 0);
    doc.UpdateResults(true);
    for (unsigned waited = 0;;) {
        wxMilliSleep(1000);
        if (++waited >= WaitLimit(timeout) || RunningEvaluationCount() == 0)
            break;
    }
    // Finished evaluations post their results; they reach the items here.
    if (wxTheApp != nullptr)
        wxTheApp->ProcessPendingEvents();
    visitor.SetComparing(true);
    doc.WalkItems(visitor, 0);
}

void TestSuiteRunner::SaveToOutputDirectory(wxDocument& doc, const wxString& figurePath)
{
    const wxString target = outputDirectory_ + wxFileName(figurePath).GetFullName();
    // Through the document's own save: a temporary beside the target, so a
    // save that fails keeps the file that was there.
    NoDialogs quiet;
    doc.OnSaveDocument(target);
}

bool Run(const wxString& suitePath)
{
    TestSuiteRunner runner;
    return runner.Run(suitePath);
}

}  // namespace vxTestSuite
