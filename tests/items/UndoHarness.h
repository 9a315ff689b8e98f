// The undo property check: random edits on a document (adding points,
// segments and distances, setting values and styles, nested, failed and
// abandoned steps, rollback, undo and redo), with the document's canonical
// dump recorded at every history position; every undo and redo must bring
// back exactly the dump recorded at the position it reaches.
//
// Reusable: later work adds its own edits to `edits` (each answers whether it
// committed a step) and extends the dump with what its items add.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentOperations.h"
#include "document/vxDocEquivalence.h"
#include "items/vxExpression.h"
#include "items/vxMechanicsInputs.h"
#include "items/vxSpringDamperActuator.h"
#include "items/vxPicture.h"
#include "items/vxPlotBox.h"
#include "items/vxTableBox.h"
#include "items/vxText.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/mechanics/MechanicsSystem.h"
#include "engine/graph/Vertices.h"
#include "symbolic/nodes/SymScalarList.h"

// Everything a user could see of the document, in a fixed order, read
// through the document, its items and the facade (never through the
// snapshot writer): items in draw and priority order with their names and
// styles, engine objects with their places and values, variables, functions.
// Numbers are shown in units of the figure's scale.
inline std::string CanonicalDump(vxDoc& doc, double scale = 1.0)
{
    std::ostringstream out;
    char number[64];
    // The value is first brought to units of scale: 2500 at scale 1000 prints as 2.500000. From
    // 1e6 on, twelve significant digits are printed instead of six decimals, and a value such as
    // -3e-7 prints as 0.000000 rather than with a minus sign.
    auto fixed = [&](double x) {
        x /= scale;
        // Below the printed precision a sign is rounding noise, not a change;
        // so are the last bits of a large number (an area of a figure of
        // size 1e3 runs to 1e9).
        if (std::fabs(x) >= 1e6)
            std::snprintf(number, sizeof number, "%.12g", x);
        else
            std::snprintf(number, sizeof number, "%.6f", std::fabs(x) < 5e-7 ? 0.0 : x);
        // The buffer is shared by successive calls, even within one output statement, so the
        // result has to be copied out.
        return std::string(number);
    };
    auto text = [](const std::u16string& s) {
        std::string o;
        for (char16_t c : s)
            o += c < 0x80 ? std::string(1, static_cast<char>(c)) : "\\u" + std::to_string(static_cast<int>(c));
        return o;
    };
    out << "mode " << doc.documentMode << "\n";
    // A null scalar has no text to ask for and is shown as a dash. The exact text is used rather
    // than a rounded number, so a change of form shows even when the value stays equal.
    auto scalar = [&](const SymScalar& s) { return s.IsNull() ? std::string("-") : text(s.ToLinearText()); };
    // A mechanics member: its kind, what it hangs on and its exact parameters.
    auto member = [&](const MechanicsObject& m) {
        out << " member " << m.GetTypeId() << " on "
            << (m.GetAttached().Get() ? text(m.GetAttached()->GetName()) : "-") << " parameters";
        for (const SymScalar& p : m.Parameters())
            out << " " << scalar(p);
    };
    auto describe = [&](const vxItemShared& item) {
        const int kind = item->GetDisplayKind();
        const vxDisplayProperties& style = item->GetDisplayProperties();
        const SCGObject object = item->GetEngineObject();
        out << item->GetTypeName().ToStdString() << " " << (object.Get() ? text(object->GetName()) : "-")
            << " visible " << style.GetVisible(kind) << " pinned " << style.GetPinned(kind) << " digits "
            << style.GetDecimalDigits(kind) << " arrows " << style.GetShowArrowheads(kind) << " point "
            << style.GetPointColour(kind).GetAsString(wxC2S_HTML_SYNTAX).ToStdString() << " "
            << style.GetPointSize(kind) << " line " << style.GetLineColour(kind).GetAsString(wxC2S_HTML_SYNTAX).ToStdString()
            << " " << style.GetLineStyle(kind) << " " << style.GetLineWidth(kind) << " text "
            << style.GetTextColour(kind).GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
        // The tests from here on are separate ifs, not a chain, since one item may match several
        // of them and then prints the part that belongs to each.
        if (const auto* label = dynamic_cast<const vxLabel*>(item.get())) {
            const auto* offset = dynamic_cast<const vxPointAttachment*>(label->GetBehavior().get());
            out << " of " << label->GetLabelText().ToStdString(wxConvUTF8) << " mode " << label->GetPlacementMode();
            // The offset is printed for a label held by a vxPointAttachment; with another
            // behaviour this part is left out.
            if (offset != nullptr)
                out << " offset " << fixed(offset->offset.x.value) << " " << fixed(offset->offset.y.value);
        }
        if (const auto* picture = dynamic_cast<const vxPicture*>(item.get())) {
            const vxImageManager::ImageRef image = picture->GetImage();
            const std::optional<wxColour> mask = vxImageManager::GetInstance().GetMaskColour(picture->GetKey());
            // A missing image shows as -1x-1. The bytes are shown as a hash, which std::hash keeps
            // equal for equal data within one run of the program; dumps are therefore fit for
            // comparing in one process, not for storing.
            out << " image " << (image ? image->GetWidth() : -1) << "x" << (image ? image->GetHeight() : -1)
                << " bytes " << std::hash<std::string>()(picture->GetImageData()) << " file "
                << picture->GetImageName().utf8_string() << " mask "
                << (mask ? mask->GetAsString(wxC2S_HTML_SYNTAX).ToStdString() : "-");
        }
        if (const auto* box = dynamic_cast<const vxResizeableBox*>(item.get())) {
            const wxRect2DDouble rect = box->GetStoredRect();
            out << " box " << fixed(rect.m_x) << " " << fixed(rect.m_y) << " " << fixed(rect.m_width) << " "
                << fixed(rect.m_height) << " edges " << box->GetEdgeFlags() << " aspect " << box->GetAspectMode()
                << " " << fixed(box->GetAspectRatio()) << " anchored " << box->GetPlacement().IsAnchored();
            // Anchor coordinates are printed for an anchored box alone, so leftover values in an
            // unanchored one cannot make two dumps differ.
            if (box->GetPlacement().IsAnchored())
                out << " at " << fixed(box->GetPlacement().GetAnchor().x.value) << " "
                    << fixed(box->GetPlacement().GetAnchor().y.value);
        }
        if (const auto* mechanics = dynamic_cast<const vxMechanicsItem*>(item.get())) {
            out << " parents";
            // Parents are held weakly: one that is gone, or has no engine object, shows as a dash,
            // so the number of entries still equals the parent count.
            for (int i = 0; i < mechanics->GetParentCount(); ++i) {
                const vxItemShared parent = mechanics->GetParent(i).lock();
                out << " " << (parent && parent->GetEngineObject().Get() ? text(parent->GetEngineObject()->GetName()) : "-");
            }
            if (mechanics->GetMechanicsMember())
                member(*mechanics->GetMechanicsMember());
        }
        if (const auto* element = dynamic_cast<const vxSpringDamperActuator*>(item.get())) {
            // GetParameters fills the record; the coefficients are printed even when their part is
            // not present, so a lost value of a switched-off spring would show too.
            vxSpringDamperActuatorParameters record;
            element->GetParameters(record);
            out << " spring " << record.springPresent << " " << scalar(record.springConstant) << " "
                << scalar(record.springLength) << " damper " << record.damperPresent << " "
                << scalar(record.damperCoefficient) << " actuator " << record.actuatorPresent << " "
                << scalar(record.actuatorForce) << " " << scalar(record.actuatorDistance) << " "
                << scalar(record.actuatorVelocity);
        }
        // What a plot or a table shows and how: its record.
        auto colour = [](const wxColour& c) {
            // An invalid colour has no HTML text; "unset" keeps it distinct from any real colour.
            return c.IsOk() ? c.GetAsString(wxC2S_HTML_SYNTAX).ToStdString() : std::string("unset");
        };
        auto font = [](const wxFont& f) { return f.IsOk() ? f.GetNativeFontInfoDesc().ToStdString() : std::string("-"); };
        auto outputs = [&](const vxVisualOutputData& d) {
            out << " variable " << text(d.variable) << " outputs";
            for (int i = 0; i < d.GetOutputCount(); ++i)
            {
                const std::optional<SymScalar> value = d.GetOutputScalar(i);
                out << " " << text(d.GetOutputName(i)) << "=" << (value ? scalar(*value) : std::string("not scalar"));
            }
        };
        if (const auto* plot = dynamic_cast<const vxPlotBox*>(item.get())) {
            const vxPlotData& d = *plot->GetPlotData();
            const vxPlotProperties& st = d.style;
            outputs(d);
            out << " domain " << fixed(d.minimum) << " " << fixed(d.maximum) << " region " << fixed(d.boundaryX) << " "
                << fixed(d.boundaryY) << " " << fixed(d.boundaryWidth) << " " << fixed(d.boundaryHeight) << " title "
                // An unset title colour is drawn and saved as black.
                << text(st.title) << " " << font(st.titleFont) << " "
                << colour(st.titleColour.IsOk() ? st.titleColour : *wxBLACK) << " axes "
                << colour(st.axesColour) << " " << st.axesStyle << " " << st.axesWidth << " " << font(st.axesFont) << " "
                << colour(st.axesFontColour) << " layers";
            for (int i = 0; i < vxPlotProperties::PlotLayerCount; ++i)
                out << " " << colour(st.GetLayerColour(i)) << "/" << st.GetLayerStyle(i) << "/" << st.GetLayerWidth(i);
        }
        if (const auto* table = dynamic_cast<const vxTableBox*>(item.get())) {
            const vxTableData& d = *table->GetTableData();
            const vxTableProperties& st = d.style;
            outputs(d);
            out << " rows " << d.rows << " range " << fixed(d.minimum) << " " << fixed(d.maximum) << " scroll "
                << d.scrollX << " " << d.scrollY << " sizes";
            for (const auto& [c, w] : d.columnWidths)
                out << " c" << c << "=" << w;
            for (const auto& [r, h] : d.rowHeights)
                out << " r" << r << "=" << h;
            out << " labels " << st.showLabels << " align " << st.horizontalAlignment << " " << st.verticalAlignment
                << " font " << font(st.font) << " " << colour(st.fontColour) << " title " << text(st.title) << " "
                << font(st.titleFont) << " " << colour(st.titleColour);
        }
        if (const auto* textBox = dynamic_cast<const vxText*>(item.get()))
            out << " text " << std::hash<std::string>()(textBox->GetText().utf8_string());
        if (const auto* formula = dynamic_cast<const vxExpressionAnnotation*>(item.get())) {
            const s_point at = formula->GetStoredPosition();
            out << " at " << fixed(at.x.value) << " " << fixed(at.y.value) << " shows " << text(formula->GetText());
            if (const auto* expression = dynamic_cast<const vxExpression*>(formula))
                out << " named " << text(expression->GetOutputName().GetText()) << " mode "
                    << expression->GetValueType();
        }
        if (auto* value = dynamic_cast<vxValueItem*>(item.get())) {
            s_point at;
            value->GetAttachmentPoint(at, false);
            out << " between";
            for (int i = 0; i < value->GetParentCount(); ++i) {
                const vxItemShared parent = value->GetParent(i).lock();
                out << " " << (parent && parent->GetEngineObject().Get() ? text(parent->GetEngineObject()->GetName()) : "-");
            }
            out << " mode " << value->GetValueType() << " selected " << value->IsSelected() << " label at "
                << fixed(at.x.value) << " " << fixed(at.y.value);
            if (auto* constraint = dynamic_cast<vxDistanceConstraint*>(value))
                out << " value " << text(ValueLinearText(constraint->GetValue()));
            // The computed number is asked for in mode 1 alone; in another mode just the item's
            // other parts are compared.
            if (value->GetValueType() == 1)
                out << " real " << fixed(value->ComputeRealValue().value);
            if (auto* annotation = dynamic_cast<vxAnnotation*>(value))
                out << " text " << text(annotation->GetAnnotationObject()->ToLinearText());
            // The two halves are written side by side as digits, so a quadrant of true and false
            // reads "10".
            if (auto* angle = dynamic_cast<vxAngle*>(value))
                out << " quadrant " << angle->GetQuadrant().first << angle->GetQuadrant().second;
        }
        out << "\n";
    };
    // Without an item set both headings are missing as well, which code that cuts the dump at
    // "priority order" has to allow for.
    if (vxDoc::ItemSet* items = doc.GetItemSet()) {
        // An item is described in both lists, so a change of order alone alters the dump even when
        // no property changed.
        out << "draw order\n";
        for (const vxItemShared& item : items->drawOrder.Items())
            describe(item);
        out << "priority order\n";
        for (const vxItemShared& item : items->priority.Items())
            describe(item);
    }
    // A document whose facade is not made yet shows what an empty one shows.
    out << "objects\n";
    if (doc.HasFigureEngine()) {
        FigureEngine& f = *doc.GetFigureEngine();
        f.VisitObjects([&](const SCGObject& o) {
            // An edge the planner derived for its own use is no part of the
            // figure: whether one is left depends on the plans made so far.
            const auto* derived = dynamic_cast<const edge*>(o.Get());
            if (o->IsRemoved() || (derived != nullptr && derived->temporary != 0))
                return;
            out << o->GetTypeId() << " " << text(o->GetName());
            if (o->GetTypeId() == GType::Point)
                out << " at " << fixed(o->as_point().x.value) << " " << fixed(o->as_point().y.value);
            // The ends are identified by name, not by pointer, because a restored document may
            // hold new objects under the same names.
            if (const auto* s = dynamic_cast<const gsegment*>(o.Get()))
                out << " from " << text(s->start->GetName()) << " to " << text(s->end->GetName());
            if (const auto* c = dynamic_cast<const gcircle*>(o.Get()))
                out << " about " << text(c->centre->GetName()) << " through " << text(c->rim->GetName());
            // Both the exact expression and its computed value are printed: a restored distance
            // could keep its formula and still evaluate differently.
            if (const auto* d = dynamic_cast<const SymDistance*>(o.Get()))
                out << " between " << text(d->end1->GetName()) << " " << text(d->end2->GetName()) << " value "
                    << text(d->ValueExpression().ToLinearText()) << " = " << fixed(d->ValueExpression().GetValue().value);
            out << "\n";
        });
    }
    // The mechanics model's members, in its order: each must be an item's
    // (none orphaned by an undo, none missing).
    out << "mechanics members\n";
    // The heading above stands even when there is no mechanics system; an absent system therefore
    // compares equal to an empty one.
    if (const std::shared_ptr<MechanicsSystem>& system = doc.PeekMechanicsSystem()) {
        for (const auto& force : system->GetForces()) {
            member(*force);
            out << "\n";
        }
        for (const auto& motion : system->GetMechanicsObjects()) {
            member(*motion);
            out << "\n";
        }
    }
    out << "engine variables\n";
    if (doc.HasFigureEngine()) {
        // The variables the figure's objects use, by name: the engine's own
        // order is shown nowhere, and a variable no object uses any more
        // lingers in it only until its next rebuild.
        OrderedSymScalarList used;
        // Fills used with the variables that the figure's objects refer to; the engine's own list,
        // fetched below, is then narrowed to these names.
        doc.GetFigureEngine()->CollectVariables(used);
        std::set<std::string> inUse;
        for (const SymScalar* v : used)
            inUse.insert(text(v->ToLinearText()));
        SymVariableArray variables;
        doc.GetEngineVariables(variables);
        std::map<std::string, std::string> byName;
        for (std::int32_t i = 0; i < variables.GetCount(); ++i)
            if (inUse.count(text(variables.GetName(i).GetText())) != 0)
                byName[text(variables.GetName(i).GetText())] =
                fixed(variables.GetElement(i).GetValue().value) + " flag " + std::to_string(variables.GetFlag(i));
        for (const auto& [name, value] : byName)
            out << name << " = " << value << "\n";
    }
    out << "variables\n";
    // This is the document's own table, printed apart from the engine's variables above, so an
    // undo that restored one and not the other would show.
    for (const auto& [name, v] : doc.GetVariables().entries)
        out << text(name) << " = " << fixed(v.value.GetValue().value) << " in " << fixed(v.minimum.value) << " "
            << fixed(v.maximum.value) << " flag " << v.flag << " animation " << v.animationMode << " steps "
            << v.stepsDivisor << "\n";
    out << "functions\n";
    for (const auto& [name, f] : doc.GetFunctions().entries)
        out << text(name) << " = " << text(f.value.ToLinearText()) << "\n";
    return out.str();
}

