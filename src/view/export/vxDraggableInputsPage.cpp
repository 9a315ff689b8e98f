/*
 * Builds the inputs page of the JavaScript family and turns its rows into settings entries. Two
 * visitors walk the document: one finds variable pairs that place a visible point, which become
 * drag handle rows, the other finds points moved along a path by one variable, which decides
 * whether that variable may be a draggable point. Variables not taken by a handle, and then the
 * functions, get rows sorted by name. The page must be built before storing, because storing reads
 * the row vectors filled here and walks the document again for the points.
 */
#include "view/export/vxDraggableInputsPage.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "document/vxDoc.h"
#include "engine/graph/AnimationEdge.h"
#include "engine/graph/SymbolicEdges.h"
#include "engine/symobjects/SymGRelationPoints.h"
#include "items/vxCoordinate.h"
#include "items/vxPoint.h"
#include "items/vxPointProportional.h"
#include "symbolic/nodes/RVVariable.h"
#include "symbolic/nodes/SymVariableArray.h"
#include "toolkit/WxText.h"
#include "view/export/vxAppletGeneratorDialogs.h"

namespace {

// The variable node of a scalar that is one variable, else null.
const RVVariable* SingleVariable(const SymScalar& scalar)
{
    // An expression around a variable does not count: 2*a gives null, a alone gives its node.
    return scalar.IsNull() ? nullptr : dynamic_cast<const RVVariable*>(&*scalar);
}

const wxPGChoices& FunctionInputChoices()
{
    static wxPGChoices choices;
    // Filled at first use instead of during static initialisation, when translations may not be
    // loaded yet. Later calls return the same list with the texts of that first call. The value 5
    // is also the default type in MakeFunctionEntry.
    if (choices.GetCount() == 0) {
        choices.Add(wxGetTranslation("Text Box"), 5);
        choices.Add(wxGetTranslation("Multiline Text Box"), 6);
    }
    return choices;
}

// The indices 0 .. count-1 ordered by the names' own comparison, by
// exchanging neighbours that are out of order (stable for equal names).
std::vector<int> SortedByName(const std::vector<SCName>& names)
{
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    // Each pass moves the last name in order to the end, so the compared range shrinks by one.
    // Names c, a, b go from 0,1,2 through 1,0,2 to 1,2,0. As pass stays below the size, the
    // unsigned subtraction cannot wrap.
    for (std::size_t pass = 0; pass < order.size(); ++pass)
        for (std::size_t i = 0; i + 1 < order.size() - pass; ++i)
            if (names[order[i]].Compare(names[order[i + 1]]) == 1)
                std::swap(order[i], order[i + 1]);
    return order;
}

} // namespace

// Tells whether an engine object of this type can be the path of a draggable point.
// IsDraggableVariable and StoreDraggableInputsAndOutputs both ask it, so a type added here is
// offered on the page and stored on the same terms.
bool IsDraggablePathType(int typeId)
{
    switch (typeId) {
    case 5:  // circle
    case 6:  // point
    case 7:  // line
    case 14: // vector
    case 18: // function
    case 19: // polar function
    case 22: // locus
    case 23: // envelope
    case 24: // circle envelope
    case 25: // parametric curve
    case 26: // draggable parametric curve
    case 27: // central conic
        return true;
    default:
        return false;
    }
}

// Records two variables that one drag handle can drive together. The constraint must put a visible
// point at two different bare variables, such as (a, b); (a, 3), (a + 1, b) and (a, a) are passed
// over.
void CoordConstraintVisitor::Visit(vxCoordinateConstraint& item, const vxItemWeak&)
{
    const SCGObject edge = item.GetEngineObject();
    if (!edge || edge->GetTypeId() != GType::Coordinates)
        return;
    const auto* vector = dynamic_cast<const VectorSymEdge*>(edge.Get());
    if (vector == nullptr)
        return;
    // x and y are held in locals because the variable pointers below refer to nodes inside them.
    const SymScalar x = vector->GetComponent(0), y = vector->GetComponent(1);
    const RVVariable* xVariable = SingleVariable(x);
    const RVVariable* yVariable = SingleVariable(y);
    if (xVariable == nullptr || yVariable == nullptr || xVariable->IsSameVariable(*yVariable))
        return;
    // A hidden point offers nothing on screen to grab, so its variables are left to ordinary rows.
    const std::shared_ptr<vxPoint> parent = item.GetPointItem();
    if (!parent || !parent->GetDisplayProperties().GetVisible(parent->GetDisplayKind()))
        return;
    CoordinateHandleRecord record;
    record.xName = xVariable->GetName();
    record.yName = yVariable->GetName();
    record.handleSize = item.GetParentPointSize();
    // The record is kept even when the point has no engine object of type Point; its point member
    // then stays unset and goes into the entry that way.
    const SCGObject object = parent->GetEngineObject();
    if (object && object->GetTypeId() == GType::Point)
        record.point = object;
    records.push_back(std::move(record));
}

