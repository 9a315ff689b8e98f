// The view's command table against the command vocabulary of the menus, tool
// bars, tool panels and output window: every command bound once for each of
// its events (menu, update rule, panel button, output check box), a button
// bound to the operation of its menu command, the canvas input entries; and
// the shared update rules as the toolkit asks them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/xrc/xmlres.h>

#include "FigureViewSupport.h"
#include "InputTestSupport.h"
#include "document/vxDoc.h"
#include "view/core/vxFramePage.h"
#include "view/core/vxOutputWindow.h"
#include "FakeOutputWindow.h"

namespace {

// The table as the toolkit holds it.
struct TableProbe : vxDrawView {
    // The toolkit's event table macro declares sm_eventTable as a protected static member, so
    // deriving from the view is what makes it readable here. The probe declares no table of its
    // own, and it need not be instantiated. The array holds only the entries declared at this
    // level of the class; a base class's entries sit in a table of their own. It ends with an
    // entry whose function is null.
    static const wxEventTableEntry* Entries() { return sm_eventTable.entries; }
};

// The families of commands: the events each member is bound to (M menu,
// U update rule, B panel button, X output check box).
struct Family {
    // One letter for each event, read up to the terminating zero. "MUB" therefore makes three
    // expected entries for each name of the family. The letters must be ones that EventLetter
    // returns, or the expected key can never match an entry.
    const char* events;
    std::vector<std::string> names;
};

// The number is padded to two digits, so Numbered("LANGUAGE_", 20) gives LANGUAGE_01 to
// LANGUAGE_20, counted from 1 with the last one included.
std::vector<std::string> Numbered(const char* prefix, int count)
{
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(wxString::Format("%s%02d", prefix, i).ToStdString());
    return names;
}

// The expected side of the comparison, written by hand and independent of the view's table. A
// command newly bound in the view has to be added here under the right letters, and the totals 305
// and 659 in the first test have to follow. A name may stand in one family only, because a second
// listing with the same letter is reported as a duplicate.
std::vector<Family> Families()
{
    const std::vector<std::string> greek = {"ALPHA", "BETA", "CHI", "DELTA", "EPSILON", "PHI", "GAMMA", "ETA",
                                            "IOTA", "KAPPA", "LAMDA", "MU", "NU", "OMICRON", "PI", "THETA",
                                            "RHO", "SIGMA", "TAU", "UPSILON", "OMEGA", "XI", "PSI", "ZETA"};
    // These are menu commands without an update rule. The 16 signs listed here and the 24 Greek
    // letters in two cases each make 64 names.
    Family symbols{"M", {"SYMBOL_ANGLE", "SYMBOL_APPROX_EQUAL", "SYMBOL_CONGRUENT", "SYMBOL_DEGREES", "SYMBOL_GT",
                         "SYMBOL_GT_EQUAL", "SYMBOL_LT", "SYMBOL_LT_EQUAL", "SYMBOL_MEASURED_ANGLE",
                         "SYMBOL_NOT_EQUAL", "SYMBOL_NOT_PARALLEL", "SYMBOL_PARALLEL", "SYMBOL_PLUS_MINUS",
                         "SYMBOL_RIGHT_ANGLE", "SYMBOL_SIMILAR", "SYMBOL_TRIANGLE"}};
    for (const std::string& letter : greek) {
        symbols.names.push_back("SYMBOL_LC_" + letter);
        symbols.names.push_back("SYMBOL_UC_" + letter);
    }
    // Each quantity comes in a symbolic and a real variant, so 11 quantities give 22 commands.
    std::vector<std::string> measurements;
    for (const char* quantity : {"ANGLE", "AREA", "CIRCLE_RADIUS", "COORDINATE", "DIRECTION", "DISTANCE",
                                 "EQUATION_IMPLICIT", "EQUATION_PARAMETRIC", "PERIMETER", "SLOPE",
                                 "VECTOR_COEFFICIENT_MEASUREMENT"})
        for (const char* variant : {"_SYMBOLIC", "_REAL"})
            measurements.push_back(std::string("CALC_") + quantity + variant);
    return {
        {"MU", {"wxID_PRINT_SETUP", "wxID_PREVIEW", "wxID_PRINT", "wxID_SAVE", "wxID_SAVEAS", "wxID_COPY", "wxID_CUT",
                "wxID_PASTE", "EDIT_SELECT_ALL", "EDIT_CLEAR_SELECTION", "EDIT_DELETE"}},
        {"MB", {"wxID_UNDO"}},
        {"M", {"wxID_CLOSE", "wxID_CLOSE_ALL", "BRING_TO_FRONT", "BRING_FORWARD", "SEND_BACKWARD", "SEND_TO_BACK"}},
        {"MU", {"EDIT_DRAG_GRID_MODE", "VIEW_PAN_MODE", "MOVE_OR_PAN_MODE"}},
        {"MUB", {"EDIT_SELECT_MODE", "DRAW_POINT_MODE", "DRAW_LINE_SEGMENT_MODE", "DRAW_LINE_VECTOR_MODE",
                 "DRAW_LINE_INFINITE_MODE", "DRAW_CIRCLE_MODE", "DRAW_NGON_MODE", "DRAW_POLYGON_MODE",
                 "DRAW_ELLIPSE_MODE", "DRAW_PARABOLA_MODE", "DRAW_HYPERBOLA_MODE", "DRAW_TEXT_MODE",
                 "DRAW_PICTURE_MODE", "DRAW_PLOT_MODE", "DRAW_TABLE_MODE", "DRAW_EXPRESSION_MODE",
                 "DRAW_EXPRESSION_ANNOTATION_MODE", "DRAW_FUNCTION", "DRAW_CURVE_APPROXIMATION", "DRAW_ARC",
                 "DRAW_LOCUS", "DRAW_ENVELOPE"}},
        {"MUB", {"CREATE_ANGLE_ANNOTATION", "CREATE_ANGLE_CONGRUENCE_ANNOTATION", "CREATE_CIRCLE_RADIUS_ANNOTATION",
                 "CREATE_CONGRUENCE_ANNOTATION", "CREATE_COORDINATE_ANNOTATION", "CREATE_DIRECTION_ANNOTATION",
                 "CREATE_DISTANCE_ANNOTATION", "CREATE_SLOPE_ANNOTATION", "CREATE_VECTOR_COEFFICIENT_ANNOTATION",
                 "CREATE_PERPENDICULAR_ANNOTATION", "CREATE_PARALLEL_ANNOTATION"}},
        {"MUB", {"CONSTRAIN_TANGENCY", "CONSTRAIN_SLOPE", "CONSTRAIN_PERPENDICULAR", "CONSTRAIN_INCIDENCE",
                 "CONSTRAIN_DIRECTION", "CONSTRAIN_DISTANCE", "CONSTRAIN_ANGLE", "CONSTRAIN_CONGRUENCE",
                 "CONSTRAIN_COORDINATE", "CONSTRAIN_CIRCLE_RADIUS", "CONSTRAIN_EQUATION_IMPLICIT",
                 "CONSTRAIN_PARALLEL", "CONSTRAIN_POINT_PROPORTIONAL", "CONSTRAIN_VECTOR_COEFFICIENT"}},
        {"MUB", {"MECHANICS_APPLIED_FORCE", "MECHANICS_APPLIED_TORQUE", "MECHANICS_MASS", "MECHANICS_MOMENT",
                 "MECHANICS_SPRING_DAMPER_ACTUATOR", "MECHANICS_SPRING", "MECHANICS_DAMPER", "MECHANICS_ACTUATOR",
                 "MECHANICS_VELOCITY_ACCELERATION", "MECHANICS_VELOCITY_ACCELERATION_SYMBOLIC",
                 "MECHANICS_VELOCITY_ACCELERATION_REAL", "MECHANICS_REACTION_FORCE_SYMBOLIC",
                 "MECHANICS_REACTION_FORCE_REAL", "MECHANICS_PIN_REACTION_SYMBOLIC", "MECHANICS_PIN_REACTION_REAL",
                 "MECHANICS_RESULTANT_ACCELERATION_SYMBOLIC", "MECHANICS_RESULTANT_ACCELERATION_REAL"}},
        {"MUB", {"CONSTRUCT_ANGLE_BISECTOR", "CONSTRUCT_DILATION", "CONSTRUCT_INTERSECTION", "CONSTRUCT_MIDPOINT",
                 "CONSTRUCT_PARALLEL", "CONSTRUCT_PERP_BISECTOR", "CONSTRUCT_POLYGON", "CONSTRUCT_PERPENDICULAR",
                 "CONSTRUCT_REFLECTION", "CONSTRUCT_ROTATION", "CONSTRUCT_TANGENT_TO_CURVE",
                 "CONSTRUCT_TRANSLATION", "CONSTRUCT_AREA_UNDER_ARC"}},
        {"MUB", measurements},
        {"MU", {"CALC_STOP", "CALC_GO"}},
        {"MUX", {"CALC_USE_ASSUMPTIONS", "CALC_USE_IV", "CALC_SHOW_NAME", "CALC_SHOW_IV",
                 "CALC_SHOW_IN_OUTPUT_WINDOW", "CALC_SHOW_ON_DIAGRAM"}},
        {"M", {"CALC_CLOSE_OUTPUT_TAB"}},
        {"UX", {"CALC_TOO_BIG_FOR_DIAGRAM"}},
        {"MU", {"FILE_EXPORT_BITMAP", "FILE_EXPORT_EMF", "FILE_EXPORT_SVG", "FILE_EXPORT_EPS", "FILE_EXPORT_ANIM",
                "EDIT_COPY_MARQUEE", "FILE_EXPORT_JAVA_APPLET", "FILE_EXPORT_JAVASCRIPT", "FILE_EXPORT_LUA",
                "FILE_EXPORT_WIDGET", "FILE_EXPORT_HTML", "COPY_MATHEMATICA_APPLET"}},
        {"MU", {"VIEW_HIDE", "VIEW_SHOW", "VIEW_TOGGLE_SHOW", "VIEW_AXES", "VIEW_GRID", "VIEW_PAGE_BOUNDARIES",
                "VIEW_TOGGLE_GRID", "VIEW_TOGGLE_MARKUP", "VIEW_OUTPUT", "VIEW_BUTTON_ZOOM_IN",
                "VIEW_BUTTON_ZOOM_OUT", "VIEW_BUTTON_ZOOM_FIT", "VIEW_BUTTON_ZOOM_PAGE",
                "VIEW_BUTTON_ZOOM_SELECTION", "VIEW_ZOOM_IN", "VIEW_ZOOM_OUT", "VIEW_ZOOM_FIT", "VIEW_ZOOM_PAGE",
                "VIEW_ZOOM_SELECTION", "GEOMETRY_SCALE_UP", "GEOMETRY_SCALE_DOWN", "GEOMETRY_SCALE_FIT",
                "GEOMETRY_SCALE_PAGE", "GEOMETRY_SCALE_SELECTION"}},
        {"MU", {"EDIT_COPY_DRAWING", "EDIT_DETAILS", "EDIT_PROPERTIES", "EDIT_SETTINGS", "EDIT_CURVE_DOMAIN",
                "EDIT_CONVERT_MEASUREMENT_TO_CONSTRAINT", "EDIT_CONVERT_CONSTRAINT_TO_MEASUREMENT",
                "EDIT_CONVERT_SYMBOLIC_TO_REAL", "EDIT_CONVERT_REAL_TO_SYMBOLIC"}},
        {"MU", {"COPY_CONTENT_MATHML", "COPY_PRESENTATION_MATHML", "COPY_TEX_WIKIPEDIA", "COPY_TEX_STANDALONE",
                "COPY_TEX_INLINE", "COPY_DERIVE_INPUT", "COPY_MAPLE_INPUT", "COPY_MATHEMATICA_INPUT",
                "COPY_MUPAD_INPUT", "COPY_MAXIMA_INPUT", "COPY_NSPIRE_INPUT", "COPY_STRING_INPUT", "COPY_C",
                "COPY_CPP", "COPY_JAVA", "COPY_JAVASCRIPT", "COPY_ACTIONSCRIPT", "COPY_CSHARP", "COPY_LUA",
                "COPY_VBA", "COPY_VB_DOTNET", "SEND_TO_MATHEMATICA"}},
        {"MU", Numbered("LANGUAGE_", 20)},
        {"M", {"CURSOR_DOWN", "CURSOR_DOWN_SHIFT", "CURSOR_LEFT", "CURSOR_LEFT_SHIFT", "CURSOR_RIGHT",
               "CURSOR_RIGHT_SHIFT", "CURSOR_UP", "CURSOR_UP_SHIFT", "OPERATION_ABS", "OPERATION_DIVIDE",
               "OPERATION_MULTIPLY", "OPERATION_PARENTHESES", "OPERATION_PIECEWISE", "OPERATION_SQRT",
               "OPERATION_SUBSCRIPT", "OPERATION_SUPERSCRIPT"}},
        symbols,
        {"M", {"TEST_SAVE_TO_DB", "TEST_LOAD_FROM_DB", "TEST_SAVE_FIGURE_TO_DB", "TEST_LOAD_FIGURE_FROM_DB",
               "TEST_EDIT_FIGURE_CATEGORIES", "TEST_LOAD_FIGURE_FROM_DRAFTHALL", "FILE_SAVE_FIGURE_TO_DB"}},
        {"MU", {"FILE_LOAD_FIGURE_FROM_DB"}},
    };
}

// GetXRCID hands out a new id for a name it has not met. A misspelled name therefore does not fail
// here; it shows up later as an expected command that is bound zero times. The toolkit's own
// commands are looked up first, so that they get the constants the toolkit defines for them.
int IdOf(const std::string& name)
{
    static const std::map<std::string, int> standard = {
        {"wxID_PRINT_SETUP", wxID_PRINT_SETUP}, {"wxID_PREVIEW", wxID_PREVIEW}, {"wxID_PRINT", wxID_PRINT},
        {"wxID_UNDO", wxID_UNDO},   {"wxID_SAVE", wxID_SAVE},   {"wxID_SAVEAS", wxID_SAVEAS},
        {"wxID_CLOSE", wxID_CLOSE}, {"wxID_CLOSE_ALL", wxID_CLOSE_ALL}, {"wxID_COPY", wxID_COPY},
        {"wxID_CUT", wxID_CUT},     {"wxID_PASTE", wxID_PASTE}};
    const auto found = standard.find(name);
    return found != standard.end() ? found->second : wxXmlResource::GetXRCID(name);
}

// The event types are numbered when the program starts and are not compile-time constants, so they
// are compared one by one instead of in a switch.
char EventLetter(wxEventType type)
{
    if (type == wxEVT_MENU)
        return 'M';
    if (type == wxEVT_UPDATE_UI)
        return 'U';
    if (type == wxEVT_BUTTON)
        return 'B';
    if (type == wxEVT_CHECKBOX)
        return 'X';
    // No family uses this letter, so an entry for one particular id with some other event type is
    // reported as bound but not expected.
    return '?';
}

TEST(CommandTable, EveryCommandIsBoundOnceForEachOfItsEventsAndNothingElse)
{
    // Keyed by event letter and id together, since one command has several entries. wxID_UNDO, for
    // example, takes the keys M and B with the same id.
    std::map<std::pair<char, int>, std::string> expected;
    std::size_t names = 0;
    for (const Family& family : Families())
        for (const std::string& name : family.names) {
            ++names;
            // emplace refuses a key that is already there, which catches a name listed twice and
            // also two names that resolve to the same id.
            for (const char* e = family.events; *e != 0; ++e)
                EXPECT_TRUE(expected.emplace(std::make_pair(*e, IdOf(name)), name).second) << "listed twice: " << name;
        }
    // Checks the list above rather than the view, so that a name dropped by accident from
    // Families() is noticed even if its binding went at the same time.
    EXPECT_EQ(names, 305u);

    std::map<std::pair<char, int>, int> bound;
    std::map<std::pair<char, int>, wxObjectEventFunction> handlers;
    std::map<wxEventType, int> canvasEntries;
    std::size_t entries = 0;
    // The table carries no length; the entry with the null function ends it and is not counted.
    for (const wxEventTableEntry* entry = TableProbe::Entries(); entry->m_fn != nullptr; ++entry) {
        ++entries;
        // An entry for a range of ids has a last id, and its inner ids would escape the lookup by
        // single id below. Entries for one id, or for any id, hold -1 here.
        EXPECT_EQ(entry->m_lastId, -1) << "single ids only";
        if (entry->m_id == wxID_ANY) {
            // Entries for any id belong to the canvas input and not to a command. They are counted
            // by event type and kept out of the command comparison.
            ++canvasEntries[entry->m_eventType];
            continue;
        }
        const std::pair<char, int> key(EventLetter(entry->m_eventType), entry->m_id);
        ++bound[key];
        // If a key is bound twice the later handler replaces the earlier one, but the count in
        // bound then reports the key.
        handlers[key] = entry->m_fn->GetEvtMethod();
        if (!expected.count(key))
            ADD_FAILURE() << "bound but not a command of the table: " << key.first << " "
                          << wxXmlResource::FindXRCIDById(key.second);
    }
    // Looking up a missing key with [] creates it with 0, so an unbound command fails as 0 against
    // 1 and a doubly bound one as 2 against 1.
    for (const auto& [key, name] : expected)
        EXPECT_EQ(bound[key], 1) << key.first << " " << name;
    // The families ask for 621 entries, each name counted once per letter, and the 38 canvas
    // entries make up the rest: 621 + 38 = 659.
    EXPECT_EQ(entries, 659u);

    // A panel button runs the operation of its menu command.
    for (const auto& [key, name] : expected)
        if (key.first == 'B' && expected.count({'M', key.second})) {
            // Compares the member function pointers themselves, so two handlers that merely do the
            // same thing would not pass. This covers the 99 names of the MUB families and
            // wxID_UNDO, which has a button but no update rule.
            EXPECT_TRUE((handlers[key] == handlers[std::make_pair('M', key.second)])) << name;
        }

    // The canvas input: 38 entries, the wheel and the entering twice.
    std::size_t inputs = 0;
    for (const auto& [type, count] : canvasEntries)
        inputs += count;
    EXPECT_EQ(inputs, 38u);
    EXPECT_EQ(canvasEntries[wxEVT_MOUSEWHEEL], 2);
    EXPECT_EQ(canvasEntries[wxEVT_ENTER_WINDOW], 2);
    // The event constants have different types according to their event class, so the element type
    // is spelled out to bring them to one. This is a sample of 13 types; the other single entries
    // are covered only by the total of 38.
    for (wxEventType type : std::vector<wxEventType>{wxEVT_LEFT_DOWN, wxEVT_RIGHT_UP, wxEVT_AUX2_DCLICK, wxEVT_MOTION, wxEVT_LEAVE_WINDOW,
                             wxEVT_CHAR, wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SIZE,
                             wxEVT_SET_FOCUS, wxEVT_IDLE, wxEVT_CONTEXT_MENU})
        EXPECT_EQ(canvasEntries[type], 1) << type;
}

// Sets the lock flag directly, without a real conflict, so that only the update rules are under
// test.
TEST(CommandTableRules, WhileConflictsAreResolvedTheUnlessLockedCommandsAreDisabled)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    // wxID_SAVE is left out because its rule also depends on the document's file and modified
    // state; it has its own test below. With the 20 languages added, 38 commands are asked.
    std::vector<std::string> locked = {"wxID_PRINT_SETUP", "wxID_PREVIEW", "wxID_PRINT", "wxID_SAVEAS", "wxID_COPY",
                                       "wxID_CUT", "wxID_PASTE", "FILE_EXPORT_BITMAP", "FILE_EXPORT_SVG",
                                       "FILE_EXPORT_HTML", "VIEW_TOGGLE_GRID", "VIEW_ZOOM_IN", "GEOMETRY_SCALE_PAGE",
                                       "EDIT_SELECT_ALL", "EDIT_DELETE", "EDIT_COPY_DRAWING", "EDIT_SETTINGS",
                                       "VIEW_OUTPUT"};
    for (const std::string& language : Numbered("LANGUAGE_", 20))
        locked.push_back(language);
    // The last pass, unlocked again, shows that the rules read the flag each time they are asked
    // and that nothing stays disabled after a lock.
    for (bool lock : {false, true, false}) {
        view.toolsLocked = lock;
        for (const std::string& name : locked) {
            const UpdateState state = AskUpdate(view, IdOf(name));
            EXPECT_TRUE(state.handled) << name;
            EXPECT_EQ(state.enabled, !lock) << name << " locked " << lock;
        }
    }
}

