// DOM parsing over Xerces-C++ and an iterative depth-first walk.
#include "xml/vxXMLDOM.h"

#include <bit>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/parsers/DOMLSParserImpl.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>

#include "xml/XMLChString.h"
#include "xml/XMLLimits.h"
#include "xml/XercesRuntime.h"

using xercesc::DOMNode;

namespace {

// The library's DOM builder, refusing an element with too many attributes
// before they are set on the new element: the element goes on with none, and
// the flag makes the builder's filter interrupt the parse at once.
class AttributeCappedLSParser final : public xercesc::DOMLSParserImpl {
public:
    bool tooManyAttributes = false;

    void startElement(const xercesc::XMLElementDecl& declaration, const unsigned int urlId, const XMLCh* const prefix,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes, const XMLSize_t count,
                      const bool isEmpty, const bool isRoot) override
    {
        if (count > kMaxXMLAttributes) {
            tooManyAttributes = true;
            DOMLSParserImpl::startElement(declaration, urlId, prefix, attributes, 0, isEmpty, isRoot);
            return;
        }
        DOMLSParserImpl::startElement(declaration, urlId, prefix, attributes, count, isEmpty, isRoot);
    }
};

}  // namespace

void vxXMLDOM::DOMVisitor::StartNode(const DOMNode*) {}
void vxXMLDOM::DOMVisitor::EndNode(const DOMNode*) {}
void vxXMLDOM::DOMVisitor::StartElement(const xercesc::DOMElement*) {}
void vxXMLDOM::DOMVisitor::EndElement(const xercesc::DOMElement*) {}
void vxXMLDOM::DOMVisitor::StartText(const xercesc::DOMText*) {}
void vxXMLDOM::DOMVisitor::EndText(const xercesc::DOMText*) {}

// The library's synchronous DOM builder, hardened, with the error handler
// that records the first fatal error and the filter that caps the depth.
class vxXMLDOM::Builder final : public xercesc::DOMErrorHandler, public xercesc::DOMLSParserFilter {
public:
    Builder();
    ~Builder() override;
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // The document, or null with the failure's message.
    xercesc::DOMDocument* Parse(std::u16string_view text, std::u16string& message);
    void ReleaseDocuments() { parser_->resetDocumentPool(); }

    // Error handler: keep the first fatal message and stop; go on after
    // warnings and recoverable errors, as the library would by default.
    bool handleError(const xercesc::DOMError& error) override;
    // Filter: elements only, counting open ones. startElement sees every
    // start tag and acceptNode every finished element.
    FilterAction startElement(xercesc::DOMElement*) override;
    FilterAction acceptNode(DOMNode*) override;
    xercesc::DOMNodeFilter::ShowType getWhatToShow() const override { return xercesc::DOMNodeFilter::SHOW_ELEMENT; }

private:
    xercesc::SecurityManager securityManager_;
    AttributeCappedLSParser* parser_ = nullptr;  // owned; released in the destructor
    std::size_t depth_ = 0;
    bool tooDeep_ = false;
    bool fatal_ = false;
    std::u16string fatalMessage_;
};

