// The command server inside the running application: a client thread on
// 127.0.0.1 asks while the GUI thread serves, as a computer-algebra system
// would, against a figure with the locked variables alpha (the Greek letter)
// and b and the expression b*2, or a figure a test builds in a new document.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <thread>

#include <wx/cmdproc.h>
#include <wx/dataobj.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "../app/AppTestSupport.h"
#include "CasClient.h"
#include "commands/vxCommandServer.h"
#include "commands/vxCasReplyEncoding.h"
#include "commands/vxSocketRequestHandler.h"
#include "view/core/vxDataObjectFactory.h"
#include "commands/vxCommandsRegistration.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "fileformat/vxDocIO.h"
#include "items/vxCircle.h"
#include "symbolic/layout/MUIObject.h"
#include "toolkit/WxText.h"

namespace {

using namespace std::chrono_literals;

class CasServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = SetCommandServerFactory({});
        vxRegisterCommandServer();
        port = FreeCasPort();
        run.Start({"-port", std::to_string(port), "-s"});
        ASSERT_TRUE(run.Frame()->HasCommandServer());
        BuildFigure();
    }
    void TearDown() override
    {
        // Closing asks about changes otherwise.
        for (wxDocument* doc : wxDocManager::GetDocumentManager()->GetDocumentsVector())
            doc->Modify(false);
        run.Stop();
        SetCommandServerFactory(std::move(m_previous));
    }

    vxDoc* Doc() { return dynamic_cast<vxDoc*>(wxDocManager::GetDocumentManager()->GetCurrentDocument()); }

    // Two circles whose radii are the variables alpha and b, and b*2.
    void BuildFigure()
    {
        vxDoc* doc = Doc();
        ASSERT_NE(doc, nullptr);
        auto circle = [&](double x, const char16_t* radius) {
            vxDocUndo undo(doc, "Add Circle");
            const vxItemShared centre = doc->AddPointItem(doc->GetFigureEngine()->AddPoint(x, 0)).lock();
            const vxItemShared rim = doc->AddPointItem(doc->GetFigureEngine()->AddPoint(x + 2, 0)).lock();
            const vxItemShared c = doc->AddItem(std::make_shared<vxCircle>(
                doc->GetFigureEngine()->AddCircle(centre->GetEngineObject(), rim->GetEngineObject())));
            undo.Commit();
            EXPECT_TRUE(doc->AddCircleRadiusConstraint(c, vxValue::ConstructFromText(radius, 0)).lock());
        };
        circle(0, u"\u03B1");
        circle(10, u"b");
        EXPECT_TRUE(doc->AddExpression(s_point(5, 8), MUIStringHandleFromText(u"b*2"), 0, nullptr, nullptr, nullptr)
                        .lock());
        doc->UpdateResults(true);
        Settle(5);
        ASSERT_EQ(doc->GetVariables().entries.size(), 2u);
        // Locked, so that the figure follows the values set.
        vxDocUndo undo(doc, "Lock");
        for (auto& [name, variable] : doc->GetVariables().entries) {
            variable.flag = true;
            EXPECT_TRUE(doc->GetVariables().ApplyOne(name));
        }
        undo.Commit();
        doc->Modify(false);
    }

    // The client's work on its own thread while this one serves events.
    template <class Work>
    auto Serve(Work work)
    {
        auto future = std::async(std::launch::async, work);
        const auto end = std::chrono::steady_clock::now() + 30s;
        while (future.wait_for(0ms) != std::future_status::ready && std::chrono::steady_clock::now() < end)
            Settle(1);
        return future.get();
    }
    std::string Ask(const std::string& request)
    {
        return Serve([&] { return AskCas(port, request); });
    }
    std::string Maple(const std::string& type, const std::string& attributes = std::string())
    {
        return Ask(CasCommand("Maple", type, attributes));
    }

    AppRun run;
    int port = 0;
    TempFolder folder;

private:
    vxCommandServerFactory m_previous;
};

