// Setting up a figure engine for its symbolic pass.
#include "engine/symconstruct/SymbolicEngineSetup.h"

#include "engine/graph/ConstraintEngine.h"
#include "engine/graph/EdgeReplacementRules.h"

// Builds the manager before the context that borrows it, hooks both the manager and an edge
// replacer into the engine, and unhooks the manager on destruction.
SymbolicEngineSetup::SymbolicEngineSetup(constraint_engine& engine, NameSpaceArray* names)
    : engine_(engine),
      manager_(std::make_unique<FigureVariableManager>(names, &engine)),
      context_(std::make_unique<SymbolicContext>(manager_.get()))
{
    engine_.variable_manager = manager_.get();
    engine_.edge_replacer = std::make_unique<SymbolicEdgeReplacer>();
}

SymbolicEngineSetup::~SymbolicEngineSetup()
{
    // Clears the pointer only when it is still this object's manager, so one installed since
    // stays.
    if (engine_.variable_manager == manager_.get())
        engine_.variable_manager = nullptr;
}

std::unique_ptr<SymbolicEngineSetup> SetUpSymbolicEngine(constraint_engine& engine, NameSpaceArray* names)
{
    return std::make_unique<SymbolicEngineSetup>(engine, names);
}
