// Small services of the document: generic equations with free
// coefficients, the selected items as a list, moving one item in the draw
// order.
#include "document/vxDoc.h"
#include "symbolic/nodes/EqualRValue.h"

namespace {

// A scalar around a null node, the answer to a request that cannot be met.
SymScalar Empty() { return SymScalar(static_cast<RValue*>(nullptr)); }

} // namespace

// Type 1 gives X^2 + Y^2 + c0 X + c1 Y + c2 = 0, type 2 a line, type 3 the general second-degree
// equation. The coefficients are variables of value 0 named by the engine.
SymScalar vxDoc::MakeGenericEquation(int type)
{
    if (!HasFigureEngine() || type < 1 || type > 3)
        return Empty();
    const vxDisplayProperties* lines = vxDisplayProperties::KindDefault(4);
    // Only a line can take the form Y = c0 X + c1; without default properties it falls back to c0
    // X + c1 Y + c2 = 0.
    const bool slope = type == 2 && lines != nullptr && lines->GetLineEquationStyle(4) == 1;
    const int kind = type == 1 ? 7 : type == 3 ? 8 : slope ? 10 : 6;
    std::vector<SCName> names;
    GetFigureEngine()->NewObjectNames(kind, names);
    // One name per coefficient used below, so this check keeps c[0] to c[5] in range.
    const std::size_t needed = type == 3 ? 6 : slope ? 2 : 3;
    if (names.size() < needed)
        return Empty();
    std::vector<SymScalar> c;
    for (const SCName& name : names)
        c.push_back(SymScalar::ConstructVariable(name, SCReal(0.0)));
    const SymScalar x = SymScalar::ConstructVariableText(u"X", SCReal(0.0));
    const SymScalar y = SymScalar::ConstructVariableText(u"Y", SCReal(0.0));
    const SymScalar two = SymScalar::ConstructInt(2), zero = SymScalar::ConstructInt(0);
    auto square = [&](const SymScalar& v) { return SymPower(v, two); };
    SymScalar left, right = zero;
    switch (type) {
    case 1:
        left = SymAdd(SymAdd(SymAdd(SymAdd(square(x), square(y)), SymMultiply(c[0], x)), SymMultiply(c[1], y)), c[2]);
        break;
    case 2:
        if (slope) {
            left = y;
            right = SymAdd(SymMultiply(c[0], x), c[1]);
        } else {
            left = SymAdd(SymAdd(SymMultiply(c[0], x), SymMultiply(c[1], y)), c[2]);
        }
        break;
    default:
        left = SymMultiply(c[0], square(x));
        // The mixed and linear terms are doubled: a c[2] of 3 stands for 6XY.
        left = SymAdd(left, SymMultiply(SymMultiply(two, c[2]), SymMultiply(x, y)));
        left = SymAdd(left, SymMultiply(c[1], square(y)));
        left = SymAdd(left, SymMultiply(SymMultiply(two, c[3]), x));
        left = SymAdd(left, SymMultiply(SymMultiply(two, c[4]), y));
        left = SymAdd(left, c[5]);
        break;
    }
    return SymScalar(new EqualRValue(left, right), SCReal(0.0));
}

bool vxDoc::GetSelectedItems(vxItemWeakList& items)
{
    // Cleared first, so a false return leaves no old entries behind.
    items.clear();
    if (!GetSelectionList())
        return false;
    GetSelection(items);
    return !items.empty();
}

void vxDoc::MoveInDrawOrder(const vxItemWeak& item, int mode, int times)
{
    if (!GetItemSet())
        return;
    const vxItemWeakList list{item};
    // The item moves one Arrange call at a time; zero or negative times do nothing.
    for (int i = 0; i < times; ++i)
        GetItemSet()->Arrange(list, mode);
}
