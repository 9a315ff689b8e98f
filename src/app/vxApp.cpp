// The application object's command line, its switches and the path rules
// built on them.
#include "app/vxApp.h"
#include "app/vxTerminationSignal.h"

#include <wx/cmdline.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "view/core/vxAppHooks.h"
#include "commands/vxCommandServer.h"
#include "app/wxLocaleEx.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "view/core/vxDrawView.h"

namespace {

// Program-wide switches, read from the command line.
bool gUseArchive = true;
int gDefaultZoomChoice = 1;
vxFrame* gMainFrame = nullptr;

bool Switch(const wxCmdLineParser& parser, const char* name) { return parser.Found(name); }

} // namespace

vxApp::vxApp() { SetMathLinkSession(MakeAppMathLinkSession()); }

vxApp::~vxApp()
{
    // A front end the program launched keeps running after it.
    CloseMathLink(false);
    SetMathLinkSession(nullptr);
    m_files.clear();
    m_locale.reset();
}

vxApp* vxApp::GetRunning() { return dynamic_cast<vxApp*>(wxApp::GetInstance()); }

void vxApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    // The toolkit's own help switch is left out on purpose: "-h" is no
    // command of the program.
    parser.AddSwitch("c", "convert", "Convert .qv to .xml on load");
    parser.AddSwitch("r", "res", "Load resources from res folder");
    parser.AddSwitch("s", "skipsplash", "Skip splash screen");
    parser.AddSwitch("t", "test", "Enable test menu");
    parser.AddSwitch("x", "xml", "Enable XML load/save");
    parser.AddSwitch("z", "zoom", "Zoom by default");
    parser.AddSwitch("q", "cwd", "Use current dir as cwd");
    parser.AddSwitch("f", "force", "Force display properties");
    parser.AddOption("port", _("PortNumber"), _("Port Number used to communicate via Socket"),
                     wxCMD_LINE_VAL_STRING);
    parser.AddParam("file(s)", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL | wxCMD_LINE_PARAM_MULTIPLE);
}

bool vxApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    // File arguments name files relative to where the user started the
    // program, so they are made absolute before the working folder moves.
    const wxString startFolder = wxGetCwd();
    SetUsingCurrentFolder(Switch(parser, "q"));
    EnterProgramFolder();
    if (parser.GetParamCount() > 0 && argc > 0) {
        // A relative program path ("./build/.../pentaline") is relative to
        // where the user started, not to the folder entered above.
        wxFileName invoked(argv[0]);
        invoked.MakeAbsolute(startFolder);
        const wxString invokedFolder = invoked.GetPath(wxPATH_GET_VOLUME);
        if (!invokedFolder.empty())
            wxSetWorkingDirectory(invokedFolder);
    }
    m_convert = Switch(parser, "c");
    m_skipSplash = Switch(parser, "s");
    m_testMenu = Switch(parser, "t");
    ChooseResourceArchive(Switch(parser, "r"));
    m_xml = Switch(parser, "x");
    if (Switch(parser, "z")) {
        gDefaultZoomChoice = 0;
        vxDrawView::actOnGeometryByDefault = false;
    }
    vxDocXmlOutputVisitor::SetAllPropertiesMode(Switch(parser, "f"));
    m_port = -1;
    wxString port;
    if (parser.Found("port", &port))
        m_port = ParsePortOption(port);
    for (size_t i = 0; i < parser.GetParamCount(); ++i) {
        wxFileName file(parser.GetParam(i));
        file.MakeAbsolute(startFolder);
        m_files.push_back(file.GetFullPath());
    }
    return true;
}

void vxApp::ResetSwitches()
{
    m_files.clear();
    m_testMenu = m_skipSplash = m_xml = m_convert = false;
    m_useArchive = true;
    m_port = -1;
    gUseArchive = true;
    SetUsingCurrentFolder(false);
    gDefaultZoomChoice = 1;
    vxDrawView::actOnGeometryByDefault = true;
    vxDocXmlOutputVisitor::SetAllPropertiesMode(false);
}

void vxApp::EnterProgramFolder()
{
    // Where the user started the program: new files are offered there.
    SetStartFolder(wxGetCwd());
    const wxString programFolder = GetProgramFolder();
    if (!programFolder.empty())
        wxSetWorkingDirectory(programFolder);
}

void vxApp::ChooseResourceArchive(bool folderSwitch)
{
    m_useArchive = !folderSwitch && wxFileName::FileExists("res.zip");
    gUseArchive = m_useArchive;
}

void vxApp::ParseCommandLine()
{
    wxCmdLineParser parser(argc, argv);
    OnInitCmdLine(parser);
    // A refused command line shows the usage text; start-up goes on with
    // the defaults, which include finding the resources as without
    // switches: a mistyped switch must not leave the program without its
    // menus.
    if (parser.Parse(true) == 0) {
        OnCmdLineParsed(parser);
    } else {
        EnterProgramFolder();
        ChooseResourceArchive(false);
    }
    vxDocIO::SetXmlSwitch(m_xml);
    vxDocIO::SetConvertSwitch(m_convert);
}

wxString vxApp::GetResourcePath(const wxString& name)
{
    return GetProgramFolder() + (gUseArchive ? wxString("res.zip#zip:") : wxString("res/")) + name;
}

std::vector<wxString> vxApp::ResourceFolderFiles(bool withTestFiles)
{
    std::vector<wxString> files = {
        "vx_main_menubar.xrc", "vx_main_toolbar.xrc", "vx_about.xrc", "vx_symbols_dialog.xrc",
        "vx_error_dialog.xrc", "vx_test_dialog.xrc", "vx_edit_locus_dialog.xrc", "vx_edit_curve_dialog.xrc",
        "vx_edit_envelope_dialog.xrc", "vx_choose_function_dialog.xrc", "vx_image_export_dialog.xrc",
        "vx_plot_dialog.xrc", "vx_resolve_constraint_conflict_dialog.xrc",
        "vx_resolve_constraint_conflict_qual_dialog.xrc", "vx_resolve_constraint_conflict_dialog_draw.xrc",
        "vx_resolve_file_angle_mode_dialog.xrc", "vx_table_dialog.xrc", "vx_panel_annotations.xrc",
        "vx_panel_annotation_symbols.xrc", "vx_panel_calculations.xrc", "vx_panel_constraints.xrc",
        "vx_panel_constructions.xrc", "vx_panel_drawing.xrc", "vx_panel_output.xrc", "vx_panel_symbols.xrc",
        "vx_panel_title.xrc", "vx_panel_variables.xrc", "vx_statusbar_zoom.xrc", "vx_custom_commands.xrc",
        "vx_colorchoice_dialog.xrc"};
    if (withTestFiles)
        files.insert(files.end(), {"vx_test_save_to_db.xrc", "vx_test_load_from_db.xrc",
                                   "vx_test_save_figure_to_db.xrc", "vx_test_load_figure_from_db.xrc",
                                   "vx_test_edit_figure_categories.xrc", "vx_test_menu.xrc"});
    return files;
}

int GetDefaultZoomChoice() { return gDefaultZoomChoice; }

vxFrame* GetAppMainFrame() { return gMainFrame; }

void SetAppMainFrame(vxFrame* frame) { gMainFrame = frame; }
