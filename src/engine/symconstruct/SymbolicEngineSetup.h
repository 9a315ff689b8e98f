#pragma once
// What a figure engine needs for its symbolic pass, set up in one place (as
// the engine facade will): its variable manager, its symbolic context and
// the symbolic edge-replacement rules of the stuck hook.
#include <memory>

#include "engine/symconstruct/FigureVariableManager.h"
#include "engine/symconstruct/SymbolicContext.h"

class constraint_engine;
class NameSpaceArray;

// Owns the manager and the context. The engine points at the manager while
// this object lives; destroying it first takes the pointer back, so it may
// be declared after the engine it serves. The name-space array must outlive
// it.
class SymbolicEngineSetup {
public:
    SymbolicEngineSetup(constraint_engine& engine, NameSpaceArray* names);
    ~SymbolicEngineSetup();
    SymbolicEngineSetup(const SymbolicEngineSetup&) = delete;
    SymbolicEngineSetup& operator=(const SymbolicEngineSetup&) = delete;

    FigureVariableManager& Manager() { return *manager_; }
    SymbolicContext& Context() { return *context_; }

private:
    constraint_engine& engine_;
    std::unique_ptr<FigureVariableManager> manager_;
    std::unique_ptr<SymbolicContext> context_;
};

// Gives the engine a new manager (over names), a context and the symbolic
// edge replacer.
std::unique_ptr<SymbolicEngineSetup> SetUpSymbolicEngine(constraint_engine& engine, NameSpaceArray* names);
