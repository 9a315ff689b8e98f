// SAX parsing over Xerces-C++ with dispatch to element handlers by name.
#include "xml/vxXMLParser.h"

#include <bit>
#include <exception>
#include <utility>
#include <vector>

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/AttributeList.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include "xml/XMLChString.h"
#include "xml/XMLLimits.h"
#include "xml/XercesRuntime.h"

namespace {

// The library's SAX parser with the hardening this layer needs. Refusing a
// document type declaration is a scanner setting that this version of the
// library does not expose on its SAX parsers, only through the protected
// scanner accessor.
class HardenedSAXParser final : public xercesc::SAXParser {
public:
    explicit HardenedSAXParser(xercesc::SecurityManager* securityManager)
    {
        setValidationScheme(Val_Never);
        setDoNamespaces(false);
        setDoSchema(false);
        setLoadExternalDTD(false);
        setDisableDefaultEntityResolution(true);
        setSecurityManager(securityManager);
        setExitOnFirstFatalError(true);
        const_cast<xercesc::XMLScanner&>(getScanner()).setDisallowDTD(true);
    }
};

// The UTF-16 form of this machine's char16_t, for texts parsed in place.
const char16_t* NativeUtf16Name()
{
    return std::endian::native == std::endian::little ? u"UTF-16LE" : u"UTF-16BE";
}

}  // namespace

// The document and error handler of one parser and the text state of the
// parse under way.
class vxXMLParser::Impl final : public xercesc::HandlerBase {
public:
    Impl() : parser_(&securityManager_)
    {
        securityManager_.setEntityExpansionLimit(kMaxXMLEntityExpansions);
        parser_.setDocumentHandler(this);
        parser_.setErrorHandler(this);
    }

    std::unordered_map<std::u16string, std::shared_ptr<vxXMLHandler>> handlers;

    bool Parse(const xercesc::InputSource& source);

    // Document handler
    void startDocument() override;
    void startElement(const XMLCh* name, xercesc::AttributeList& attributes) override;
    void characters(const XMLCh* units, XMLSize_t count) override;
    void endElement(const XMLCh* name) override;
    void setDocumentLocator(const xercesc::Locator* locator) override { locator_ = locator; }
    // Error handler: remember, never throw; the library stops by itself.
    void fatalError(const xercesc::SAXParseException& e) override
    {
        if (!fatal_ && error.message.empty()) {
            error.message = XMLChString(e.getMessage());
            error.line = static_cast<std::size_t>(e.getLineNumber());
        }
        fatal_ = true;
    }

    vxXMLParser::ParseError error;

    std::shared_ptr<vxXMLHandler> Find(const std::u16string& name) const;

private:
    // Runs a handler's call; an exception it throws is kept for the caller of
    // the parse and stops the parse, so it never unwinds through the library.
    template <typename Call>
    void Dispatch(Call&& call);

    xercesc::SecurityManager securityManager_;  // before the parser that points to it
    HardenedSAXParser parser_;

    bool parsing_ = false;
    const xercesc::Locator* locator_ = nullptr;
    bool fatal_ = false;
    bool stop_ = false;  // a limit was hit or a handler threw
    std::exception_ptr handlerException_;
    std::size_t depth_ = 0;
    std::u16string text_;
    std::vector<std::u16string> savedTexts_;
};

bool vxXMLParser::Impl::Parse(const xercesc::InputSource& source)
{
    if (parsing_)
        return false;
    parsing_ = true;
    fatal_ = stop_ = false;
    error = {};
    handlerException_ = nullptr;
    depth_ = 0;
    xercesc::XMLPScanToken token;
    try {
        // Token by token, so that a limit or a handler's exception stops the
        // parse between two tokens. The buffer is finite and every step reads
        // from it, so the loop ends.
        if (parser_.parseFirst(source, token)) {
            while (!stop_ && parser_.parseNext(token)) {
            }
        }
        parser_.parseReset(token);
    } catch (...) {
        // Only the library throws here (handlers' exceptions are caught in
        // Dispatch): a fatal error, a transcoding failure, an unreadable source.
        fatal_ = true;
        if (error.message.empty())
            error.message = u"the document could not be read";
    }
    text_.clear();
    savedTexts_.clear();
    parsing_ = false;
    locator_ = nullptr;
    if ((fatal_ || stop_) && error.message.empty())
        error.message = u"the document could not be read";
    if (handlerException_)
        std::rethrow_exception(std::exchange(handlerException_, nullptr));
    return !fatal_ && !stop_;
}