TEST_F(CasServer, InputsAreNamedPerClientAndSetInOneUndoableStep)
{
    const std::string alpha = FormatCasNumber(Doc()->GetVariables().GetVariable(u"\u03B1").value.GetValue().value)
                                  .ToStdString();
    const std::string b = FormatCasNumber(Doc()->GetVariables().GetVariable(u"b").value.GetValue().value)
                              .ToStdString();
    // In the document's order of names (by code unit).
    EXPECT_EQ(Maple("Get Inputs"), "[b,alpha]");
    EXPECT_EQ(Ask(CasCommand("Mathematica", "Get Inputs")), "The requested value contains invalid characters.");
    EXPECT_EQ(Maple("Get Input", " exprname=\"alpha\""), alpha);
    EXPECT_EQ(Ask(CasCommand("Mathematica", "Get Input", " exprname=\"alpha\"")), "Input not found.");
    EXPECT_EQ(Ask(CasCommand("MathML", "Get Input", " exprname=\"b\"")), b);

    for (const char* refused : {"2x", "", "nan", "inf", "1,5"})
        EXPECT_EQ(Maple("Set Input", " exprname=\"b\" value=\"" + std::string(refused) + "\""), "Invalid Input Value.")
            << refused;
    EXPECT_EQ(Maple("Set Input", " exprname=\"c\" value=\"1\""), "Input not found.");
    EXPECT_EQ(Maple("Get Input", " exprname=\"b\""), b);
    EXPECT_FALSE(Doc()->IsModified());

    EXPECT_EQ(Maple("Set Input", " exprname=\"b\" value=\"3.5\""), "Input updated");
    EXPECT_EQ(Maple("Get Input", " exprname=\"b\""), "3.500000");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Doc()->GetCommandProcessor()->GetUndoMenuLabel().BeforeFirst('\t'), "&Undo Set Input");
    Doc()->GetCommandProcessor()->Undo();
    Settle(2);
    EXPECT_EQ(Maple("Get Input", " exprname=\"b\""), b);
    EXPECT_EQ(Maple("Set Input", " exprname=\"alpha\" value=\"1.25\""), "Input updated");
    EXPECT_DOUBLE_EQ(Doc()->GetVariables().GetVariable(u"\u03B1").value.GetValue().value, 1.25);
}

TEST_F(CasServer, OutputsFollowTheInputs)
{
    const std::string outputs = Maple("Get Outputs");
    ASSERT_EQ(outputs.front(), '[');
    const std::string name = outputs.substr(1, outputs.size() - 2);
    EXPECT_EQ(name.find(','), std::string::npos) << outputs;
    EXPECT_EQ(Ask(CasCommand("Mathematica", "Get Outputs")), "{" + name + "}");
    EXPECT_EQ(Maple("Get Output", " exprname=\"" + name + "\""), "(b*2)");
    EXPECT_EQ(Ask(CasCommand("Mathematica", "Get Output", " exprname=\"" + name + "\"")), "(b*2)");
    const std::string mathml = Ask(CasCommand("MathML", "Get Output", " exprname=\"" + name + "\""));
    EXPECT_NE(mathml.find("<semantics>"), std::string::npos) << mathml;
    EXPECT_NE(mathml.find(">b</ci>"), std::string::npos) << mathml;
    EXPECT_EQ(Maple("Get Output", " exprname=\"nothing\""), "Output not found.");
}

TEST_F(CasServer, FilesAreSavedOpenedAndPicturedByName)
{
    const std::string saved = folder.Path() + "/Fig.qv";
    EXPECT_EQ(Maple("Save File As", " filename=\"" + saved + "\""), "File saved Successfully");
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(Doc()->GetTitle(), "Fig.qv");
    EXPECT_EQ(Maple("Get Files"), "[\"" + saved + "\"]");

    // A save that fails leaves the name and title the document had.
    const std::string blocked = folder.Path() + "/file";
    std::ofstream(blocked) << "x";
    EXPECT_EQ(Maple("Save File As", " filename=\"" + blocked + "/x.qv\""), "File could not be saved.");
    EXPECT_EQ(Doc()->GetFilename(), saved);
    EXPECT_EQ(Doc()->GetTitle(), "Fig.qv");

    const std::size_t open = wxDocManager::GetDocumentManager()->GetDocumentsVector().size();
    std::string upper = saved;
    upper.replace(upper.size() - 6, 6, "FIG.QV");
    EXPECT_EQ(Maple("New File"), "New file created.");
    EXPECT_NE(Doc()->GetFilename(), saved);
    EXPECT_EQ(Maple("Open File", " filename=\"" + upper + "\""), "File loaded successfully");
    EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), open + 1);
    EXPECT_EQ(Doc()->GetFilename(), saved);
    EXPECT_EQ(Maple("Open File", " filename=\"" + folder.Path() + "/none.qv\""), "File does not exist");

    const std::string picture = folder.Path() + "/pic.png";
    EXPECT_EQ(Maple("Get Image", " filename=\"" + picture + "\""), "Image succesfully created.");
    FILE* identify = ::popen(("identify -format %m '" + picture + "'").c_str(), "r");
    ASSERT_NE(identify, nullptr);
    char format[32] = {};
    ASSERT_NE(std::fgets(format, sizeof format, identify), nullptr);
    ::pclose(identify);
    EXPECT_STREQ(format, "JPEG");
    EXPECT_EQ(Maple("Get Image", " filename=\"" + blocked + "/pic.jpg\""), "Image could not be created.");

    EXPECT_EQ(Maple("Close File"), "File closed Successfully");
    EXPECT_EQ(wxDocManager::GetDocumentManager()->GetDocumentsVector().size(), open);
}

