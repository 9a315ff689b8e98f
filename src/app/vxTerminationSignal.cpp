#include "app/vxTerminationSignal.h"

#include <csignal>

#include <unistd.h>

#include <wx/app.h>
#include <wx/event.h>
#include <wx/window.h>

namespace {

volatile std::sig_atomic_t gTerminations = 0;

// Only async-signal-safe work here: count, or end at once the second time.
extern "C" void OnTerminationSignal(int)
{
    if (gTerminations > 0)
        _exit(128 + SIGTERM);
    gTerminations = 1;
}

constexpr int kPollMilliseconds = 100;

}  // namespace

std::unique_ptr<vxTerminationWatch> vxTerminationWatch::Start()
{
    gTerminations = 0;
    struct sigaction action {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    std::unique_ptr<vxTerminationWatch> watch(new vxTerminationWatch);
    watch->wxTimer::Start(kPollMilliseconds);
    return watch;
}

vxTerminationWatch::~vxTerminationWatch()
{
    Stop();
    signal(SIGTERM, SIG_DFL);
    gTerminations = 0;
}

void vxTerminationWatch::Notify()
{
    if (gTerminations == 0 || asked_)
        return;
    asked_ = true;
    // As File > Exit: the frame's exit command, which asks about changes.
    if (wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr)
        top->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, wxID_EXIT));
}
