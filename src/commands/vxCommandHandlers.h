#pragma once

// The commands of the command interpreter, one handler per element name,
// "CH_" and the name. Each acts at its start tag, from the tag's attributes
// (a missing one reads as empty and names nothing); only CH_NewDocument also
// acts at its end tag. Operands are checked in order, and a command whose
// operand is empty, not found or unusable does nothing. Only "Print" writes
// anything: one plain line on standard error.
//
// Operand words: the value of an attribute is a named value or a decimal
// number truncated toward zero to an exact integer; the named value accepts
// names only; an object is found by its name in the current engine; "dest"
// names where a result is stored (discarded when empty).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commands/vxCommandParser.h"

#define PL_COMMAND_HANDLER(Name)                                                                       \
    class CH_##Name : public vxCommandParser::vxCommandHandler {                                       \
    public:                                                                                             \
        using vxCommandHandler::vxCommandHandler;                                                      \
        void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;           \
    };

// Exact arithmetic on values (no engine needed).
PL_COMMAND_HANDLER(Add)
PL_COMMAND_HANDLER(Sub)
PL_COMMAND_HANDLER(Mult)
PL_COMMAND_HANDLER(Div)
PL_COMMAND_HANDLER(Cos)
PL_COMMAND_HANDLER(Sin)
PL_COMMAND_HANDLER(Sqrt)
PL_COMMAND_HANDLER(FullSubstituteAndSimplifyMorpher)
PL_COMMAND_HANDLER(SimplifyExpressionComparison)
PL_COMMAND_HANDLER(SymScalar)
PL_COMMAND_HANDLER(Print)

// Figures in the current engine.
PL_COMMAND_HANDLER(ResolveConstraints)
PL_COMMAND_HANDLER(Point)
PL_COMMAND_HANDLER(Segment)
PL_COMMAND_HANDLER(Angle)
PL_COMMAND_HANDLER(Distance)
PL_COMMAND_HANDLER(Congruence)
PL_COMMAND_HANDLER(Incidence)
PL_COMMAND_HANDLER(PerpendicularConstraint)
PL_COMMAND_HANDLER(MeasureArea)
PL_COMMAND_HANDLER(MeasureDistance)
PL_COMMAND_HANDLER(SelectObject)
PL_COMMAND_HANDLER(MakePolygonFromSelection)

#undef PL_COMMAND_HANDLER

// Start tag: a fresh engine; end tag: that engine deleted.
class CH_NewDocument : public vxCommandParser::vxCommandHandler {
public:
    using vxCommandHandler::vxCommandHandler;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override;
    void EndElement(const std::u16string& name, std::u16string text) override;
};

// One handler of each command for the interpreter, with its element name,
// in the order of registration.
std::vector<std::pair<std::u16string, std::shared_ptr<vxXMLHandler>>> MakeCommandHandlers(vxCommandParser* parser);