TEST_F(CasServer, FigureXmlIsInsertedWithTheEscapedCdataEndRestored)
{
    wxCustomDataObject data(MakeXmlDataFormat());
    ASSERT_TRUE(vxDocIO::CopyToClipboard(*Doc(), data));
    std::u16string units(static_cast<const char16_t*>(data.GetData()), data.GetSize() / 2);
    // A CDATA section of the figure's own: it reads only if "]]&gt;" came
    // back as "]]>".
    units.insert(units.find(u'>', units.find(u"<vx")) + 1, u"<![CDATA[]]>");
    std::string xml = ToWxString(units).utf8_string();
    for (std::size_t at = 0; (at = xml.find("]]>", at)) != std::string::npos; at += 6)
        xml.replace(at, 3, "]]&gt;");
    const std::size_t before = Doc()->GetItemSet()->priority.Items().size();
    EXPECT_EQ(Ask("<command source=\"Maple\" type=\"Load XML\"><![CDATA[" + xml + "]]></command>"), "XML accepted.");
    EXPECT_EQ(Doc()->GetItemSet()->priority.Items().size(), 2 * before);
    EXPECT_EQ(Ask("<command source=\"Maple\" type=\"Load XML\"><![CDATA[<vx>]]></command>"), "Invalid XML.");
    EXPECT_EQ(Doc()->GetItemSet()->priority.Items().size(), 2 * before);
}

// Answers the save-changes question with Cancel, after serving events for a
// while: a request that arrives meanwhile waits for the one that asked.
class CancelAfterServing : public wxModalDialogHook {
public:
    std::function<void()> meanwhile;
    int asked = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxMessageDialog*>(dialog) == nullptr)
            return wxID_NONE;
        ++asked;
        if (meanwhile)
            meanwhile();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

TEST_F(CasServer, AQuestionOfTheDocumentHoldsOtherRequestsUntilItsReply)
{
    ASSERT_EQ(Maple("Set Input", " exprname=\"b\" value=\"4\""), "Input updated");
    using Clock = std::chrono::steady_clock;
    Clock::time_point closeAnswered, inputAnswered;
    std::string inputReply;
    std::future<void> other;
    CancelAfterServing hook;
    hook.meanwhile = [&] {
        other = std::async(std::launch::async, [&] {
            inputReply = AskCas(port, CasCommand("Maple", "Get Input", " exprname=\"b\""));
            inputAnswered = Clock::now();
        });
        // The second request is sent and read by the server meanwhile.
        for (int i = 0; i < 25; ++i)
            Settle(1);
    };
    hook.Register();
    const std::string closeReply = Serve([&] {
        std::string reply = AskCas(port, CasCommand("Maple", "Close File"));
        closeAnswered = Clock::now();
        return reply;
    });
    Serve([&] { other.wait(); return 0; });
    hook.Unregister();
    EXPECT_EQ(hook.asked, 1);
    EXPECT_EQ(closeReply, "Could not close File");
    EXPECT_EQ(inputReply, "4.000000");
    EXPECT_GT(inputAnswered, closeAnswered - 150ms);  // the close's reply was read after 200 ms idle
    EXPECT_NE(Doc(), nullptr);
}