// The dump with the engine's objects as a set: a figure read back makes its
// objects in an order of its own.
inline std::string WithEngineObjectsSorted(std::string dump)
{
    // The first match of each heading is used. The stretch between them also holds the mechanics
    // members, whose lines are sorted in with the engine's objects.
    const std::size_t from = dump.find("objects\n"), to = dump.find("engine variables\n");
    if (from == std::string::npos || to == std::string::npos || to <= from)
        return dump;
    std::vector<std::string> lines;
    // 8 is the length of the heading "objects" with its newline, so the heading itself stays in
    // place. If it is found at 100, sorting begins at 108.
    std::istringstream in(dump.substr(from + 8, to - from - 8));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    std::string sorted;
    // getline took the newline off each line; it is put back here, so the sorted text has the same
    // length as what it replaces.
    for (const std::string& line : lines)
        sorted += line + "\n";
    dump.replace(from + 8, to - from - 8, sorted);
    return dump;
}

// Links a document's history with a list of dumps: recorded[i] is what the document must look like
// at history index i. An edit that commits writes that entry, while undo, redo and edits without
// effect are compared with it. Run or Restart has to come first, because the constructor leaves
// recorded empty and the checks read its first entry. A test can add edits of its own between
// construction and the run.
class UndoHarness {
public:
    struct Edit {
        // The name goes into the log and also steers RunOne, which treats "undo" and "redo" in a
        // way of their own; another edit must not use these two names.
        std::string name;
        // Chance relative to the sum of the weights. The standard edits add up to 42, so "add
        // point" with 6 is drawn about one time in seven.
        int weight;
        // Answers whether it committed a step; a step that did not commit
        // leaves the document as recorded.
        std::function<bool(UndoHarness&)> run;
    };

