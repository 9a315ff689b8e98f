// Procedures for the computer-algebra systems: Maple, MuPAD, Derive, Maxima,
// TI-Nspire and Mathematica. The expressions are the nodes' own texts for
// each system; the generators only frame them.
#pragma once

#include "codegen/Identifiers.h"
#include "symbolic/nodes/CodeGenerator.h"

// Shared base of the generators below. What differs between systems comes in through two pure
// virtual methods: Family selects the identifier rules and SystemText supplies the text of an
// expression. The non-virtual helpers T, Statement and ResultList are common to them all, so a
// change to one of these reaches every system. The class leaves the framing around the
// expressions, such as name lines, declarations and tails, to the derived classes, and cannot be
// instantiated itself.
class AlgebraCodeGenerator : public CodeGenerator {
public:
    std::u16string ExpressionText(const SymScalar& scalar) override;
    void WriteParameters(const SymScalarList& inputs, const SymScalarList& outputs, CodeBuffer& buffer) override;
    // The nodes write these names unchanged, so they are made legal here,
    // whole (the system's text would split "P_x" at its "_").
    SymScalar MakeResultVariable(std::u16string_view name, const SymScalar& definition) const override;

protected:
    // A class derived from another concrete generator has to override this again. Otherwise it
    // silently inherits its parent's identifier rules, as MuPAD would inherit Maple's.
    virtual IdentifierFamily Family() const = 0;
    // The node's text for the system (option 0 in statements, 1 for a whole value).
    virtual std::u16string SystemText(const SymScalar& node, int options) const = 0;
    // The vector's list text for the system: "[x,y]" unless it lists otherwise.
    virtual std::u16string VectorListText(const SymVector& vector) const;
    // Short form for expressions inside statements, with the option fixed at 0. A whole value
    // needs SystemText with option 1 instead.
    std::u16string T(const SymScalar& node) const { return SystemText(node, 0); }
    // The caller passes the sign because the systems do not share one assignment operator, so the
    // base class fixes none.
    std::u16string Statement(const SymScalar& intermediate, std::u16string_view sign) const;
    std::u16string ResultList(const SymScalarList& results) const;
};

// Serves both as the Maple generator and as the base of the MuPAD one. A change to the name,
// parameter, declaration, statement, tail or return methods therefore changes MuPAD output too,
// while SystemText, Family and EndText are the points where the two part. BeginProcedureBody is
// not overridden here, so procedures open the way the base classes define it.
class MapleCodeGenerator : public AlgebraCodeGenerator {
public:
    void WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool moreFollow) override;
    void WriteDeclarations(const SymScalarList& list, CodeBuffer& buffer) override;
    void BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                           CodeBuffer& buffer) override;
    void WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer) override;
    // Ends a procedure that hands back a list of results. A function with a single value ends
    // through WriteReturnScalar or WriteReturnVector instead, so a change to the closing text has
    // to be considered in all three.
    void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer) override;
    void WriteReturnScalar(std::u16string_view name, const SymScalar& scalar, CodeBuffer& buffer) override;
    void WriteReturnVector(std::u16string_view name, const SymVector& vector, CodeBuffer& buffer) override;

protected:
    IdentifierFamily Family() const override { return IdentifierFamily::Maple; }
    std::u16string SystemText(const SymScalar& node, int options) const override;
    // Closing keyword together with its semicolon. It is virtual because MuPAD closes a procedure
    // with "end_proc;" but shares the rest of the Maple framing.
    virtual std::u16string EndText() const { return u"end;"; }
};

// Overrides only what separates MuPAD from Maple: the opening of both kinds of body, the
// expression text, the identifier rules and the closing keyword. Parameters, declarations,
// statements and returns come from the Maple class.
class MupadCodeGenerator : public MapleCodeGenerator {
public:
    void BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                            CodeBuffer& buffer) override;
    void BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                           CodeBuffer& buffer) override;

protected:
    IdentifierFamily Family() const override { return IdentifierFamily::MuPAD; }
    std::u16string SystemText(const SymScalar& node, int options) const override;
    std::u16string EndText() const override { return u"end_proc;"; }
};

// Takes nothing from the Maple branch. It supplies its own framing for both procedures and
// functions, including separate openings for the two kinds of body.
class DeriveCodeGenerator : public AlgebraCodeGenerator {
public:
    void WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool moreFollow) override;
    void WriteDeclarations(const SymScalarList& list, CodeBuffer& buffer) override;
    void BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                            CodeBuffer& buffer) override;
    void BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                           CodeBuffer& buffer) override;
    void WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer) override;
    void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer) override;
    void WriteReturnScalar(std::u16string_view name, const SymScalar& scalar, CodeBuffer& buffer) override;
    void WriteReturnVector(std::u16string_view name, const SymVector& vector, CodeBuffer& buffer) override;

protected:
    IdentifierFamily Family() const override { return IdentifierFamily::Derive; }
    std::u16string SystemText(const SymScalar& node, int options) const override;
};

