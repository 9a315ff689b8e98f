// The connection's retry question as the user meets it: the HTML message
// box over a closed port, answered by clicking Yes and then No.
#include "RemoteGalleryTestSupport.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/vxCustomDialog.h"
#include "gallery/vxRepositoryHTTPConnection.h"

using namespace remotetest;

namespace {

class CountingConnection : public vxRepositoryHTTPConnection {
public:
    bool Connect(const wxString& host, std::uint16_t port) override
    {
        ++attempts;
        return vxRepositoryHTTPConnection::Connect(host, port);
    }
    int attempts = 0;
};

}  // namespace

TEST(RetryQuestionTest, ClickingYesTriesAnotherSeriesAndNoGivesUp)
{
    Settings settings(ClosedPort());
    settings.Set("Gallery.ConnectAttempts", "2");
    settings.Set("OnlineLibrary.WebPage", "https://library.example/browse");
    CountingConnection connection;
    connection.onlineLibrary = true;
    User user;
    std::vector<int> answers = {vxCustomDialog::kFirstButtonId, vxCustomDialog::kSecondButtonId};
    std::size_t questions = 0;
    wxString message;
    // Each question is a dialog of its own, answered once it is up and
    // marked so that it is not answered twice while it closes.
    bool seen = false;
    wxTimer hands;
    hands.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        vxCustomDialog* dialog = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<vxCustomDialog*>(w); d && d->IsShown() && d->IsModal() && d->GetName() == "dialog")
                dialog = d;
        if (dialog == nullptr || questions == answers.size())
            return;
        if (!seen) {
            seen = true;
            return;
        }
        seen = false;
        dialog->SetName("answered");
        message = dialog->PageText();
        if (questions == 0)
            SaveDialogPicture(*dialog, "retry_question");
        user.Click(ButtonOf(*dialog, answers[questions++]));
    });
    hands.Start(60);
    const bool connected = connection.ConnectToGallery();
    hands.Stop();
    EXPECT_FALSE(connected);
    EXPECT_EQ(questions, 2u);
    EXPECT_EQ(connection.attempts, 4);
    EXPECT_TRUE(message.Contains("Drafthall")) << message;
    EXPECT_TRUE(message.Contains("<a href=\"https://library.example/browse\">")) << message;
    EXPECT_TRUE(message.Contains("You are connected to internet")) << message;
}
