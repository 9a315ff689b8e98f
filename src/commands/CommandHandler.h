#pragma once

// The commands of the command server, one object per request type: each
// reads its attributes (or the element's text) and keeps the request
// handler's answer as its reply until it runs again.

#include <memory>

#include <wx/string.h>

#include "commands/vxSocketRequestHandler.h"
#include "xml/vxXMLHandler.h"

class CommandHandler {
public:
    using RequestHandler = std::shared_ptr<vxSocketRequestHandler>;

    virtual ~CommandHandler() = default;
    wxString GetReply() const { return m_reply; }

    // At the end of the "command" element, with its text.
    virtual void EndCommand(RequestHandler handler, wxString text);
    // At its start tag, with its attributes.
    virtual void StartCommand(RequestHandler handler, XmlAttributeMap& attributes);

protected:
    wxString m_reply;
};

#define PL_START_COMMAND(Name)                                                                 \
    class Name : public CommandHandler {                                                       \
    public:                                                                                    \
        void StartCommand(RequestHandler handler, XmlAttributeMap& attributes) override;      \
    };

PL_START_COMMAND(OpenCommandHandler)
PL_START_COMMAND(SaveAsCommandHandler)
PL_START_COMMAND(NewCommandHandler)
PL_START_COMMAND(CloseCommandHandler)
PL_START_COMMAND(GetFilesCommandHandler)
PL_START_COMMAND(GetImageCommandHandler)
PL_START_COMMAND(OutputListCommandHandler)
PL_START_COMMAND(OutputCommandHandler)
PL_START_COMMAND(InputListCommandHandler)
PL_START_COMMAND(InputCommandHandler)
PL_START_COMMAND(SetInputCommandHandler)

#undef PL_START_COMMAND

// "Load XML": the figure XML is the element's text.
class XmlCommandHandler : public CommandHandler {
public:
    void EndCommand(RequestHandler handler, wxString text) override;
};
