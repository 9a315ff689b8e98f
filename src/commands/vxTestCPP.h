#pragma once

// The reading side of the C++ test-program writer: one element handler per
// figure-file element the writer understands, each handing the element's
// attributes (and, for value elements, the parents and named values read
// inside it) to the writer. Every other element of a figure file is ignored.
//
// A handler keeps a plain pointer to its writer, which outlives it, and does
// nothing without one. One handler serves every element of its name, so the
// fields of a value element keep the previous element's values until set
// again (an angle element without a readable "quadrant" keeps the previous
// one; the first starts from 0). GUI thread, inside the writer's parse.

#include <cstdint>
#include <string>

#include "xml/vxXMLHandler.h"

namespace vxTestCPP {

class TestProgramWriter;

class TXH_Base : public vxXMLHandler {
public:
    explicit TXH_Base(TestProgramWriter* writer) : writer_(writer) {}

protected:
    TestProgramWriter* writer_;
};

// The figure's start begins a test function, named after the document; its
// end resolves (when no measurement did), validates and closes it.
class TXH_Document : public TXH_Base {
public:
    using TXH_Base::TXH_Base;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;
    void EndElement(const std::u16string& name, std::u16string text) override;
    // The test function's name for a document name: the part before the
    // first full stop, blanks as "_", parentheses removed.
    static std::u16string FunctionName(const std::u16string& documentName);
};

// Attribute-only elements: they act at their start tag.
class TXH_Point : public TXH_Base {
public:
    using TXH_Base::TXH_Base;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;
};
class TXH_LineSegment : public TXH_Base {
public:
    using TXH_Base::TXH_Base;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;
};
class TXH_Circle : public TXH_Base {
public:
    using TXH_Base::TXH_Base;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;
};
class TXH_Incidence : public TXH_Base {
public:
    using TXH_Base::TXH_Base;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;
};
class TXH_Perpendicular : public TXH_Base {
public:
    using TXH_Base::TXH_Base;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;
};
class TXH_Tangency : public TXH_Base {
public:
    using TXH_Base::TXH_Base;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;
};

// A parent link appends its id to the writer's current list.
class TXH_Parent : public TXH_Base {
public:
    using TXH_Base::TXH_Base;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;
};

// A named symbolic value (content MathML) of the current element.
class TXH_SymScalar : public TXH_Base {
public:
    using TXH_Base::TXH_Base;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;
    void EndElement(const std::u16string& name, std::u16string text) override;

private:
    std::u16string name_;
};

// Value elements: their start takes the id and empties the writer's parent
// list and named values; their end hands the element to the writer.
class TXH_ValueBase : public TXH_Base {
public:
    using TXH_Base::TXH_Base;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;

protected:
    // What an element adds to the value element start before the writer's
    // state is emptied.
    virtual void ReadMore(XmlAttributeMap&) {}
    std::u16string id_;
};

// Value elements that are angles also read "quadrant": a whole decimal
// number fitting 32 bits, else the previous one stays.
class TXH_AngleBase : public TXH_ValueBase {
public:
    using TXH_ValueBase::TXH_ValueBase;
    // The whole decimal number (optional sign, 32 bits, nothing after it).
    static bool ParseQuadrant(const std::u16string& text, std::int32_t& out);

protected:
    void ReadMore(XmlAttributeMap& attributes) override;
    std::int32_t quadrant_ = 0;
};

class TXH_AngleConstraint : public TXH_AngleBase {
public:
    using TXH_AngleBase::TXH_AngleBase;
    void EndElement(const std::u16string& name, std::u16string text) override;
};
class TXH_AngleMeasure : public TXH_AngleBase {
public:
    using TXH_AngleBase::TXH_AngleBase;
    void EndElement(const std::u16string& name, std::u16string text) override;
};
class TXH_DistanceConstraint : public TXH_ValueBase {
public:
    using TXH_ValueBase::TXH_ValueBase;
    void EndElement(const std::u16string& name, std::u16string text) override;
};
class TXH_DistanceMeasure : public TXH_ValueBase {
public:
    using TXH_ValueBase::TXH_ValueBase;
    void EndElement(const std::u16string& name, std::u16string text) override;
};
class TXH_RadiusConstraint : public TXH_ValueBase {
public:
    using TXH_ValueBase::TXH_ValueBase;
    void EndElement(const std::u16string& name, std::u16string text) override;
};
class TXH_RadiusMeasure : public TXH_ValueBase {
public:
    using TXH_ValueBase::TXH_ValueBase;
    void EndElement(const std::u16string& name, std::u16string text) override;
};
class TXH_CoordinateConstraint : public TXH_ValueBase {
public:
    using TXH_ValueBase::TXH_ValueBase;
    void EndElement(const std::u16string& name, std::u16string text) override;
};
class TXH_CoordinateMeasure : public TXH_ValueBase {
public:
    using TXH_ValueBase::TXH_ValueBase;
    void EndElement(const std::u16string& name, std::u16string text) override;
};
class TXH_EquationMeasure : public TXH_ValueBase {
public:
    using TXH_ValueBase::TXH_ValueBase;
    void EndElement(const std::u16string& name, std::u16string text) override;
};

// A locus also reads the traced "object" and its domain ("start", "end").
class TXH_Locus : public TXH_ValueBase {
public:
    using TXH_ValueBase::TXH_ValueBase;
    void EndElement(const std::u16string& name, std::u16string text) override;

protected:
    void ReadMore(XmlAttributeMap& attributes) override;

private:
    std::u16string object_;
    std::u16string start_;
    std::u16string end_;
};

} // namespace vxTestCPP
