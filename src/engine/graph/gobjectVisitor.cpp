// Default per-kind visits: each one falls back to the generic visit.
#include "engine/graph/gobjectVisitor.h"

#include "engine/graph/AnimationEdge.h"
#include "engine/graph/CoordinateEdges.h"
#include "engine/graph/SymbolicEdges.h"

// Passes all eight symbolic edge kinds on to the pure virtual Visit, so the call lands in the
// derived visitor's override. The edge headers are needed because binding e to a gobject& takes
// the complete class.
void gobjectVisitor::VisitIncidence(SymIncidence& e) { Visit(e); }
void gobjectVisitor::VisitTangency(SymTangency& e) { Visit(e); }
void gobjectVisitor::VisitDistance(SymDistance& e) { Visit(e); }
void gobjectVisitor::VisitAngle(SymAngle& e) { Visit(e); }
void gobjectVisitor::VisitDirectionBetweenPoints(SymDirectionBetweenPoints& e) { Visit(e); }
void gobjectVisitor::VisitDirection(SymDirection& e) { Visit(e); }
void gobjectVisitor::VisitVectorDifference(SymVectorDifference& e) { Visit(e); }
void gobjectVisitor::VisitAnimation(SymAnimation& e) { Visit(e); }
