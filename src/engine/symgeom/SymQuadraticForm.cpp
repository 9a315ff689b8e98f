// Quadratic forms of conics: coefficients, transformation, meeting a line.
#include "engine/symgeom/SymQuadraticForm.h"

#include <vector>

#include "engine/symgeom/SolvingContext.h"

namespace {

SymScalar Int(int n) { return SymScalar::ConstructInt(n); }

// Rows come first in the first factor, columns in the second.
template <typename Left, typename Right>
SymMatrix3 Product(Left left, Right right)
{
    // Both factors are callables asked for a cell by (row, column), so a transposed matrix can be
    // passed as an index swap without building it.
    SymMatrix3 p;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            SymScalar sum = Int(0);
            for (int k = 0; k < 3; ++k)
                sum.AddAssign(SymMultiply(left(i, k), right(k, j)));
            p[i][j] = sum;
        }
    return p;
}

}  // namespace

SymQuadraticForm::SymQuadraticForm(SolvingContext* context) : context_(context)
{
    SetCoefficients(Int(1), Int(1), Int(0), Int(0), Int(0), Int(-1));
}

SymQuadraticForm SymQuadraticForm::Construct(SolvingContext* context, const SymScalar& c0, const SymScalar& c1,
                                             const SymScalar& c2, const SymScalar& c3, const SymScalar& c4,
                                             const SymScalar& c5)
{
    SymQuadraticForm form(context);
    for (auto& row : form.matrix_)
        row.fill(Int(0));
    form.SetCoefficients(c0, c1, c2, c3, c4, c5);
    return form;
}

void SymQuadraticForm::SetCoefficients(const SymScalar& c0, const SymScalar& c1, const SymScalar& c2,
                                       const SymScalar& c3, const SymScalar& c4, const SymScalar& c5)
{
    // Mixed and linear coefficients are half of those in the written-out polynomial, because each
    // fills two mirrored cells. For x^2 + 4 x y + 6 x, c2 is 2 and c3 is 3. Writing both cells of
    // a pair keeps the matrix symmetric.
    matrix_[0][0] = c0;
    matrix_[1][1] = c1;
    matrix_[2][2] = c5;
    matrix_[1][0] = c2;
    matrix_[0][1] = c2;
    matrix_[2][0] = c3;
    matrix_[0][2] = c3;
    matrix_[2][1] = c4;
    matrix_[1][2] = c4;
}

void SymQuadraticForm::TransformBy(const SymTransform& t)
{
    const auto inverse = [&t](int i, int j) -> const SymScalar& { return t.GetInverseCell(i, j); };
    const auto transposed = [&t](int i, int j) -> const SymScalar& { return t.GetInverseCell(j, i); };
    // A point q lies on the image exactly when T q lies on the original conic, hence the inverse
    // on both sides of M. Moving the unit circle by (2, 0) gives x^2 + y^2 - 4 x + 3 = 0, so cell
    // (0, 2) becomes -2 and cell (2, 2) becomes 3.
    const SymMatrix3 m = matrix_;
    const SymMatrix3 mt = Product([&m](int i, int k) -> const SymScalar& { return m[i][k]; }, inverse);
    matrix_ = Product(transposed, [&mt](int k, int j) -> const SymScalar& { return mt[k][j]; });
}

int SymQuadraticForm::IntersectLine(const SymScalar& a, const SymScalar& b, const SymScalar& c, SymVector& first,
                                    SymVector& second, std::int32_t& status) const
{
    if (context_ == nullptr) {
        status = 1;
        return 0;
    }
    std::vector<SymScalar> input;
    input.reserve(12);
    // The solver's input is twelve values in fixed order: nine matrix cells row by row, then the
    // line as a x + b y = -c. The line x + y - 1 = 0 therefore ends the list with 1, 1, 1.
    for (const auto& row : matrix_)
        input.insert(input.end(), row.begin(), row.end());
    input.push_back(a);
    input.push_back(b);
    input.push_back(SymNegate(c));
    std::vector<SymScalar> solutions;
    const int count = context_->SolvePolynomialSystem(input, SolverMode::ConicAndLine, status, solutions);
    if (status != 0)
        return count;
    const auto solution = [&solutions](std::size_t i) {
        // Solutions lie flat as x0, y0, x1, y1, so point 1 is read from places 2 and 3. The size
        // tests below come before these reads.
        return SymVector(solutions.at(2 * i), solutions.at(2 * i + 1), false);
    };
    if (count == 1 && solutions.size() >= 2) {
        first = solution(0);
    } else if (count == 2 && solutions.size() >= 4) {
        second = solution(1);
        first = solution(0);
    }
    return count;
}
