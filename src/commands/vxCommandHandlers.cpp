// The 24 commands of the command interpreter.
#include "commands/vxCommandHandlers.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

#include "commands/vxPrintFormat.h"
#include "document/vxValue.h"
#include "engine/facade/FigureEngine.h"
#include "engine/graph/Vertices.h"
#include "symbolic/algebra/SimplifyExpressionComparison.h"
#include "symbolic/algebra/SubstituteAndSimplifyMorphers.h"
#include "symbolic/core/AlgebraException.h"
#include "toolkit/WxText.h"

namespace {

// The copy is taken before the temporary conversion buffer goes at the end of the statement.
std::string Utf8(const std::u16string& text) { return std::string(ToWxString(text).utf8_str()); }

using Operation = std::function<SymScalar(const SymScalar&, const SymScalar&)>;

// The engine's type ids of the objects that commands look for by kind.
constexpr int kPointKind = GType::Point;
constexpr int kSegmentKind = GType::Segment;

// The value of the attribute; false when it names none.
bool ValueOf(vxCommandParser& parser, XmlAttributeMap& attributes, const char16_t* name, SymScalar& value)
{
    return parser.LookupValue(attributes.Get(name), value);
}

// Values that scripts square again and again grow as trees of shared nodes:
// thirty "Mult" of a value by itself make one whose text or simplification
// would never end. Heavier values are refused like any unusable operand.
constexpr std::int32_t kMaxValueWeight = 1 << 16;

// The common last step of the commands that compute or measure a value. With no dest, or with a
// weight of 65536 or more, nothing is stored and dest keeps what it held, so a refused result
// cannot feed a later command.
void StoreInDest(vxCommandParser& parser, XmlAttributeMap& attributes, const SymScalar& value)
{
    const std::u16string& dest = attributes.Get(u"dest");
    if (!dest.empty() && ExpressionSizeNumber(value) < kMaxValueWeight)
        parser.SetNamedValue(dest, value);
}

// Runs the operation only when both sources give a value; otherwise dest is left alone. The order
// counts for Sub and Div: src1 = 7 and src2 = 2 give 5 for Sub. The result is complete before it
// is stored, so dest may name one of the sources.
void StoreBinary(vxCommandParser& parser, XmlAttributeMap& attributes, const Operation& operation)
{
    SymScalar a, b;
    if (ValueOf(parser, attributes, u"src1", a) && ValueOf(parser, attributes, u"src2", b))
        StoreInDest(parser, attributes, operation(a, b));
}

// Takes a plain function pointer, so a function with further parameters needs a one-argument
// wrapper such as Cosine.
void StoreUnary(vxCommandParser& parser, XmlAttributeMap& attributes, SymScalar (*operation)(const SymScalar&))
{
    SymScalar a;
    if (ValueOf(parser, attributes, u"src", a))
        StoreInDest(parser, attributes, operation(a));
}

// The two objects obj1 and obj2 of the current engine, when both exist.
bool TwoObjects(vxCommandParser& parser, XmlAttributeMap& attributes, SCGObject& first, SCGObject& second)
{
    // first may already be set when the answer is false, so callers use the pair only after true.
    // Nothing compares the two, so one name given twice passes.
    first = parser.FindObject(attributes.Get(u"obj1"));
    if (first.Get() == nullptr)
        return false;
    second = parser.FindObject(attributes.Get(u"obj2"));
    // The engine is tested here so that callers can use CurrentEngine() without a null check of
    // their own.
    return second.Get() != nullptr && parser.CurrentEngine() != nullptr;
}

// These three give the symbolic functions the one-argument form StoreUnary takes; the flag of
// SymCos and SymSin is fixed at false.
SymScalar Cosine(const SymScalar& a) { return SymCos(a, false); }
SymScalar Sine(const SymScalar& a) { return SymSin(a, false); }
SymScalar SquareRoot(const SymScalar& a) { return SymSqrt(a); }

// The double truncated toward zero, held at the ends of the range (NaN: 0).
long long TruncatedToInteger(double d)
{
    // NaN goes first: both range comparisons below are false for it, and casting it to an integer
    // is undefined.
    if (std::isnan(d))
        return 0;
    // As a double the largest long long rounds up to 2^63, which is itself out of range, so the
    // comparison must include equality.
    if (d >= static_cast<double>(std::numeric_limits<long long>::max()))
        return std::numeric_limits<long long>::max();
    if (d <= static_cast<double>(std::numeric_limits<long long>::min()))
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(d);
}

// Picks the form of the value by the type attribute. The int and bool forms both go through
// truncation: 2.9 gives 2, -2.9 gives -2, and 0.5 prints as false because it truncates to 0. An
// unknown or empty type falls through to the value's linear text.
vxPrintArgument PrintArgumentOf(const SymScalar& v, const std::u16string& type)
{
    vxPrintArgument argument;
    const double d = v.GetValue().value;
    const long long n = TruncatedToInteger(d);
    if (type == u"double" || type == u"float") {
        argument.type = vxPrintType::Real;
        argument.real = d;
    } else if (type == u"int" || type == u"long") {
        argument.type = vxPrintType::Integer;
        argument.integer = n;
    } else if (type == u"bool") {
        argument.text = n != 0 ? "true" : "false";
    } else {
        argument.text = Utf8(v.ToLinearText(15));
    }
    return argument;
}

// Plain, whole lines: golden output compares them as they are.
void WriteLine(const std::string& line)
{
    // fwrite takes the length and reads no format, so percent signs in the text come out
    // unchanged; the flush puts each line out before the next command runs.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace

// ---- values ----

void CH_Add::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    StoreBinary(Parser(), attributes, SymAdd);
}

void CH_Sub::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    StoreBinary(Parser(), attributes, SymSubtract);
}

