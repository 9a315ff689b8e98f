/*
 * Keeps snapshots of the document as compressed bytes in memory and puts one back when its command
 * runs. Each command holds a whole state, not a change, so undo runs the command before the
 * current one and redo runs the next. A command is filled by AllocateXml, then by the caller
 * writing the bytes, then packed by Compress; Do later unpacks them, hands them to the document's
 * RestoreSnapshot and drops the plain copy again. Undo and redo are refused while the document has
 * a step open.
 */
#include "document/vxDocXmlCommand.h"

#include <cstring>

#include <wx/log.h>
#include <zlib.h>

#include "document/vxDoc.h"

vxDocXmlCommand::vxDocXmlCommand(bool canUndo, const wxString& label, vxDoc* doc)
    : wxCommand(canUndo, label), canUndoFlag_(canUndo), doc_(doc)
{
}

vxDocXmlCommand::~vxDocXmlCommand() = default;

std::uint8_t* vxDocXmlCommand::AllocateXml(std::uint32_t length)
{
    // A zero length allocates nothing and leaves the bytes already held as they are.
    if (length == 0)
        return xml_.get();
    compressed_.reset();
    compressedLength_ = 0;
    xml_ = std::make_unique<std::uint8_t[]>(length);
    xmlLength_ = length;
    return xml_.get();
}

bool vxDocXmlCommand::Compress()
{
    if (compressed_ || !xml_)
        return false;
    // compressBound: room even for text that does not shrink.
    uLongf size = compressBound(xmlLength_);
    auto scratch = std::make_unique<std::uint8_t[]>(size);
    // The fastest level: a snapshot is written at the end of every step, and
    // the history keeps it only in memory (every level reads back alike).
    if (compress2(scratch.get(), &size, xml_.get(), xmlLength_, Z_BEST_SPEED) != Z_OK)
        return false;
    // The scratch buffer has the worst-case size, so only the bytes really used are copied.
    // xmlLength_ keeps the plain length, which GetXml needs for unpacking.
    compressed_ = std::make_unique<std::uint8_t[]>(size);
    std::memcpy(compressed_.get(), scratch.get(), size);
    compressedLength_ = static_cast<std::uint32_t>(size);
    xml_.reset();
    return true;
}

const std::uint8_t* vxDocXmlCommand::GetXml()
{
    // Unpacking that fails or gives another length than the recorded one leaves xml_ null, which
    // Apply reports as damage.
    if (!xml_ && compressed_ && xmlLength_ > 0) {
        auto text = std::make_unique<std::uint8_t[]>(xmlLength_);
        uLongf size = xmlLength_;
        if (uncompress(text.get(), &size, compressed_.get(), compressedLength_) == Z_OK && size == xmlLength_)
            xml_ = std::move(text);
    }
    return xml_.get();
}

void vxDocXmlCommand::DropXml()
{
    // Without a compressed copy the plain bytes are the only ones, so they stay.
    if (compressed_)
        xml_.reset();
}

void vxDocXmlCommand::ReplaceCompressedForTesting(const std::uint8_t* bytes, std::uint32_t length)
{
    xml_.reset();
    compressed_ = std::make_unique<std::uint8_t[]>(length);
    std::memcpy(compressed_.get(), bytes, length);
    compressedLength_ = length;
}

bool vxDocXmlCommand::Do()
{
    if (xmlLength_ == 0)
        return false;
    return Apply();
}

bool vxDocXmlCommand::Apply()
{
    vxDoc* doc = doc_.get();
    if (doc == nullptr)
        return false;
    bool applied = false;
    // Nothing the restore does is a step of its own, nor a change to undo.
    const bool wasRestoring = std::exchange(doc->restoring_, true);
    {
        // Steps opened during the restore nest in this one. It must end before restoring_ is put
        // back, because its end tests that flag.
        vxDocUndo dummy(doc, "dummy");
        const std::uint8_t* text = GetXml();
        if (text == nullptr)
            doc->lastRestoreError_ = _("The undo snapshot is damaged.");
        applied = text != nullptr && doc->RestoreSnapshot(text, xmlLength_);
        DropXml();
        if (applied) {
            doc->UpdateResults(false);
            doc->UpdateAllViews();
        }
        // Whatever the selection showed belongs to the items just replaced.
        doc->SelectionChanged();
    }
    doc->restoring_ = wasRestoring;
    if (!applied)
        wxLogError("%s", doc->GetLastRestoreError());
    return applied;
}

// ---- processor ----

wxCommand* vxDocXmlCommandProcessor::GetPreviousCommand() const
{
    if (!m_currentCommand)
        return nullptr;
    const auto previous = m_currentCommand->GetPrevious();
    return previous ? static_cast<wxCommand*>(previous->GetData()) : nullptr;
}

namespace {
bool InsideStep(wxCommand* current)
{
    auto* command = dynamic_cast<vxDocXmlCommand*>(current);
    vxDoc* doc = command != nullptr ? command->GetDocument() : nullptr;
    return doc != nullptr && doc->GetUndoDepth() > 0;
}
} // namespace

bool vxDocXmlCommandProcessor::Redo()
{
    if (InsideStep(GetCurrentCommand()))
        return false;
    return wxCommandProcessor::Redo();
}

bool vxDocXmlCommandProcessor::Undo()
{
    if (InsideStep(GetCurrentCommand()))
        return false;
    wxCommand* previous = GetPreviousCommand();
    if (previous == nullptr || !previous->CanUndo())
        return false;
    // The position moves only once the restore has worked, so a damaged snapshot leaves the
    // current command in place.
    if (!DoCommand(*previous))
        return false;
    m_currentCommand = m_currentCommand->GetPrevious();
    SetMenuStrings();
    return true;
}

// The oldest command only serves as a state to go back to: with three commands stored, at most two
// undos are possible.
bool vxDocXmlCommandProcessor::CanUndo() const
{
    const wxCommand* previous = GetPreviousCommand();
    return previous != nullptr && previous->CanUndo();
}

int vxDocXmlCommandProcessor::GetCurrentIndex() const
{
    if (!m_currentCommand)
        return -1;
    // Counted from the oldest command, which is 0; -1 means there is no current command.
    int index = 0;
    for (auto node = m_commands.GetFirst(); node; node = node->GetNext(), ++index)
        if (node == m_currentCommand)
            return index;
    return -1;
}
