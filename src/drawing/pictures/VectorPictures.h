#pragma once

// Vector pictures: small SVG outlines (the spring, damper and actuator
// symbols) read once into a process-wide cache keyed by their path, measured,
// and drawn on a ktDC as polylines through a transform into device pixels;
// and fixed polygon sets drawn through a transform (the force glyphs).
//
// A picture that cannot be read or parsed never throws out of a drawing:
// DrawPicture answers true and draws nothing, and the path is marked so that
// it is not read or parsed again (IsPictureUnreadable). GUI thread only.

#include <vector>

#include <wx/buffer.h>
#include <wx/geometry.h>
#include <wx/string.h>

#include "numeric/SCReal.h"
#include "numeric/s_vector.h"
#include "numeric/transform.h"
#include "platform/SvgPathReader.h"

class ktDC;

using vxPolygonSet = std::vector<std::vector<s_point>>;

// Reads the file (through the toolkit's virtual file system, so archive
// paths work) into the cache and measures it. True only when it was read
// now: false when it is cached already, cannot be opened, is empty or reads
// short, or was marked unreadable. Throws SvgException when the bytes do not
// parse (the path is then marked unreadable and nothing is cached).
bool LoadPicture(const wxString& path);
// Cached with contents.
bool IsPictureCached(const wxString& path);
// A parse of the path failed once; it is not tried again.
bool IsPictureUnreadable(const wxString& path);
// The cached bounds; for a picture not cached, measured from the file read
// by name (throws SvgException when that fails, and marks the path
// unreadable). A picture without vertices
// has the bounds (0, 0, 1, 1).
wxRect2DDouble GetPictureBounds(const wxString& path);
// Draws each path of the picture as one polyline in the context's pen.
// False when it drew; true when the picture could not be read (nothing is
// drawn and the path is marked unreadable).
bool DrawPicture(const wxString& path, ktDC* dc, const transform& toDevice);
// Parses the buffer's bytes, then turns the title's control characters into
// spaces. Throws SvgException.
void ParsePictureBuffer(SvgParser& parser, const wxMemoryBuffer& buffer);
// Each polygon with points, mapped and truncated to pixels, as a filled
// polygon (even-odd rule) or as its outline.
void DrawTransformedPolygons(ktDC* dc, const vxPolygonSet& polygons, const transform& toDevice, bool filled);

// A real to a whole pixel, truncated toward zero; infinities and values
// beyond the drawing layer's pixel limit saturate there, indeterminate
// values and NaN give 0.
int TruncateToPixel(const SCReal& v);
