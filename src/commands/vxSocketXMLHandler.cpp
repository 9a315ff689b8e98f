/*
 * Answers one command request from a client, from raw bytes to encoded reply bytes.
 * AnswerCasRequest decodes the bytes, parses them once with no handler as a check, then parses
 * them again with the handler registered for "command". The start tag looks up the client and the
 * command in two maps, and the end tag runs the command with the element's text. The reply travels
 * through one member of the reused handler, so it must be emptied before each request.
 */
#include "commands/vxSocketXMLHandler.h"

#include <wx/intl.h>

#include "commands/vxCasReplyEncoding.h"
#include "toolkit/WxText.h"
#include "xml/vxXMLParser.h"

// The command and client objects are created once and shared by all requests, so anything they
// store outlives a request. StartElement finds them by map lookup alone, so a new name needs only
// an entry here.
vxSocketXMLHandler::vxSocketXMLHandler()
{
    m_sources[u"Maple"] = std::make_shared<vxMapleSocketRequestHandler>();
    m_sources[u"MathML"] = std::make_shared<vxMathMLSocketRequestHandler>();
    m_sources[u"Mathematica"] = std::make_shared<vxMathematicaSocketRequestHandler>();
    m_commands[u"Open File"] = std::make_shared<OpenCommandHandler>();
    m_commands[u"Save File As"] = std::make_shared<SaveAsCommandHandler>();
    m_commands[u"New File"] = std::make_shared<NewCommandHandler>();
    m_commands[u"Close File"] = std::make_shared<CloseCommandHandler>();
    m_commands[u"Get Outputs"] = std::make_shared<OutputListCommandHandler>();
    m_commands[u"Get Output"] = std::make_shared<OutputCommandHandler>();
    m_commands[u"Get Inputs"] = std::make_shared<InputListCommandHandler>();
    m_commands[u"Get Input"] = std::make_shared<InputCommandHandler>();
    m_commands[u"Set Input"] = std::make_shared<SetInputCommandHandler>();
    m_commands[u"Load XML"] = std::make_shared<XmlCommandHandler>();
    m_commands[u"Get Files"] = std::make_shared<GetFilesCommandHandler>();
    m_commands[u"Get Image"] = std::make_shared<GetImageCommandHandler>();
}

void vxSocketXMLHandler::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    // Set before the lookups, so both early returns leave this answer standing.
    m_reply = wxGetTranslation("Invalid Request");
    // Without the reset, an unknown source or type would let EndElement run the previous request's
    // command again.
    m_command.reset();
    const auto source = m_sources.find(attributes.Get(u"source"));
    if (source == m_sources.end())
        return;
    m_request = source->second;
    m_type = attributes.Get(u"type");
    const auto command = m_commands.find(m_type);
    if (command == m_commands.end())
        return;
    m_command = command->second;
    m_command->StartCommand(m_request, attributes);
}

void vxSocketXMLHandler::EndElement(const std::u16string&, std::u16string text)
{
    if (m_command) {
        // A CDATA section cannot hold its own end: clients write it escaped.
        std::u16string::size_type at = 0;
        // "a]]&gt;b" becomes "a]]>b": six units shrink to three, and the search resumes at "b".
        while ((at = text.find(u"]]&gt;", at)) != std::u16string::npos) {
            text.replace(at, 6, u"]]>");
            at += 3;
        }
        m_command->EndCommand(m_request, ToWxString(text));
        m_reply = m_command->GetReply();
    }
    m_type.clear();
}

std::string AnswerCasRequest(const std::shared_ptr<vxSocketXMLHandler>& handler, std::string_view bytes)
{
    // An empty reply later means that no command element started; a leftover one would answer for
    // the wrong request.
    handler->ClearReply();
    wxString text;
    if (DecodeCasRequest(bytes, text)) {
        const std::u16string units = ToU16String(text);
        // The whole request is read once without commands, so that a broken
        // one changes nothing.
        if (vxXMLParser().ParseString(units)) {
            vxXMLParser parser;
            parser.RegisterHandler(u"command", handler);
            parser.ParseString(units);
        }
    }
    const wxString reply = handler->GetReply();
    return EncodeCasReply(reply.empty() ? wxGetTranslation("Invalid XML") : reply);
}
