#pragma once

// What the C++ test programs written from stored figures call: messages on
// standard output, the values they build from program text, and the check of
// a measured value against the stored one. The program itself never links
// this library; only the generated programs do.
//
// Every failure is counted (a constraint the engine refused, constraints
// left unresolved, a measurement that differs from its stored value, a value
// text that does not read), so that a generated main can answer a non-zero
// status whenever anything failed. One thread; the count is the program's.

#include "engine/facade/FigureEngine.h"
// The morpher every generated function simplifies its measurements with.
#include "symbolic/algebra/SubstituteAndSimplifyMorphers.h"
#include "symbolic/nodes/SymScalar.h"

// "Test <name>" at the start of a test function, and the function's outcome
// at its end.
void FunctionHeaderMessage(const char* name);
void FunctionFooterMessage();
// The engine refused the constraint of that title.
void ConstraintErrorMessage(const char* title);
// The measured value named `name` differs from the expected text.
void MeasurementErrorMessage(const char* name, const SymScalar& measured, const char* expected);
// Counts a resolution that left objects unconstructed.
void ResolveConstraintMessage(graph_result result);

// Whether the measured value equals the expected one, written in the
// expression parser's syntax (UTF-8): the difference simplifies to zero
// (SimplifyExpressionComparison). False for a text that does not read, an
// empty text, and a measured value that is not finite.
bool ValidateMeasurement(FigureEngine& engine, const SymScalar& measured, const char* expected);
// The value of a text in the expression parser's syntax (UTF-8); the integer
// 0, counted as a failure, when it does not read.
SymScalar CreateSymScalar(const char* text);

// Failures counted so far in this program.
int TestFailureCount();
