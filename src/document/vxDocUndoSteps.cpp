// Undo steps, rollback, the update holds, and the snapshots the history keeps.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/menu.h>

#include "document/vxDoc.h"
#include "document/vxDocXmlCommand.h"

namespace {
// One snapshot reader and writer serves all documents of the process. While it is empty, snapshots
// come out empty and restores fail.
std::shared_ptr<vxDocSnapshotIO> gSnapshotIO;
}

void vxDoc::SetSnapshotIO(std::shared_ptr<vxDocSnapshotIO> io) { gSnapshotIO = std::move(io); }

// ---- scopes ----

vxDocUndo::vxDocUndo(vxDoc* doc, const wxString& label) : doc_(doc)
{
    if (doc_ != nullptr)
        doc_->BeginUndoStep(label);
}

vxDocUndo::~vxDocUndo()
{
    if (doc_ != nullptr)
        doc_->EndUndoStep(notCommitted_);
}

void vxDocUndo::MarkForRollback()
{
    // The restore waits until the outermost step ends, however deep the scope that asked for it.
    if (doc_ != nullptr)
        doc_->RequestRollback();
}

vxDocUnrecordedChange::vxDocUnrecordedChange(vxDoc* doc) : doc_(doc)
{
    if (doc_ != nullptr)
        doc_->BeginUnrecordedChange();
}

vxDocUnrecordedChange::~vxDocUnrecordedChange()
{
    if (doc_ != nullptr)
        doc_->EndUnrecordedChange();
}

vxDocResolveConstraints::vxDocResolveConstraints(vxDoc* doc) : doc_(doc)
{
    if (doc_ != nullptr)
        doc_->HoldDeferredUpdate();
}

vxDocResolveConstraints::~vxDocResolveConstraints()
{
    if (doc_ != nullptr)
        doc_->ReleaseDeferredUpdate();
}

vxDocSuspendUpdates::vxDocSuspendUpdates(vxDoc* doc) : doc_(doc)
{
    if (doc_ != nullptr)
        doc_->SuspendUpdates();
}

vxDocSuspendUpdates::~vxDocSuspendUpdates()
{
    if (doc_ != nullptr)
        doc_->ResumeUpdates();
}

vxDocSymbolicUpdateHold::vxDocSymbolicUpdateHold(vxDoc* doc) : doc_(doc)
{
    if (doc_ != nullptr) {
        // The former value is kept so that holds nest: an inner hold puts back true, and only the
        // outer one puts back what was there before.
        was_ = doc_->operationInProgress;
        doc_->operationInProgress = true;
    }
}

vxDocSymbolicUpdateHold::~vxDocSymbolicUpdateHold()
{
    if (doc_ != nullptr)
        doc_->operationInProgress = was_;
}

// ---- steps ----

void vxDoc::BeginUndoStep(const wxString& label)
{
    // An outermost step opened during an unrecorded change is marked here, so its end stores no
    // command even if that change is over by then.
    if (undoDepth_ == 0 && unrecordedDepth_ > 0) {
        stepUnrecorded_ = true;
    } else if (undoDepth_ == 0) {
        undoLabel_ = label;
        // Undo runs the command before the current one, so the history also needs the state before
        // its first step. That step therefore stores two snapshots: this one, and the one
        // EndUndoStep writes.
        if (!stateRecorded_) {
            auto* command = new vxDocXmlCommand(true, label, this);
            WriteSnapshot(*command);
            if (!StoreUndoCommand(command))
                delete command;
            stateRecorded_ = true;
        }
        // EndUndoStep compares with this to tell whether an abandoned step changed anything.
        stepGeneration_ = changeGeneration_;
    }
    ++undoDepth_;
}

void vxDoc::EndUndoStep(bool notCommitted)
{
    if (undoDepth_ <= 0)
        return;
    // Plots and tables left behind by changed variables go in this step,
    // which one undo then takes back whole.
    if (undoDepth_ == 1 && !notCommitted && !rollbackRequested_)
        RunPendingPlotRefresh();
    // Only the outermost end goes on, so an inner step's notCommitted has no effect. The refresh
    // above ran while the depth was still 1, so a step opened within it nests instead of storing a
    // command of its own.
    if (--undoDepth_ > 0)
        return;
    if (stepUnrecorded_) {
        stepUnrecorded_ = false;
        rollbackRequested_ = false;
        return;
    }
    if (rollbackRequested_) {
        // Cleared before the restore, which opens and closes a step itself: the end of that step
        // would find the request still set and restore again without end.
        rollbackRequested_ = false;
        RestoreCurrentSnapshot();
        return;
    }
    // A restore runs inside a step too; restoring_ keeps the end of that step from starting
    // another restore.
    if (notCommitted) {
        // A step that changed the document without committing would leave
        // its change unrecorded, and the next undo would lose it with the
        // step before: the document goes back to the recorded state instead.
        if (!restoring_ && changeGeneration_ != stepGeneration_)
            RestoreCurrentSnapshot();
        return;
    }
    auto* command = new vxDocXmlCommand(true, undoLabel_, this);
    WriteSnapshot(*command);
    if (!StoreUndoCommand(command))
        delete command;
}

