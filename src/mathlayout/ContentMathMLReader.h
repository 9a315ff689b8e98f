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

    // False when the stack is empty; otherwise the value of the top step.
    bool GetResult(SymExpression& out) const;

private:
    std::unique_ptr<content_mathml::Apply> CreateApply(const xercesc::DOMElement* element) const;
    void PushApply(const xercesc::DOMElement* element);
    void PopApply();
    void AddOperand(const SymExpression& expression);

    std::deque<std::unique_ptr<content_mathml::Apply>> stack_;
    bool contentSeen_ = false;
    std::int32_t listDepth_ = 0;
};

// Replaces out by the value of the text and returns true when the text is
// well-formed XML (the value may be empty); false and out unchanged
// otherwise. With simplify, the value is simplified.
bool ParseContentMathML(SymExpression& out, const std::u16string& text, bool simplify);

// Points are made by the geometric values above this library, which
// register their maker once; without one a point reads as its first entry.
using ContentMathMLPointMaker = std::unique_ptr<SymExpressionObject> (*)(const SymScalar& x, const SymScalar& y);
void SetContentMathMLPointMaker(ContentMathMLPointMaker maker);
