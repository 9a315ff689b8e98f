// The construction hook of the builders (SymAdd, SymMultiply, SymPower, the
// function builders): the one place where they create operator and function
// nodes. A type id that names no elementary function answers null, and the
// builder then returns an error node carrying kNotAFunctionErrorCode (with
// the correct cached value), so a handle never holds a null node.
#pragma once

#include <cstdint>

class RValue;
class SymScalar;

// Code of the error node a builder returns for a type id with no node class.
inline constexpr std::int32_t kNotAFunctionErrorCode = -1;

// A sum (product) of a and b; with flatten, nested sums (products) are
// spliced in, at any depth.
RValue* MakeSumNode(const SymScalar& a, const SymScalar& b, bool flatten);
RValue* MakeProductNode(const SymScalar& a, const SymScalar& b, bool flatten);
RValue* MakePowerNode(const SymScalar& base, const SymScalar& exponent);
// The elementary function of the type id (NodeType::Log .. NodeType::Signum)
// on the operand; degrees is used by sine, cosine and tangent. Null for any
// other type id.
RValue* MakeFunctionNode(int typeId, const SymScalar& operand, bool degrees);
// atan2(y, x).
RValue* MakeATan2Node(const SymScalar& y, const SymScalar& x);