// Brings two kinds of edge that place a point by a parameter into one record shape: object1
// becomes the entry's point, object2 its path and object3 its path end. The parameter must be one
// bare variable. Whether the path type is usable is not tested here but by the readers of the
// records.
void PointProportionalVisitor::Visit(vxPointProportional& item, const vxItemWeak&)
{
    const SCGObject edge = item.GetEngineObject();
    if (!edge)
        return;
    DraggablePointRecord record;
    SymScalar parameter;
    if (edge->GetTypeId() == GType::ProportionalPoint) {
        const auto* point = dynamic_cast<const SymGProportionalpoint*>(edge.Get());
        if (point == nullptr)
            return;
        parameter = point->ValueExpression();
        // The parts are not in record order: index 2 is the point, 0 the path and 1 the path end.
        record.object1 = point->parts[2];
        record.object2 = point->parts[0];
        record.object3 = point->parts[1];
    } else if (edge->GetTypeId() == GType::Animation) {
        const auto* animation = dynamic_cast<const SymAnimation*>(edge.Get());
        if (animation == nullptr)
            return;
        parameter = animation->GetParameter();
        // An animation supplies two ends, the point and its path, so object3 stays unset.
        record.object1 = SCGObject(animation->end1);
        record.object2 = SCGObject(animation->end2);
    } else {
        return;
    }
    const RVVariable* variable = SingleVariable(parameter);
    if (variable == nullptr)
        return;
    record.name = variable->GetName();
    record.handleSize = SCReal(3.0);
    records.push_back(std::move(record));
}

vxDragHandleSplitPGProperty::vxDragHandleSplitPGProperty(const wxString& caption, vxDragHandlePGProperty* owner)
    : wxBoolProperty(caption, caption, true), owner(owner)
{
}

void vxDragHandleSplitPGProperty::OnSetValue()
{
    // The base class settles the value first. The variable rows then take the opposite visibility,
    // since a handle stands in for the two separate inputs.
    wxBoolProperty::OnSetValue();
    if (owner != nullptr)
        owner->ShowVariableRows(!GetValue().GetBool());
}

vxDragHandlePGProperty::vxDragHandlePGProperty(const wxString& caption, SCReal handleSize, const SCGObject& point,
                                               const wxString& xCaption, const vxAppletIOEntry& xEntry, int xIndex,
                                               const wxString& yCaption, const vxAppletIOEntry& yEntry, int yIndex)
    : wxPGProperty(caption, caption), handleSize(handleSize), point(point), draggableRow(nullptr), xRow(nullptr),
      yRow(nullptr)
{
    draggableRow = new vxDragHandleSplitPGProperty(wxGetTranslation("Draggable"), this);
    // The variable rows pass false where the page passes the result of IsDraggableVariable for
    // ordinary rows. Once appended, the children belong to this property.
    xRow = new vxInputVarPGProperty(xCaption, xCaption, xEntry, xIndex, false);
    yRow = new vxInputVarPGProperty(yCaption, yCaption, yEntry, yIndex, false);
    AppendChild(draggableRow);
    AppendChild(xRow);
    AppendChild(yRow);
}

void vxDragHandlePGProperty::ShowVariableRows(bool show)
{
    // Does nothing until the property sits in a grid, which is why SyncWithDraggable has to be
    // called after insertion.
    wxPropertyGrid* grid = GetGrid();
    if (grid == nullptr || xRow == nullptr || yRow == nullptr)
        return;
    grid->HideProperty(xRow, !show, wxPG_RECURSE);
    grid->HideProperty(yRow, !show, wxPG_RECURSE);
}

void vxDragHandlePGProperty::SyncWithDraggable() { ShowVariableRows(!IsDraggable()); }

bool vxDragHandlePGProperty::IsDraggable() const { return draggableRow->GetValue().GetBool(); }

