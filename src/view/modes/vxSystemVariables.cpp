#include "view/modes/vxSystemVariables.h"

#include "document/vxDoc.h"

void vxSystemVariableHandler::Reset()
{
    for (auto& [category, items] : shown)
        items.clear();
    shown.clear();
    watched = OrderedSymScalarList();
}

void vxSystemVariableHandler::SetExpressionVariables(const SymScalar& expression)
{
    watched = OrderedSymScalarList();
    expression.CollectVariables(watched);
}

void vxSystemVariableHandler::SetExpressionVariables(const SymVector& expression)
{
    watched = OrderedSymScalarList();
    expression.CollectVariables(watched);
}

void vxSystemVariableHandler::CollectFromSelection(vxDoc*) { Reset(); }

void vxSystemVariableHandler::Distance(gobject*, gobject*, const SymScalar&) {}
void vxSystemVariableHandler::DirectionBetweenPoints(gobject*, gobject*, const SymScalar&) {}
void vxSystemVariableHandler::Radius(gobject*, const SymScalar&) {}
void vxSystemVariableHandler::Coordinates(gobject*, const SymVector&) {}
void vxSystemVariableHandler::Animation(gobject*, gobject*, const SymScalar&) {}

bool vxSystemVariableHandler::Draw(ktDC&, const vxViewTransform&) { return false; }
