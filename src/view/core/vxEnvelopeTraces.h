#pragma once

// The arithmetic of an envelope's traces in a drawing view: the parameter
// values it draws, and the area of its off-screen picture.

#include <vector>

#include <wx/gdicmn.h>

#include "numeric/SCReal.h"

// No envelope ever draws more traces than this.
inline constexpr int kMaxEnvelopeTraces = 200;

// The values start + i step for i = 0 .. count - 1 (count truncated, at
// most kMaxEnvelopeTraces): step (end - start) / (count - 1), or one trace
// at start for a count of 1. None for a count below 1, a start above the
// end, or any value, count or step that is not a finite number, so the
// walk always ends whatever a file holds.
std::vector<SCReal> EnvelopeTraceValues(SCReal start, SCReal end, SCReal count);

// The visible rectangle grown by half its width on the left and right and
// half its height at the top and bottom.
wxRect DoubledVisibleRect(const wxRect& visible);

// The part of the measured trace area that is drawn into the picture: the
// area clipped to the doubled visible rectangle (so a zoomed-in envelope
// whose traces reach far beyond the view still shows); empty when the two
// do not meet or the area is empty.
wxRect ClipTraceArea(const wxRect& measured, const wxRect& doubled);
