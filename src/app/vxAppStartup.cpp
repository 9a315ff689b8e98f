// Start-up and shutdown of the application, in their fixed orders.
#include "app/vxApp.h"

#include <clocale>

#include <wx/display.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>
#include <xercesc/util/PlatformUtils.hpp>

#include "app/CheckFrameSize.h"
#include "app/FirstShow.h"
#include "view/core/vxAppHooks.h"
#include "app/vxArtProvider.h"
#include "app/vxFrame.h"
#include "app/vxResourceArchiveHandler.h"
#include "app/vxTerminationSignal.h"
#include "app/vxToolPanel.h"
#include "app/vxUpdateChecker.h"
#include "app/wxLocaleEx.h"
#include "dialogs/vxStylePropertyEditors.h"
#include "document/vxBackgroundEvaluate.h"
#include "document/vxDisplayDefaults.h"
#include "document/vxDisplayProperties.h"
#include "document/vxDoc.h"
#include "operations/vxDocOperationsRegistration.h"
#include "drawing/images/vxResourcePath.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxImageManager.h"
#include "items/vxItemsRegistration.h"
#include "items/vxWorkspace.h"
#include "toolkit/CustomColourPalette.h"
#include "toolkit/FileSystemLinks.h"
#include "toolkit/SettingsStore.h"
#include "toolkit/wxConfigEx.h"
#include "toolkit/wxDocManagerEx.h"
#include "toolkit/wxXmlResourceEx.h"
#include "view/core/vxDrawView.h"
#include "view/core/vxFrameInterface.h"
#include "view/core/vxInterfaceLanguages.h"
#include "view/export/vxHtmlPageWriter.h"
#include "applets/AppletSupportCode.h"
#include "toolkit/WxText.h"
#include "view/export/vxAppletExport.h"

namespace {

const char* const kRecentFilesPath = "/MRU";
const char* const kTypeNames[] = {"PL Doc", "PL View"};

// What stays registered for the life of the process: the layers' hooks and
// the toolkit's handlers, which the toolkit owns once added.
void RegisterOnce()
{
    static const bool done = [] {
        vxRegisterItems();
        vxRegisterDocumentOperations();
        vxRegisterFileFormat();
        SetResourcePathLookup([](const wxString& name) { return vxApp::GetResourcePath(name); });
        HtmlPageWriter::SetProgramFolderLookup([] { return GetProgramFolder(); });
        wxFileSystem::AddHandler(new vxResourceArchiveHandler);
        wxFileSystem::AddHandler(new wxHyperlinkFSHandler);
        wxFileSystem::AddHandler(new vxResourceArchiveHandler);
        wxImage::AddHandler(new wxPNGHandler);
        wxImage::AddHandler(new wxJPEGHandler);
        wxImage::AddHandler(new wxTIFFHandler);
        wxImage::AddHandler(new wxXPMHandler);
        if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr)
            wxImage::AddHandler(new wxBMPHandler);
        wxImage::AddHandler(new wxGIFHandler);
        wxImage::AddHandler(new wxPCXHandler);
        // The applets' runtime files are the program's own resources.
        SetAppletResourceReader([](const std::u16string& name, std::string& bytes) {
            return ReadResourceBytes(ToWxString(name), bytes);
        });
        // The tool panels and the program's stock pictures.
        SetToolPaneMaker(MakeToolPanel);
        wxArtProvider::Push(new vxArtProvider);
        return true;
    }();
    (void)done;
}

wxDocTemplate* AddFigureTemplate(wxDocManager* manager, const wxString& filter, const wxString& extension)
{
    return new wxDocTemplate(manager, _("Pentaline Files"), filter, wxString(), extension, kTypeNames[0],
                             kTypeNames[1], CLASSINFO(vxDoc), CLASSINFO(vxDrawView), wxTEMPLATE_VISIBLE);
}

void AddWorkbookTemplate(wxDocManagerEx* manager)
{
    new vxWorkspaceTemplate(manager, _("Pentaline Workbook Files"), "*.qvw", wxString(), "*.qvw", kTypeNames[0],
                            kTypeNames[1], CLASSINFO(vxDoc), CLASSINFO(vxDrawView), wxTEMPLATE_VISIBLE);
    manager->HideTemplateForPath("*.qvw");
}

