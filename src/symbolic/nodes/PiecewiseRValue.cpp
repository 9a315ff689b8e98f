// Piecewise nodes, their pieces and the otherwise piece: which piece applies,
// exact simplification, texts and content MathML.
#include "symbolic/nodes/PiecewiseRValue.h"
#include "symbolic/nodes/CodeGenerator.h"

#include <algorithm>

#include "symbolic/nodes/LogicalRValue.h"

namespace {

// The content goes in unescaped, so it must already be markup. The name is written into both tags
// and so cannot carry attributes.
std::u16string Element(std::u16string_view name, const std::u16string& content)
{
    std::u16string s = u"<";
    s.append(name);
    s += u">";
    s += content;
    s += u"</";
    s.append(name);
    s += u">";
    return s;
}

// The cast rests on the type id alone, so a node that reports NodeType::Piece must be a
// PieceRValue. The pointer is borrowed from the handle and gives no ownership; null means another
// kind of operand.
const PieceRValue* AsPiece(const SymScalar& operand)
{
    return operand.GetTypeId() == NodeType::Piece ? static_cast<const PieceRValue*>(operand.GetNode()) : nullptr;
}

// The loops below try this after AsPiece; an operand that is neither kind is passed over.
const OtherwiseRValue* AsOtherwise(const SymScalar& operand)
{
    return operand.GetTypeId() == NodeType::Otherwise ? static_cast<const OtherwiseRValue*>(operand.GetNode())
                                                      : nullptr;
}

// A condition holds when its value is greater than 0 (an indeterminate or
// infinite value by its stored double).
bool Holds(SCReal conditionValue) { return SCRealGreater(conditionValue, SCReal(0.0)); }

// Stands for "no piece applies" in GetNumericValue and UpdateCachedValue.
SCReal Indeterminate() { return SCReal::ConstructFromKind(SCReal::Indeterminate); }

// The cached value of a node, recomputed first when stale.
SCReal RefreshedValue(const SymScalar& handle)
{
    handle->RefreshCachedValue();
    return handle->GetCachedValue();
}

}  // namespace

// ---------------------------------------------------------------------------
// PieceRValue

std::u16string PieceRValue::MakeOwnText(int options) const
{
    return u"{" + Value().ToLinearText(options) + u" , " + Condition().ToLinearText(options) + u"}";
}

std::u16string PieceRValue::MakeMathematicaText(int options) const
{
    return u"{" + AlgebraOperandText(Value(), CodeTarget::Mathematica, options) + u" , " +
        Condition()->ToMathematicaText(options) + u"}";
}

// Used when the piece is written on its own; the text of a whole piecewise node is built by
// NestedConditionalText, which reads value and condition directly and puts the condition first.
std::u16string PieceRValue::MakeNspireText(int options) const
{
    return u"{" + AlgebraOperandText(Value(), CodeTarget::Nspire, options) + u" , " +
        Condition()->ToNspireText(options) + u"}";
}

// Maple's piecewise takes the condition first.
std::u16string PieceRValue::MakeMapleText(int options) const
{
    // No brackets around the pair: the pieces form one flat argument list, as in piecewise(c1 ,
    // v1,c2 , v2,w), where a last argument without a partner is the otherwise value.
    return Condition()->ToMapleText(options) + u" , " + AlgebraOperandText(Value(), CodeTarget::Maple, options);
}

// MuPAD's piecewise takes the condition first.
std::u16string PieceRValue::MakeMuPADText(int options) const
{
    return u"[" + Condition()->ToMuPADText(options) + u", " + AlgebraOperandText(Value(), CodeTarget::MuPAD, options) +
        u"]";
}

std::u16string PieceRValue::MakeDeriveText(int options) const
{
    return u"[" + AlgebraOperandText(Value(), CodeTarget::Derive, options) + u" , " +
        Condition()->ToDeriveText(options) + u"]";
}