// A true answer means the processor now owns the command; on false the caller must delete it.
bool vxDoc::StoreUndoCommand(vxDocXmlCommand* command)
{
    wxCommandProcessor* processor = GetCommandProcessor();
    if (processor == nullptr)
        return false;
    if (processor->GetEditMenu() == nullptr) {
        // A console program (the tests without a display) has no windows.
        auto* app = wxDynamicCast(wxAppConsole::GetInstance(), wxApp);
        auto* frame = app != nullptr ? wxDynamicCast(app->GetTopWindow(), wxFrame) : nullptr;
        if (frame != nullptr && frame->GetMenuBar() != nullptr) {
            wxMenu* menu = nullptr;
            if (frame->GetMenuBar()->FindItem(wxID_UNDO, &menu) != nullptr && menu != nullptr)
                processor->SetEditMenu(menu);
        }
    }
    // Store adds the command without running it, since the document already holds the change, and
    // discards the commands that could have been redone.
    processor->Store(command);
    processor->SetMenuStrings();
    return true;
}

// The current command holds the last recorded state, so running it drops whatever came after. With
// an empty history the document stays as it is.
void vxDoc::RestoreCurrentSnapshot()
{
    wxCommandProcessor* processor = GetCommandProcessor();
    wxCommand* current = processor ? processor->GetCurrentCommand() : nullptr;
    if (current == nullptr)
        return;
    symbolicUpdatePending_ = false;
    current->Do();
}

void vxDoc::ClearUndoHistory()
{
    if (wxCommandProcessor* processor = GetCommandProcessor())
        processor->ClearCommands();
    // Makes the next step record the state before it again, so that it can be undone.
    stateRecorded_ = false;
}

// ---- holds ----

void vxDoc::ResumeUpdates()
{
    if (suspendCount_ > 0)
        --suspendCount_;
}

void vxDoc::ReleaseDeferredUpdate()
{
    if (deferredCount_ <= 0)
        return;
    if (--deferredCount_ > 0)
        return;
    UpdateNumericResults();
    UpdateAllViews();
}

void vxDoc::SelectionChanged()
{
    selectionStale_ = true;
    commandStateStale_ = true;
    if (selection_)
        selection_->MarkStale();
    UpdateAllViews();
}

// ---- snapshots ----

void vxDoc::WriteSnapshotText(std::u16string& text)
{
    text.clear();
    if (gSnapshotIO)
        gSnapshotIO->Write(*this, text);
}

void vxDoc::WriteFileText(std::u16string& text)
{
    text.clear();
    if (gSnapshotIO)
        gSnapshotIO->WriteFile(*this, text);
}

// After the exchange the caller's object holds the old contents and lets go of them when it is
// destroyed. A second exchange with the same object would put them back.
void vxDoc::ExchangeContents(vxDocSnapshotIO::Contents& other)
{
    std::swap(items_, other.items);
    std::swap(engine_, other.engine);
    std::swap(mechanics_, other.mechanics);
    std::swap(variables_.entries, other.variables.entries);
    std::swap(functions_.entries, other.functions.entries);
}

void vxDoc::WriteSnapshot(vxDocXmlCommand& command)
{
    std::u16string text;
    WriteSnapshotText(text);
    // At most 1073741823 units pass, so the doubled byte count, 2147483646, fits in 32 bits.
    // Otherwise the command gets no bytes.
    if (text.empty() || text.size() > 0x7fffffffu / 2)
        return;
    std::uint8_t* bytes = command.AllocateXml(static_cast<std::uint32_t>(text.size() * 2));
    // The low byte goes first on every platform: 0x20AC is stored as AC 20, and RestoreSnapshot
    // joins the pair in the same order.
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<std::uint8_t>(text[i] & 0xff);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    command.Compress();
}

bool vxDoc::RestoreSnapshot(const std::uint8_t* bytes, std::size_t length)
{
    lastRestoreError_.clear();
    if (!gSnapshotIO || bytes == nullptr || length == 0 || length % 2 != 0) {
        lastRestoreError_ = _("The undo snapshot is damaged.");
        return false;
    }
    std::u16string text(length / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    if (!SwapInSnapshotText(text))
        return false;
    // Showing or hiding the axes is a view setting that no step records:
    // the restored axes take the choice in force (display kind 11, axes only).
    if (axesShown_ >= 0 && items_)
        for (const vxItemShared& item : items_->priority.Items())
            if (item->GetDisplayKind() == 11) {
                // An axesShown_ of 1 shows the axes and 0 hides them; a negative value leaves them
                // as the snapshot has them.
                vxDisplayProperties style = item->GetDisplayProperties();
                style.SetVisible(axesShown_ == 1);
                item->SetDisplayProperties(style);
            }
    return true;
}

bool vxDoc::SwapInSnapshotText(std::u16string_view text)
{
    if (!gSnapshotIO)
        return false;
    vxDocSnapshotIO::Contents fresh;
    bool read = false;
    readRefusal_.clear();
    {
        // Updates are suspended for the read alone, so that nothing solves half-read contents; the
        // block ends before the exchange.
        vxDocSuspendUpdates suspended(this);
        read = gSnapshotIO->Read(*this, text, fresh);
    }
    if (!read) {
        lastRestoreError_ = readRefusal_.empty() ? _("The undo snapshot could not be read.") : readRefusal_;
        return false;
    }
    // The old contents go only now, after the new ones were read whole.
    ExchangeContents(fresh);
    conflictMarked_.clear();  // they were objects of the engine just replaced
    if (engine_)
        InstallEngineHandlers(*engine_);
    symbolicUpdatePending_ = false;
    plotsWaitForVariables_ = false;
    NoteContentsChanged();
    return true;
}