    explicit UndoHarness(unsigned seed) : rng(seed) { AddStandardEdits(); }

    // The canonical dump and what the test's items add to it.
    std::string Dump()
    {
        // Places are solved to an absolute tolerance: a small figure is shown
        // as it is, a large one in units of its size.
        std::string dump = CanonicalDump(doc, std::max(scale, 1.0));
        // The section is cut out with its heading, from there up to the engine's objects; when a
        // heading is missing the dump is left whole.
        if (!comparePriorityOrder) {
            const std::size_t from = dump.find("priority order\n"), to = dump.find("objects\n");
            if (from != std::string::npos && to != std::string::npos && to > from)
                dump.erase(from, to - from);
        }
        if (!compareEngineOrder)
            dump = WithEngineObjectsSorted(std::move(dump));
        return dump + (extraDump ? extraDump(doc) : std::string());
    }

    // Runs count random edits, each checked at once.
    void Run(int count)
    {
        // Takes the present state as recorded[0], which drops whatever an earlier run recorded.
        // Continue by itself keeps the records and goes on.
        Restart();
        Continue(count);
    }
    // The history as it is now is the start (after the figure was opened).
    void Restart() { recorded.assign(1, Dump()); }
    // Runs count more random edits.
    void Continue(int count)
    {
        // An ASSERT that fails leaves just the function it is in. The loop has to ask for the
        // failure itself, or later edits would run on a state already known to be wrong.
        for (int i = 0; i < count && !::testing::Test::HasFatalFailure(); ++i)
            RunOne(Pick());
    }