// A point Q = (alpha, 1) and a circle of radius c, neither variable locked:
// the figure computes both from where the points are. In a new document.
void BuildComputedFigure(vxDoc* doc)
{
    auto point = [&](double x, double y) {
        vxDocUndo undo(doc, "Add Point");
        const vxItemShared p = doc->AddPointItem(doc->GetFigureEngine()->AddPoint(x, y)).lock();
        undo.Commit();
        return p;
    };
    const vxItemShared q = point(2, 1), centre = point(6, 0), rim = point(7, 0);
    ASSERT_TRUE(doc->AddCoordinateConstraint(q, vxValue::ConstructFromText(u"(\u03B1, 1)", 0)).lock());
    vxItemShared circle;
    {
        vxDocUndo undo(doc, "Add Circle");
        circle = doc->AddItem(std::make_shared<vxCircle>(
            doc->GetFigureEngine()->AddCircle(centre->GetEngineObject(), rim->GetEngineObject())));
        undo.Commit();
    }
    ASSERT_TRUE(doc->AddCircleRadiusConstraint(circle, vxValue::ConstructFromText(u"c", 0)).lock());
    doc->UpdateResults(true);
    Settle(5);
    ASSERT_FALSE(doc->DidLastSolveFail());
}

std::size_t UndoSteps(vxDoc* doc) { return doc->GetCommandProcessor()->GetCommands().GetCount(); }

double EngineValue(vxDoc* doc, const std::u16string& name)
{
    SymVariableArray variables;
    doc->GetEngineVariables(variables);
    for (std::int32_t i = 0; i < variables.GetCount(); ++i)
        if (variables.GetName(i).GetText() == name)
            return variables.GetElement(i).GetValue().value;
    return std::nan("");
}

TEST_F(CasServer, SetInputAnswersUpdatedOnlyWhenTheVariableHoldsTheValue)
{
    ASSERT_EQ(Maple("New File"), "New file created.");
    BuildComputedFigure(Doc());
    ASSERT_FALSE(Doc()->GetVariables().GetVariable(u"\u03B1").flag);
    ASSERT_FALSE(Doc()->GetVariables().GetVariable(u"c").flag);
    const std::string alpha = Maple("Get Input", " exprname=\"alpha\"");
    const std::string c = Maple("Get Input", " exprname=\"c\"");
    const double held = EngineValue(Doc(), u"c");
    const std::size_t steps = UndoSteps(Doc());
    Doc()->Modify(false);
    for (const char* request : {" exprname=\"alpha\" value=\"1.5\"", " exprname=\"c\" value=\"1.75\""})
        EXPECT_EQ(Maple("Set Input", request), "Invalid Input Value.") << request;
    EXPECT_EQ(Maple("Get Input", " exprname=\"alpha\""), alpha);
    EXPECT_EQ(Maple("Get Input", " exprname=\"c\""), c);
    EXPECT_EQ(FormatCasNumber(EngineValue(Doc(), u"\u03B1")).ToStdString(), alpha);
    EXPECT_DOUBLE_EQ(EngineValue(Doc(), u"c"), held);
    EXPECT_EQ(UndoSteps(Doc()), steps);
    EXPECT_FALSE(Doc()->IsModified());

    // Locked, the figure follows c.
    {
        vxDocUndo undo(Doc(), "Lock");
        Doc()->GetVariables().entries[u"c"].flag = true;
        ASSERT_TRUE(Doc()->GetVariables().ApplyOne(u"c"));
        undo.Commit();
    }
    const std::size_t locked = UndoSteps(Doc());
    EXPECT_EQ(Maple("Set Input", " exprname=\"c\" value=\"1.75\""), "Input updated");
    EXPECT_EQ(Maple("Get Input", " exprname=\"c\""), "1.750000");
    EXPECT_DOUBLE_EQ(EngineValue(Doc(), u"c"), 1.75);
    EXPECT_EQ(UndoSteps(Doc()), locked + 1);
    EXPECT_EQ(Doc()->GetCommandProcessor()->GetUndoMenuLabel().BeforeFirst('\t'), "&Undo Set Input");
    EXPECT_EQ(Maple("Get Input", " exprname=\"alpha\""), alpha);
    Doc()->GetCommandProcessor()->Undo();
    Settle(2);
    EXPECT_DOUBLE_EQ(EngineValue(Doc(), u"c"), held);
}

