// Vectors and points as symbolic values: texts, content MathML, layout,
// simplification, substitution and their binary form.
#include "engine/symgeom/SymVector.h"
#include "engine/symgeom/SymVectorCode.h"

#include "symbolic/algebra/SubstituteAndSimplifyMorphers.h"
#include "symbolic/core/SCReadFile.h"
#include "symbolic/core/SCWriteFile.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MUIObject.h"
#include "symbolic/nodes/ListRValue.h"
#include "symbolic/nodes/SymScalarList.h"

namespace {

// The list node (x, y), through which a vector reaches the definitions of
// the intermediate variables both components use.
SymScalar ListOf(const SymScalar& x, const SymScalar& y)
{
    return SymScalar(new ListRValue(ListRValue::OperandList{x, y}));
}

// Shared by the six algebra systems: the member pointer picks the system's text function, and the
// caller supplies the brackets. Components 1 and 2 between braces come out as {1,2}. Both
// components are written with the default text options.
std::u16string ListText(const SymScalar& x, const SymScalar& y, std::u16string (RValue::*text)(int) const,
                        std::u16string_view open, std::u16string_view close)
{
    std::u16string result(open);
    result += ((*x).*text)(kDefaultTextOptions);
    result += u",";
    result += ((*y).*text)(kDefaultTextOptions);
    result += close;
    return result;
}

}  // namespace

// ---------------------------------------------------------------------------
// Texts and content MathML

std::u16string SymVector::ToContentMathML(const ContentMathMLOptions& options) const
{
    // The two components follow each other without a separator, x first, since each brings its own
    // markup.
    return WrapInElement(u"vector", GetX()->ToContentMathML(options) + GetY()->ToContentMathML(options));
}

std::u16string SymPoint::ToContentMathML(const ContentMathMLOptions& options) const
{
    // One row of two entries, so a point and a vector with equal coordinates stay distinguishable
    // in the markup.
    return WrapInElement(u"matrix",
                         WrapInElement(u"matrixrow", GetX()->ToContentMathML(options) + GetY()->ToContentMathML(options)));
}

std::u16string SymVector::ToMathematicaText() const
{
    // The generator is asked first and its text wins whenever it is not empty; the list is built
    // only as the fallback. The other five systems follow the same pattern.
    std::u16string procedure = VectorAlgebraProcedureText(CodeTarget::Mathematica, *this);
    return !procedure.empty() ? procedure : ListText(GetX(), GetY(), &RValue::ToMathematicaText, u"{", u"}");
}

std::u16string SymVector::ToMapleText() const
{
    // The target and the RValue function name the same system twice. Change them together, or the
    // procedure and the list would be in different languages.
    std::u16string procedure = VectorAlgebraProcedureText(CodeTarget::Maple, *this);
    return !procedure.empty() ? procedure : ListText(GetX(), GetY(), &RValue::ToMapleText, u"[", u"]");
}

std::u16string SymVector::ToMuPADText() const
{
    std::u16string procedure = VectorAlgebraProcedureText(CodeTarget::MuPAD, *this);
    return !procedure.empty() ? procedure : ListText(GetX(), GetY(), &RValue::ToMuPADText, u"[", u"]");
}

std::u16string SymVector::ToDeriveText() const
{
    std::u16string procedure = VectorAlgebraProcedureText(CodeTarget::Derive, *this);
    return !procedure.empty() ? procedure : ListText(GetX(), GetY(), &RValue::ToDeriveText, u"[", u"]");
}

std::u16string SymVector::ToMaximaText() const
{
    std::u16string procedure = VectorAlgebraProcedureText(CodeTarget::Maxima, *this);
    return !procedure.empty() ? procedure : ListText(GetX(), GetY(), &RValue::ToMaximaText, u"[", u"]");
}

std::u16string SymVector::ToNspireText() const
{
    std::u16string procedure = VectorAlgebraProcedureText(CodeTarget::Nspire, *this);
    return !procedure.empty() ? procedure : ListText(GetX(), GetY(), &RValue::ToNspireText, u"[", u"]");
}

std::u16string SymVector::AppendDefinitionsMathML(const std::u16string& text, const ContentMathMLOptions& options) const
{
    // Putting both components into one list lets a single call see the variables of x and y
    // together, instead of treating each component on its own.
    return ListOf(GetX(), GetY()).AppendDefinitionsMathML(text, options);
}

std::u16string SymVector::ToLinearText(int options) const
{
    return u"(" + GetX().ToLinearText(options) + u"," + GetY().ToLinearText(options) + u")";
}

// ---------------------------------------------------------------------------
// Layout

MUIObjectHandle SymVector::CreateLayout(const LayoutOptions& options) const
{
    LayoutOptions bare = options;
    // The components are laid out with these options too. Left set, the flag would also ask each
    // of them for its definitions, inside the parentheses; cleared, the definitions are added
    // once, below the whole value.
    bare.withDefinitions = false;
    // A virtual call: a point supplies its row here and shares the rest of this method, including
    // the definitions.
    const MUIObjectHandle layout = CreateBareLayout(bare);
    return options.withDefinitions ? AppendDefinitionsLayout(layout, bare) : layout;
}

