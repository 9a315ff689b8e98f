#pragma once
// What the symbolic construction steps share: the registration of the
// output's edges whose relation now holds, the distance a constraint edge
// prescribes between its ends (sign and radii chosen by the branch the
// numeric step took), incidence lookups and the shift that makes two
// circles touch.
#include "engine/graph/gobject.h"
#include "engine/symgeom/SymLine.h"
#include "symbolic/nodes/SymScalar.h"

class FigureVariableManager;
class SymConstruction;

// The engine's variable manager behind a step's context, or null.
FigureVariableManager* FigureManagerOf(const SymConstruction& step);
// What every symbolic step does once its output is computed: its edges whose
// relation now holds are registered with the manager.
void RegisterStepOutput(const SymConstruction& step, const SCGObject& output);

// Each consumed edge of the output whose other end is missing or already
// solved in this pass becomes a known relation.
void RegisterOutputEdges(FigureVariableManager& manager, gobject* output);

// The signed centre-to-centre, centre-to-line or line-to-line distance the
// edge prescribes; 0 for ends of other kinds.
SymScalar SignedEdgeValue(const FigureVariableManager& manager, const gobject* edge, int branch);
// Tangency: r; distance: value + r; negated when branch > 0. Other edges:
// their value.
SymScalar CentreLineDistance(const FigureVariableManager& manager, const gobject* edge, const gobject* centre,
                             const gobject* line, int branch);
// Incidence: the circle's radius. Tangency: r1 + r2 for branch < 1, else
// the larger minus the smaller; distance: the same plus the value apart,
// less the value nested (as the numeric step measures it). Other edges: 0.
SymScalar CentreCentreDistance(const FigureVariableManager& manager, const gobject* edge, const gobject* first,
                               const gobject* second, int branch);

// Whether two edge values are the same: their difference simplifies to zero.
bool SameEdgeValue(const SymScalar& a, const SymScalar& b);

// The first active incident edge of vertex of that type id leading to other.
gobject* FindIncidentEdge(const gobject* vertex, const gobject* other, int typeId);
bool IsIncident(const gobject* vertex, const gobject* other);
// Whether the two curves touch and the point lies on both.
bool IsTangencyPoint(const gobject* first, const gobject* second, const gobject* point);

// The line's polar normal angle, turned towards the output, as the
// direction from the solved point s to the output.
void RecordTangentDirection(FigureVariableManager& manager, gobject* output, gobject* s, const SymLine& line);
// The same for every point incident with v other than the output.
void RecordIncidentDirections(FigureVariableManager& manager, gobject* output, const gobject* v,
                              const SymLine& line);

// The directions a point placed by two distance conditions implies: along
// the lines it lies on, from the centres of the circles it lies on, and
// from a circle's centre where a line it lies on touches the circle.
void RecordDistanceStepDirections(FigureVariableManager& manager, gobject* output, gobject* edge1,
                                  gobject* first, gobject* edge2, gobject* second);

// Two circles whose centres lie d apart, with radii r1 and r2 depending on
// one free quantity s through the multipliers k1 and k2: s is chosen so that
// they touch (from outside when they lie apart, inside when the second holds
// the first), and r1 += k1 s, r2 += k2 s, t += s. A zero multiplier sum or
// difference leaves them.
void AdjustRadiiForTangency(SymScalar d, SymScalar& r1, SymScalar& r2, SymScalar& t, int k1, int k2);