TEST_F(CasServer, ARequestIsAnsweredWhenTheClientShutsItsSendingSide)
{
    const std::string files = Maple("Get Files");
    ASSERT_EQ(files.front(), '[');
    const struct {
        std::string request, reply;
    } cases[] = {
        {CasCommand("Maple", "Get Files"), files},
        {CasCommand("Maple", "Get Input", " exprname=\"b\""), Maple("Get Input", " exprname=\"b\"")},
        {"<command source=\"Maple\" type=\"Get Files\"/>", files},
        {"hello, world</command>", "Invalid XML"},
        {CasCommand("maple", "Get Files"), "Invalid Request"},
    };
    // The first part, a pause, the second part, then the sending side shut.
    auto sendThenShut = [&](const std::string& first, const std::string& second) {
        return Serve([&] {
            CasConnection connection(port);
            if (!connection.connected || !connection.Send(first))
                return std::string("<no connection>");
            if (!first.empty())
                std::this_thread::sleep_for(100ms);
            if (!connection.Send(second) || ::shutdown(connection.fd, SHUT_WR) != 0)
                return std::string("<no connection>");
            std::string got = connection.Receive(3000, 15000);
            // The server closes a connection whose peer has gone once the
            // reply is out.
            if (!connection.closedByPeer)
                got += connection.Receive(3000, 10000);
            return got + (connection.closedByPeer ? "" : "<open>");
        });
    };
    for (const auto& c : cases) {
        // Whole, and in two parts with the end in the second.
        for (const std::size_t split : {std::size_t{0}, c.request.size() - 3})
            EXPECT_EQ(sendThenShut(c.request.substr(0, split), c.request.substr(split)), c.reply)
                << c.request << " split at " << split;
    }
    // Cut short by the shut side, after a pause or at once: an incomplete
    // request is answered as any invalid one.
    const std::string whole = CasCommand("Maple", "Get Files");
    for (const std::string& part : {whole.substr(0, whole.size() - 3), whole.substr(0, whole.find('>') + 1),
                                    std::string("<command source=\"Maple\" type=\"Get Files\""), std::string("<")}) {
        EXPECT_EQ(sendThenShut(part, ""), "Invalid XML") << part;
        EXPECT_EQ(sendThenShut("", part), "Invalid XML") << part;
    }
}

TEST_F(CasServer, MathMLRepliesCarryTheCurrentValuesOfTheVariables)
{
    EXPECT_TRUE(Doc()->AddExpression(s_point(5, 12), MUIStringHandleFromText(u"\u03B1*b"), 0, nullptr, nullptr, nullptr)
                    .lock());
    Doc()->UpdateResults(true);
    Settle(5);
    const std::string outputs = Maple("Get Outputs");
    ASSERT_EQ(outputs.front(), '[');
    EXPECT_EQ(Maple("Set Input", " exprname=\"alpha\" value=\"5\""), "Input updated");
    EXPECT_EQ(Maple("Set Input", " exprname=\"b\" value=\"2.5\""), "Input updated");
    EXPECT_EQ(Maple("Get Input", " exprname=\"alpha\""), "5.000000");
    EXPECT_EQ(Maple("Get Input", " exprname=\"b\""), "2.500000");
    std::vector<std::string> names;
    for (std::size_t from = 1, comma; from < outputs.size(); from = comma + 1) {
        comma = std::min(outputs.find(',', from), outputs.size() - 1);
        names.push_back(outputs.substr(from, comma - from));
    }
    ASSERT_EQ(names.size(), 2u) << outputs;
    int seen = 0;
    for (const std::string& name : names) {
        const std::string mathml = Ask(CasCommand("MathML", "Get Output", " exprname=\"" + name + "\""));
        // Every value written is the one the variable holds now.
        for (std::size_t at = 0; (at = mathml.find("variable-value = \"", at)) != std::string::npos; ++at) {
            const std::size_t start = at + 18, end = mathml.find('"', start);
            const std::string value = mathml.substr(start, end - start);
            const std::size_t tagEnd = mathml.find("</ci>", end);
            const std::string variable = mathml.substr(end + 2, tagEnd - end - 2);
            ++seen;
            if (variable == "b")
                EXPECT_EQ(value, "2.5") << mathml;
            else
                EXPECT_EQ(value, "5") << variable << " in " << mathml;
        }
    }
    EXPECT_GE(seen, 3) << outputs;
}