    // Undo all the way, then redo all the way, every position checked.
    void CheckUndoAllRedoAll()
    {
        vxDocXmlCommandProcessor& history = ops::History(doc);
        // Check looks up the dump by the position reached, so a wrong intermediate state is found
        // where it first appears, not just at the far end.
        while (history.CanUndo()) {
            ASSERT_TRUE(history.Undo()) << doc.GetLastRestoreError().ToStdString() << ": " << log;
            Check("undo all");
        }
        // A history without entries reports no index 0, so the check applies once something has
        // been recorded.
        if (history.GetCount() > 0) {
            ASSERT_EQ(history.GetCurrentIndex(), 0);
        }
        EXPECT_EQ(Dump(), recorded.front()) << log;
        while (history.CanRedo()) {
            ASSERT_TRUE(history.Redo()) << doc.GetLastRestoreError().ToStdString() << ": " << log;
            Check("redo all");
        }
        // After the last redo the document is at the newest entry. The list must end there too,
        // which RunOne ensures by cutting it whenever a new step is recorded.
        EXPECT_EQ(Dump(), recorded.back()) << log;
    }

    // Negative while the history is empty; RunOne counts on that to recognise the first step.
    int Position() { return ops::History(doc).GetCurrentIndex(); }
    // A random item (a point), or a point that no distance holds.
    vxItemShared RandomItem(bool points, bool free = false)
    {
        // The engine points at the ends of active distances; the set stays empty unless free is
        // asked for, and then excludes nothing.
        std::set<const gobject*> held;
        if (free && doc.HasFigureEngine())
            doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
                if (const auto* d = dynamic_cast<const SymDistance*>(o.Get()); d && o->IsActive())
                    held.insert(d->end1), held.insert(d->end2);
            });
        std::vector<vxItemShared> found;
        for (const vxItemShared& item : doc.GetItemSet()->drawOrder.Items())
            if ((!points || dynamic_cast<vxPoint*>(item.get())) && held.count(item->GetEngineObject().Get()) == 0)
                found.push_back(item);
        // Empty when nothing qualifies, as in a new document; callers pass that on or test for it.
        // Testing first also avoids a remainder by zero.
        return found.empty() ? vxItemShared() : found[rng() % found.size()];
    }
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); }
    // A length or place of the figure's size.
    double Scaled(double low, double high) { return scale * Uniform(low, high); }

    vxDoc doc;
    // One generator serves the choice of edit and the values in it, so the seed fixes the whole
    // sequence; an added edit, or one that draws one number more, changes what follows for the
    // same seed.
    std::mt19937 rng;
    // The figure's size: every place and length the edits make is scaled.
    double scale = 1.0;
    std::vector<Edit> edits;
    std::vector<std::string> recorded;  // the dump at each history position
    // Appended to every dump; and run after every edit (invariants of the
    // test's items), when set.
    std::function<std::string(vxDoc&)> extraDump;
    // Called before the dump of the edit is compared or recorded, so a change it made to the
    // document would enter that dump.
    std::function<void(UndoHarness&)> afterEach;
    // Whether ties of the priority order count (the figure text does not
    // keep the order in which items of one category were made).
    bool comparePriorityOrder = true;
    // Whether the engine's order of its objects counts (the objects are
    // compared as a set when not).
    bool compareEngineOrder = true;
    std::string log;                    // the edits run so far