// One link of Maxima's chain "if c1 then v1 else if c2 then v2 else w".
std::u16string PieceRValue::MakeMaximaText(int options) const
{
    // The text stops after "else" on purpose: the next operand's text, or the 0 that
    // ConditionalText adds after a last piece, completes it.
    return u"if " + MaximaConditionText(*Condition(), options, 1) + u" then " +
        AlgebraOperandText(Value(), CodeTarget::Maxima, options) + u" else ";
}

std::u16string PieceRValue::MakeJavaText(int flag) const
{
    // Left open after the colon, like the Maxima link, so the next piece or the otherwise value
    // can follow without a separator. The C and C# texts have the same shape.
    return Condition()->ToJavaText(flag) + u" ? " + Value()->ToJavaText(flag) + u" : ";
}

std::u16string PieceRValue::MakeCText() const { return Condition()->ToCText() + u" ? " + Value()->ToCText() + u" : "; }

std::u16string PieceRValue::MakeCSharpText() const
{
    return Condition()->ToCSharpText() + u" ? " + Value()->ToCSharpText() + u" : ";
}

std::u16string PieceRValue::MakeVisualBasicText(int flag) const
{
    // Gives IIf its first two arguments and leaves the call open. The third argument is whatever
    // follows, and PiecewiseRValue::MakeVisualBasicText adds the closing parentheses.
    return u"IIf(" + Condition()->ToVisualBasicText(flag) + u" , " + Value()->ToVisualBasicText(flag) + u" , ";
}

std::u16string PieceRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    // Content MathML expects the value as first child of a piece and the condition as second, so
    // this order is part of the meaning.
    return Element(u"piece", Value()->ToContentMathML(options) + Condition()->ToContentMathML(options));
}

// Only the value is differentiated; the condition is carried over unchanged, so {x^2, x > 0}
// becomes {2 x, x > 0}, and the point where the condition switches contributes nothing.
SymScalar PieceRValue::Derivative(const SymScalar& variable) const
{
    return CreateLike(Value()->Derivative(variable), Condition());
}

SymScalar PieceRValue::CreateLike(const SymScalar& a, const SymScalar& b) const
{
    return SymScalar(new PieceRValue(a, b));
}

// ---------------------------------------------------------------------------
// OtherwiseRValue

std::u16string OtherwiseRValue::MakeOwnText(int options) const
{
    return u"{" + Operand().ToLinearText(options) + u" , otherwise }";
}

std::u16string OtherwiseRValue::MakeMathematicaText(int options) const
{
    return u"{" + AlgebraOperandText(Operand(), CodeTarget::Mathematica, options) + u" , True }";
}

std::u16string OtherwiseRValue::MakeNspireText(int options) const
{
    return u"{" + AlgebraOperandText(Operand(), CodeTarget::Nspire, options) + u" , otherwise }";
}

std::u16string OtherwiseRValue::MakeMuPADText(int options) const
{
    return u"[Otherwise, " + AlgebraOperandText(Operand(), CodeTarget::MuPAD, options) + u"]";
}

std::u16string OtherwiseRValue::MakeDeriveText(int options) const
{
    return u"[" + AlgebraOperandText(Operand(), CodeTarget::Derive, options) + u" , otherwise ]";
}

std::u16string OtherwiseRValue::MakeMaximaText(int options) const
{
    // The bare value, because it completes the "else" that the last piece left open; brackets or a
    // keyword here would break the chain.
    return AlgebraOperandText(Operand(), CodeTarget::Maxima, options);
}

// In the four program texts below, the otherwise value likewise fills the branch that the
// preceding piece left open, so it is written with nothing around it.
std::u16string OtherwiseRValue::MakeJavaText(int flag) const { return Operand()->ToJavaText(flag); }
std::u16string OtherwiseRValue::MakeCText() const { return Operand()->ToCText(); }
std::u16string OtherwiseRValue::MakeCSharpText() const { return Operand()->ToCSharpText(); }
std::u16string OtherwiseRValue::MakeVisualBasicText(int flag) const { return Operand()->ToVisualBasicText(flag); }
std::u16string OtherwiseRValue::MakeMapleText(int options) const
{
    return AlgebraOperandText(Operand(), CodeTarget::Maple, options);
}