// Figure XML in UTF-16 code units (after a byte order mark when there is
// one) as UTF-8.
std::string FigureXmlText(const std::string& bytes)
{
    const std::size_t skip = bytes.rfind("\xFF\xFE", 0) == 0 ? 2 : 0;
    std::u16string units((bytes.size() - skip) / 2, u'\0');
    std::memcpy(units.data(), bytes.data() + skip, units.size() * 2);
    return ToWxString(units).utf8_string();
}

// The values written beside the variables ("variable-value") in a figure
// file and in the figure XML of the clipboard, which the same writer makes:
// after the variables change, the values they hold now.
TEST_F(CasServer, SavedAndCopiedFiguresCarryTheCurrentValuesOfTheVariables)
{
    EXPECT_EQ(Maple("Set Input", " exprname=\"alpha\" value=\"5\""), "Input updated");
    EXPECT_EQ(Maple("Set Input", " exprname=\"b\" value=\"2.5\""), "Input updated");
    auto expectCurrentValues = [](const std::string& xml, const std::string& what) {
        int seen = 0;
        // In the CDATA of each "symscalar": <ci variable-value = "2.5">b</ci>.
        for (std::size_t at = 0; (at = xml.find("variable-value = \"", at)) != std::string::npos; ++at) {
            const std::size_t start = at + 18, end = xml.find('"', start);
            const std::size_t nameStart = xml.find('>', end) + 1, nameEnd = xml.find("</ci>", nameStart);
            const std::string name = xml.substr(nameStart, nameEnd - nameStart);
            const std::string value = xml.substr(start, end - start);
            ++seen;
            EXPECT_EQ(value, name == "b" ? "2.5" : "5") << what << ": " << xml.substr(at, 80);
        }
        EXPECT_GE(seen, 1) << what;
    };

    vxDocIO::SetXmlSwitch(true);
    const std::string saved = folder.File("Current.xml");
    EXPECT_EQ(Maple("Save File As", " filename=\"" + saved + "\""), "File saved Successfully");
    vxDocIO::SetXmlSwitch(false);
    expectCurrentValues(FigureXmlText(ReadBytes(saved)), "saved file");
    if (std::system("xmllint --version >/dev/null 2>&1") == 0)
        EXPECT_EQ(std::system(("xmllint --noout '" + saved + "'").c_str()), 0);

    Doc()->SelectAll();
    wxCustomDataObject copied(MakeXmlDataFormat());
    ASSERT_TRUE(vxDocIO::CopyToClipboard(*Doc(), copied));
    expectCurrentValues(
        FigureXmlText(std::string(static_cast<const char*>(copied.GetData()), copied.GetSize())), "clipboard");
}

TEST_F(CasServer, FigureXmlTheProgramSavedIsLoadedWithAndWithoutItsDeclaration)
{
    vxDocIO::SetXmlSwitch(true);
    const std::string saved = folder.File("Saved.xml");
    EXPECT_EQ(Maple("Save File As", " filename=\"" + saved + "\""), "File saved Successfully");
    vxDocIO::SetXmlSwitch(false);
    const std::string bytes = ReadBytes(saved);
    ASSERT_GT(bytes.size(), 2u);
    ASSERT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    std::string xml = FigureXmlText(bytes);
    ASSERT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", 0), 0u) << xml.substr(0, 60);
    for (std::size_t at = 0; (at = xml.find("]]>", at)) != std::string::npos; at += 6)
        xml.replace(at, 3, "]]&gt;");
    const std::string bare = xml.substr(xml.find("?>") + 2);
    const std::size_t before = Doc()->GetItemSet()->priority.Items().size();
    std::size_t expected = before;
    // As saved, without the declaration, and with one naming the encoding
    // the request itself is in.
    for (const std::string& text : {xml, bare, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + bare}) {
        EXPECT_EQ(Ask("<command source=\"Maple\" type=\"Load XML\"><![CDATA[" + text + "]]></command>"),
                  "XML accepted.")
            << text.substr(0, 60);
        expected += before;
        EXPECT_EQ(Doc()->GetItemSet()->priority.Items().size(), expected);
    }
    for (const std::string& text : {std::string("<vx><document><point"), std::string("<html><body/></html>"),
                                    std::string("plain text"), std::string("<?xml version=\"1.0\"?>")}) {
        EXPECT_EQ(Ask("<command source=\"Maple\" type=\"Load XML\"><![CDATA[" + text + "]]></command>"),
                  "Invalid XML.")
            << text;
        EXPECT_EQ(Doc()->GetItemSet()->priority.Items().size(), expected);
    }
}

