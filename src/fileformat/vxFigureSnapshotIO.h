// The document's snapshot hook on the figure XML: undo and redo, opening and
// saving go through vxDocIO's writer and reader. A snapshot is read into
// fresh contents (the reader builds through the document's own operations on
// emptied contents, and the old ones come back whatever happens), so a text
// that fails leaves the document as it was.
#pragma once

#include "document/vxDoc.h"

class vxFigureSnapshotIO : public vxDocSnapshotIO {
public:
    void Write(vxDoc& doc, std::u16string& text) override;
    bool Read(vxDoc& doc, std::u16string_view text, Contents& into) override;
    void WriteFile(vxDoc& doc, std::u16string& text) override;
};

// Installs vxFigureSnapshotIO as the document's snapshot hook (after the
// item layer's registration, which it replaces) and the angle-mode check
// before a file is opened.
void vxRegisterFileFormat();
