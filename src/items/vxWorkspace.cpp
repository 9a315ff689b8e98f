/*
 * Opens a zip workbook in two passes over the same archive. The template's CreateDocument lists
 * the entry names, gets the open documents closed and makes one empty figure document per usable
 * name. OnOpenDocument then reads the archive again, fills those documents and closes the ones
 * that fail. The passes are tied together by the workspace's entries, which pair each document
 * with its place in the archive, so CreateDocument has to run first.
 */
#include "items/vxWorkspace.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "document/vxDoc.h"

namespace {

// Returned by reference so that SetNotebook can assign through it; null until then, and callers
// test for that.
vxDocNotebook*& Notebook()
{
    static vxDocNotebook* notebook = nullptr;
    return notebook;
}

// The archive's entries are not trusted beyond this.
constexpr int kMaxEntries = 1000;

// The entry's bytes, at most limit + 1 of them (so that a larger one shows).
bool ReadEntry(wxInputStream& in, std::size_t limit, std::string& bytes)
{
    bytes.clear();
    char buffer[65536];
    // The size is tested before each read, so an oversized entry ends with more than limit bytes,
    // by up to one buffer, and still counts as read.
    while (bytes.size() <= limit) {
        in.Read(buffer, sizeof buffer);
        const std::size_t n = in.LastRead();
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    return in.GetLastError() == wxSTREAM_NO_ERROR || in.GetLastError() == wxSTREAM_EOF;
}

} // namespace

vxWorkspace::~vxWorkspace() = default;

void vxWorkspace::SetNotebook(vxDocNotebook* notebook) { Notebook() = notebook; }

void vxWorkspace::ClearDocuments()
{
    documents_.clear();
    entries_.clear();
}

wxString vxWorkspaceTemplate::EntryFileName(const wxString& entryName)
{
    // AfterLast returns the whole text when the separator is absent: "a/b\c" gives "c", "c" stays
    // "c", and "a/" gives an empty name.
    const wxString name = entryName.AfterLast('/').AfterLast('\\');
    if (name.empty() || name == "." || name == ".." || name.find('\0') != wxString::npos)
        return wxString();
    return name;
}

wxDocument* vxWorkspaceTemplate::CreateDocument(const wxString& path, long flags)
{
    wxFFileInputStream file(path);
    if (!file.IsOk())
        return nullptr;
    wxZipInputStream zip(file, wxConvLocal);
    if (!zip.IsOk())
        return nullptr;
    std::vector<wxString> names;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry())) {
        // Tested before the name is added: 1000 entries pass, the 1001st refuses the workbook.
        if (static_cast<int>(names.size()) >= kMaxEntries) {
            wxLogError(_("The workbook \"%s\" has too many entries."), path);
            return nullptr;
        }
        // A directory keeps its place as an empty name, so that positions in names stay positions
        // in the archive.
        names.push_back(entry->IsDir() ? wxString() : entry->GetName(wxPATH_UNIX));
    }
    // GetNextEntry returns null both at the end and on a failure; only the last error tells them
    // apart.
    if (zip.GetLastError() == wxSTREAM_READ_ERROR) {
        wxLogWarning(_("The workbook \"%s\" is damaged and is not opened."), path);
        return nullptr;
    }
    if (names.empty())
        return nullptr;
    std::vector<wxString> usable;
    for (const wxString& name : names) {
        usable.push_back(EntryFileName(name));
        if (usable.back().empty())
            wxLogWarning(_("An entry of the workbook has no usable name and is not opened: \"%s\"."), name);
    }
    // Checked before any open document is touched, so a workbook with nothing to open closes
    // nothing.
    if (std::all_of(usable.begin(), usable.end(), [](const wxString& name) { return name.empty(); }))
        return nullptr;

    // Every open document is asked first: one that refuses leaves them all
    // open. One whose changes the user gave up closes without asking again.
    wxDocManager* manager = GetDocumentManager();
    if (manager != nullptr) {
        for (wxDocument* doc : manager->GetDocumentsVector())
            if (doc->IsModified()) {
                if (!doc->OnSaveModified())
                    return nullptr;
                doc->Modify(false);
            }
        if (!manager->CloseDocuments(false))
            return nullptr;
    }

    workspace_.ClearDocuments();
    workspace_.SetFilename(path, false);
    // Counts directories and unusable names too, which makes OnOpenDocument return false for a
    // workbook that has any.
    workspace_.entryCount_ = static_cast<int>(names.size());
    for (int i = 0; i < static_cast<int>(usable.size()); ++i) {
        const wxString& name = usable[static_cast<std::size_t>(i)];
        if (name.empty())
            continue;
        wxDocument* doc = DoCreateDocument();
        auto* figure = dynamic_cast<vxDoc*>(doc);
        if (figure == nullptr) {
            delete doc;
            continue;
        }
        if (!InitDocument(figure, name, flags))
            continue;  // the toolkit deleted it
        workspace_.documents_.push_back(figure);
        // The index is the archive place, not the position in entries_: with a directory between
        // two figures, the entries hold 0 and 2.
        workspace_.entries_.push_back({figure, i});
    }
    return &workspace_;
}