void CH_Mult::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    StoreBinary(Parser(), attributes, SymMultiply);
}

void CH_Div::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    StoreBinary(Parser(), attributes, SymDivide);
}

void CH_Cos::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    StoreUnary(Parser(), attributes, Cosine);
}

void CH_Sin::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    StoreUnary(Parser(), attributes, Sine);
}

void CH_Sqrt::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    StoreUnary(Parser(), attributes, SquareRoot);
}

void CH_FullSubstituteAndSimplifyMorpher::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    SymScalar value;
    if (!Parser().LookupNamedValue(attributes.Get(u"src"), value))
        return;
    try {
        // The weight limit applies to the simplified result, not to src, and the store happens
        // only if Morph returns.
        StoreInDest(Parser(), attributes, FullSubstituteAndSimplifyMorpher().Morph(value));
    } catch (const AlgebraException&) {
        // A simplification that fails stores nothing, as any unusable operand.
    }
}

void CH_SimplifyExpressionComparison::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    // The answer goes into dest as an ordinary integer, 1 when Compare answers true and 0
    // otherwise, so later commands can compute with it and Print can show it as a bool.
    StoreBinary(Parser(), attributes, [](const SymScalar& a, const SymScalar& b) {
        return SymScalar::ConstructInt(SimplifyExpressionComparison().Compare(a, b) ? 1 : 0);
    });
}

void CH_SymScalar::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    const std::u16string& name = attributes.Get(u"name");
    double number = 0;
    // Without a name or a readable number nothing is defined, and a value already stored under the
    // name stays.
    if (name.empty() || !vxCommandParser::ParseNumber(attributes.Get(u"value"), number))
        return;
    // The value is built from both the name and the number, so it is a symbolic variable that
    // carries a number and not the bare number.
    Parser().SetNamedValue(name, SymScalar::ConstructVariableText(name, SCReal(number)));
}

void CH_Print::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    const std::string format = Utf8(attributes.Get(u"format"));
    const std::u16string& arg = attributes.Get(u"arg");
    if (arg.empty()) {
        // Without arg the format is written as it stands, skipping ApplyPrintFormat, so conversion
        // marks in it are not processed.
        WriteLine(format);
        return;
    }
    SymScalar v;  // the number 0 when arg names no value
    // The lookup's answer is ignored: an unknown name still prints a line, so the count of output
    // lines does not depend on it.
    Parser().LookupNamedValue(arg, v);
    WriteLine(ApplyPrintFormat(format, PrintArgumentOf(v, attributes.Get(u"type"))));
}

// ---- engines ----

void CH_NewDocument::StartElement(const std::u16string&, XmlAttributeMap&) { Parser().PushEngine(); }

