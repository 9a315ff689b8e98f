#pragma once

// The connection to one of the gallery's two servers, the online library
// and the figure gallery, whose addresses are settings: under "/Settings/",
// "OnlineLibrary." or "FigureGallery." followed by "Scheme" ("https" unless
// set; "http" only for loopback addresses), "Host" (no built-in host),
// "Port" (443 for https, 80 for http unless set) and "WebPage" (the
// address the retry question links to). "Gallery.TrustedAuthorities" names
// a PEM file trusted in place of the system's certificates;
// "Gallery.ConnectAttempts", "Gallery.RetryPause" (milliseconds) and
// "Gallery.TimeLimit" (milliseconds per request) tune the connection.
// GUI thread only.

#include <cstdint>

#include "gallery/wxHTTPEx.h"

struct vxGalleryServer {
    bool secure = true;
    wxString host;
    std::uint16_t port = 443;
    wxString webPage;
};

// The server of the settings; false, with the reason for the user, when it
// is not set up or not usable.
bool ReadGalleryServer(bool onlineLibrary, vxGalleryServer& server, wxString& problem);

class vxRepositoryHTTPConnection : public wxHTTPEx {
public:
    // Takes the trusted authorities, attempts, pause and time limit from the
    // settings.
    vxRepositoryHTTPConnection();

    // Selects the online library's server (else the figure gallery's); set
    // before ConnectToGallery.
    bool onlineLibrary = false;

    // Asks in the HTML message dialog, Yes or No.
    bool AskRetry() override;
    wxString RetryMessage() override;

    // Connects to the chosen server with retries. A server that is not set
    // up is reported (caption "Message") and no connection is tried.
    virtual bool ConnectToGallery();

    // The service's name as the user reads it.
    wxString ServiceName() const;
};
