// The handlers of the elements every item element shares: references to
// other items, expressions, result settings and display properties. Each
// fills the parser's state for the item element around it.
#include <vector>

#include "fileformat/vxDocXmlParser.h"
#include "mathlayout/ContentMathMLReader.h"
#include "mathlayout/PresentationMathMLReader.h"
#include "toolkit/Crc32.h"

using Handler = vxDocXmlParser::vxDocXmlHandler;
using P = vxDisplayProperties;

// Decodes lower-case hex digits into bytes and lets the expression read itself from them. A wrong
// digit count, a checksum mismatch and a failed read all give the same default-constructed
// expression, so the caller cannot tell them apart.
SymExpression ReadHexExpression(std::u16string_view text, std::uint32_t length, std::uint32_t crc)
{
    std::vector<std::uint8_t> digits;
    for (char16_t c : text) {
        // Other characters are skipped, not refused, so line breaks and indentation between digits
        // do no harm. Upper-case A to F do not count as digits either.
        if (c >= u'0' && c <= u'9')
            digits.push_back(static_cast<std::uint8_t>(c - u'0'));
        else if (c >= u'a' && c <= u'f')
            digits.push_back(static_cast<std::uint8_t>(c - u'a' + 10));
    }
    // This test must come before the buffer is allocated: length is read from an attribute and can
    // be as large as 4294967295, while here it is tied to the digits really present. For length 3
    // there must be exactly 6 digits.
    if (length == 0 || digits.size() != 2 * static_cast<std::size_t>(length))
        return SymExpression();
    std::vector<std::uint8_t> bytes(length);
    // High digit first: "4f" is stored as 4 and 15, and 4 << 4 | 15 gives the byte 79.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(digits[2 * i] << 4 | digits[2 * i + 1]);
    // The checksum covers the decoded bytes, not the hex text, and is tested first so that damaged
    // bytes do not reach ReadFromBuffer.
    if (Crc32(bytes.data(), bytes.size()) != crc)
        return SymExpression();
    SymExpression expression;
    if (!expression.ReadFromBuffer(bytes.data(), bytes.size()))
        return SymExpression();
    return expression;
}

// Scans the raw text instead of parsing it, so the key is found wherever it stands. The results
// are views into text, in order and with duplicates kept; the caller must keep that text alive
// while using them. For variable-value=" 2.5 " the result holds 2.5.
std::vector<std::u16string_view> vxMathMLVariableValues(std::u16string_view text)
{
    std::vector<std::u16string_view> out;
    constexpr std::u16string_view key = u"variable-value";
    for (std::size_t at = text.find(key); at != std::u16string_view::npos; at = text.find(key, at + 1)) {
        std::size_t i = at + key.size();
        // Only spaces and equals signs are stepped over, in any number. A tab or line end before
        // the quote makes the occurrence be skipped, which is why DXH_SymExpression strips those
        // first.
        while (i < text.size() && (text[i] == u' ' || text[i] == u'='))
            ++i;
        // The bound is tested before text[i] is read. An occurrence with no quote after it is
        // passed over and the search goes on.
        if (i >= text.size() || (text[i] != u'"' && text[i] != u'\''))
            continue;
        // The closing quote must be the same character as the opening one, so a value in double
        // quotes may contain an apostrophe.
        const std::size_t end = text.find(text[i], i + 1);
        if (end == std::u16string_view::npos)
            break;
        std::u16string_view value = text.substr(i + 1, end - i - 1);
        // Trimming moves only the ends of the view. A value of nothing but spaces becomes empty
        // and is still added to the result.
        while (!value.empty() && value.front() == u' ')
            value.remove_prefix(1);
        while (!value.empty() && value.back() == u' ')
            value.remove_suffix(1);
        out.push_back(value);
    }
    return out;
}

namespace {

// `parent` and `child`: the id joins the one list "parent".
class DXH_Parent : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        parser_->AddChildValue(u"parent", a.Get(u"id"));
    }
};
class DXH_Child : public DXH_Parent {
public:
    using DXH_Parent::DXH_Parent;
};