TEST(CommandTableRules, TheOutputPaneCheckFollowsThePaneHoweverItWasOpened)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    const int id = IdOf("VIEW_OUTPUT");
    EXPECT_FALSE(AskUpdate(view, id).checked);
    view.ShowOutputWindow(true);
    EXPECT_TRUE(AskUpdate(view, id).checked);
    // An update event carries whether a rule set the check at all, apart from its value. Without
    // that the toolkit would leave the menu item's check mark as it was.
    EXPECT_TRUE(AskUpdate(view, id).setChecked);
    view.ShowOutputWindow(false);
    EXPECT_FALSE(AskUpdate(view, id).checked);
    // A result arriving while the pane is hidden opens it through the view's
    // own command.
    const vxItemShared point = AddPoint(figure.Doc(), 1, 1);
    // At this point the pane has just been hidden, so the check mark seen below can only come from
    // the arriving result.
    FakeOutputOf(view.GetOutputWindow())->Add(point, 0);
    // The opening travels as a queued event, so the queue has to be run before the pane's state is
    // read.
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(view.GetPage()->IsSplit());
    EXPECT_TRUE(AskUpdate(view, id).checked);
}

// The first case meets all three conditions. The next three each break exactly one of them, so a
// rule that forgot a condition would fail on its own row, and the last case breaks two.
TEST(CommandTableRules, SaveNeedsAModifiedDocumentWithAFileAndNoLock)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    struct Case {
        bool modified, named, locked, enabled;
    };
    const Case cases[] = {{true, true, false, true},   {false, true, false, false}, {true, false, false, false},
                          {true, true, true, false},   {false, false, false, false}};
    for (const Case& c : cases) {
        figure.Doc().SetFilename(c.named ? "/tmp/figure-to-save.pen" : "");
        figure.Doc().Modify(c.modified);
        view.toolsLocked = c.locked;
        EXPECT_EQ(AskUpdate(view, wxID_SAVE).enabled, c.enabled)
            << "modified " << c.modified << " named " << c.named << " locked " << c.locked;
    }
    // Leaves the document unlocked and unmodified, because a modified wxDocument normally asks
    // about saving when it is closed.
    view.toolsLocked = false;
    figure.Doc().Modify(false);
}

