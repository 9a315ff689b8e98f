// The options every caller of an expression's layout and export fills.
#pragma once

#include <cstdint>

// Fields in declared order.
struct LayoutOptions {
    // An expression using intermediate variables is shown above the list of
    // their definitions.
    bool withDefinitions = false;
    // Trigonometric functions are laid out for degree arguments.
    bool degreeForm = false;
    // Option word of number texts (low five bits: significant digits).
    std::int32_t digitCount = 15;
    // Content MathML variables carry their numeric value.
    bool writeVariableValues = false;
};
