/*
 * Turns each command element into one call on the request handler and stores the answer in
 * m_reply, where GetReply finds it. Most commands act at the start tag, taking arguments from the
 * attributes; loading XML waits for the end tag.
 */
#include "commands/CommandHandler.h"

#include "toolkit/WxText.h"

namespace {

wxString Attribute(XmlAttributeMap& attributes, const char16_t* name) { return ToWxString(attributes.Get(name)); }

} // namespace

// Both events do nothing by default, so a command overrides just the one it acts on. The other
// event leaves m_reply as it was.
void CommandHandler::EndCommand(RequestHandler, wxString) {}
void CommandHandler::StartCommand(RequestHandler, XmlAttributeMap&) {}

void OpenCommandHandler::StartCommand(RequestHandler handler, XmlAttributeMap& attributes)
{
    m_reply = handler->OpenFile(Attribute(attributes, u"filename"));
}

void SaveAsCommandHandler::StartCommand(RequestHandler handler, XmlAttributeMap& attributes)
{
    m_reply = handler->SaveFileAs(Attribute(attributes, u"filename"));
}

void NewCommandHandler::StartCommand(RequestHandler handler, XmlAttributeMap&) { m_reply = handler->NewFile(); }

void CloseCommandHandler::StartCommand(RequestHandler handler, XmlAttributeMap&) { m_reply = handler->CloseFile(); }

void GetFilesCommandHandler::StartCommand(RequestHandler handler, XmlAttributeMap&) { m_reply = handler->GetFiles(); }

void GetImageCommandHandler::StartCommand(RequestHandler handler, XmlAttributeMap& attributes)
{
    m_reply = handler->GetImage(Attribute(attributes, u"filename"));
}

void OutputListCommandHandler::StartCommand(RequestHandler handler, XmlAttributeMap&)
{
    m_reply = handler->GetOutputs();
}

void OutputCommandHandler::StartCommand(RequestHandler handler, XmlAttributeMap& attributes)
{
    m_reply = handler->GetOutput(Attribute(attributes, u"exprname"));
}

void InputListCommandHandler::StartCommand(RequestHandler handler, XmlAttributeMap&)
{
    m_reply = handler->GetInputs();
}

void InputCommandHandler::StartCommand(RequestHandler handler, XmlAttributeMap& attributes)
{
    m_reply = handler->GetInput(Attribute(attributes, u"exprname"));
}

void SetInputCommandHandler::StartCommand(RequestHandler handler, XmlAttributeMap& attributes)
{
    // The new value goes in the "value" attribute; "exprname" names the input, as it does when
    // reading one.
    const wxString value = Attribute(attributes, u"value");
    m_reply = handler->SetInput(Attribute(attributes, u"exprname"), value);
}

// Runs at the end tag because the element's text is complete only then.
void XmlCommandHandler::EndCommand(RequestHandler handler, wxString text) { m_reply = handler->LoadXml(text); }