// Balances the PushEngine of the start tag; the commands nested in the element run between the two
// calls.
void CH_NewDocument::EndElement(const std::u16string&, std::u16string) { Parser().PopEngine(); }

void CH_ResolveConstraints::StartElement(const std::u16string&, XmlAttributeMap&)
{
    // Without a current engine the command does nothing.
    if (FigureEngine* engine = Parser().CurrentEngine())
        engine->ResolveConstraints(false);
}

void CH_Point::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    const std::u16string& name = attributes.Get(u"name");
    double x = 0, y = 0;
    // Both coordinates are parsed before any object is touched, so an unreadable y cannot leave a
    // point half changed.
    if (name.empty() || !vxCommandParser::ParseNumber(attributes.Get(u"x"), x) ||
        !vxCommandParser::ParseNumber(attributes.Get(u"y"), y))
        return;
    // An existing point moves to the numbers as written, without a re-solve.
    const SCGObject existing = Parser().FindObjectOfKind(name, kPointKind);
    // The cast gives null both for no object and for one that is not a gpoint; either way the code
    // goes on to add a new point.
    if (auto* point = dynamic_cast<gpoint*>(existing.Get())) {
        point->SetPoint(s_point(SCReal(x), SCReal(y)));
        return;
    }
    FigureEngine* engine = Parser().CurrentEngine();
    if (engine == nullptr)
        return;
    // The coordinates of a new point go through TruncatedInteger, unlike the move above, which
    // passes the parsed doubles on unchanged.
    const SCGObject created = engine->AddPoint(vxCommandParser::TruncatedInteger(x),
                                               vxCommandParser::TruncatedInteger(y), false);
    // AddPoint is given no name, so the name follows in a second call, and only when a point was
    // really made.
    if (created.Get() != nullptr)
        engine->SetObjectName(created, SCName::ConstructText(name));
}

void CH_Segment::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    const std::u16string& name = attributes.Get(u"name");
    if (name.empty())
        return;
    // The ends are looked up by kind, so the names have to lead to points and not merely to some
    // object.
    const SCGObject first = Parser().FindObjectOfKind(attributes.Get(u"point1"), kPointKind);
    const SCGObject second = Parser().FindObjectOfKind(attributes.Get(u"point2"), kPointKind);
    FigureEngine* engine = Parser().CurrentEngine();
    // A segment already bearing the name is left as it is, where CH_Point would move an existing
    // point; repeating the command therefore adds no second segment.
    if (first.Get() == nullptr || second.Get() == nullptr || engine == nullptr ||
        Parser().FindObjectOfKind(name, kSegmentKind).Get() != nullptr)
        return;
    const SCGObject segment = engine->AddSegment(first, second, false);
    if (segment.Get() != nullptr)
        engine->SetObjectName(segment, SCName::ConstructText(name));
}

void CH_Angle::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    SCGObject a, b;
    SymScalar value;
    bool accepted = false;
    // TwoObjects must come first: its true answer is what makes the engine pointer usable in the
    // call below. accepted is filled by the engine and not read, so the script goes on in the same
    // way whatever the answer.
    if (TwoObjects(Parser(), attributes, a, b) && ValueOf(Parser(), attributes, u"value", value))
        Parser().CurrentEngine()->AddAngle(a, b, value, accepted, 1, 1, false);
}

void CH_Distance::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    SCGObject a, b;
    SymScalar value;
    bool accepted = false;
    // The value is handed over in symbolic form, so a named variable reaches the constraint as
    // itself and not as its number.
    if (TwoObjects(Parser(), attributes, a, b) && ValueOf(Parser(), attributes, u"value", value))
        Parser().CurrentEngine()->AddDistance(a, b, value, accepted);
}

void CH_Congruence::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    SCGObject a, b;
    // Congruence relates the two objects alone, so no value attribute is read.
    if (TwoObjects(Parser(), attributes, a, b))
        Parser().CurrentEngine()->AddCongruence(a, b);
}

void CH_Incidence::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    SCGObject a, b;
    bool accepted = false;
    if (TwoObjects(Parser(), attributes, a, b))
        Parser().CurrentEngine()->AddIncidence(a, b, accepted);
}

