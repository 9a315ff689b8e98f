// The command interpreter's engine stack, value table and object search.
#include "commands/vxCommandParser.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "commands/vxCommandHandlers.h"
#include "commands/vxSocketRequestHandler.h"
#include "engine/facade/FigureEngine.h"
#include "symbolic/parser/AlgebraParser.h"
#include "toolkit/WxText.h"

void vxCommandParser::FindObjectVisitor::operator()(const SCGObject& object)
{
    if (found_.Get() != nullptr || object.Get() == nullptr)
        return;
    if (filtered_ && object->GetTypeId() != kind_)
        return;
    if (object->GetName() == name_)
        found_ = object;
}

vxCommandParser::vxCommandParser()
{
    for (auto& [name, handler] : MakeCommandHandlers(this))
        RegisterHandler(name, std::move(handler));
}

vxCommandParser::~vxCommandParser()
{
    values_.clear();
    engines_.clear();
}

template <class Parse>
bool vxCommandParser::RunParse(Parse parse)
{
    const bool read = parse();
    // A script cut off inside "NewDocument" never reached its end tag; its
    // engines would otherwise be the next script's.
    engines_.clear();
    return read;
}

bool vxCommandParser::ParseString(std::u16string_view text)
{
    return RunParse([&] { return vxXMLParser::ParseString(text); });
}

bool vxCommandParser::ParseBuffer(const void* bytes, std::size_t byteCount)
{
    return RunParse([&] { return vxXMLParser::ParseBuffer(bytes, byteCount); });
}

bool vxCommandParser::ParseFile(const std::u16string& path)
{
    return RunParse([&] { return vxXMLParser::ParseFile(path); });
}

FigureEngine* vxCommandParser::CurrentEngine() const { return engines_.empty() ? nullptr : engines_.back().get(); }

FigureEngine* vxCommandParser::PushEngine()
{
    engines_.push_back(std::make_unique<FigureEngine>());
    return engines_.back().get();
}

FigureEngine* vxCommandParser::PopEngine()
{
    if (!engines_.empty())
        engines_.pop_back();
    return CurrentEngine();
}

SCGObject vxCommandParser::Find(FindObjectVisitor visitor) const
{
    const FigureEngine* engine = CurrentEngine();
    if (engine == nullptr)
        return SCGObject();
    engine->VisitObjects([&](const SCGObject& object) { visitor(object); });
    return visitor.Found();
}

SCGObject vxCommandParser::FindObject(const std::u16string& name) const { return Find(FindObjectVisitor(name)); }

SCGObject vxCommandParser::FindObjectOfKind(const std::u16string& name, int kind) const
{
    return Find(FindObjectVisitor(name, kind));
}

bool vxCommandParser::LookupNamedValue(const std::u16string& name, SymScalar& value) const
{
    const auto found = values_.find(name);
    if (found == values_.end())
        return false;
    value = found->second;
    return true;
}

bool vxCommandParser::LookupValue(const std::u16string& text, SymScalar& value) const
{
    if (LookupNamedValue(text, value))
        return true;
    double number = 0;
    if (!ParseNumber(text, number))
        return false;
    value = TruncatedInteger(number);
    return true;
}

void vxCommandParser::SetNamedValue(const std::u16string& name, const SymScalar& value) { values_[name] = value; }

bool vxCommandParser::ParseNumber(const std::u16string& text, double& value)
{
    return ParseCasNumber(ToWxString(text), value);
}

SymScalar vxCommandParser::TruncatedInteger(double value)
{
    const double whole = std::trunc(value);
    if (std::fabs(whole) <= std::numeric_limits<int>::max())
        return SymScalar::ConstructInt(static_cast<int>(whole));
    // Beyond int: the digits of the truncated number, read as an exact integer.
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", whole);
    std::u16string text;
    for (const char* c = digits; *c != '\0'; ++c)
        text.push_back(static_cast<char16_t>(*c));
    AlgebraParser parser;
    return parser.Parse(text, false).AsSymScalar();
}
