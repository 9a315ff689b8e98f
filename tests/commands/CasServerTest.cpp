// The command server inside the running application: a client thread on
// 127.0.0.1 asks while the GUI thread serves, as a computer-algebra system
// would, against a figure with the locked variables alpha (the Greek letter)
// and b and the expression b*2.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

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