void CH_PerpendicularConstraint::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    SCGObject a, b;
    bool accepted = false;
    // As with the other constraints, an unknown object name makes the command pass without effect.
    if (TwoObjects(Parser(), attributes, a, b))
        Parser().CurrentEngine()->AddPerpendicularConstraint(a, b, accepted);
}

void CH_MeasureArea::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    const SCGObject object = Parser().FindObject(attributes.Get(u"obj"));
    FigureEngine* engine = Parser().CurrentEngine();
    // dest is tested before measuring, although StoreInDest tests it too: by then MeasureArea
    // would already have run on the engine for a result that has nowhere to go.
    if (object.Get() != nullptr && engine != nullptr && !attributes.Get(u"dest").empty())
        StoreInDest(Parser(), attributes, engine->MeasureArea(object));
}

void CH_MeasureDistance::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    SCGObject a, b;
    // The same early dest test as for the area keeps the engine from being asked for a distance
    // that would be dropped.
    if (TwoObjects(Parser(), attributes, a, b) && !attributes.Get(u"dest").empty())
        StoreInDest(Parser(), attributes, Parser().CurrentEngine()->MeasureDistance(a, b));
}

void CH_SelectObject::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    const std::u16string& name = attributes.Get(u"name");
    if (name.empty())
        return;
    const SCGObject object = Parser().FindObject(name);
    // Marks gather in the engine from one command to the next; this is how a script hands objects
    // to MakePolygonFromSelection.
    if (object.Get() != nullptr && Parser().CurrentEngine() != nullptr)
        Parser().CurrentEngine()->MarkObject(object);
}

// MakePolygon is given no objects, so it depends on what earlier SelectObject commands marked, and
// these have to come first in the script. Without a dest the command stops before the engine is
// asked.
void CH_MakePolygonFromSelection::StartElement(const std::u16string&, XmlAttributeMap& attributes)
{
    FigureEngine* engine = Parser().CurrentEngine();
    const std::u16string& dest = attributes.Get(u"dest");
    if (engine == nullptr || dest.empty())
        return;
    bool made = false;
    // Success needs both the flag and an object; naming is skipped when either is missing.
    const SCGObject polygon = engine->MakePolygon(made, 1);
    // Here dest names the engine object, not a value.
    if (made && polygon.Get() != nullptr)
        engine->SetObjectName(polygon, SCName::ConstructText(dest));
}

// Builds one handler for each command, paired with the element name it answers to. The handlers
// are made with the plain parser pointer, which gives them no ownership of the parser.
std::vector<std::pair<std::u16string, std::shared_ptr<vxXMLHandler>>> MakeCommandHandlers(vxCommandParser* parser)
{
    std::vector<std::pair<std::u16string, std::shared_ptr<vxXMLHandler>>> handlers;
    auto add = [&](const char16_t* name, std::shared_ptr<vxXMLHandler> handler) {
        handlers.emplace_back(name, std::move(handler));
    };
// One name serves as both the element name and the class suffix: PL_ADD(Cos) becomes add(u"Cos",
// std::make_shared<CH_Cos>(parser)). A new command therefore needs a class CH_ plus its exact
// element name and an entry in this list; renaming a class alone breaks the build, and renaming
// both changes what scripts must write.
#define PL_ADD(Name) add(u## #Name, std::make_shared<CH_##Name>(parser));
    PL_ADD(Add) PL_ADD(Angle) PL_ADD(Congruence) PL_ADD(Cos) PL_ADD(Distance) PL_ADD(Div)
    PL_ADD(FullSubstituteAndSimplifyMorpher) PL_ADD(Incidence) PL_ADD(MakePolygonFromSelection)
    PL_ADD(MeasureArea) PL_ADD(MeasureDistance) PL_ADD(Mult) PL_ADD(NewDocument)
    PL_ADD(PerpendicularConstraint) PL_ADD(Point) PL_ADD(Print) PL_ADD(ResolveConstraints) PL_ADD(Segment)
    PL_ADD(SelectObject) PL_ADD(SimplifyExpressionComparison) PL_ADD(Sin) PL_ADD(Sqrt) PL_ADD(Sub)
    PL_ADD(SymScalar)
#undef PL_ADD
    return handlers;
}