wxSize ScreenSize()
{
    const wxRect area = wxDisplay(0u).GetGeometry();
    return area.GetSize();
}

} // namespace

bool vxApp::OnInit()
{
    delete SetSettingsStore(new wxConfigEx("Pentaline", "Norwend Software", wxString(), wxString(),
                                           wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE));
    ResetSwitches();
    ParseCommandLine();
    SetAppName(_("Pentaline"));
    AlgebraCancel::SetCurrent(RefHandle<AlgebraCancel>(new vxBackgroundEvaluateCancel));
    CreateTemplates();
    InitLanguage();
    AddHandlers();
    xercesc::XMLPlatformUtils::Initialize();
    m_interpreter = MakeCommandInterpreter();
    ResetKindDefaults();
    LoadKindDefaults();
    // The style editors' translated labels, before anything can show a grid.
    vxFillStyleProperty::InitLabels();
    vxLineStyleProperty::InitLabels();
    vxLineThicknessProperty::InitLabels();
    LoadResources();
    CreateMainFrame();
    GetAppMainFrame()->StartCommandServer(m_port);
    FillRecentFilesMenu();
    FillLanguageMenu();
    ShowMainFrame();
    SetTopWindow(GetAppMainFrame());
    OpenStartFiles();
    m_terminationWatch = vxTerminationWatch::Start();
    // Only when the user switched it on, and then at most every 30 days.
    if (vxUpdateChecker::IsStartupCheckOn()) {
        vxUpdateChecker checker;
        if (checker.Check(vxUpdateChecker::kShowOffers))
            checker.Download(GetAppMainFrame());
    }
    RunAppStartedHooks();
    return true;
}

void vxApp::CreateTemplates()
{
    m_docManager = new wxDocManagerEx();
    if (m_xml)
        AddFigureTemplate(m_docManager, "*.xml;*.qv", "xml");
    AddFigureTemplate(m_docManager, "*.qv", "qv");
    // The first workbook template ends hidden, the second stays visible, so
    // the ordinary open dialog also offers workbooks.
    AddWorkbookTemplate(m_docManager);
    AddWorkbookTemplate(m_docManager);
}

void vxApp::InitLanguage()
{
    // The old locale goes first: a locale restores, when it goes, the one
    // that was current when it was made.
    m_locale.reset();
    m_locale = std::make_unique<wxLocaleEx>();
    ScanInterfaceLanguages(m_locale->languages, GetProgramFolder() + "locale");
    // The view's language commands choose among these.
    SetInterfaceLanguageSource([this] { return GetLanguages(); });
    wxConfigBase* store = GetSettingsStore(false);
    m_language = wxLANGUAGE_ENGLISH_UK;
    if (store != nullptr) {
        store->SetPath("/");
        m_language = static_cast<int>(store->ReadLong("Locale", wxLANGUAGE_ENGLISH_UK));
    }
    {
        // A language the system has no locale for still gets its
        // catalogues; the system's complaint is no message for the user.
        wxLogNull quiet;
        m_locale->Init(m_language, wxLOCALE_LOAD_DEFAULT);
    }
    wxLocale::AddCatalogLookupPathPrefix(".");
    wxLocale::AddCatalogLookupPathPrefix("..");
    wxLocale::AddCatalogLookupPathPrefix("locale");
    m_locale->AddCatalog("wx");
    m_locale->AddCatalog("PL");
    // Numbers are read and written with a decimal point in any language.
    std::setlocale(LC_NUMERIC, "C");
}

LanguageTable vxApp::GetLanguages() const { return m_locale ? m_locale->languages : LanguageTable(); }

void vxApp::AddHandlers() { RegisterOnce(); }

void vxApp::LoadResources()
{
    wxXmlResourceEx* loader = wxXmlResourceEx::Get();
    loader->InitAllHandlers();
    if (m_useArchive) {
        loader->Load("res.zip");
        return;
    }
    for (const wxString& name : ResourceFolderFiles(m_testMenu))
        loader->Load(GetResourcePath(name));
}

