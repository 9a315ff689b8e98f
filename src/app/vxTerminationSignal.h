#pragma once

// SIGTERM closes the program as File > Exit does: the main frame is asked
// to exit (so changed figures are asked about), on the GUI thread. The
// signal handler only counts; a timer on the GUI thread looks at the count.
// A second SIGTERM, while the first is still being handled or after it was
// refused, ends the program at once.

#include <memory>

#include <wx/timer.h>

class vxTerminationWatch : public wxTimer {
public:
    // Installs the handler and starts watching; the watch ends with the
    // object.
    static std::unique_ptr<vxTerminationWatch> Start();
    ~vxTerminationWatch() override;
    void Notify() override;

private:
    vxTerminationWatch() = default;
    bool asked_ = false;
};