// The type becomes part of the list names: type "2" adds to transformed_child2id and
// transformed_child2explicit_transform. Each element makes one addition to both, whether or not
// the attributes are empty.
class DXH_TransformChild : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        const std::u16string type = a.Get(u"type");
        parser_->AddChildValue(u"transformed_child" + type + u"id", a.Get(u"id"));
        parser_->AddChildValue(u"transformed_child" + type + u"explicit_transform", a.Get(u"explicit_transform"));
    }
};

// Reads an expression in one of two forms: hex text with a length and checksum, or content MathML.
// The attributes are held in the fields until the end tag, when the text is at hand; each start
// tag sets all four, so nothing carries over from an earlier element.
class DXH_SymExpression : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        name_ = a.Get(u"name");
        const std::u16string& evaluate = a.Get(u"evaluate");
        // An empty attribute means true. The flag matters only to the MathML form; the hex form
        // ignores it.
        evaluate_ = evaluate.empty() || ParseBool(evaluate);
        length_ = Unsigned(a.Get(u"length"));
        crc_ = Unsigned(a.Get(u"crc"));
    }
    void EndElement(const std::u16string&, std::u16string text) override
    {
        SymExpression expression;
        // The length alone picks the form. An unreadable length attribute has become 0 in
        // Unsigned, so such an element is read as MathML.
        if (length_ > 0) {
            expression = ReadHexExpression(text, length_, crc_);
        } else {
            // The writer's indentation and line ends are no part of the MathML.
            std::u16string clean;
            for (char16_t c : text)
                if (c != u'\t' && c != u'\n' && c != u'\r' && c != u'\f')
                    clean += c;
            // Checked before parsing, and on the cleaned text, because the scan does not step over
            // tabs or line ends between the key and its quote.
            CheckVariableValues(clean);
            if (!ParseContentMathML(expression, clean, evaluate_))
                expression = SymExpression();
        }
        // Reached after a failed decode or parse too, so the name is then set with an empty
        // expression.
        parser_->SetExpression(name_, expression);
    }

private:
    // The values the MathML gives its variables go into the figure's own:
    // one that is not finite refuses the read (ParseFinite).
    static void CheckVariableValues(std::u16string_view text)
    {
        // The call is made for its refusal alone; nothing is kept of the value.
        for (std::u16string_view value : vxMathMLVariableValues(text))
            ParseFinite(value, 0.0);
    }

    // Accepts whole numbers from 0 to 4294967295, which a double holds exactly, and turns anything
    // else into 0: "12" gives 12, while "-1", "12.5" and "4294967296" give 0.
    static std::uint32_t Unsigned(const std::u16string& text)
    {
        double value = 0;
        // The range tests stand before the cast because converting an out-of-range double to an
        // integer type is undefined. The last test refuses fractions: 12.5 is cut to 12, which
        // differs.
        if (!ParseNumber(text, value) || value < 0 || value > 4294967295.0 || value != static_cast<double>(static_cast<std::uint64_t>(value)))
            return 0;
        return static_cast<std::uint32_t>(value);
    }
    std::u16string name_;
    bool evaluate_ = true;
    // Byte count of the decoded hex form, half its number of digits; 0 selects MathML.
    std::uint32_t length_ = 0;
    std::uint32_t crc_ = 0;
};

// A typeset text in presentation MathML, kept under its name with its angle
// mode (an empty layout when the text does not parse).
class DXH_Annotation : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        name_ = a.Get(u"name");
        const std::int32_t mode = ParseIndex(a.Get(u"angle_mode"));
        // A result of -1 from ParseIndex falls back to mode 0, so an attribute that really says -1
        // ends as 0 as well.
        angleMode_ = mode == -1 ? 0 : mode;
    }
    void EndElement(const std::u16string&, std::u16string text) override
    {
        MUIObjectHandle layout;
        // The text is passed on as it came, with its line ends and indentation, unlike the MathML
        // of a symscalar.
        if (!ParsePresentationMathML(layout, text))
            layout = MUIObjectHandle();
        parser_->SetAnnotation(name_, layout, angleMode_);
    }