std::u16string OtherwiseRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    return Element(GetContentMathMLName(), Operand()->ToContentMathML(options));
}

// The derivative is wrapped in an otherwise node again, so that it remains the fallback of the
// differentiated piecewise.
SymScalar OtherwiseRValue::Derivative(const SymScalar& variable) const
{
    return CreateLike(Operand()->Derivative(variable));
}

SymScalar OtherwiseRValue::CreateLike(const SymScalar& operand) const
{
    return SymScalar(new OtherwiseRValue(operand));
}

// ---------------------------------------------------------------------------
// PiecewiseRValue: value

SCReal PiecewiseRValue::GetNumericValue() const
{
    // Order decides: the first piece whose condition holds wins. With {1, x > 0}, {2, x > 2} and x
    // = 3 the result is 1. An otherwise ends the search, so operands after it are never reached.
    for (const SymScalar& operand : Operands()) {
        if (const PieceRValue* piece = AsPiece(operand)) {
            if (Holds(piece->Condition().GetValue()))
                return piece->Value().GetValue();
        } else if (const OtherwiseRValue* otherwise = AsOtherwise(operand)) {
            return otherwise->Operand().GetValue();
        }
    }
    return Indeterminate();
}

void PiecewiseRValue::UpdateCachedValue()
{
    // Same choice as GetNumericValue, but through refreshed caches. Only the conditions up to the
    // chosen piece and that piece's value are refreshed here, so the caches of the other branches
    // may still be stale afterwards.
    for (const SymScalar& operand : Operands()) {
        if (const PieceRValue* piece = AsPiece(operand)) {
            if (Holds(RefreshedValue(piece->Condition()))) {
                SetCachedValue(RefreshedValue(piece->Value()));
                return;
            }
        } else if (const OtherwiseRValue* otherwise = AsOtherwise(operand)) {
            SetCachedValue(RefreshedValue(otherwise->Operand()));
            return;
        }
    }
    // Must be set here as well, or the value of a piece that applied earlier would remain in the
    // cache.
    SetCachedValue(Indeterminate());
}

SCReal PiecewiseRValue::ComputeWithValues(const SymScalar& variable, SCReal value) const
{
    // Conditions and values are both evaluated with the variable at the given value, so the piece
    // chosen may differ from the one that the cached values select.
    for (const SymScalar& operand : Operands()) {
        if (const PieceRValue* piece = AsPiece(operand)) {
            if (Holds(piece->Condition()->EvaluateWithValues(variable, value)))
                return piece->Value()->EvaluateWithValues(variable, value);
        } else if (const OtherwiseRValue* otherwise = AsOtherwise(operand)) {
            return otherwise->Operand()->EvaluateWithValues(variable, value);
        }
    }
    // 0 where nothing applies, matching the 0 that the program texts write as their last branch.
    return SCReal(0.0);
}