vxInputFunctionPGProperty::vxInputFunctionPGProperty(const wxString& caption, const wxString& name,
                                                     const vxAppletIOEntry& entry, int index)
    : vxInputRowPGProperty(caption, name, entry, FunctionInputChoices()), functionIndex(index)
{
}

// ---- the JavaScript family's page ----

vxAppletIOEntry vxJavaScriptGeneratorDialog::MakeVariableEntry(const SymVariableArray& variables, int index)
{
    const SCName& name = variables.GetName(index);
    const std::u16string display = name.GetText();
    // The default is type 2 and shown. An entry already stored under the variable's text replaces
    // it whole, label included.
    vxAppletIOEntry entry(name->ToMapleText(false), display, 2, true);
    if (const auto found = settings->inputs.find(display); found != settings->inputs.end())
        entry = found->second;
    return entry;
}

vxAppletIOEntry vxJavaScriptGeneratorDialog::MakeFunctionEntry(const vxEngineFunctionArray& functions, int index)
{
    const std::u16string& display = functions.at(static_cast<std::size_t>(index)).first;
    // A function f is labelled "f(x)" by default, but the lookup below uses the plain name "f".
    vxAppletIOEntry entry(SCName::ConstructText(display)->ToMapleText(false), display + u"(x)", 5, true);
    if (const auto found = settings->inputs.find(display); found != settings->inputs.end())
        entry = found->second;
    return entry;
}

bool vxJavaScriptGeneratorDialog::IsDraggableVariable(const SCName& name)
{
    // Walks the document anew on each call, once for each ordinary variable row. One matching
    // point with a usable path is enough; without a document or engine there are no records and
    // the answer is false.
    PointProportionalVisitor visitor(document);
    if (document != nullptr && document->GetFigureEngine() != nullptr)
        document->WalkItems(visitor, 1);
    return std::any_of(visitor.records.begin(), visitor.records.end(), [&](const DraggablePointRecord& r) {
        return r.name.Equals(name) && r.object2 && IsDraggablePathType(r.object2->GetTypeId());
    });
}

void vxJavaScriptGeneratorDialog::BuildDraggableInputsPage()
{
    if (document == nullptr)
        return;
    // Handles are gathered first because the variables they take are left out of the ordinary
    // rows.
    CoordConstraintVisitor handles(document);
    if (document->GetFigureEngine() != nullptr)
        document->WalkItems(handles, 1);
    SymVariableArray variables;
    document->GetEngineVariables(variables);
    vxEngineFunctionArray functions;
    document->GetEngineFunctions(functions);
    std::set<int> used;
    // Leaves before the category is added, so a document without inputs shows no empty heading.
    if (variables.GetCount() == 0 && functions.empty())
        return;
    wxPGProperty* category = grid.Append(new wxPropertyCategory(wxGetTranslation("Inputs")));

    auto indexOf = [&](const SCName& name) {
        for (int i = 0; i < variables.GetCount(); ++i)
            if (variables.GetName(i).Equals(name))
                return i;
        return -1;
    };
    for (const CoordinateHandleRecord& record : handles.records) {
        const int ix = indexOf(record.xName), iy = indexOf(record.yName);
        // A variable the engine does not list cannot be driven by a handle.
        if (ix < 0 || iy < 0)
            continue;
        // Marked by engine index, so the sorted loop below can skip both variables whatever their
        // place in the order.
        used.insert(ix);
        used.insert(iy);
        const wxString xCaption = ToWxString(record.xName.GetText());
        const wxString yCaption = ToWxString(record.yName.GetText());
        const wxString caption = xCaption + wxGetTranslation(", ") + yCaption;
        auto* row = new vxDragHandlePGProperty(caption, record.handleSize, record.point, xCaption,
                                               MakeVariableEntry(variables, ix), ix, yCaption,
                                               MakeVariableEntry(variables, iy), iy);
        grid.AppendIn(category, row);
        // The row has a grid from here on, so its variable rows can now be hidden to match the
        // initial draggable state.
        row->SyncWithDraggable();
        dragHandleRows.push_back(row);
    }

    std::vector<SCName> variableNames;
    for (int i = 0; i < variables.GetCount(); ++i)
        variableNames.push_back(variables.GetName(i));
    // Sorting changes just the order of display; i remains the engine's index and is kept in the
    // row. For names c, a, b the first row is a with index 1.
    for (const int i : SortedByName(variableNames)) {
        if (used.count(i) != 0)
            continue;
        const wxString caption = ToWxString(variableNames[i].GetText());
        auto* row = new vxInputVarPGProperty(caption, caption, MakeVariableEntry(variables, i), i,
                                             IsDraggableVariable(variableNames[i]));
        grid.AppendIn(category, row);
        // The grid owns the row; the vector keeps a plain pointer so that storing can read it
        // back.
        variableRows.push_back(row);
    }

    std::vector<SCName> functionNames;
    for (const auto& [name, function] : functions)
        functionNames.push_back(SCName::ConstructText(name));
    for (const int i : SortedByName(functionNames)) {
        const wxString caption = ToWxString(functions[static_cast<std::size_t>(i)].first);
        auto* row = new vxInputFunctionPGProperty(caption, caption, MakeFunctionEntry(functions, i), i);
        grid.AppendIn(category, row);
        functionRows.push_back(row);
    }
}

