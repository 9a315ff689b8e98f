// The element handlers that read figure files as test descriptions for the
// C++ test-program writer.
#include "commands/vxTestCPP.h"

#include <limits>

#include "commands/TestProgramWriter.h"

namespace vxTestCPP {

// ---- the document ----

std::u16string TXH_Document::FunctionName(const std::u16string& documentName)
{
    // "Triangle (2).fig" gives the stem "Triangle (2)" and the name "Triangle_2". Without a full
    // stop, find returns npos and substr keeps the whole name. Characters other than blanks and
    // parentheses pass through unchanged.
    const std::u16string stem = documentName.substr(0, documentName.find(u'.'));
    std::u16string out;
    for (const char16_t c : stem) {
        if (c == u' ')
            out += u'_';
        else if (c != u'(' && c != u')')
            out += c;
    }
    return out;
}

void TXH_Document::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    if (writer_ != nullptr)
        writer_->BeginFunction(FunctionName(attributes.Get(u"name")));
}

void TXH_Document::EndElement(const std::u16string&, std::u16string)
{
    if (writer_ == nullptr)
        return;
    // Called every time; whether a resolve is still due is left to the writer. The validation has
    // to land inside the function body, so the footer comes last.
    writer_->WriteResolve();
    writer_->WriteValidation();
    writer_->WriteFunctionFooter();
}

// ---- attribute-only elements ----

void TXH_Point::StartElement(const std::u16string&, XmlAttributeMap& a)
{
    // The name goes before the id here, while the other writer calls in this group take the id
    // first. Coordinates are handed over as the attribute's text, with no number conversion.
    if (writer_ != nullptr)
        writer_->WritePoint(a.Get(u"name"), a.Get(u"id"), a.Get(u"x"), a.Get(u"y"));
}

void TXH_LineSegment::StartElement(const std::u16string&, XmlAttributeMap& a)
{
    if (writer_ != nullptr)
        writer_->WriteLineSegment(a.Get(u"id"), a.Get(u"pt1"), a.Get(u"pt2"));
}

void TXH_Circle::StartElement(const std::u16string&, XmlAttributeMap& a)
{
    if (writer_ != nullptr)
        writer_->WriteCircle(a.Get(u"id"), a.Get(u"center"), a.Get(u"radius"));
}

void TXH_Incidence::StartElement(const std::u16string&, XmlAttributeMap& a)
{
    if (writer_ != nullptr)
        writer_->WriteIncidence(a.Get(u"id"), a.Get(u"point"), a.Get(u"curve"));
}

void TXH_Perpendicular::StartElement(const std::u16string&, XmlAttributeMap& a)
{
    if (writer_ != nullptr)
        writer_->WritePerpendicular(a.Get(u"id"), a.Get(u"line1"), a.Get(u"line2"));
}

void TXH_Tangency::StartElement(const std::u16string&, XmlAttributeMap& a)
{
    if (writer_ != nullptr)
        writer_->WriteTangency(a.Get(u"id"), a.Get(u"object1"), a.Get(u"object2"));
}

// The order of the parent elements in the figure decides their index: the first one read after a
// value element starts is what GetParent(0) returns at that element's end.
void TXH_Parent::StartElement(const std::u16string&, XmlAttributeMap& a)
{
    if (writer_ != nullptr)
        writer_->AddParent(a.Get(u"id"));
}

// ---- named values ----

void TXH_SymScalar::StartElement(const std::u16string&, XmlAttributeMap& a)
{
    // The name is an attribute and the value is the element's text, which is complete only at the
    // end tag, so the name waits in the field until then.
    if (writer_ != nullptr)
        name_ = a.Get(u"name");
}

void TXH_SymScalar::EndElement(const std::u16string&, std::u16string text)
{
    if (writer_ != nullptr)
        writer_->DefineSymScalar(name_, text);
}

// ---- value elements ----

void TXH_ValueBase::StartElement(const std::u16string&, XmlAttributeMap& a)
{
    // Parents and named values are collected in the writer, not in the handler. Emptying them at
    // the start tag means that what EndElement reads back was gathered inside this element and not
    // left by an earlier one. This relies on the child elements being parsed between the two tags.
    if (writer_ == nullptr)
        return;
    id_ = a.Get(u"id");
    ReadMore(a);
    writer_->ClearParents();
    writer_->ClearSymScalars();
}

