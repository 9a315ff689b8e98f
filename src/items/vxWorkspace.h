// Workbooks: a zip archive with one complete figure file per entry, opened
// as one figure document per entry. The workbook's template owns one
// workbook document, reused for every workbook it opens; the figure
// documents belong to the document manager. Entries are read straight from
// the archive (nothing is written to disk), and a document takes only the
// base name of its entry as its file name and title, so an entry name can
// never point anywhere. GUI thread only.
#pragma once

#include <vector>

#include <wx/docview.h>

class vxDoc;

// What the main frame's document notebook offers a workbook being opened:
// tab i shows notebook image n (nothing when either does not exist), and
// tab i is selected (nothing when it does not exist).
class vxDocNotebook {
public:
    virtual ~vxDocNotebook() = default;
    virtual void SetTabImage(int tab, int image) = 0;
    virtual void SelectTab(int tab) = 0;
};

class vxWorkspace : public wxDocument {
public:
    ~vxWorkspace() override;
    // Opens every figure made by the template's CreateDocument, in entry
    // order; entries that do not open are reported and their documents
    // closed. True only when every entry opened.
    bool OnOpenDocument(const wxString& path) override;
    // Empties the list (the documents stay open).
    void ClearDocuments();
    const std::vector<vxDoc*>& GetDocuments() const { return documents_; }

    // The main frame's notebook (none: nothing is shown or selected).
    static void SetNotebook(vxDocNotebook* notebook);

private:
    friend class vxWorkspaceTemplate;
    struct Entry {
        vxDoc* document;
        int index;  // the entry's place in the archive
    };
    std::vector<vxDoc*> documents_;
    std::vector<Entry> entries_;
    int entryCount_ = 0;
};

class vxWorkspaceTemplate : public wxDocTemplate {
public:
    using wxDocTemplate::wxDocTemplate;
    // The workbook document with one figure document per entry that has a
    // usable name, after every open document agreed to close; none when the
    // file is no readable archive, has no entries, or a document refused.
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;
    vxWorkspace& GetWorkspace() { return workspace_; }

    // The file name a figure takes from an entry name: its last part (after
    // the last "/" or "\"); empty when nothing usable is left.
    static wxString EntryFileName(const wxString& entryName);

private:
    vxWorkspace workspace_;
};