void vxJavaScriptGeneratorDialog::StoreDraggableInputsAndOutputs()
{
    // Old entries go first, so a handle that is now split into two variables does not leave its
    // combined entry behind.
    settings->ClearEntries();
    // A row as it stands, under its own name.
    auto storeRow = [this](const vxInputRowPGProperty* row, int index) {
        // GetBaseName leaves out the parent's name, so the row for a inside the handle "a, b" is
        // stored as "a", the same key an ordinary row would use.
        vxAppletIOEntry entry(ToU16String(row->GetBaseName()), ToU16String(row->GetLabelText()), row->GetUIType(),
                              row->IsShown());
        entry.index = index;
        settings->SetInput(entry);
    };
    for (const vxDragHandlePGProperty* row : dragHandleRows) {
        // A handle switched off falls apart into two ordinary variable entries.
        if (!row->IsDraggable()) {
            storeRow(row->xRow, row->xRow->variableIndex);
            storeRow(row->yRow, row->yRow->variableIndex);
            continue;
        }
        // One entry of type 3 stands for both variables under the combined caption, such as "a,
        // b"; index and secondIndex say which engine variables supply x and y.
        vxAppletIOEntry entry(ToU16String(row->GetBaseName()), ToU16String(row->GetLabel()), 3, true);
        entry.index = row->xRow->variableIndex;
        entry.secondIndex = row->yRow->variableIndex;
        entry.size = row->handleSize;
        entry.point = row->point;
        settings->SetInput(entry);
    }

    PointProportionalVisitor points(document);
    if (document != nullptr && document->GetFigureEngine() != nullptr)
        document->WalkItems(points, 1);
    // The names the rows store under: a further point of a variable must not
    // take the key of another input.
    std::set<std::u16string> reserved;
    for (const vxInputVarPGProperty* row : variableRows)
        reserved.insert(ToU16String(row->GetBaseName()));
    for (const vxInputFunctionPGProperty* row : functionRows)
        reserved.insert(ToU16String(row->GetBaseName()));
    // Handle entries are already stored at this point, so the key test below finds them in
    // settings->inputs, while reserved covers the rows still to come.
    for (const vxInputVarPGProperty* row : variableRows) {
        // Type 4 is the draggable point. It needs the geometry from the records; other types are
        // stored from the row alone.
        if (row->GetUIType() != 4) {
            storeRow(row, row->variableIndex);
            continue;
        }
        const std::u16string own = ToU16String(row->GetBaseName());
        std::u16string key = own;
        // One variable can move several points, and each gets its own entry with the same index
        // and label. With three points on t and another variable named t0, the keys are t, t00 and
        // t000: t0 is reserved, so a further zero is added.
        for (const DraggablePointRecord& record : points.records) {
            if (record.name.GetText() != own || !record.object2 || !IsDraggablePathType(record.object2->GetTypeId()))
                continue;
            vxAppletIOEntry entry(key, ToU16String(row->GetLabelText()), 4, row->IsShown());
            entry.index = row->variableIndex;
            entry.size = record.handleSize;
            // The point is the record's first object; the path, tested above, is the second. The
            // path end stays unset for points that come from an animation.
            entry.point = record.object1;
            entry.path = record.object2;
            entry.pathEnd = record.object3;
            settings->SetInput(entry);
            do
                key += u"0";
            while (settings->inputs.count(key) != 0 || reserved.count(key) != 0);
        }
    }

    for (const vxInputFunctionPGProperty* row : functionRows)
        storeRow(row, row->functionIndex);
    StoreInputsAndOutputs(false);
}