vxXMLDOM::Builder::Builder()
{
    using xercesc::XMLUni;
    securityManager_.setEntityExpansionLimit(kMaxXMLEntityExpansions);
    // What the library's DOM implementation makes for a synchronous parser.
    parser_ = new AttributeCappedLSParser();
    xercesc::DOMConfiguration* config = parser_->getDomConfig();
    config->setParameter(XMLUni::fgDOMDisallowDoctype, true);
    config->setParameter(XMLUni::fgXercesLoadExternalDTD, false);
    config->setParameter(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    config->setParameter(XMLUni::fgXercesSchema, false);
    config->setParameter(XMLUni::fgXercesLoadSchema, false);
    config->setParameter(XMLUni::fgXercesSecurityManager, &securityManager_);
    config->setParameter(XMLUni::fgDOMErrorHandler, static_cast<xercesc::DOMErrorHandler*>(this));
    parser_->setFilter(this);
}

vxXMLDOM::Builder::~Builder()
{
    parser_->release();
}

bool vxXMLDOM::Builder::handleError(const xercesc::DOMError& error)
{
    if (error.getSeverity() != xercesc::DOMError::DOM_SEVERITY_FATAL_ERROR)
        return true;
    if (!fatal_)
        fatalMessage_ = XMLChString(error.getMessage());
    fatal_ = true;
    return false;
}

xercesc::DOMLSParserFilter::FilterAction vxXMLDOM::Builder::startElement(xercesc::DOMElement*)
{
    if (parser_->tooManyAttributes)
        return FILTER_INTERRUPT;
    if (++depth_ > kMaxXMLElementDepth) {
        tooDeep_ = true;
        return FILTER_INTERRUPT;
    }
    return FILTER_ACCEPT;
}

xercesc::DOMLSParserFilter::FilterAction vxXMLDOM::Builder::acceptNode(DOMNode*)
{
    if (depth_ > 0)
        --depth_;
    return FILTER_ACCEPT;
}

xercesc::DOMDocument* vxXMLDOM::Builder::Parse(std::u16string_view text, std::u16string& message)
{
    depth_ = 0;
    tooDeep_ = fatal_ = false;
    parser_->tooManyAttributes = false;
    fatalMessage_.clear();
    xercesc::DOMDocument* document = nullptr;
    try {
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()),
                                          text.size() * sizeof(char16_t), u"0", false);
        source.setEncoding(std::endian::native == std::endian::little ? u"UTF-16LE" : u"UTF-16BE");
        xercesc::Wrapper4InputSource input(&source, false);
        document = parser_->parse(&input);
    } catch (const xercesc::XMLException& e) {
        message = XMLChString(e.getMessage());
    } catch (const xercesc::DOMException& e) {
        message = XMLChString(e.getMessage());
    } catch (...) {
        message.clear();
    }
    if (parser_->tooManyAttributes)
        message = u"an element has too many attributes";
    else if (tooDeep_)
        message = u"elements nested too deeply";
    else if (fatal_)
        message = fatalMessage_;
    if (parser_->tooManyAttributes || tooDeep_ || fatal_ || !document) {
        ReleaseDocuments();  // a partial document is not a result
        return nullptr;
    }
    return document;
}

vxXMLDOM::vxXMLDOM() = default;

vxXMLDOM::~vxXMLDOM()
{
    Reset();
}

void vxXMLDOM::Reset()
{
    if (builder_)
        builder_->ReleaseDocuments();
    document_ = nullptr;
    message_.clear();
}

bool vxXMLDOM::ParseString(std::u16string_view text)
{
    Reset();
    if (!builder_) {
        EnsureXercesInitialised();
        builder_ = std::make_unique<Builder>();
    }
    document_ = builder_->Parse(text, message_);
    return document_ != nullptr;
}

namespace {

void Enter(vxXMLDOM::DOMVisitor& visitor, const DOMNode* node)
{
    visitor.StartNode(node);
    if (node->getNodeType() == DOMNode::ELEMENT_NODE)
        visitor.StartElement(static_cast<const xercesc::DOMElement*>(node));
    else if (node->getNodeType() == DOMNode::TEXT_NODE)
        visitor.StartText(static_cast<const xercesc::DOMText*>(node));
}

void Leave(vxXMLDOM::DOMVisitor& visitor, const DOMNode* node)
{
    if (node->getNodeType() == DOMNode::ELEMENT_NODE)
        visitor.EndElement(static_cast<const xercesc::DOMElement*>(node));
    else if (node->getNodeType() == DOMNode::TEXT_NODE)
        visitor.EndText(static_cast<const xercesc::DOMText*>(node));
    visitor.EndNode(node);
}

}  // namespace

bool vxXMLDOM::Walk(DOMVisitor& visitor) const
{
    if (!document_)
        return false;
    const DOMNode* node = document_->getDocumentElement();
    if (!node)
        return false;
    // Without recursion: descend to the first child, else leave nodes and
    // climb until a following sibling appears; the walk ends on climbing to
    // the document itself.
    std::size_t visited = 0;
    while (node) {
        if (++visited > kMaxXMLWalkNodes)
            return false;
        Enter(visitor, node);
        if (const DOMNode* child = node->getFirstChild()) {
            node = child;
            continue;
        }
        while (node) {
            Leave(visitor, node);
            if (const DOMNode* sibling = node->getNextSibling()) {
                node = sibling;
                break;
            }
            node = node->getParentNode();
            if (node == document_)
                node = nullptr;
        }
    }
    return true;
}