// Collects the digits as a positive 64-bit number and applies the sign at the end. The output is
// written only on success, so a caller's earlier value survives a rejected text.
bool TXH_AngleBase::ParseQuadrant(const std::u16string& text, std::int32_t& out)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // Rejects the empty text and a lone sign.
    if (i == text.size())
        return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        value = value * 10 + (text[i] - u'0');
        // The limit is one above the largest 32-bit value because the sign is not applied yet:
        // "-2147483648" has to get through as 2147483648. Checking after every digit also keeps
        // the 64-bit value from overflowing on a long text.
        if (value > static_cast<long long>(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    if (negative)
        value = -value;
    // Catches the one positive value the loop lets through: "2147483648" is refused here, while
    // its negative has already become the smallest 32-bit value.
    if (value > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// The result can be ignored because a failed parse leaves the field as it was.
void TXH_AngleBase::ReadMore(XmlAttributeMap& a) { ParseQuadrant(a.Get(u"quadrant"), quadrant_); }

// Constraint and measure take the same data in a different order: here the value comes before the
// quadrant, in WriteAngleMeasure after it. Both need two parents, by position.
void TXH_AngleConstraint::EndElement(const std::u16string&, std::u16string)
{
    if (writer_ != nullptr)
        writer_->WriteAngleConstraint(id_, writer_->GetParent(0), writer_->GetParent(1), writer_->GetSymScalar(u"value"),
                                      quadrant_);
}

void TXH_AngleMeasure::EndElement(const std::u16string&, std::u16string)
{
    if (writer_ != nullptr)
        writer_->WriteAngleMeasure(id_, writer_->GetParent(0), writer_->GetParent(1), quadrant_,
                                   writer_->GetSymScalar(u"value"));
}

void TXH_DistanceConstraint::EndElement(const std::u16string&, std::u16string)
{
    if (writer_ != nullptr)
        writer_->WriteDistanceConstraint(id_, writer_->GetParent(0), writer_->GetParent(1),
                                         writer_->GetSymScalar(u"value"));
}

void TXH_DistanceMeasure::EndElement(const std::u16string&, std::u16string)
{
    if (writer_ != nullptr)
        writer_->WriteDistanceMeasure(id_, writer_->GetParent(0), writer_->GetParent(1),
                                      writer_->GetSymScalar(u"value"));
}

// A radius belongs to a single object, so only the first parent is used.
void TXH_RadiusConstraint::EndElement(const std::u16string&, std::u16string)
{
    if (writer_ != nullptr)
        writer_->WriteRadiusConstraint(id_, writer_->GetParent(0), writer_->GetSymScalar(u"value"));
}

void TXH_RadiusMeasure::EndElement(const std::u16string&, std::u16string)
{
    if (writer_ != nullptr)
        writer_->WriteRadiusMeasure(id_, writer_->GetParent(0), writer_->GetSymScalar(u"value"));
}

// The one value element here that reads two named values, one for each coordinate, instead of a
// single "value".
void TXH_CoordinateConstraint::EndElement(const std::u16string&, std::u16string)
{
    if (writer_ != nullptr)
        writer_->WriteCoordinateConstraint(id_, writer_->GetParent(0), writer_->GetSymScalar(u"value_x"),
                                           writer_->GetSymScalar(u"value_y"));
}

// Only the id and the parent are passed on; named values read inside the element are not used.
void TXH_CoordinateMeasure::EndElement(const std::u16string&, std::u16string)
{
    if (writer_ != nullptr)
        writer_->WriteCoordinateMeasure(id_, writer_->GetParent(0));
}

void TXH_EquationMeasure::EndElement(const std::u16string&, std::u16string)
{
    if (writer_ != nullptr)
        writer_->WriteEquationMeasure(id_, writer_->GetParent(0));
}

// All three fields are assigned at each start tag, so unlike the quadrant none of them carries
// over from an earlier locus.
void TXH_Locus::ReadMore(XmlAttributeMap& a)
{
    object_ = a.Get(u"object");
    start_ = a.Get(u"start");
    end_ = a.Get(u"end");
}

// Uses no parent list: the traced object comes from an attribute. The parameter is the named value
// "t", which is available only once the child elements have been read, while the domain ends go
// through as attribute text.
void TXH_Locus::EndElement(const std::u16string&, std::u16string)
{
    if (writer_ != nullptr)
        writer_->WriteLocus(id_, object_, writer_->GetSymScalar(u"t"), start_, end_);
}

} // namespace vxTestCPP
