// STAND-IN: the snapshot writer and reader of the undo history, the least the
// document needs until the figure file format lands. It writes the items
// (points, lines, circles, conics, labels, the value annotations and
// measurements, distance constraints, pictures with their key, data and the
// stored picture's mask, text boxes, expressions and expression annotations,
// with style, placement and draw order),
// the engine objects behind them (points, segments, vectors, lines, circles,
// conics, distances), and the variables and function
// variables, as XML text; it reads such a text back into fresh contents and
// refuses any text it cannot read whole (an object or item kind it does not
// know, a broken reference, a damaged value or malformed XML).
#pragma once

#include "document/vxDoc.h"

class vxStandInSnapshotIO : public vxDocSnapshotIO {
public:
    void Write(vxDoc& doc, std::u16string& text) override;
    bool Read(vxDoc& doc, std::u16string_view text, Contents& into) override;
};