// Picks by the current numeric values and hands out the operands as expressions. Returns false
// when no piece holds and there is no otherwise; value and condition are then left as the caller
// set them.
bool PiecewiseRValue::SelectPiece(SymScalar& value, SymScalar& condition) const
{
    // Conditions that failed so far, in operand order; the otherwise branch needs them to state
    // when it applies.
    std::vector<SymScalar> passed;
    for (const SymScalar& operand : Operands()) {
        if (const PieceRValue* piece = AsPiece(operand)) {
            if (Holds(RefreshedValue(piece->Condition()))) {
                value = piece->Value();
                condition = piece->Condition();
                return true;
            }
            passed.push_back(piece->Condition());
        } else if (const OtherwiseRValue* otherwise = AsOtherwise(operand)) {
            value = otherwise->Operand();
            if (passed.empty()) {
                condition = Integer(0);
                return true;
            }
            // not (c1 or c2 or ...)
            SymScalar any = passed.front();
            // Starts at 1 because the first condition already seeds the chain. Three failed
            // conditions give not ((c1 or c2) or c3).
            for (std::size_t i = 1; i < passed.size(); ++i)
                any = SymScalar(new LogicalOrRValue(any, passed[i]));
            condition = SymScalar(new LogicalNotRValue(any));
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// PiecewiseRValue: algebra

SymScalar PiecewiseRValue::DerivativeWithRespectTo(const SymScalar& e) const
{
    // The qualified call selects RValue's version, bypassing any override in a class between
    // RValue and this one.
    return RValue::DerivativeWithRespectTo(e);
}

SymScalar PiecewiseRValue::SimplifyExact() const
{
    // Set once a condition can be neither proved nor refuted, and never cleared; it blocks the
    // reduction to the otherwise value.
    bool undecided = false;
    const SymScalar* otherwiseValue = nullptr;
    for (const SymScalar& operand : Operands()) {
        if (const PieceRValue* piece = AsPiece(operand)) {
            const int truth = piece->Condition()->GetTruthValue();
            // piecewise(..., {v, true}, ...) -> v
            if (truth == TruthValue::True)
                return piece->Value();
            undecided = undecided || truth == TruthValue::Unknown;
        } else if (const OtherwiseRValue* otherwise = AsOtherwise(operand)) {
            // Points at the handle inside the otherwise node, which this node's operand list keeps
            // alive until the return.
            otherwiseValue = &otherwise->Operand();
        }
    }
    // piecewise({v1, false}, ..., {w, otherwise}) -> w
    if (otherwiseValue != nullptr && !undecided)
        return *otherwiseValue;
    // Reached when some condition is unknown, or when all are false and there is no otherwise. For
    // example, {v1, false}, {v2, unknown}, {w, otherwise} stays whole, because v2 may still apply.
    return Self();
}

SymScalar PiecewiseRValue::CreateLike(const OperandList& operands) const
{
    return SymScalar(new PiecewiseRValue(operands));
}

// ---------------------------------------------------------------------------
// PiecewiseRValue: text

bool PiecewiseRValue::EndsWithPiece() const
{
    // An empty list counts as ending with a piece, because it too lacks an otherwise value and the
    // callers must supply the 0.
    return Operands().empty() || Operands().back().GetTypeId() == NodeType::Piece;
}

// Joins the operands without separators, since each piece's text already ends where the next one
// continues. The opening parenthesis is left unclosed for the caller: pieces {1, c1}, {2, c2} give
// "(c1 ? 1 : c2 ? 2 : 0" in C.
template <class TextOf>
std::u16string PiecewiseRValue::ConditionalText(TextOf textOf) const
{
    std::u16string s = JoinOperandTexts(u"(", u"", u"", textOf);
    // After a last piece the text ends in an open else branch, which would be incomplete without a
    // value.
    if (EndsWithPiece())
        s += u"0";
    return s;
}

std::u16string PiecewiseRValue::MakeOwnText(int options) const
{
    return JoinOwnTexts(u"piecewise(", u",", u")", options);
}

std::u16string PiecewiseRValue::MakeMathematicaText(int options) const
{
    return JoinOperandTexts(u"Piecewise[{", u",", u"}]",
                            [options](const SymScalar& x) { return x->ToMathematicaText(options); });
}

std::u16string PiecewiseRValue::MakeMapleText(int options) const
{
    return JoinOperandTexts(u"piecewise(", u",", u")",
                            [options](const SymScalar& x) { return x->ToMapleText(options); });
}

std::u16string PiecewiseRValue::NestedConditionalText(std::u16string_view head, CodeTarget target,
                                                     int options) const
{
    // Any target other than Derive gets the Nspire form, so a new caller with a third target must
    // extend this choice.
    const auto conditionText = [&](const SymScalar& c) {
        return target == CodeTarget::Derive ? c->ToDeriveText(options) : c->ToNspireText(options);
    };
    std::u16string s;
    // Remains 0 when there is no otherwise operand; with no operands at all it is the whole text.
    std::u16string otherwise = u"0";
    // Counts the calls opened by head, each of which needs one closing parenthesis at the end. Two
    // pieces and an otherwise give when(c1, v1, when(c2, v2, w)).
    std::size_t open = 0;
    for (const SymScalar& operand : Operands()) {
        if (const PieceRValue* piece = AsPiece(operand)) {
            s += std::u16string(head) + conditionText(piece->Condition()) + u", " +
                 AlgebraOperandText(piece->Value(), target, options) + u", ";
            ++open;
        } else if (const OtherwiseRValue* last = AsOtherwise(operand)) {
            otherwise = AlgebraOperandText(last->Operand(), target, options);
            // The otherwise value fills the innermost last argument, so nothing after it could be
            // placed.
            break;
        }
    }
    return s + otherwise + std::u16string(open, u')');
}

std::u16string PiecewiseRValue::MakeMuPADText(int options) const
{
    // Joined without a closing parenthesis, because the ending depends on whether an otherwise
    // entry must still be added.
    std::u16string s = JoinOperandTexts(u"piecewise(", u", ", u"",
                                        [options](const SymScalar& x) { return x->ToMuPADText(options); });
    return s + (EndsWithPiece() ? u", [Otherwise, 0])" : u")");
}

std::u16string PiecewiseRValue::MakeDeriveText(int options) const
{
    return NestedConditionalText(u"IF(", CodeTarget::Derive, options);
}

std::u16string PiecewiseRValue::MakeNspireText(int options) const
{
    return NestedConditionalText(u"when(", CodeTarget::Nspire, options);
}

// Nested "if … then … else …", 0 where no piece applies, as in the program texts.
std::u16string PiecewiseRValue::MakeMaximaText(int options) const
{
    return ConditionalText([options](const SymScalar& x) { return x->ToMaximaText(options); }) + u")";
}

std::u16string PiecewiseRValue::MakeJavaText(int flag) const
{
    return ConditionalText([flag](const SymScalar& x) { return x->ToJavaText(flag); }) + u")";
}

std::u16string PiecewiseRValue::MakeCText() const
{
    return ConditionalText([](const SymScalar& x) { return x->ToCText(); }) + u")";
}

std::u16string PiecewiseRValue::MakeCSharpText() const
{
    return ConditionalText([](const SymScalar& x) { return x->ToCSharpText(); }) + u")";
}

// (IIf(c1 , u1 , IIf(c2 , u2 , w))): one ")" closes each piece's IIf.
std::u16string PiecewiseRValue::MakeVisualBasicText(int flag) const
{
    std::u16string s = ConditionalText([flag](const SymScalar& x) { return x->ToVisualBasicText(flag); });
    // Counts pieces rather than operands, since an otherwise opens no IIf. Two pieces and an
    // otherwise need two parentheses here, and the last one below closes the outer parenthesis
    // from ConditionalText.
    const auto pieces = std::count_if(Operands().begin(), Operands().end(),
                                      [](const SymScalar& x) { return x.GetTypeId() == NodeType::Piece; });
    s.append(static_cast<std::size_t>(pieces), u')');
    return s + u")";
}

std::u16string PiecewiseRValue::MakeContentMathML(const ContentMathMLOptions& options) const
{
    std::u16string content;
    // Each operand writes its own element, in operand order. No 0 is added when an otherwise is
    // absent, unlike in the program texts.
    for (const SymScalar& operand : Operands())
        content += operand->ToContentMathML(options);
    return Element(ContentMathMLOperator(), content);
}

// Generator text

std::u16string PieceRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    // A piece applies where its condition's value is above 0.
    return generator.ConditionalText(generator.ConditionText(*Condition(), CodeGenerator::Truth::Positive),
                                     Value()->ToGeneratorText(generator));
}

std::u16string OtherwiseRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    // Only the value, with no condition or wrapper around it.
    return Operand()->ToGeneratorText(generator);
}

std::u16string PiecewiseRValue::MakeGeneratorText(const CodeGenerator& generator) const
{
    // Passes the node itself instead of joined operand texts, so the layout of the pieces is left
    // to the generator.
    return generator.PiecewiseText(*this);
}
