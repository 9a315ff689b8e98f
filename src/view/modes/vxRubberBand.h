#pragma once

// The dashed black band the region and box tools draw while the user drags
// it out, from one device point to the other with both end pixels inside
// whichever way the drag went. The context's pen and brush are kept.

#include <wx/gdicmn.h>

class ktDC;

// record: the band counts among the drawn shapes.
void DrawRubberBand(ktDC& dc, const wxPoint& from, const wxPoint& to, bool record);