bool vxWorkspace::OnOpenDocument(const wxString& path)
{
    std::set<int> opened;
    {
        wxFFileInputStream file(path);
        wxZipInputStream zip(file, wxConvLocal);
        std::size_t next = 0;
        int index = 0;
        for (std::unique_ptr<wxZipEntry> entry(file.IsOk() ? zip.GetNextEntry() : nullptr);
             entry && next < entries_.size(); entry.reset(zip.GetNextEntry()), ++index) {
            // Both sequences ascend, so one pass matches them. With entries 0 and 2, archive place
            // 1 is skipped and next stays at 1 until place 2.
            if (entries_[next].index != index)
                continue;
            vxDoc* doc = entries_[next].document;
            // Advanced before reading, so a figure that fails does not block the later ones; its
            // position is next - 1 from here on.
            ++next;
            std::string bytes;
            if (!zip.OpenEntry(*entry) || !ReadEntry(zip, vxDoc::kMaxFigureFileBytes, bytes)) {
                wxLogWarning(_("The figure \"%s\" of the workbook cannot be read."), doc->GetFilename());
                continue;
            }
            zip.CloseEntry();
            if (!doc->OpenFigureBytes(bytes, doc->GetFilename())) {
                wxLogWarning(_("The figure \"%s\" of the workbook cannot be opened: %s"), doc->GetFilename(),
                             doc->GetLastOpenError());
                continue;
            }
            opened.insert(static_cast<int>(next - 1));
        }
    }
    // The documents that stayed empty close; the others keep their order.
    std::vector<vxDoc*> kept;
    std::vector<Entry> keptEntries;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (opened.count(static_cast<int>(i)) != 0) {
            kept.push_back(entries_[i].document);
            keptEntries.push_back(entries_[i]);
            continue;
        }
        vxDoc* doc = entries_[i].document;
        // Clears the modified flag so that discarding a failed figure raises no question about
        // saving.
        doc->Modify(false);
        if (wxDocManager* manager = doc->GetDocumentManager())
            manager->CloseDocument(doc, true);
    }
    documents_ = kept;
    entries_ = keptEntries;
    if (vxDocNotebook* notebook = Notebook()) {
        // Positions in documents_ serve as tab numbers, so the tabs must stand in the same order
        // as the kept figures.
        for (std::size_t i = 0; i < documents_.size(); ++i)
            if (documents_[i]->documentMode == 1)
                notebook->SetTabImage(static_cast<int>(i), 1);
        if (!documents_.empty())
            notebook->SelectTab(0);
    }
    return static_cast<int>(documents_.size()) == entryCount_;
}
