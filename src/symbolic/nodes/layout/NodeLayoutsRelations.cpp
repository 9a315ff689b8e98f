// Layouts of functions with a layout of their own, relations, logic,
// assumptions, function definitions, piecewise and conditional nodes.
#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MUIFences.h"
#include "symbolic/layout/MUIScripts.h"
#include "symbolic/nodes/ATan2RValue.h"
#include "symbolic/nodes/ElementaryFunctions.h"
#include "symbolic/nodes/EqualRValue.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/IfZeroRValue.h"
#include "symbolic/nodes/LogicalRValue.h"
#include "symbolic/nodes/PiecewiseRValue.h"
#include "symbolic/nodes/RVAssumption.h"
#include "symbolic/nodes/SumRValue.h"
#include "symbolic/nodes/layout/NodeLayoutSupport.h"

MUIObjectHandle FabsRValue::MakeLayout(const LayoutOptions& options) const {
    return MUIObjectHandle(new MUIAbs(LayoutOf(Operand(), options)));
}

// arctan with both arguments, y then x, as the parser reads it back: the
// quotient y/x alone would lose the quadrant.
MUIObjectHandle ATan2RValue::MakeLayout(const LayoutOptions& options) const {
    const MUIObjectHandle arguments = Row({LayoutOf(First(), options), TextLayout(u","), LayoutOf(Second(), options)});
    return TextLayout(u"arctan").Concatenate(arguments->Parenthesize());
}

// --- relations and logic ---

// Operands that are themselves relations or logic are fenced where the
// parser would group the text differently: "not (x<1 and y<1)" must not show
// as "not x<1 and y<1".

MUIObjectHandle EqualRValue::MakeLayout(const LayoutOptions& options) const {
    return Row({FencedFrom(1, First(), options), TextLayout(u"="), FencedFrom(1, Second(), options)});
}

MUIObjectHandle InequalityRValue::MakeLayout(const LayoutOptions& options) const {
    return Row({FencedFrom(1, First(), options), TextLayout(GetSymbolText()), FencedFrom(1, Second(), options)});
}

MUIObjectHandle LogicalAndRValue::MakeLayout(const LayoutOptions& options) const {
    return Row({FencedFrom(4, First(), options), TextLayout(u" and "), FencedFrom(4, Second(), options)});
}

MUIObjectHandle LogicalOrRValue::MakeLayout(const LayoutOptions& options) const {
    return Row({FencedFrom(5, First(), options), TextLayout(u" or "), FencedFrom(5, Second(), options)});
}

MUIObjectHandle LogicalNotRValue::MakeLayout(const LayoutOptions& options) const {
    return Row({TextLayout(u" not "), FencedFrom(2, Operand(), options)});
}

// --- assumptions ---

// " | " A ">" B (or "<"), where e = A - B with the known-negative terms of a
// sum moved, negated, to B.
MUIObjectHandle RVAssumption::MakeLayout(const LayoutOptions& options) const {
    const std::int32_t kind = GetKind();
    if (kind != 0 && kind != 1) {
        return MUIStringHandleEmpty();
    }
    const SymScalar& expression = Operand();
    SymScalar positive = expression;
    SymScalar negative = SymScalar::ConstructInt(0);
    if (expression.GetTypeId() == NodeType::Sum) {
        static_cast<const SumRValue&>(*expression).SplitBySign(positive, negative);
    }
    return Row({TextLayout(u" | "), LayoutOf(positive, options), TextLayout(kind == 0 ? u">" : u"<"),
                LayoutOf(negative, options)});
}

// The expression above its assumptions, one per row.
MUIObjectHandle RVExpressionWithAssumptions::MakeLayout(const LayoutOptions& options) const {
    const SymScalarList& assumptions = GetAssumptions();
    if (assumptions.IsEmpty()) {
        return LayoutOf(Operand(), options);
    }
    RefHandle<MUIArray> grid = MUIArray::Construct(assumptions.GetCount() + 1, 1);
    grid->SetCell(0, 0, LayoutOf(Operand(), options));
    std::int32_t row = 1;
    for (const SymScalar* assumption : assumptions) {
        grid->SetCell(row++, 0, LayoutOf(*assumption, options));
    }
    return grid;
}

MUIObjectHandle FunctionDefinition::MakeLayout(const LayoutOptions& options) const {
    return Row({LayoutOf(Head(), options), TextLayout(u"="), LayoutOf(Body(), options)});
}

// --- piecewise and conditional nodes ---

// A left brace before a grid of one row per piece: value and condition, or
// value and "otherwise".
MUIObjectHandle PiecewiseRValue::MakeLayout(const LayoutOptions& options) const {
    const OperandList& pieces = Operands();
    if (pieces.empty()) {
        return MUIStringHandleEmpty();
    }
    RefHandle<MUIArray> grid = MUIArray::Construct(static_cast<std::int32_t>(pieces.size()), 2);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto row = static_cast<std::int32_t>(i);
        const SymScalar& piece = pieces[i];
        switch (piece.GetTypeId()) {
        case NodeType::Piece: {
            const auto& p = static_cast<const PieceRValue&>(*piece);
            grid->SetCell(row, 0, LayoutOf(p.Value(), options));
            grid->SetCell(row, 1, LayoutOf(p.Condition(), options));
            break;
        }
        case NodeType::Otherwise:
            grid->SetCell(row, 0, LayoutOf(static_cast<const OtherwiseRValue&>(*piece).Operand(), options));
            grid->SetCell(row, 1, TextLayout(u"otherwise"));
            break;
        default:
            grid->SetCell(row, 0, LayoutOf(piece, options));
            break;
        }
    }
    return MUIObjectHandle(new MUIPiecewise(MUIObjectHandle(grid)));
}

MUIObjectHandle EitherOrRValue::MakeLayout(const LayoutOptions& options) const {
    return LayoutOf(SimplerOperand(), options);
}

// Shown as the value it takes when the test is not zero.
MUIObjectHandle IfZeroRValue::MakeLayout(const LayoutOptions& options) const {
    return LayoutOf(GetThirdOperand(), options);
}

MUIObjectHandle FunctionApplication::MakeLayout(const LayoutOptions& options) const {
    const SymScalar applied = AppliedBody();
    return applied.IsNull() ? UnaryRValue::MakeLayout(options) : LayoutOf(applied, options);
}