std::shared_ptr<vxXMLHandler> vxXMLParser::Impl::Find(const std::u16string& name) const
{
    const auto found = handlers.find(name);
    return found == handlers.end() ? nullptr : found->second;
}

template <typename Call>
void vxXMLParser::Impl::Dispatch(Call&& call)
{
    try {
        call();
    } catch (...) {
        handlerException_ = std::current_exception();
        stop_ = true;
    }
}

void vxXMLParser::Impl::startDocument()
{
    fatal_ = false;
    text_.clear();
    savedTexts_.clear();
}

void vxXMLParser::Impl::startElement(const XMLCh* name, xercesc::AttributeList& attributes)
{
    if (stop_)
        return;
    if (++depth_ > kMaxXMLElementDepth || attributes.getLength() > kMaxXMLAttributes) {
        stop_ = true;
        error.message = depth_ > kMaxXMLElementDepth ? u"elements nested too deeply" : u"too many attributes";
        error.line = locator_ ? static_cast<std::size_t>(locator_->getLineNumber()) : 0;
        return;
    }
    savedTexts_.push_back(std::move(text_));
    text_.clear();
    const XMLChString element(name);
    const std::shared_ptr<vxXMLHandler> handler = Find(element);
    if (!handler)
        return;
    XmlAttributeMap map;
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
        map[XMLChString(attributes.getName(i))] = XMLChString(attributes.getValue(i));
    Dispatch([&] {
        handler->Reset();
        handler->StartElement(element, map);
    });
}

void vxXMLParser::Impl::characters(const XMLCh* units, XMLSize_t count)
{
    if (!stop_)
        text_.append(units, count);
}

void vxXMLParser::Impl::endElement(const XMLCh* name)
{
    if (stop_)
        return;
    --depth_;
    const XMLChString element(name);
    if (const std::shared_ptr<vxXMLHandler> handler = Find(element))
        Dispatch([&] { handler->EndElement(element, text_); });
    if (savedTexts_.empty()) {
        text_.clear();
    } else {
        text_ = std::move(savedTexts_.back());
        savedTexts_.pop_back();
    }
}

vxXMLParser::vxXMLParser()
{
    EnsureXercesInitialised();
    impl_ = std::make_unique<Impl>();
}

vxXMLParser::~vxXMLParser() = default;

void vxXMLParser::RegisterHandler(const std::u16string& name, std::shared_ptr<vxXMLHandler> handler)
{
    impl_->handlers[name] = std::move(handler);
}

std::shared_ptr<vxXMLHandler> vxXMLParser::FindHandler(const std::u16string& name) const
{
    return impl_->Find(name);
}

const vxXMLParser::ParseError& vxXMLParser::GetLastError() const
{
    return impl_->error;
}

void vxXMLParser::ClearHandlers()
{
    impl_->handlers.clear();
}

bool vxXMLParser::ParseBuffer(const void* bytes, std::size_t byteCount)
{
    const xercesc::MemBufInputSource source(static_cast<const XMLByte*>(bytes), byteCount, "0", false);
    return impl_->Parse(source);
}

bool vxXMLParser::ParseString(std::u16string_view text)
{
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size() * sizeof(char16_t),
                                      "0", false);
    source.setEncoding(NativeUtf16Name());
    return impl_->Parse(source);
}

bool vxXMLParser::ParseFile(const std::u16string& path)
{
    const XMLChString name(path);
    try {
        const xercesc::LocalFileInputSource source(name.GetXMLCh());
        return impl_->Parse(source);
    } catch (const xercesc::XMLException&) {
        return false;  // a path the library cannot make absolute
    }
}