private:
    std::u16string name_;
    std::int32_t angleMode_ = 0;
};

// Starts from the defaults, not from settings already in the parser, so an element that gives only
// one attribute resets the others to their defaults.
class DXH_ResultSettings : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        vxResultSettings s = vxResultSettings::ConstructDefault();
        auto read = [&](const char16_t* key, bool& flag) {
            const std::u16string& text = a.Get(key);
            if (!text.empty())
                flag = ParseBool(text);
        };
        read(u"diagram", s.diagram);
        read(u"output", s.output);
        read(u"output_if_too_big", s.output_if_too_big);
        // The one attribute whose name differs from its field.
        read(u"name", s.showName);
        read(u"intermediate", s.intermediate);
        read(u"assumptions", s.assumptions);
        read(u"substitute", s.substitute);
        parser_->SetResultSettings(s);
    }
};

// The shared steps of the display-property elements: the record of the
// current item (or the collected one), the element's attributes applied, the
// result kept and handed to the current item.
class PropertiesHandler : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        const vxItemShared item = UsesCurrentItem() ? parser_->GetCurrentItem().lock() : nullptr;
        // The record starts from the existing values, so attributes an element leaves out keep
        // them. With no current item, a fill_properties followed by a line_properties builds up
        // one record holding both colours.
        vxDisplayProperties record = item ? item->GetDisplayProperties() : parser_->GetCurrentDisplayProperties();
        Apply(a, record);
        // Done even when an item takes the record, so the collected record then equals that item's
        // full properties, not just the attributes read here.
        parser_->SetCurrentDisplayProperties(record);
        if (item)
            item->SetDisplayProperties(record);
    }

protected:
    // Returning false makes StartElement work on the collected record alone, even while an item is
    // current.
    virtual bool UsesCurrentItem() const { return true; }
    // An override should set only what the element carries; whatever it leaves alone keeps the
    // value the record came with.
    virtual void Apply(XmlAttributeMap& a, vxDisplayProperties& record) = 0;

    // ParseIndex's -1 is ambiguous, so it counts as a number only when the text is exactly "-1".
    // The value is overwritten even when the result is false, so callers must test the result
    // before using it.
    static bool Integer(XmlAttributeMap& a, const char16_t* key, std::int32_t& value)
    {
        const std::u16string& text = a.Get(key);
        value = ParseIndex(text);
        return value != -1 || text == u"-1";
    }
    template <class Setter>
    static void Int(XmlAttributeMap& a, const char16_t* key, Setter set)
    {
        std::int32_t v = 0;
        if (Integer(a, key, v))
            set(v);
    }
    template <class Setter>
    static void Bool(XmlAttributeMap& a, const char16_t* key, Setter set)
    {
        const std::u16string& text = a.Get(key);
        if (!text.empty())
            set(ParseBool(text));
    }
    // Tests for presence, not for empty text as Bool does: a colour attribute that is there but
    // empty still goes through ParseColour and replaces the old colour.
    template <class Setter>
    static void Colour(XmlAttributeMap& a, const char16_t* key, Setter set)
    {
        if (a.count(key) != 0)
            set(ParseColour(a.Get(key)));
    }
};

class DXH_FillProperties : public PropertiesHandler {
public:
    using PropertiesHandler::PropertiesHandler;
    void Apply(XmlAttributeMap& a, P& r) override
    {
        Colour(a, u"color", [&](const wxColour& c) { r.SetFillColour(c); });
        // A written -1 reaches this setter, whereas the line style drops negative numbers.
        Int(a, u"style", [&](std::int32_t v) { r.SetFillStyle(v); });
    }
};

