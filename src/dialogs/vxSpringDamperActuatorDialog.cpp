/*
 * Shows the spring, damper and actuator parts as categories of a property grid and turns the
 * edited rows back into a parameter record. One table drives building, reading and checking, so a
 * row is found again by the name composed from it. The constructor copies the caller's record, and
 * that copy stays unedited while the dialog lives, as the reference for telling which texts the
 * user changed. Validate checks the texts of enabled parts, and GetParameters then fills a fresh
 * record from the same rows.
 */
#include "dialogs/vxSpringDamperActuatorDialog.h"

#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>

#include "dialogs/PropertyGridFit.h"
#include "symbolic/parser/AlgebraParser.h"
#include "toolkit/WxText.h"

namespace {

struct Field {
    const char* label;
    const char* name;
};

// The prefix names the category row and starts the name of each row below it. Only the first count
// fields are filled; the others hold null pointers and must not be read.
struct Part {
    const char* label;
    const char* prefix;
    Field fields[3];
    int count;
};

// The index here is the part number that Expressions, Present and GetParameters switch on, and the
// field order must match the order in Expressions. A reordered entry would show one quantity under
// another's label.
const Part kParts[] = {
    {"Spring", "SPRING_", {{"Natural Length", "LENGTH"}, {"Spring Constant", "CONSTANT"}}, 2},
    {"Damper", "DAMPER_", {{"Damping Coefficient", "DAMPING"}}, 1},
    {"Actuator", "ACTUATOR_", {{"Actuator Force", "FORCE"}, {"Distance", "DISTANCE"}, {"Velocity", "VELOCITY"}}, 3},
};

// Part prefix and field name make the row name, so "SPRING_" and "LENGTH" give "SPRING_LENGTH".
// Building, reading and validating all go through here.
wxString Name(const Part& part, const char* field) { return wxString(part.prefix) + field; }

// The record's expressions of a part, in the order of its fields.
void Expressions(const vxSpringDamperActuatorParameters& p, int part, const SymScalar* out[3])
{
    // Sets as many pointers as the part has fields in kParts and leaves the others untouched. They
    // point into p, so they are valid only as long as that record is.
    switch (part) {
    case 0: out[0] = &p.springLength; out[1] = &p.springConstant; break;
    case 1: out[0] = &p.damperCoefficient; break;
    default: out[0] = &p.actuatorForce; out[1] = &p.actuatorDistance; out[2] = &p.actuatorVelocity; break;
    }
}

bool Present(const vxSpringDamperActuatorParameters& p, int part)
{
    return part == 0 ? p.springPresent : part == 1 ? p.damperPresent : p.actuatorPresent;
}

wxString ExpressionText(const SymScalar& s) { return s.IsNull() ? wxString() : ToWxString(s.ToLinearText(15)); }

SymScalar Parsed(const wxString& text)
{
    AlgebraParser parser;
    return parser.Parse(ToU16String(text), false).AsSymScalar();
}

}  // namespace

vxSpringDamperActuatorDialog::vxSpringDamperActuatorDialog(wxWindow* parent,
                                                           const vxSpringDamperActuatorParameters& parameters,
                                                           const wxString& caption)
    : wxDialogEx(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog"),
      parameters_(parameters)
{
    grid_ = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxSize(400, 250), 0, "wxPropertyGrid");
    wxSizeEvent sized(grid_->GetSize(), grid_->GetId());
    // The grid handles its size before BuildGrid adds the first row.
    grid_->GetEventHandler()->ProcessEvent(sized);
    BuildGrid();
    // Every row shown above the buttons (the last one was cut in half).
    FitPropertyGrid(*grid_, grid_->GetSize(), grid_->FromDIP(120));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid_, 1, wxALL | wxALIGN_CENTER, 5);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_CENTER, 5);
    SetSizerAndFit(sizer);
}

vxSpringDamperActuatorDialog::~vxSpringDamperActuatorDialog() { Destruct(); }

void vxSpringDamperActuatorDialog::Destruct() { parameters_ = vxSpringDamperActuatorParameters(); }

void vxSpringDamperActuatorDialog::BuildGrid()
{
    for (int part = 0; part < 3; ++part) {
        const Part& p = kParts[part];
        grid_->Append(new wxPropertyCategory(wxGetTranslation(p.label), p.prefix));
        grid_->Append(new wxBoolProperty(wxGetTranslation("Enabled"), Name(p, "ENABLED"), Present(parameters_, part)));
        // Read in the loop below only up to p.count, the slots that Expressions fills for this
        // part.
        const SymScalar* values[3] = {};
        Expressions(parameters_, part, values);
        for (int i = 0; i < p.count; ++i)
            grid_->Append(new wxStringProperty(wxGetTranslation(p.fields[i].label), Name(p, p.fields[i].name),
                                               ExpressionText(*values[i])));
    }
}

void vxSpringDamperActuatorDialog::GetParameters(vxSpringDamperActuatorParameters& record) const
{
    record = vxSpringDamperActuatorParameters();
    // A text left as shown keeps the expression it showed, with the values
    // its variables have; a changed one is parsed.
    auto value = [this](int part, int i) {
        const SymScalar* shown[3] = {};
        Expressions(parameters_, part, shown);
        const wxString text = grid_->GetPropertyValueAsString(Name(kParts[part], kParts[part].fields[i].name));
        // A null expression is shown as empty text, so such a row goes through the parser even
        // when untouched, as does a row the user has emptied.
        return text == ExpressionText(*shown[i]) && !shown[i]->IsNull() ? *shown[i] : Parsed(text);
    };
    auto enabled = [this](int part) { return grid_->GetPropertyValueAsBool(Name(kParts[part], "ENABLED")); };
    // SetSpring takes the constant before the length, the reverse of the row order, hence field 1
    // before field 0. A part that is not enabled is skipped and keeps the state of a default
    // record.
    if (enabled(0))
        record.SetSpring(value(0, 1), value(0, 0), true);
    if (enabled(1))
        record.SetDamper(value(1, 0), true);
    if (enabled(2))
        record.SetActuator(value(2, 0), value(2, 1), value(2, 2), true);
}

bool vxSpringDamperActuatorDialog::Validate()
{
    // A typed text that does not parse would reach the mechanics as an
    // error value; an empty one stays as the parser reads it.
    for (const Part& p : kParts) {
        // A disabled part may hold text that does not parse, because GetParameters never reads it.
        if (!grid_->GetPropertyValueAsBool(Name(p, "ENABLED")))
            continue;
        for (int i = 0; i < p.count; ++i) {
            const wxString name = Name(p, p.fields[i].name);
            const wxString text = grid_->GetPropertyValueAsString(name);
            wxString trimmed = text;
            // Trim changes the string it is called on, so the blank test works on a copy and the
            // parser gets the text as typed.
            if (trimmed.Trim().Trim(false).empty() || Parsed(text).GetTypeId() != NodeType::Error)
                continue;
            const wxString label = wxGetTranslation(p.fields[i].label);
            wxMessageBox(wxString::Format(_("Please enter a valid expression for %s."), label),
                         wxString::Format(_("Error in %s"), label), wxOK | wxICON_ERROR, this);
            // The check stops at the first bad row and puts the focus in it; returning false keeps
            // the dialog open.
            grid_->SelectProperty(name, true);
            return false;
        }
    }
    return true;
}
