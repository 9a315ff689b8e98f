// Reading typed text as a scalar, a number or a single variable; the names
// of the variables an expression uses; the engine object behind an item.
#pragma once

#include <map>
#include <set>
#include <string>

#include <wx/string.h>

#include "document/vxExpressionOrder.h"
#include "document/vxItem.h"
#include "symbolic/nodes/SymScalarFunctional.h"

// Each answers false and leaves the output alone when the text does not
// parse to a scalar (or, for the number and variable forms, to a number or a
// single variable). A non-zero setting lets unknown function names make
// generic functions.
bool ParseScalarText(const wxString& text, SymScalar& scalar, int setting);
bool ParseNumberText(const wxString& text, SCReal& number);
bool ParseVariableText(const wxString& text, SymScalar& scalar);

// Collects the names of the variables a scalar uses, each once, sorted.
class GetVariableSetFunctional : public SymScalarFunctional {
public:
    void Visit(SymScalar& h) override;
    void Apply(SymScalar& h) override;
    std::set<std::u16string> GetVariableSet() const { return names_; }

private:
    std::set<std::u16string> names_;
};

// The value simplified: the form the figure text reads a value back in, so
// an item that stores it gives the same text after undo. A value too large
// to simplify is given back as it is (the reader keeps it so too).
SymScalar CanonicalForm(const SymScalar& value);

// Whether a part of the expression that holds no variable has a number no
// figure holds (not finite, or beyond the figure's numeric range): a file
// could not keep the value (10^10^10 in an equation).
bool HoldsNumberBeyondFigure(const SymScalar& expression);

// The point (x, y) of two scalar expressions; empty unless both are scalars.
SymExpression MakePointExpression(const SymExpression& x, const SymExpression& y);
// The two coordinates of a vector or point expression; false (x and y left
// alone) for any other expression.
bool SplitVectorExpression(const SymExpression& expression, SymScalar& x, SymScalar& y);

class vxDoc;
// The output names of the document's coordinate, vector-coefficient and
// equation measurements (a name that stands for more than one scalar).
std::set<std::u16string> CompoundMeasurementNames(vxDoc& doc);

// The names each of the document's expressions uses, by the expression's
// output name; the expression except (when given) is left out.
std::map<std::u16string, std::set<std::u16string>> ExpressionNameUses(vxDoc& doc, const vxItem* except = nullptr);

// The item's engine object; empty when it has expired or has none.
SCGObject GetWeakItemEngineObject(const vxItemWeak& item);
