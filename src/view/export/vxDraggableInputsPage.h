// The inputs page of the JavaScript family of applet exports: points fixed
// to two coordinate variables as drag handles, variables that place a point
// along an object as draggable points, and the user's functions as text
// boxes. The visitors and their records live for one call.
#pragma once

#include <vector>

#include "document/vxItem.h"
#include "engine/graph/gobject.h"
#include "numeric/SCReal.h"
#include "symbolic/core/SCName.h"
#include "view/export/vxExportDialog.h"

class vxDoc;

struct CoordinateHandleRecord {
    SCName xName;
    SCName yName;
    // Point size of the constrained point; 0 when it is no point item.
    SCReal handleSize{0.0};
    // The constrained point's engine object when it is a point.
    SCGObject point;
};

// Coordinate constraints of a visible point to two different variables.
class CoordConstraintVisitor : public vxItemVisitor {
public:
    explicit CoordConstraintVisitor(vxDoc* document) : document(document) {}
    using vxItemVisitor::Visit;
    void Visit(vxCoordinateConstraint& item, const vxItemWeak& self) override;

    vxDoc* document;
    std::vector<CoordinateHandleRecord> records;
};

struct DraggablePointRecord {
    SCName name;
    SCReal handleSize{3.0};
    // The point, the object it runs along and a further object of the path.
    SCGObject object1;
    SCGObject object2;
    SCGObject object3;
};

// Points placed along an object by a single variable.
class PointProportionalVisitor : public vxItemVisitor {
public:
    explicit PointProportionalVisitor(vxDoc* document) : document(document) {}
    using vxItemVisitor::Visit;
    void Visit(vxPointProportional& item, const vxItemWeak& self) override;

    vxDoc* document;
    std::vector<DraggablePointRecord> records;
};

// Whether a point can be dragged along an object of that engine type.
bool IsDraggablePathType(int typeId);

class vxDragHandlePGProperty;

// The "Draggable" switch of a drag handle: yes hides the two variable rows.
class vxDragHandleSplitPGProperty : public wxBoolProperty {
public:
    vxDragHandleSplitPGProperty(const wxString& caption, vxDragHandlePGProperty* owner);
    void OnSetValue() override;

    vxDragHandlePGProperty* owner;
};

// A point fixed to two coordinate variables: one draggable handle, or the
// two variables as separate inputs.
class vxDragHandlePGProperty : public wxPGProperty {
public:
    vxDragHandlePGProperty(const wxString& caption, SCReal handleSize, const SCGObject& point,
                           const wxString& xCaption, const vxAppletIOEntry& xEntry, int xIndex,
                           const wxString& yCaption, const vxAppletIOEntry& yEntry, int yIndex);
    void ShowVariableRows(bool show);
    void SyncWithDraggable();
    bool IsDraggable() const;

    SCReal handleSize;
    SCGObject point;
    vxDragHandleSplitPGProperty* draggableRow;
    vxInputVarPGProperty* xRow;
    vxInputVarPGProperty* yRow;
};

// A user function: text box (5) or multi-line text box (6).
class vxInputFunctionPGProperty : public vxInputRowPGProperty {
public:
    vxInputFunctionPGProperty(const wxString& caption, const wxString& name, const vxAppletIOEntry& entry,
                              int index);

    int functionIndex;
};
