#pragma once

// The gallery browser "Import a Figure": one page at a time of the gallery's
// tree (a category's subcategories and figures, a search's figures, or one
// figure's detail page), moved through with double-clicks, Back, Home and a
// trail of breadcrumbs, and a search box. Normal mode lists the local
// gallery and hands the chosen figure to the view; online-library mode lists
// the online library and opens the chosen figure as a new document; pick
// mode chooses a category for the save dialog. The windows are laid out by
// hand with fixed metrics.
//
// A chosen figure's bytes come from a repository (the online library's from
// the network): they are written, with exclusive creation, into a folder of
// this browser's own that only the user can enter, under a name of safe
// characters, and read from there by the figure reader with its limits;
// the folder goes with the browser. Nothing in it is run.
//
// GUI thread only; repository requests block it with the busy cursor shown.

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include "gallery/GalleryTempFolder.h"
#include "gallery/vxLocalFigureRepository.h"
#include "gallery/vxRemoteFigureRepository.h"
#include "document/vxItem.h"
#include "items/vxPoint.h"
#include "numeric/SCReal.h"
#include "view/core/vxGalleryDialogs.h"

class vxDrawView;
class wxBitmapButton;
class wxButton;
class wxGauge;
class wxTextCtrl;

class vxLoadFigureFromDBDialog : public wxDialog, public vxGalleryBrowser {
public:
    // Identifiers of the browser's controls.
    enum : int {
        kBackId = 1001,
        kHomeId = 1002,
        kMainButtonId = 1003,
        kSearchBoxId = 1010,
        kGoId = 1011,
        kReconnectId = 1012,
    };
    // Kinds of a text link: one that leads back, and an inactive one.
    enum : int { kLinkBack = 2, kLinkInactive = 3 };
    // The first search marker.
    static constexpr std::int32_t kFirstSearchMarker = 100000;

    class TextLink;
    class BreadcrumbDisplay;
    class TopPanel;
    class BottomPanel;
    class MainPanel;
    class RepositoryObjectDisplayPanel;
    class FigureDisplayPanel;
    class CategoryDisplayPanel;
    class FigureDetailDisplayPanel;

    // One page of the history: the ids of its category (-1 when the
    // category is not in that repository; 0, 0 for the home page), or a
    // search page with its marker in both ids.
    struct HistoryEntry {
        std::int32_t localId = 0;
        std::int32_t remoteId = 0;
        bool search = false;
    };

    // view may be null (opened from the main frame).
    vxLoadFigureFromDBDialog(vxDrawView* view, bool pickMode, bool noLocalGallery);
    ~vxLoadFigureFromDBDialog() override;

    // Lists the online library in place of the local gallery; before Run.
    void SetOnlineLibraryMode();
    // Shows the window modally; true when it ended with OK.
    bool Run() override;
    // The chosen figure's name plus ".qv".
    wxString GetImportedFileName() const { return m_importedFileName; }
    // Puts back the labels of the points the import brought (those whose x
    // differs from every point's the document held before).
    void ResetLabelLocations() override;
    // The last history entry ((0, 0) when there is none).
    HistoryEntry GetLastHistoryEntry() const;

    void UseOnlineLibrary() override { SetOnlineLibraryMode(); }
    wxString GetFigureFileName() const override { return GetImportedFileName(); }
    wxString GetFigurePath() const override { return m_figurePath; }

    // Navigation and the calls of the panels and links.
    bool NavigateTo(std::int32_t localId, std::int32_t remoteId);
    bool OpenFigure(std::int32_t localId, std::int32_t remoteId);
    bool ImportFigure();
    bool GoBack();
    void GoHome();
    void RunSearch(const wxString& text);
    bool ReloadCurrent();
    void OnLinkClicked(int kind, std::int32_t localId, std::int32_t remoteId);
    bool SelectPanel(RepositoryObjectDisplayPanel* panel);
    void OnMainButton();
    void Reconnect();
    // Scrolls the main panel by a wheel turn.
    void WheelScroll(const wxMouseEvent& event);

    bool IsPickMode() const { return m_pickMode; }
    bool IsOnlineLibraryMode() const { return m_onlineLibrary; }
    bool IsBusy() const { return m_busy; }
    const std::vector<HistoryEntry>& GetHistory() const { return m_history; }
    RepositoryObjectDisplayPanel* GetSelectedPanel() const { return m_selectedPanel; }
    const vxRepositoryFigure* GetSelectedFigure() const { return m_selectedFigure; }
    const vxRepositoryCategory* GetSelectedCategory() const { return m_selectedCategory; }
    TopPanel* GetTopPanel() const { return m_topPanel; }
    BottomPanel* GetBottomPanel() const { return m_bottomPanel; }
    MainPanel* GetMainPanel() const { return m_mainPanel; }
    vxLocalFigureRepository& GetLocalRepository() { return *m_local; }
    vxRemoteFigureRepository& GetRemoteRepository() { return *m_remote; }
    // The main-button label and the three panels laid out at once, as the
    // next idle event after a size change does.
    void LayOutAll();