class DXH_LineProperties : public PropertiesHandler {
public:
    using PropertiesHandler::PropertiesHandler;
    void Apply(XmlAttributeMap& a, P& r) override
    {
        Colour(a, u"color", [&](const wxColour& c) { r.SetLineColour(c); });
        // From 4096 up an older form packs the width above the style.
        Int(a, u"style", [&](std::int32_t s) {
            if (s < 0)
                return;
            // For 12290, which is 3 * 4096 + 2, the style becomes 2 and the width 3. A smaller
            // number sets the style and leaves the width alone.
            if (s >= 4096) {
                r.SetLineStyle(s % 4096);
                r.SetLineWidth(s / 4096);
            } else {
                r.SetLineStyle(s);
            }
        });
        // Must stay after the style, so that an explicit width overrides a packed one: style 12290
        // with width 5 ends at 5. Widths below 1 become 1.
        Int(a, u"width", [&](std::int32_t w) { r.SetLineWidth(w < 1 ? 1 : w); });
    }
};

class DXH_ArrowProperties : public PropertiesHandler {
public:
    using PropertiesHandler::PropertiesHandler;
    void Apply(XmlAttributeMap& a, P& r) override
    {
        Int(a, u"arrow_placement", [&](std::int32_t v) { r.SetArrowPlacement(v); });
        Bool(a, u"show_arrowheads", [&](bool b) { r.SetShowArrowheads(b); });
    }
};

class DXH_PointProperties : public PropertiesHandler {
public:
    using PropertiesHandler::PropertiesHandler;
    void Apply(XmlAttributeMap& a, P& r) override
    {
        Colour(a, u"color", [&](const wxColour& c) { r.SetPointColour(c); });
        Int(a, u"size", [&](std::int32_t v) { r.SetPointSize(v); });
    }
};

class DXH_TextProperties : public PropertiesHandler {
public:
    using PropertiesHandler::PropertiesHandler;
    void Apply(XmlAttributeMap& a, P& r) override
    {
        Colour(a, u"color", [&](const wxColour& c) { r.SetTextColour(c); });
        // The size decides whether the font is touched at all: without it, family, weight and the
        // rest are ignored. With it the font is replaced as a whole, and nothing is taken over
        // from the record's earlier font.
        if (!a.Get(u"size").empty())
            r.SetTextFont(ParseFont(a.Get(u"size"), a.Get(u"family"), a.Get(u"style"), a.Get(u"weight"),
                                    a.Get(u"underline"), a.Get(u"name")));
    }
};

class DXH_VisibleProperties : public PropertiesHandler {
public:
    using PropertiesHandler::PropertiesHandler;
    void Apply(XmlAttributeMap& a, P& r) override
    {
        Bool(a, u"visible", [&](bool b) { r.SetVisible(b); });
    }
};

class DXH_MiscProperties : public PropertiesHandler {
public:
    using PropertiesHandler::PropertiesHandler;
    void Apply(XmlAttributeMap& a, P& r) override
    {
        // The words are matched exactly, and an unknown one leaves the style as it was.
        const std::u16string& style = a.Get(u"line_eq_style");
        if (style == u"homogeneous")
            r.SetLineEquationStyle(0);
        else if (style == u"slope_intercept")
            r.SetLineEquationStyle(1);
        Bool(a, u"pinned", [&](bool b) { r.SetPinned(b); });
        Bool(a, u"permanent", [&](bool b) { r.SetPermanent(b); });
        Bool(a, u"smartboard", [&](bool b) { r.SetSmartboard(b); });
        Bool(a, u"hide_symbol", [&](bool b) { r.SetHideSymbol(b); });
        Int(a, u"angle_degrees", [&](std::int32_t v) { r.SetAngleDegrees(v); });
        // envelope_properties sets the same value, so when an item has both elements the later one
        // in the text wins.
        Int(a, u"transparency", [&](std::int32_t v) { r.SetTransparency(v); });
        Int(a, u"tic_count", [&](std::int32_t v) { r.SetTicCount(v); });
        Int(a, u"angle_congruence_style", [&](std::int32_t v) { r.SetAngleCongruenceStyle(v); });
    }
};

