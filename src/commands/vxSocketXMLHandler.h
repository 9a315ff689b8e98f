#pragma once

// The "command" element of a request to the command server: its "source"
// picks the client's request handler ("Maple", "MathML", "Mathematica"), its
// "type" the command; the reply is the command's answer, "Invalid Request"
// for a source or type that is not known (names compared exactly). One per
// server, reused by every request. GUI thread only.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <wx/string.h>

#include "commands/CommandHandler.h"
#include "xml/vxXMLHandler.h"

class vxSocketXMLHandler : public vxXMLHandler {
public:
    vxSocketXMLHandler();

    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;
    void EndElement(const std::u16string& name, std::u16string text) override;

    const wxString& GetReply() const { return m_reply; }
    void ClearReply() { m_reply.clear(); }

private:
    wxString m_reply;
    std::unordered_map<std::u16string, std::shared_ptr<vxSocketRequestHandler>> m_sources;
    std::unordered_map<std::u16string, std::shared_ptr<CommandHandler>> m_commands;
    std::u16string m_type;
    std::shared_ptr<vxSocketRequestHandler> m_request;
    std::shared_ptr<CommandHandler> m_command;
};

// One whole request, its bytes as they arrived, answered by the handler:
// the reply's bytes (EncodeCasReply). Bytes that are not UTF-8 or not
// well-formed XML run no command and answer "Invalid XML", as does a
// request in which no "command" element starts.
std::string AnswerCasRequest(const std::shared_ptr<vxSocketXMLHandler>& handler, std::string_view bytes);