private:
    const Edit& Pick()
    {
        int total = 0;
        for (const Edit& e : edits)
            total += e.weight;
        // A number from 0 to total - 1. The weights are then taken off in turn until it falls
        // below zero: 7 becomes 1 after "add point" (6) and -3 after "add segment" (4), so "add
        // segment" is chosen. The total must not be zero.
        int r = static_cast<int>(rng() % static_cast<unsigned>(total));
        for (const Edit& e : edits)
            if ((r -= e.weight) < 0)
                return e;
        return edits.back();
    }

    void RunOne(const Edit& edit)
    {
        // Logged before the edit runs, so that a failure inside it names it as the last one.
        log += edit.name + "; ";
        const int before = Position();
        const bool committed = edit.run(*this);
        const int after = Position();
        // A depth other than 0 means that the edit left a step open; later edits would then be
        // nested in it and the positions below could not be judged.
        ASSERT_EQ(doc.GetUndoDepth(), 0) << log;
        if (afterEach)
            afterEach(*this);
        // Undo and redo move within the history and record nothing, so what the edit answered is
        // ignored and the dump is compared with the entry at the new position.
        if (edit.name == "undo" || edit.name == "redo") {
            if (after >= 0)
                Check(edit.name);
        } else if (committed) {
            // One new entry (two for the first step: the state before it).
            ASSERT_EQ(after, before < 0 ? 1 : before + 1) << log;
            // Cuts off the entries that a new step makes unreachable. At position 3 with six dumps
            // recorded, the step arrives at 4: the list shrinks to five and entry 4 is
            // overwritten. For the first step it grows from one to two.
            recorded.resize(static_cast<std::size_t>(after) + 1);
            recorded[static_cast<std::size_t>(after)] = Dump();
            // A new step must discard the undone ones, in the same way as the list above has just
            // dropped their dumps.
            ASSERT_EQ(ops::History(doc).CanRedo(), false) << log;
        } else {
            // A step opened in an empty history may leave the state before it as entry 0; apart
            // from that the position must not move when nothing was committed.
            ASSERT_EQ(after, before < 0 && after == 0 ? 0 : before) << log;
            // Without an entry there is no position to look up, so the document is then compared
            // with its starting dump.
            if (after >= 0)
                Check(edit.name + " (nothing recorded)");
            else
                EXPECT_EQ(Dump(), recorded.front()) << log;
        }
    }

    void Check(const std::string& what)
    {
        const int at = Position();
        // Both bounds are fatal checks because the comparison after them indexes recorded with
        // this value.
        ASSERT_GE(at, 0) << what << ": " << log;
        ASSERT_LT(static_cast<std::size_t>(at), recorded.size()) << what << ": " << log;
        EXPECT_EQ(Dump(), recorded[static_cast<std::size_t>(at)]) << what << " at " << at << ": " << log;
    }

    // The edits receive the harness as an argument instead of capturing it, and answer true when
    // one step was committed; RunOne checks the history against that answer.
    void AddStandardEdits()
    {
        edits.push_back({"add point", 6, [](UndoHarness& h) {
                             return ops::AddPoint(h.doc, h.Scaled(-10, 10), h.Scaled(-10, 10)) != nullptr;
                         }});
        // RandomItem may find no point, or the same one twice, so a refusal is an ordinary outcome
        // here: a null result is answered as no step.
        edits.push_back({"add segment", 4, [](UndoHarness& h) {
                             return ops::AddSegment(h.doc, h.RandomItem(true), h.RandomItem(true)) != nullptr;
                         }});
        edits.push_back({"add distance", 2, [](UndoHarness& h) {
                             // Between points no distance holds yet: the engine leaves a chain of
                             // distances unsolved when one of them changes, and solving such a
                             // figure afresh places it elsewhere.
                             const vxItemShared a = h.RandomItem(true, true), b = h.RandomItem(true, true);
                             // Nor between points a distance measurement or annotation
                             // already joins: "Add Distance Constraint" shows that item
                             // instead, and reading the figure back would fold the two.
                             if (a && b && a != b) {
                                 // The visitor looks for an item that already relates these two
                                 // engine objects. What it finds is held weakly, so expired means
                                 // that nothing was found.
                                 vxDoc::FindEquivalentDistanceVisitor same(&h.doc, a->GetEngineObject(),
                                                                           b->GetEngineObject());
                                 h.doc.WalkItems(same, 0);
                                 if (!same.GetFoundEquivalentItem().expired())
                                     return false;
                             }
                             return ops::AddDistance(h.doc, a, b).Get() != nullptr;
                         }});
        edits.push_back({"set distance", 2, [](UndoHarness& h) {
                             std::vector<SCGObject> distances;
                             if (h.doc.HasFigureEngine())
                                 h.doc.GetFigureEngine()->VisitObjects([&](const SCGObject& o) {
                                     if (o->IsActive() && o->GetTypeId() == GType::Distance)
                                         distances.push_back(o);
                                 });
                             if (distances.empty())
                                 return false;
                             // A new length between 1 and 8 units of the figure, so with a
                             // positive scale it is neither zero nor negative.
                             return ops::SetDistanceValue(h.doc, distances[h.rng() % distances.size()],
                                                          h.Scaled(1, 8));
                         }});
        edits.push_back({"set variable", 2, [](UndoHarness& h) {
                             auto& entries = h.doc.GetVariables().entries;
                             if (entries.empty())
                                 return false;
                             auto it = entries.begin();
                             std::advance(it, static_cast<long>(h.rng() % entries.size()));
                             return ops::SetVariableValue(h.doc, it->first, h.Scaled(1, 8));
                         }});
        // Point and label have to be one step: RunOne accepts an advance of a single position for
        // an answer of true.
        edits.push_back({"add labelled point", 3, [](UndoHarness& h) {
                             return ops::AddPointWithLabel(h.doc, h.Scaled(-10, 10), h.Scaled(-10, 10)) != nullptr;
                         }});
        edits.push_back({"move label", 2, [](UndoHarness& h) {
                             return ops::MoveLabel(h.doc, h.RandomItem(true),
                                                   s_point(h.Scaled(-10, 10), h.Scaled(-10, 10)));
                         }});
        edits.push_back({"add value item", 3, [](UndoHarness& h) {
                             std::vector<vxItemShared> points, lines, circles;
                             for (const vxItemShared& item : h.doc.GetItemSet()->priority.Items()) {
                                 if (dynamic_cast<vxPoint*>(item.get()) != nullptr)
                                     points.push_back(item);
                                 if (dynamic_cast<vxLine*>(item.get()) != nullptr)
                                     lines.push_back(item);
                                 if (dynamic_cast<vxCircle*>(item.get()) != nullptr)
                                     circles.push_back(item);
                             }
                             // Answers an empty item for an empty list without drawing a number,
                             // so the random sequence depends on what the document holds.
                             auto pick = [&](const std::vector<vxItemShared>& from) {
                                 return from.empty() ? vxItemShared() : from[h.rng() % from.size()];
                             };
                             const int mode = static_cast<int>(h.rng() % 2);
                             const bool annotate = h.rng() % 3 == 0;
                             const MUIObjectHandle label = MUIStringHandleFromText(u"v" + std::u16string(1, u'0' + h.rng() % 10));
                             const ktAngleQuadrant q((h.rng() & 1) != 0, (h.rng() & 2) != 0);
                             const vxResultSettings settings = vxResultSettings::ConstructDefault();
                             // Through the document's operations, which find an equivalent
                             // item instead of adding a second one, as the figure reader does.
                             const int before = h.Position();
                             switch (h.rng() % 5) {
                             case 0: {
                                 const vxItemShared a = pick(points), b = pick(points);
                                 if (a && b && a != b) {
                                     if (annotate)
                                         h.doc.AddDistanceAnnotation(a, b, label);
                                     else
                                         h.doc.AddDistanceMeasure(a, b, mode, nullptr, &settings, true);
                                 }
                                 break;
                             }
                             case 1:
                                 if (const vxItemShared c = pick(circles)) {
                                     if (annotate)
                                         h.doc.AddCircleRadiusAnnotation(c, label);
                                     else
                                         h.doc.AddCircleRadiusMeasure(c, mode, nullptr, &settings, true);
                                 }
                                 break;
                             case 2:
                                 if (const vxItemShared p = pick(points)) {
                                     if (annotate)
                                         h.doc.AddCoordinateAnnotation(p, label);
                                     else
                                         h.doc.AddCoordinateMeasure(p, mode, nullptr, &settings, true);
                                 }
                                 break;
                             case 3: {
                                 const vxItemShared a = pick(lines), b = pick(lines);
                                 // An angle needs two different lines; the same one drawn twice
                                 // leaves the document as it is.
                                 if (a && b && a != b) {
                                     if (annotate)
                                         h.doc.AddAngleAnnotation(q, a, b, label);
                                     else
                                         h.doc.AddAngleMeasure(q, a, b, mode, nullptr, &settings, true);
                                 }
                                 break;
                             }
                             default:
                                 if (const vxItemShared l = pick(lines)) {
                                     const int kind = static_cast<int>(h.rng() % 2);
                                     if (annotate)
                                         h.doc.AddDirectionAnnotation(l, kind, label);
                                     else
                                         h.doc.AddDirectionMeasure(l, kind, mode, nullptr, &settings, true);
                                 }
                             }
                             // The operations may find an equivalent item and add nothing, and the
                             // case may have had no items to work on. The position tells both from
                             // a real step, since it moves when one is recorded.
                             return h.Position() != before;
                         }});
        edits.push_back({"move value label", 2, [](UndoHarness& h) {
                             std::vector<vxItemShared> values;
                             for (const vxItemShared& item : h.doc.GetItemSet()->priority.Items())
                                 if (dynamic_cast<vxValueItem*>(item.get()) != nullptr)
                                     values.push_back(item);
                             if (values.empty())
                                 return false;
                             auto* value = static_cast<vxValueItem*>(values[h.rng() % values.size()].get());
                             // Opened before the first change, so that the state before the drag
                             // belongs to the step.
                             vxDocUndo undo(&h.doc, "Drag Selected Items");
                             s_point from;
                             // The drag starts at the label's present attachment point; MoveFromTo
                             // gets both ends, so the distance moved depends on where the label
                             // was.
                             value->GetAttachmentPoint(from, false);
                             value->SetMarkSelected(true);
                             value->MoveFromTo(from, s_point(h.Scaled(-10, 10), h.Scaled(-10, 10)), 1);
                             value->OnAttachmentEvent(1);
                             value->SetSelected(false);
                             h.doc.Modify(true);
                             undo.Commit();
                             return true;
                         }});
        edits.push_back({"add circle", 2, [](UndoHarness& h) {
                             return ops::AddCircle(h.doc, h.RandomItem(true), h.RandomItem(true)) != nullptr;
                         }});
        edits.push_back({"set style", 2, [](UndoHarness& h) {
                             const vxItemShared item = h.RandomItem(false);
                             if (!item)
                                 return false;
                             // This is a copy: changing it does not touch the item, which gets the
                             // new style through SetStyle as a step that can be undone.
                             vxDisplayProperties style = item->GetDisplayProperties();
                             const unsigned char shade = static_cast<unsigned char>(h.rng() % 256);
                             switch (h.rng() % 3) {
                             case 0: style.SetPointColour(wxColour(shade, 0, 255 - shade)); break;
                             case 1: style.SetPointSize(static_cast<std::int32_t>(1 + h.rng() % 9)); break;
                             // Adds 0 to 4 to the first style, so the code relies on five
                             // consecutive line style values from kStyleSolid on.
                             default: style.SetLineStyle(vxDisplayProperties::kStyleSolid + static_cast<int>(h.rng() % 5));
                             }
                             return ops::SetStyle(h.doc, item, style);
                         }});
        edits.push_back({"hide or show", 2, [](UndoHarness& h) {
                             const vxItemShared item = h.RandomItem(false);
                             // The present visibility is passed as the wish to hide, so a visible
                             // item is hidden and a hidden one shown.
                             return item && ops::SetItemHidden(h.doc, item,
                                                               item->GetDisplayProperties().GetVisible(0));
                         }});
        // The three operations record steps of their own when called alone. Inside the outer step
        // the history must advance by one position, as RunOne checks, so the inner commits must
        // not make entries.
        edits.push_back({"nested", 2, [](UndoHarness& h) {
                             vxDocUndo outer(&h.doc, "Add Triangle");
                             const vxItemShared a = ops::AddPoint(h.doc, h.Scaled(-5, 5), h.Scaled(-5, 5));
                             const vxItemShared b = ops::AddPoint(h.doc, h.Scaled(-5, 5), h.Scaled(-5, 5));
                             ops::AddSegment(h.doc, a, b);
                             outer.Commit();
                             return true;
                         }});
        edits.push_back({"failed check", 1, [](UndoHarness& h) {
                             // A segment from a point to itself is refused after the step opened.
                             const vxItemShared a = h.RandomItem(true);
                             // The same item is passed twice. The null result answers false, and
                             // RunOne then verifies that the opened step left neither a new
                             // position nor a change.
                             return ops::AddSegment(h.doc, a, a) != nullptr;
                         }});
        edits.push_back({"abandoned", 1, [](UndoHarness& h) {
                             vxDocUndo undo(&h.doc, "Add Point");
                             const SCGObject p = h.doc.GetFigureEngine()->AddPoint(h.Scaled(-3, 3), h.scale);
                             // The object is made in the engine and wrapped in an item by hand, so
                             // both have to disappear when undo goes out of scope without Commit.
                             h.doc.AddItem(std::make_shared<vxPoint>(p));
                             return false;  // never committed
                         }});
        edits.push_back({"rolled back drag", 1, [](UndoHarness& h) {
                             const vxItemShared item = h.RandomItem(true);
                             auto undo = std::make_shared<vxDocUndo>(&h.doc, "Drag Selected Items");
                             if (item) {
                                 FigureEngine& f = *h.doc.GetFigureEngine();
                                 // Changes the engine directly: the object is marked, dragged and
                                 // unmarked and the constraints are solved again, so the rollback
                                 // has a real movement to take back.
                                 f.MarkObject(item->GetEngineObject());
                                 f.DragSelection(SCReal(h.Scaled(-1, 1)), SCReal(h.Scaled(-1, 1)));
                                 f.ClearMarks();
                                 f.ResolveConstraints();
                             }
                             // Must precede Commit: with the mark set, the step is to be taken
                             // back instead of recorded, and RunOne then expects the earlier dump.
                             undo->MarkForRollback();
                             undo->Commit();
                             undo.reset();
                             return false;
                         }});
        // Answers false although the position moves; RunOne goes by the name and does not read the
        // answer. With nothing to undo, the unchanged position is checked again.
        edits.push_back({"undo", 3, [](UndoHarness& h) {
                             vxDocXmlCommandProcessor& history = ops::History(h.doc);
                             if (history.CanUndo()) {
                                 EXPECT_TRUE(history.Undo()) << h.doc.GetLastRestoreError().ToStdString() << ": " << h.log;
                             }
                             return false;
                         }});
        edits.push_back({"redo", 2, [](UndoHarness& h) {
                             vxDocXmlCommandProcessor& history = ops::History(h.doc);
                             if (history.CanRedo()) {
                                 EXPECT_TRUE(history.Redo()) << h.doc.GetLastRestoreError().ToStdString() << ": " << h.log;
                             }
                             return false;
                         }});
    }
};
