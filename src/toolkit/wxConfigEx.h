#pragma once

// The program's configuration store: a settings file in the user's XDG
// configuration folder, with a read-only machine-wide file as fallback
// (platform/SettingsLocation.h). Entries keep the absolute groups and names
// that the rest of the program uses ("/Settings", "/Settings/ColorDB",
// "/Perspectives/"); a missing entry reads as false.
//
// Empty application and vendor names are taken from the running application.
// An empty local file name means the user's file in the XDG folder; an empty
// global file name with wxCONFIG_USE_GLOBAL_FILE in the style means the XDG
// system file. The folder of the user's file is made when the store is
// flushed. GUI thread only.

#include <wx/fileconf.h>

class wxConfigEx : public wxFileConfig {
public:
    wxConfigEx(const wxString& appName = wxString(), const wxString& vendorName = wxString(),
               const wxString& localFilename = wxString(), const wxString& globalFilename = wxString(),
               long style = 0);
    ~wxConfigEx() override;

    bool Flush(bool currentOnly = false) override;

    // The file written on flush; empty when the environment names no home.
    const wxString& GetLocalFilePath() const { return m_localPath; }

private:
    // The five arguments with the empty names filled in.
    struct Names {
        wxString app;
        wxString vendor;
        wxString local;
        wxString global;
        long style;
    };
    static Names Resolve(const wxString& appName, const wxString& vendorName, const wxString& localFilename,
                         const wxString& globalFilename, long style);
    explicit wxConfigEx(const Names& names);

    wxString m_localPath;
};
