// Reader of presentation MathML into a layout tree: the vocabulary the
// layout objects write (rows, tokens, fractions, roots, scripts, fences,
// sums and integrals with limits, tables). Unknown elements are transparent.
// The text comes from outside; an element that ends with fewer finished
// objects than it takes uses empty strings for the missing ones.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "symbolic/layout/MUIObject.h"
#include "xml/vxXMLDOM.h"

struct ElementRecord {
    std::u16string name;
    std::map<std::u16string, std::u16string> attributes;

    std::u16string GetAttribute(const std::u16string& key) const;
    void SetAttribute(const std::u16string& key, const std::u16string& value) { attributes[key] = value; }
};

class SCMuiObjectVisitor : public vxXMLDOM::DOMVisitor {
public:
    SCMuiObjectVisitor();

    void StartElement(const xercesc::DOMElement* element) override;
    void EndElement(const xercesc::DOMElement* element) override;

    MUIObjectHandle GetResult() const { return result_; }

    void PushElement(ElementRecord record) { elements_.push_back(std::move(record)); }
    // An empty record when none is open.
    ElementRecord PopElement();
    // An empty string when no result is waiting.
    MUIObjectHandle PopResult();
    // Null when the index is out of range.
    MUIObject* ResultAt(std::size_t index) const;
    std::size_t ResultCount() const { return results_.size(); }
    // The results from the index on, in order, taken off the stack.
    std::vector<MUIObjectHandle> PopResultsFrom(std::size_t start);
    // Null when nothing is pending (or no row is open).
    MUIObject* PopPending();
    void SetPending(MUIObject* object);

private:
    std::vector<ElementRecord> elements_;
    std::vector<MUIObjectHandle> results_;
    // Identifies the waiting big operator, which the results stack holds.
    std::vector<MUIObject*> pending_;
    MUIObjectHandle result_;
    // Per open table, the number of cells each of its rows left; per open
    // row, the results count at its start. Kept per table, so that a nested
    // table does not disturb the one around it.
    std::vector<std::vector<std::size_t>> tables_;
    std::vector<std::size_t> rowStarts_;
    // Per open "mfenced" and "math", the results count at its start: all
    // their children are kept.
    std::vector<std::size_t> groupStarts_;
    // Per open element that holds an inferred row (msqrt, mtd, mstyle,
    // merror, mpadded, mphantom, menclose), the results count at its start.
    std::vector<std::size_t> inferredRowStarts_;
    // Open annotation elements: everything inside them is passed over.
    std::size_t annotationDepth_ = 0;
    // The results read from a token element ("mi", "mo", "mn") that no row
    // has taken yet.
    std::set<const MUIObject*> tokens_;

    // Results read from a row of several children (an "mrow" or an inferred
    // row) that no script has taken yet, held so that no other object takes
    // their address.
    std::map<const MUIObject*, MUIObjectHandle> rows_;

    // The results from start on as one row: runs of tokens read straight
    // inside it form one string again, as the string that wrote them.
    MUIObjectHandle RowFrom(std::size_t start);
    // A script's base or a root's radicand: a row of several children is
    // one operand, in parentheses ((x+1)^2, not x+1^2).
    MUIObjectHandle Operand(const MUIObjectHandle& object);

    MUIObjectHandle FencedContent(const std::u16string& separators);
};

// True when the text is well-formed XML; out then holds the layout read (an
// empty string for a text without a "math" element). False and out
// unchanged otherwise.
bool ParsePresentationMathML(MUIObjectHandle& out, const std::u16string& text);
