// The undo history of a figure document: each entry is a snapshot of the
// whole document (UTF-16LE XML, held zlib-compressed), and undo and redo
// replace the document's contents by the snapshot of the neighbouring entry.
//
// A command belongs to the document it was made for (a weak reference): it is
// never applied to another one. Applying parses the snapshot into fresh
// contents and swaps them in only when the whole snapshot was read; on any
// failure the document, and the history position, stay as they were.
#pragma once

#include <cstdint>
#include <memory>

#include <wx/cmdproc.h>
#include <wx/weakref.h>

class vxDoc;

class vxDocXmlCommand : public wxCommand {
public:
    vxDocXmlCommand(bool canUndo, const wxString& label, vxDoc* doc);
    ~vxDocXmlCommand() override;

    // A writable text buffer of length bytes (both buffers freed first);
    // length 0 answers the current text buffer and changes nothing.
    std::uint8_t* AllocateXml(std::uint32_t length);
    // Keeps only the compressed copy when compression works.
    bool Compress();
    // The text, decompressed when needed; null when there is none.
    const std::uint8_t* GetXml();
    // Frees the text while a compressed copy exists.
    void DropXml();

    std::uint32_t GetXmlLength() const { return xmlLength_; }
    std::uint32_t GetCompressedLength() const { return compressedLength_; }
    bool HasCompressed() const { return compressed_ != nullptr; }
    const std::uint8_t* GetCompressed() const { return compressed_.get(); }

    bool Do() override;
    bool Undo() override { return false; }
    // The document the snapshot belongs to; null once it is gone.
    vxDoc* GetDocument() const { return doc_.get(); }
    bool CanUndo() const override { return canUndoFlag_; }

    // Test access: replaces the compressed copy by other bytes.
    void ReplaceCompressedForTesting(const std::uint8_t* bytes, std::uint32_t length);

private:
    bool Apply();

    bool canUndoFlag_;
    wxWeakRef<vxDoc> doc_;
    std::uint32_t xmlLength_ = 0;
    std::unique_ptr<std::uint8_t[]> xml_;
    std::uint32_t compressedLength_ = 0;
    std::unique_ptr<std::uint8_t[]> compressed_;
};

class vxDocXmlCommandProcessor : public wxCommandProcessor {
public:
    // -1: no limit on the number of commands.
    explicit vxDocXmlCommandProcessor(int maxCommands = -1) : wxCommandProcessor(maxCommands) {}

    // The command before the current one; null at the first or with no
    // current one.
    wxCommand* GetPreviousCommand() const;
    // Applies the previous command; the position stays when that fails.
    // Both refuse while the document is inside an undo step (an addition
    // waiting for its conflict to be resolved, a value being typed): the
    // snapshot they would load lies before that step, so its changes would
    // go with the step before it. Refusing, not greying: the open step's own
    // mode takes the undo key first and ends the step itself.
    bool Undo() override;
    bool Redo() override;
    bool CanUndo() const override;
    // The number of commands and the index of the current one (-1 none).
    int GetCount() const { return static_cast<int>(m_commands.GetCount()); }
    int GetCurrentIndex() const;
};