void vxApp::CreateMainFrame()
{
    const wxSize screen = ScreenSize();
    int width = screen.x;
    int height = screen.y;
    m_maximised = true;
    if (wxConfigBase* store = GetSettingsStore(false)) {
        store->SetPath("/");
        width = static_cast<int>(store->ReadLong("Frame.Width", screen.x));
        height = static_cast<int>(store->ReadLong("Frame.Height", screen.y));
        m_maximised = store->ReadBool("Frame.FullScreen", true);
    }
    m_sizeUsable = CheckFrameSize(width, height, m_maximised, true, GetSettingsStore(false), screen);
    auto* frame = new vxFrame(m_docManager, nullptr, _("Pentaline"), wxDefaultPosition, wxSize(width, height),
                              wxDEFAULT_FRAME_STYLE | wxSUNKEN_BORDER);
    SetAppMainFrame(frame);
    SetMainFrame(frame);
    frame->SetMinSize(wxSize(kMinFrameWidth, kMinFrameHeight));
}

void vxApp::FillRecentFilesMenu()
{
    vxFrame* frame = GetAppMainFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    if (bar == nullptr)
        return;
    wxMenu* holder = nullptr;
    if (bar->FindItem(XRCID("RECENT_FILES"), &holder) != nullptr && holder != nullptr)
        if (wxMenuItem* pdf = holder->FindItem(XRCID("FILE_EXPORT_PDF")))
            if (wxMenu* owner = pdf->GetMenu())
                owner->Destroy(pdf);
    wxMenu* recent = frame->GetRecentFilesMenu();
    wxConfigBase* store = GetSettingsStore(false);
    if (recent == nullptr || store == nullptr)
        return;
    m_docManager->FileHistoryUseMenu(recent);
    store->SetPath(kRecentFilesPath);
    m_docManager->FileHistoryLoad(*store);
    store->SetPath("/");
}

void vxApp::FillLanguageMenu()
{
    wxMenuBar* bar = GetAppMainFrame()->GetMenuBar();
    wxMenuItem* item = bar != nullptr ? bar->FindItem(XRCID("LANGUAGE_MENU")) : nullptr;
    wxMenu* menu = item != nullptr ? item->GetSubMenu() : nullptr;
    if (menu == nullptr)
        return;
    int number = 1;
    for (const auto& [name, language] : m_locale->languages) {
        wxMenuItem* added = menu->AppendRadioItem(XRCID(wxString::Format("LANGUAGE_%02d", number)), name);
        // English is listed as one language whichever English was chosen.
        if (language == m_language || LanguageCode(language) == LanguageCode(m_language))
            added->Check(true);
        ++number;
    }
}

void vxApp::ShowMainFrame()
{
    vxFrame* frame = GetAppMainFrame();
    PrepareFirstShow(*frame);
    frame->Show(true);
    if (m_sizeUsable)
        frame->RestoreLayout();
    if (m_maximised)
        frame->Maximize(true);
    else
        frame->Centre(wxBOTH);
}

void vxApp::OpenStartFiles()
{
    if (m_files.empty()) {
        m_docManager->CreateNewDocument();
        return;
    }
    // A file that does not open is reported by its document; the next one
    // is opened all the same.
    for (const wxString& file : m_files)
        m_docManager->CreateDocument(file, wxDOC_SILENT);
}

int vxApp::OnExit()
{
    m_terminationWatch.reset();
    RunAppExitingHooks();
    SetInterfaceLanguageSource(nullptr);
    m_interpreter.reset();
    xercesc::XMLPlatformUtils::Terminate();
    if (m_docManager != nullptr) {
        if (wxConfigBase* store = GetSettingsStore(false)) {
            store->SetPath(kRecentFilesPath);
            m_docManager->FileHistorySave(*store);
            store->SetPath("/");
        }
        delete m_docManager;
        m_docManager = nullptr;
    }
    SaveKindDefaults();
    FreeKindDefaults();
    vxFillStyleProperty::FreeLabels();
    vxLineStyleProperty::FreeLabels();
    vxLineThicknessProperty::FreeLabels();
    CustomColourPalette::Release();
    wxConfigBase::DontCreateOnDemand();
    if (wxConfigBase* store = SetSettingsStore(nullptr)) {
        store->Flush();
        delete store;
    }
    delete wxXmlResourceEx::Set(nullptr);
    // No worker may be left polling the hook when it goes.
    CancelAllEvaluations();
    JoinStoppedEvaluations();
    AlgebraCancel::ClearCurrent();
    vxImageManager::ReleaseInstance();
    return 0;
}
