#pragma once
// Values that live beside the figure's graph rather than in it (the
// parameters of mechanics objects) but may hold the user's variables: their
// owner registers them with every variable engine the facade rebuilds, so
// those variables are known, valued and set like the figure's own.
class VariableEngine;

class ValueRegistrar {
public:
    virtual ~ValueRegistrar() = default;
    // Binds the owner's values into the freshly rebuilt engine.
    virtual void RegisterValues(VariableEngine& engine) = 0;
};