// Overrides the opening of a function body but not that of a procedure body, which stays as
// inherited.
class MaximaCodeGenerator : public AlgebraCodeGenerator {
public:
    void WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool moreFollow) override;
    void WriteDeclarations(const SymScalarList& list, CodeBuffer& buffer) override;
    void BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                           CodeBuffer& buffer) override;
    void WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer) override;
    void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer) override;
    void WriteReturnScalar(std::u16string_view name, const SymScalar& scalar, CodeBuffer& buffer) override;
    void WriteReturnVector(std::u16string_view name, const SymVector& vector, CodeBuffer& buffer) override;

protected:
    IdentifierFamily Family() const override { return IdentifierFamily::Maxima; }
    std::u16string SystemText(const SymScalar& node, int options) const override;
};

// Overrides the same set of methods as the Derive generator, yet the two are unrelated classes, so
// a change in one has to be repeated in the other where it applies to both.
class NSpireCodeGenerator : public AlgebraCodeGenerator {
public:
    void WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool moreFollow) override;
    void WriteDeclarations(const SymScalarList& list, CodeBuffer& buffer) override;
    void BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                            CodeBuffer& buffer) override;
    void BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                           CodeBuffer& buffer) override;
    void WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer) override;
    void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer) override;
    void WriteReturnScalar(std::u16string_view name, const SymScalar& scalar, CodeBuffer& buffer) override;
    void WriteReturnVector(std::u16string_view name, const SymVector& vector, CodeBuffer& buffer) override;

protected:
    IdentifierFamily Family() const override { return IdentifierFamily::Nspire; }
    std::u16string SystemText(const SymScalar& node, int options) const override;
};

// Departs furthest from the shared base: it replaces WriteParameters and the list brackets, which
// the other direct subclasses here keep, and writes its local variables through
// WriteModuleVariable instead of overriding WriteDeclarations. It is also the base of the
// DynamicModule variant.
class MathematicaCodeGenerator : public AlgebraCodeGenerator {
public:
    // Takes a copy of StatementIndent, so a later change to moduleIndent leaves the indent of
    // ordinary statements alone.
    MathematicaCodeGenerator() : moduleIndent(StatementIndent) {}

    // Mathematica writes lists in braces, as in {x,y}; square brackets there enclose the arguments
    // of a function.
    char16_t ListOpenChar() const override { return u'{'; }
    char16_t ListCloseChar() const override { return u'}'; }
    // The comma belongs to the closing text because the list of local variables is followed by the
    // body as the next argument, as in Module[{x,y}, body].
    std::u16string ListEndText() const override { return u"},"; }
    void WriteProcedureName(std::u16string_view name, CodeBuffer& buffer, bool noParameters) override;
    void WriteParameters(const SymScalarList& inputs, const SymScalarList& outputs, CodeBuffer& buffer) override;
    void WriteInParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast, bool moreFollow) override;
    void BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                            CodeBuffer& buffer) override;
    void BeginFunctionBody(const SymScalarList& results, const SymScalarList& intermediates,
                           CodeBuffer& buffer) override;
    // Virtual so that the DynamicModule variant can write its variables differently. isLast
    // matters because Mathematica reads a comma before the closing brace as one more element,
    // Null.
    virtual void WriteModuleVariable(const SymScalar& node, CodeBuffer& buffer, bool isLast);
    void WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer) override;
    void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer) override;
    void WriteReturnScalar(std::u16string_view name, const SymScalar& scalar, CodeBuffer& buffer) override;
    void WriteReturnVector(std::u16string_view name, const SymVector& vector, CodeBuffer& buffer) override;

    std::u16string moduleIndent;

protected:
    IdentifierFamily Family() const override { return IdentifierFamily::Mathematica; }
    std::u16string SystemText(const SymScalar& node, int options) const override;
    // Needed because the default "[x,y]" is not a list in Mathematica.
    std::u16string VectorListText(const SymVector& vector) const override;
};

// Changes how a procedure takes its parameters, declares its variables, writes its statements and
// ends. The procedure name, the function body and both return methods are inherited, so functions
// are framed as in the plain Mathematica generator. It is the only class here that overrides
// WriteOutParameter.
class MathematicaDynamicModuleCodeGenerator : public MathematicaCodeGenerator {
public:
    void WriteParameters(const SymScalarList& inputs, const SymScalarList& outputs, CodeBuffer& buffer) override;
    void WriteModuleVariable(const SymScalar& node, CodeBuffer& buffer, bool isLast) override;
    void BeginProcedureBody(const SymScalarList& results, const SymScalarList& intermediates,
                            CodeBuffer& buffer) override;
    void WriteOutParameter(const SymScalar& node, CodeBuffer& buffer, bool isLast) override;
    void WriteStatement(const SymScalar& intermediate, CodeBuffer& buffer) override;
    void WriteProcedureTail(std::u16string_view name, const SymScalarList& results, CodeBuffer& buffer) override;
};
