#pragma once

// GTK's own print dialog driven for the printing tests, kept apart from the
// figure headers (GLib's GType clashes with the engine's namespace).

#include <memory>
#include <string>

class wxPrintData;

// The print data's GTK settings name the print-to-file printer writing a
// PDF at path (at that printer resolution, unless 0); false when the data
// has no GTK settings.
bool ChoosePrintToFile(wxPrintData& data, const std::string& path, int dpi = 0);

// Once shown, GTK's print dialog is answered with Print as soon as it has
// chosen a printer (or with Cancel after half a minute without one).
class PrintDialogAnswer {
public:
    PrintDialogAnswer();
    ~PrintDialogAnswer();
    bool Answered() const;

private:
    class Timer;
    std::unique_ptr<Timer> timer_;
};