MUIObjectHandle SymVector::CreateBareLayout(const LayoutOptions& options) const
{
    // Two rows and one column; SetCell takes the row first.
    RefHandle<MUIArray> column = MUIArray::Construct(2, 1);
    column->SetCell(0, 0, GetX().CreateLayout(options));
    column->SetCell(1, 0, GetY().CreateLayout(options));
    return column->Parenthesize();
}

MUIObjectHandle SymPoint::CreateBareLayout(const LayoutOptions& options) const
{
    // Built by concatenation rather than as an array, so that the comma sits between the
    // coordinates on one line.
    const MUIObjectHandle row = GetX().CreateLayout(options)
                                    .Concatenate(MUIStringHandleFromText(u","))
                                    .Concatenate(GetY().CreateLayout(options));
    return row->Parenthesize();
}

// The layout above the definitions of the intermediate variables of (x, y),
// each once; the layout alone when there are none.
MUIObjectHandle SymVector::AppendDefinitionsLayout(const MUIObjectHandle& layout, const LayoutOptions& options) const
{
    SymScalarList variables;
    ListOf(GetX(), GetY()).CollectIntermediateVariables(variables);
    // Returning early leaves the layout unwrapped, so a value without intermediate variables gets
    // no grid with an empty second row.
    if (variables.IsEmpty())
        return layout;
    RefHandle<MUIArray> grid = MUIArray::Construct(2, 1);
    grid->SetCell(0, 0, layout);
    grid->SetCell(1, 0, variables.CreateDefinitionsLayout(options));
    return grid;
}

// ---------------------------------------------------------------------------
// Algebra

SymExpression SymVector::SimplifiedExpression() const
{
    // Simplify changes a representation in place, and this method is const, so it works on a
    // clone.
    std::unique_ptr<SymBaseVector> copy = representation_->Clone();
    copy->Simplify();
    // The virtual factory keeps a point a point, and adopting the clone keeps its representation
    // instead of turning it into Cartesian coordinates.
    return SymExpression(NewFromRepresentation(std::move(copy)));
}

SymExpression SymVector::SubstitutedExpression(const SymScalar& variable, const SymScalar& value) const
{
    // Works on a clone for the same reason as simplification, so the original still holds the
    // variable afterwards.
    std::unique_ptr<SymBaseVector> copy = representation_->Clone();
    copy->Substitute(variable, value, true);
    return SymExpression(NewFromRepresentation(std::move(copy)));
}

SymExpression SymVector::NumericExpression() const
{
    // Takes the cached values, so an exact 1/3 becomes the nearest real. SymVector is constructed
    // directly instead of through NewFromXY, which is why a point does not keep its kind here.
    return SymExpression(std::make_unique<SymVector>(SymScalar::ConstructReal(GetX().GetValue()),
                                                     SymScalar::ConstructReal(GetY().GetValue()), false));
}

void SymVector::CollectVariables(OrderedSymScalarList& list) const { representation_->CollectVariables(list); }

std::unique_ptr<SymExpressionObject> SymVector::ToDegreeTrigs() const
{
    // Converts the coordinates, not the representation, so a polar or unit vector comes back
    // Cartesian; the vector or point kind is kept. ToRadianTrigs does the reverse in the same way.
    return NewFromXY(GetX().RadianTrigsToDegreeTrigs(), GetY().RadianTrigsToDegreeTrigs());
}

std::unique_ptr<SymExpressionObject> SymVector::ToRadianTrigs() const
{
    return NewFromXY(GetX().DegreeTrigsToRadianTrigs(), GetY().DegreeTrigsToRadianTrigs());
}

// Each component through the staged passes: the full family when the
// request's second byte is set, else the partial one built from its limits.
std::unique_ptr<SymExpressionObject> SymVector::MorphSimplified(const SimplificationRequest& request) const
{
    // The leading :: is required: inside this member the plain name finds the member itself and
    // hides the free function that takes a scalar. The result is Cartesian whatever the
    // representation was.
    return NewFromXY(::MorphSimplified(GetX(), request), ::MorphSimplified(GetY(), request));
}

// ---------------------------------------------------------------------------
// Binary form

void SymVector::Write(SCWriteFile& file) const
{
    // The kind goes first because Read must know which class to create before it can load the
    // scalars. The numbers are part of the stored form, so renumbering the kinds would make
    // existing data load as another representation.
    file.WriteInt32(representation_->GetKind());
    representation_->Write(file);
}

void SymVector::Read(SCReadFile& file)
{
    const std::int32_t kind = file.ReadInt32();
    // Tested before the kind is used, so a failed read leaves the vector as it was.
    if (file.HasFailed())
        return;
    // Each known kind installs an empty representation of its class, to be filled by the virtual
    // Read after the switch. A new kind needs a case here, or its data would be read into whatever
    // representation the vector already holds.
    switch (kind) {
        case SymVectorRepresentation::Cartesian: representation_ = std::make_unique<SymCartesianVector>(); break;
        case SymVectorRepresentation::Unit: representation_ = std::make_unique<SymUnitVector>(); break;
        case SymVectorRepresentation::Polar: representation_ = std::make_unique<SymPolarVector>(); break;
        default: break;  // an unknown kind keeps the current representation
    }
    // Runs for an unknown kind as well; the kept representation then takes its scalars from the
    // data that follows.
    representation_->Read(file);
}