class DXH_EnvelopeProperties : public PropertiesHandler {
public:
    using PropertiesHandler::PropertiesHandler;
    void Apply(XmlAttributeMap& a, P& r) override
    {
        Int(a, u"transparency", [&](std::int32_t v) { r.SetTransparency(v); });
        Bool(a, u"hide_during_drag", [&](bool b) { r.SetHideDuringDrag(b); });
    }
};

// Math properties reach an item only through the collected record.
class DXH_MathProperties : public PropertiesHandler {
public:
    using PropertiesHandler::PropertiesHandler;
    bool UsesCurrentItem() const override { return false; }
    void Apply(XmlAttributeMap& a, P& r) override
    {
        // As with the precision below, only the two exact words change the record; other text
        // leaves the mode alone.
        const std::u16string& mode = a.Get(u"angle_mode");
        if (mode == u"degrees")
            r.SetAngleMode(1);
        else if (mode == u"radians")
            r.SetAngleMode(0);
        const std::u16string& precision = a.Get(u"precision_type");
        if (precision == u"decimal_places")
            r.SetPrecisionType(1);
        else if (precision == u"significant_figures")
            r.SetPrecisionType(0);
        Int(a, u"iv_complexity", [&](std::int32_t v) { r.SetIvComplexity(v); });
        Int(a, u"decimal_digits", [&](std::int32_t v) { r.SetDecimalDigits(v); });
    }
};

class DXH_AxisProperties : public PropertiesHandler {
public:
    using PropertiesHandler::PropertiesHandler;
    void Apply(XmlAttributeMap& a, P& r) override
    {
        const std::u16string& units = a.Get(u"units");
        // The position in this table is the number stored, so "radians" gives 2; reordering the
        // words would change what existing files mean. A new word also needs the loop bound
        // raised, and one that is not listed changes nothing.
        const char16_t* const kUnits[] = {u"decimal", u"degrees", u"radians", u"radians3"};
        for (int i = 0; i < 4; ++i)
            if (units == kUnits[i])
                r.SetAxisUnits(i);
        Int(a, u"subdivisions", [&](std::int32_t v) { r.SetAxisSubdivisions(v); });
        // Read as a number although the setter takes a flag: 0 turns the labels off, and any other
        // number, -1 included, turns them on.
        Int(a, u"labels", [&](std::int32_t v) { r.SetAxisLabels(v != 0); });
    }
};

} // namespace

// The handler classes are local to this source file, so an element takes effect only through its
// line here. A new handler needs one too, under the exact element name used in the XML.
void RegisterCommonHandlers(vxDocXmlParser& parser)
{
    RegisterDocHandler<DXH_Parent>(parser, u"parent");
    RegisterDocHandler<DXH_Child>(parser, u"child");
    RegisterDocHandler<DXH_TransformChild>(parser, u"transformed_child");
    RegisterDocHandler<DXH_SymExpression>(parser, u"symscalar");
    RegisterDocHandler<DXH_ResultSettings>(parser, u"result_settings");
    RegisterDocHandler<DXH_Annotation>(parser, u"annotation");
    RegisterDocHandler<DXH_FillProperties>(parser, u"fill_properties");
    RegisterDocHandler<DXH_LineProperties>(parser, u"line_properties");
    RegisterDocHandler<DXH_ArrowProperties>(parser, u"arrow_properties");
    RegisterDocHandler<DXH_PointProperties>(parser, u"point_properties");
    RegisterDocHandler<DXH_TextProperties>(parser, u"text_properties");
    RegisterDocHandler<DXH_VisibleProperties>(parser, u"visible_properties");
    RegisterDocHandler<DXH_MiscProperties>(parser, u"misc_properties");
    RegisterDocHandler<DXH_EnvelopeProperties>(parser, u"envelope_properties");
    RegisterDocHandler<DXH_MathProperties>(parser, u"math_properties");
    RegisterDocHandler<DXH_AxisProperties>(parser, u"axis_properties");
}
