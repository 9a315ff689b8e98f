#pragma once

// Writing a whole figure document as XML and reading one back, for the four
// uses of one text: figure files (and workbook entries), undo snapshots, the
// clipboard, and XML handed in from outside (PasteFromClipboard).
//
// Files: compressed (a zlib stream, gzip also read) unless the name's
// extension is "xml"; the text is UTF-16LE after the byte-order mark FF FE.
// A plain file is written only with the xml switch on. SaveDocumentFile
// writes through a temporary in the file's folder, so a failed save keeps the
// previous file. Loading inflates at most vxDoc::kMaxFigureFileBytes, checks
// that the whole text is well-formed XML before anything is read into the
// document, and fails with nothing read when it is not.
//
// Snapshots and clipboard data are the same text without byte-order mark and
// without compression.
//
// Drawing views take part through vxDocIOView: each writes its own element
// and reads its part back.
//
// GUI thread; nothing survives from one call to the next.

#include <cstddef>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "document/vxItem.h"

class vxDoc;
class vxDocXmlCommand;
class wxCustomDataObject;
class wxOutputStream;
class wxXmlOutputStream;

// What a drawing view of the document adds to its figure XML.
class vxDocIOView {
public:
    virtual ~vxDocIOView() = default;
    virtual void WriteXml(wxXmlOutputStream& writer, bool embedData) = 0;
    virtual bool ReadXmlBuffer(const void* bytes, std::size_t count) = 0;
    virtual bool ReadXmlFile(const wxString& path) = 0;
};

namespace vxDocIO {

// The program's switches: plain XML files may be saved; opening a compressed
// file leaves a plain copy beside it (name + ".xml").
void SetXmlSwitch(bool on);
bool GetXmlSwitch();
void SetConvertSwitch(bool on);
bool GetConvertSwitch();

// Whether a file of this name is compressed: unless its extension, in lower
// case, is "xml".
bool IsCompressedName(const wxString& path);

// With leftOut, a copy of the selection also gives the selected items it
// does not carry (a measurement without the items it measures).
bool WriteDocument(vxDoc& document, wxXmlOutputStream& writer, bool selectionOnly, bool withSettings,
                   bool embedData, bool withViews, vxItemWeakList* leftOut = nullptr);

// False when the plain form is asked for with the xml switch off (nothing
// written then) or when the stream or the compressor failed.
bool SaveDocument(vxDoc& document, wxOutputStream& stream, bool compress);
// The whole save of a file: refused before any file is touched when the name
// is plain and the xml switch is off; otherwise through a temporary in the
// same folder. False with the reason in error; the old file stays then.
bool SaveDocumentFile(vxDoc& document, const wxString& path, wxString& error);
// Reads the file into the document (not merging); the document's title
// becomes the name's file part. False when the file cannot be read whole.
bool LoadDocument(vxDoc& document, const wxString& path, bool compressed);

// The snapshot text (UTF-16LE, no byte-order mark) of the document.
bool WriteSnapshotText(vxDoc& document, std::string& bytes);
// The text of a saved file without its byte-order mark.
bool WriteFileText(vxDoc& document, std::string& bytes);
// Reads a whole figure text (file or snapshot) into the document, not
// merging; nothing is read unless the text is well-formed with the root `vx`.
bool ReadText(vxDoc& document, std::u16string_view text);
bool WriteSnapshot(vxDoc& document, vxDocXmlCommand& command);
bool RestoreSnapshot(vxDoc& document, vxDocXmlCommand& command);

// The selection (or everything when nothing is selected) as the "XML"
// clipboard format, with the entries of the variables and function
// variables the selected engine objects use (every entry when nothing is
// selected).
// With leftOut, the selected items the data does not carry.
bool CopyToClipboard(vxDoc& document, wxCustomDataObject& data, vxItemWeakList* leftOut = nullptr);
// Reads the data into the document, merging when allowed and the document
// already has geometry; a failure's text in message ("Parse error", or the
// geometry and graph message).
bool PasteFromClipboard(vxDoc& document, const wxCustomDataObject& data, wxString& message, bool allowMerge);
bool PasteBytes(vxDoc& document, const void* bytes, std::size_t count, wxString& message, bool allowMerge);

// Whether the bytes are well-formed XML within the parser's limits.
bool IsWellFormed(const void* bytes, std::size_t count);
// Whether they are, and their root element is `vx`: what a load, a restore
// or a paste checks before it reads anything into the document.
bool IsFigureText(const void* bytes, std::size_t count);
bool IsFigureText(std::u16string_view text);

} // namespace vxDocIO
