// Reader of content MathML: the program's own vocabulary (what the nodes'
// content MathML writes, with the names of variables in "mi", "mn", "mo" and
// "msub") back into one symbolic value. Unknown elements pass over silently;
// the text comes from outside (figure files, clipboard, sockets), so it is
// parsed by the hardened XML layer and every step below is bounded by the
// document it walks.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "symbolic/nodes/SymExpression.h"
#include "xml/vxXMLDOM.h"

namespace content_mathml {
class Apply;
}

// One walk of a parsed document: a stack of value-building steps.
class SymScalarVisitor : public vxXMLDOM::DOMVisitor {
public:
    SymScalarVisitor();
    ~SymScalarVisitor() override;
    SymScalarVisitor(const SymScalarVisitor&) = delete;
    SymScalarVisitor& operator=(const SymScalarVisitor&) = delete;

    void StartElement(const xercesc::DOMElement* element) override;
    void EndElement(const xercesc::DOMElement* element) override;

    // False when the stack is empty or the walk met an error; otherwise the
    // value of the top step.
    bool GetResult(SymExpression& out) const;
    // What made the document unreadable (a number that does not read, a
    // derivative that cannot be taken); empty
    // while nothing did. The walk passes over everything after it.
    const std::u16string& GetError() const { return error_; }

private:
    void Start(const xercesc::DOMElement* element);
    void End(const xercesc::DOMElement* element);
    void Guarded(void (SymScalarVisitor::*step)(const xercesc::DOMElement*), const xercesc::DOMElement* element);
    std::unique_ptr<content_mathml::Apply> CreateApply(const xercesc::DOMElement* element) const;
    void PushApply(const xercesc::DOMElement* element);
    void PopApply();
    void AddOperand(const SymExpression& expression);

    std::deque<std::unique_ptr<content_mathml::Apply>> stack_;
    bool contentSeen_ = false;
    std::int32_t listDepth_ = 0;
    std::u16string error_;
};

// Replaces out by the value of the text and returns true when the text is
// well-formed XML and reads as a value (which may be empty); otherwise false,
// out unchanged, and what went wrong in *error when error is given: the XML
// layer's message, a number that does not read (never taken as 0), or an
// expression nested deeper than the expression walks allow. With simplify,
// the value is simplified.
bool ParseContentMathML(SymExpression& out, const std::u16string& text, bool simplify,
                        std::u16string* error = nullptr);

// Points are made by the geometric values above this library, which
// register their maker once; without one a point reads as its first entry.
using ContentMathMLPointMaker = std::unique_ptr<SymExpressionObject> (*)(const SymScalar& x, const SymScalar& y);
void SetContentMathMLPointMaker(ContentMathMLPointMaker maker);