TEST(CommandTableRules, TheGalleryImportIsNotOfferedInGraphsAndTheEmptyTestCommandsChangeNothing)
{
    FigureView figure;
    vxDrawView& view = figure.View();
    const int import = IdOf("FILE_LOAD_FIGURE_FROM_DB");
    EXPECT_TRUE(AskUpdate(view, import).enabled);
    // Only the document mode changes between the two questions, so the difference in the answer
    // comes from it alone. It is set back to 0 before the commands below are sent.
    figure.Doc().documentMode = 1;
    EXPECT_FALSE(AskUpdate(view, import).enabled);
    figure.Doc().documentMode = 0;

    AddPoint(figure.Doc(), 2, 3);
    // Adding the point may mark the document as modified. Clearing the mark here lets the later
    // IsModified check speak for the three commands alone.
    figure.Doc().Modify(false);
    // The state is recorded after the point is added and before the first command, so the
    // comparisons below see only what the commands do.
    const vxDrawView::ModeShared mode = view.GetCurrentMode();
    const std::size_t items = figure.Doc().GetItemSet()->drawOrder.Items().size();
    const int steps = figure.Doc().GetCommandProcessor()->GetCommands().GetCount();
    for (const char* name : {"TEST_SAVE_TO_DB", "TEST_LOAD_FROM_DB", "TEST_EDIT_FIGURE_CATEGORIES"}) {
        wxCommandEvent command(wxEVT_MENU, IdOf(name));
        // ProcessEvent returns true only when a handler took the event without skipping it, so
        // this shows that each command is bound even though it has no visible effect.
        EXPECT_TRUE(view.ProcessEvent(command)) << "accepted: " << name;
    }
    // Compares the mode object itself, so leaving the mode and entering a new one of the same kind
    // would also count as a change.
    EXPECT_EQ(view.GetCurrentMode(), mode);
    EXPECT_FALSE(figure.Doc().IsModified());
    EXPECT_EQ(static_cast<int>(figure.Doc().GetCommandProcessor()->GetCommands().GetCount()), steps);
    EXPECT_EQ(figure.Doc().GetItemSet()->drawOrder.Items().size(), items);
}

}  // namespace