// Every modal dialog that is shown, answered at once with Cancel so that the
// test goes on: its title and, for a message box, its text.
class DialogRecorder : public wxModalDialogHook {
public:
    std::vector<std::string> shown;

protected:
    int Enter(wxDialog* dialog) override
    {
        std::string what = dialog->GetTitle().utf8_string();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            what += ": " + box->GetMessage().utf8_string();
        shown.push_back(what);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

std::set<wxWindow*> ShownTopLevelWindows()
{
    std::set<wxWindow*> shown;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown())
            shown.insert(window);
    return shown;
}

TEST_F(CasServer, NoRequestThatFailsLeavesAWindowOrWaitsOnTheUser)
{
    // Logged errors become message boxes, as in the program.
    wxLogGui boxes;
    wxLog* previous = wxLog::SetActiveTarget(&boxes);
    DialogRecorder dialogs;
    dialogs.Register();
    auto windowsStay = [&](const std::string& request) {
        const std::set<wxWindow*> before = ShownTopLevelWindows();
        const std::string reply = Ask(request);
        wxLog::FlushActive();
        Settle(2);
        EXPECT_TRUE(dialogs.shown.empty()) << request << " showed " << dialogs.shown.front();
        EXPECT_EQ(ShownTopLevelWindows(), before) << request;
        dialogs.shown.clear();
        return reply;
    };

    WriteBytes(folder.File("notes.xml"), "Notes for Tuesday.\n");
    WriteBytes(folder.File("notes"), "Notes for Wednesday.\n");
    WriteBytes(folder.File("damaged.qv"), std::string("\x78\x9c\x01\x02garbage", 11));
    WriteBytes(folder.File("graph.xml"), "<vx><document type=\"graph\"/></vx>");
    std::filesystem::create_directories(folder.File("folder.qv"));
    auto attribute = [](const char* name, const std::string& value) {
        return " " + std::string(name) + "=\"" + value + "\"";
    };
    const std::vector<std::pair<std::string, std::string>> failing = {
        {CasCommand("Maple", "Open File", attribute("filename", folder.File("notes.xml"))), "Could not open File"},
        {CasCommand("Maple", "Open File", attribute("filename", folder.File("notes"))), "Could not open File"},
        {CasCommand("Maple", "Open File", attribute("filename", folder.File("damaged.qv"))), "Could not open File"},
        {CasCommand("Maple", "Open File", attribute("filename", folder.File("folder.qv"))), "File does not exist"},
        {CasCommand("Maple", "Open File", attribute("filename", folder.File("none.qv"))), "File does not exist"},
        {CasCommand("Maple", "Save File As", attribute("filename", "/proc/pl_cas.qv")), "File could not be saved."},
        {CasCommand("Maple", "Save File As", attribute("filename", folder.File("folder.qv"))),
         "File could not be saved."},
        {CasCommand("Maple", "Save File As", attribute("filename", "")), "File could not be saved."},
        {CasCommand("Maple", "Get Output", attribute("exprname", "nothing")), "Output not found."},
        {CasCommand("Maple", "Get Input", attribute("exprname", "nothing")), "Input not found."},
        {CasCommand("Maple", "Set Input", attribute("exprname", "b") + attribute("value", "2x")),
         "Invalid Input Value."},
        {CasCommand("Maple", "Set Input", attribute("exprname", "b") + attribute("value", "-1")),
         "Invalid Input Value."},
        {CasCommand("Maple", "Set Input", attribute("exprname", "nothing") + attribute("value", "1")),
         "Input not found."},
        {"<command source=\"Maple\" type=\"Load XML\"><![CDATA[plain text]]></command>", "Invalid XML."},
        {"<command source=\"Maple\" type=\"Load XML\"><![CDATA[<vx><document><point]]></command>", "Invalid XML."},
        {"<command source=\"Maple\" type=\"Load XML\"><![CDATA[" + ReadBytes(folder.File("graph.xml")) +
             "]]></command>",
         "Invalid XML."},
        {CasCommand("Maple", "Get Image", attribute("filename", "/proc/pl_cas.jpg")), "Image could not be created."},
        {CasCommand("Maple", "Get Image", attribute("filename", folder.File("folder.qv"))),
         "Image could not be created."},
        {CasCommand("maple", "Get Files"), "Invalid Request"},
        {CasCommand("Maple", "Get File"), "Invalid Request"},
        {"not a request</command>", "Invalid XML"},
    };
    for (const auto& [request, reply] : failing)
        EXPECT_EQ(windowsStay(request), reply) << request;

    // Without a document every request answers its first text.
    Doc()->Modify(false);
    EXPECT_EQ(windowsStay(CasCommand("Maple", "Close File")), "File closed Successfully");
    ASSERT_EQ(Doc(), nullptr);
    for (const auto& [type, first] : std::vector<std::pair<std::string, std::string>>{
             {"Get Inputs", "No inputs found."}, {"Get Outputs", "No outputs found."},
             {"Get Input", "Input not found."}, {"Get Output", "Output not found."},
             {"Set Input", "Input not found."}, {"Save File As", "File could not be saved."},
             {"Close File", "Could not close File"}, {"Get Image", "Invalid XML."}, {"Load XML", "Invalid XML."},
             {"Get Files", "No Files Found."}})
        EXPECT_EQ(windowsStay(CasCommand("Maple", type, attribute("exprname", "b") + attribute("value", "1") +
                                                             attribute("filename", folder.File("x.qv")))),
                  first)
            << type;
    EXPECT_EQ(windowsStay(CasCommand("Maple", "Open File", attribute("filename", folder.File("notes.xml")))),
              "Could not open File");

    // Opened by the user (from the menu, a drop, the command line), a file
    // that is no figure still says so.
    for (const auto& [name, box] : std::vector<std::pair<std::string, std::string>>{
             {"damaged.qv", "Sorry, could not open this file."}, {"notes", "couldn't be determined"}}) {
        EXPECT_EQ(wxDocManager::GetDocumentManager()->CreateDocument(folder.File(name), wxDOC_SILENT), nullptr);
        wxLog::FlushActive();
        Settle(2);
        ASSERT_EQ(dialogs.shown.size(), 1u) << name;
        EXPECT_NE(dialogs.shown[0].find(box), std::string::npos) << dialogs.shown[0];
        dialogs.shown.clear();
    }

    // A figure saved in the other angle mode opens for a client as it was
    // saved (the program takes the file's mode) without the question; opened
    // by the user, the same file asks.
    std::size_t stored = 0;
    {
        vxDoc source;
        vxDocUndo undo(&source, "Add Point");
        source.AddPointItem(source.GetFigureEngine()->AddPoint(1, 2));
        undo.Commit();
        SetDefaultAngleMode(1);
        ASSERT_TRUE(source.OnSaveDocument(wxString(folder.File("degrees.qv"))));
        stored = source.GetItemSet()->priority.Items().size();
        source.Modify(false);
    }
    std::filesystem::copy_file(folder.File("degrees.qv"), folder.File("degrees by the user.qv"));
    SetDefaultAngleMode(0);
    EXPECT_EQ(windowsStay(CasCommand("Maple", "Open File", attribute("filename", folder.File("degrees.qv")))),
              "File loaded successfully");
    EXPECT_EQ(GetDefaultAngleMode(), 1);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_EQ(Doc()->GetItemSet()->priority.Items().size(), stored);
    EXPECT_FALSE(Doc()->IsModified());
    SetDefaultAngleMode(0);
    EXPECT_NE(wxDocManager::GetDocumentManager()->CreateDocument(folder.File("degrees by the user.qv"), wxDOC_SILENT),
              nullptr);
    Settle(2);
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(GetDefaultAngleMode(), 0);  // the question was cancelled
    dialogs.Unregister();
    wxLog::SetActiveTarget(previous);
}

} // namespace

namespace {

TEST(CasServerPort, APortInUseIsToldOnTheStatusLineAndNothingIsServed)
{
    const vxCommandServerFactory previous = SetCommandServerFactory({});
    vxRegisterCommandServer();
    const int port = FreeCasPort();
    const int holder = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<unsigned short>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(holder, 1), 0);
    {
        AppRun run;
        run.Start({"-port", std::to_string(port), "-s"});
        EXPECT_FALSE(run.Frame()->HasCommandServer());
        const wxString status = run.Frame()->GetStatusBar()->GetStatusText(0);
        EXPECT_TRUE(status.Contains(wxString::Format("port %d", port)) && status.Contains("in use")) << status;
    }
    ::close(holder);
    SetCommandServerFactory(previous);
}

} // namespace
