#pragma once
// Side codes and effective distances: how an incidence, tangency or distance
// edge turns into the numbers a circle or line step needs, and on which side
// of its neighbour the target lies now (+1 or -1), so that a moved figure
// keeps its configuration.
#include "engine/graph/gobject.h"

bool IsIncidenceEdge(const gobject& e);
bool EdgeSetsSize(const edge& e, const gobject& vertex);
SCReal EdgeValue(const edge& e);
bool CentresApart(const s_circle& a, const s_circle& b);
int EdgeSideCode(const edge& e);
SCReal EffectiveDistance(const edge& e, int code);
SCReal RadiusOffsetValue(const edge& e, const gobject& d, int code);
SCReal EdgeOffsetValue(const edge& e, const gobject& target, const gobject& d, int code);
int TangencyKind(const edge& e, const gobject& target, int code, bool* flag);
// How the edge's effective distance changes as the target's radius grows:
// +1, -1 or 0. It is TangencyKind's sense except for an internal contact in
// which the target is the larger circle: the distance r - r' grows with r.
int RadiusSlope(const edge& e, const gobject& target, int code);