    // The open browser, called back by its panels and links.
    static vxLoadFigureFromDBDialog* GetCurrent() { return s_current; }
    // Whether the online library answered when last asked; process-wide.
    static bool IsRemoteReachable() { return s_remoteReachable; }
    static void SetRemoteReachable(bool reachable) { s_remoteReachable = reachable; }

    // The pictures of the browser, read once per process.
    struct Pictures {
        wxBitmap folder, folderUp, home, refresh, cut;
    };
    static const Pictures& GetPictures();
    // The caption font of figure and category panels.
    static const wxFont& GetCaptionFont();

    // The positions of a document's points, one per distinct x coordinate
    // (the first met), compared as extended reals.
    struct PointXLess {
        bool operator()(const s_point& a, const s_point& b) const { return SCRealLess(a.x, b.x); }
    };
    using PointSet = std::set<s_point, PointXLess>;
    const PointSet& GetPreviousPoints() const { return m_previousPoints; }

private:
    void SetMainButtonLabel(const wxString& label);
    void LayOutRightHandButtons();
    void BusyCursorOn();
    void BusyCursorOff();
    void StartGauge();
    // Busy until the next idle event, the busy cursor on, the main panel
    // frozen and scrolled to its top, the gauge started, nothing selected.
    void BeginLongChange();
    void ShowConnectionFailure();
    // Ends the modal loop with the code (or only notes it when the window
    // is not running modally).
    void EndWith(int code);
    // A remote listing or fetch failed: the flag goes false, Reconnect is
    // shown and every page is stale.
    void RemoteFetchFailed();
    bool ImportOnline();
    bool ImportIntoView();
    void OnIdle(wxIdleEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSearchCommand(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnWheel(wxMouseEvent& event);

    vxDrawView* m_view;
    bool m_pickMode;
    bool m_onlineLibrary = false;
    std::unique_ptr<vxLocalFigureRepository> m_local;
    std::unique_ptr<vxRemoteFigureRepository> m_remote;
    TopPanel* m_topPanel = nullptr;
    MainPanel* m_mainPanel = nullptr;
    BottomPanel* m_bottomPanel = nullptr;
    RepositoryObjectDisplayPanel* m_selectedPanel = nullptr;
    const vxRepositoryFigure* m_selectedFigure = nullptr;
    const vxRepositoryCategory* m_selectedCategory = nullptr;
    std::vector<HistoryEntry> m_history;
    std::int32_t m_searchCounter = kFirstSearchMarker;
    wxString m_lastSearchText;
    wxString m_importedFileName;
    wxString m_figurePath;
    GalleryTempFolder m_tempFolder;
    PointSet m_previousPoints;
    bool m_modalRunning = false;
    bool m_needsLayout = false;
    bool m_busy = false;
    int m_busyCursors = 0;
    vxLoadFigureFromDBDialog* m_previousCurrent = nullptr;

    static vxLoadFigureFromDBDialog* s_current;
    static bool s_remoteReachable;
};

// The child windows of the browser.

class vxLoadFigureFromDBDialog::TextLink : public wxStaticText {
public:
    TextLink(wxWindow* parent, int kind, std::int32_t localId, std::int32_t remoteId, const wxString& label);
    int kind;
    std::int32_t localId;
    std::int32_t remoteId;

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
};

class vxLoadFigureFromDBDialog::BreadcrumbDisplay : public wxWindow {
public:
    explicit BreadcrumbDisplay(wxWindow* parent);
    void AddBreadcrumb(const wxString& name, int kindValue, std::int32_t localId, std::int32_t remoteId);
    void RemoveLastBreadcrumb();
    void LayOut();
    std::size_t GetCount() const { return m_links.size(); }
    // The last breadcrumb's ids; false without breadcrumbs.
    bool GetLastIds(std::int32_t& localId, std::int32_t& remoteId) const;
    const std::vector<TextLink*>& GetLinks() const { return m_links; }
    const std::vector<wxStaticText*>& GetSeparators() const { return m_separators; }

private:
    std::vector<TextLink*> m_links;
    std::vector<wxStaticText*> m_separators;
    std::vector<int> m_kinds;
};

class vxLoadFigureFromDBDialog::TopPanel : public wxWindow {
public:
    explicit TopPanel(wxWindow* parent);
    void Build();
    void LayOut();
    void LayOutRightHandButtons();
    wxBitmapButton* back = nullptr;
    wxBitmapButton* home = nullptr;
    wxBitmapButton* reconnect = nullptr;
    wxTextCtrl* searchBox = nullptr;
    wxButton* go = nullptr;
    BreadcrumbDisplay* breadcrumbs = nullptr;
};

class vxLoadFigureFromDBDialog::BottomPanel : public wxWindow {
public:
    explicit BottomPanel(wxWindow* parent);
    void Build();
    void LayOut();
    wxButton* mainButton = nullptr;
    wxButton* cancel = nullptr;
    wxGauge* gauge = nullptr;
};

class vxLoadFigureFromDBDialog::MainPanel : public wxScrolledWindow {
public:
    explicit MainPanel(wxWindow* parent);
    ~MainPanel() override;
    using Page = std::vector<RepositoryObjectDisplayPanel*>;

    bool ShowPage(vxCategoryList& categories, vxFigureList& figures, bool sort);
    bool ShowFigureDetail(std::unique_ptr<vxRepositoryFigure> figure);
    bool PopPage(bool force);
    bool PopToHome();
    bool ShowCurrentPage(bool show);
    void LayOut();
    // The panels of the top page (empty without pages).
    const Page& TopPage() const;
    bool IsTopPageUpToDate() const { return !m_upToDate.empty() && m_upToDate.back(); }
    void MarkAllPagesStale();
    std::size_t GetPageCount() const { return m_pages.size(); }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void DestroyPage(Page& page);

    std::vector<Page> m_pages;
    std::vector<bool> m_upToDate;
};

class vxLoadFigureFromDBDialog::RepositoryObjectDisplayPanel : public wxWindow {
public:
    enum Kind : int { kFigure = 1, kCategory = 2, kDetail = 3 };
    RepositoryObjectDisplayPanel(wxWindow* parent, std::unique_ptr<vxRepositoryObject> record);
    virtual void Paint(wxDC& dc) = 0;
    virtual void LayOut() = 0;
    virtual int GetKind() const = 0;
    virtual vxRepositoryFigure* GetFigureRecord() const { return nullptr; }
    virtual vxRepositoryCategory* GetCategoryRecord() const { return nullptr; }
    virtual bool IsSelected() const = 0;
    void Select();
    TextLink* GetCaption() const { return m_caption; }
    const vxRepositoryObject& GetRecord() const { return *m_record; }

protected:
    // The colour of the panel's face: white, or the selection's colour.
    wxColour FaceColour() const;
    // The selected frame of figure and category panels.
    void PaintSelection(wxDC& dc);
    virtual void OnClick(wxMouseEvent& event);
    virtual void OnDoubleClick(wxMouseEvent& event) = 0;

    std::unique_ptr<vxRepositoryObject> m_record;
    TextLink* m_caption = nullptr;

private:
    void OnPaintEvent(wxPaintEvent& event);
    void OnWheel(wxMouseEvent& event);
};

class vxLoadFigureFromDBDialog::FigureDisplayPanel : public RepositoryObjectDisplayPanel {
public:
    FigureDisplayPanel(wxWindow* parent, std::unique_ptr<vxRepositoryFigure> figure);
    void Paint(wxDC& dc) override;
    void LayOut() override;
    int GetKind() const override { return kFigure; }
    vxRepositoryFigure* GetFigureRecord() const override;
    bool IsSelected() const override;
    // Where the picture is drawn, in panel pixels.
    virtual wxPoint PicturePosition() const;

protected:
    void OnDoubleClick(wxMouseEvent& event) override;
};

class vxLoadFigureFromDBDialog::CategoryDisplayPanel : public RepositoryObjectDisplayPanel {
public:
    CategoryDisplayPanel(wxWindow* parent, std::unique_ptr<vxRepositoryCategory> category);
    void Paint(wxDC& dc) override;
    void LayOut() override;
    int GetKind() const override { return kCategory; }
    vxRepositoryCategory* GetCategoryRecord() const override;
    bool IsSelected() const override;

protected:
    void OnDoubleClick(wxMouseEvent& event) override;

private:
    // The name, with the figure count when the category has one.
    wxString CaptionText() const;
};

class vxLoadFigureFromDBDialog::FigureDetailDisplayPanel : public FigureDisplayPanel {
public:
    FigureDetailDisplayPanel(wxWindow* parent, std::unique_ptr<vxRepositoryFigure> figure);
    void Paint(wxDC& dc) override;
    void LayOut() override;
    int GetKind() const override { return kDetail; }
    wxPoint PicturePosition() const override;
    wxStaticText* GetHeader() const { return m_header; }
    wxStaticText* GetFooter() const { return m_footer; }

protected:
    void OnClick(wxMouseEvent& event) override;
    void OnDoubleClick(wxMouseEvent& event) override;

private:
    wxStaticText* m_header = nullptr;
    wxStaticText* m_footer = nullptr;
};

// Collects the positions of the points it visits.
class vxPointVisitor : public vxItemVisitor {
public:
    using vxItemVisitor::Visit;
    void Visit(vxPoint& point, const vxItemWeak& self) override;
    vxLoadFigureFromDBDialog::PointSet points;
};

// Puts the label of every visited point whose x coordinate is not in the
// set back beside the point.
class vxResetLabelLocationVisitor : public vxItemVisitor {
public:
    vxResetLabelLocationVisitor(vxDrawView* view, const vxLoadFigureFromDBDialog::PointSet& previous)
        : m_view(view), m_previous(previous)
    {
    }
    using vxItemVisitor::Visit;
    void Visit(vxPoint& point, const vxItemWeak& self) override;

private:
    vxDrawView* m_view;
    const vxLoadFigureFromDBDialog::PointSet& m_previous;
};
