#include "commands/vxSocketRequestHandler.h"

#include <charconv>
#include <cmath>
#include <string>

#include <wx/dataobj.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "document/vxCurrentVariables.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "fileformat/vxDocIO.h"
#include "symbolic/core/AlgebraSystemUnicodeConverter.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/nodes/SymExpression.h"
#include "toolkit/SafeFileWrite.h"
#include "toolkit/WxText.h"
#include "toolkit/wxDocManagerEx.h"
#include "view/core/vxDataObjectFactory.h"
#include "view/core/vxDrawView.h"
#include "view/export/vxImageExport.h"

namespace {

wxString Tr(const char* text) { return wxGetTranslation(text); }

wxDocManager* Manager() { return wxDocManager::GetDocumentManager(); }

vxDoc* CurrentDoc()
{
    wxDocManager* manager = Manager();
    return manager == nullptr ? nullptr : dynamic_cast<vxDoc*>(manager->GetCurrentDocument());
}

// The result's value in radians, with the values the variables hold now.
const SymExpressionObject* RadianExpression(const vxResult& result, SymExpression& holder)
{
    holder = result.GetLatestValue().GetExpression(0);
    if (vxDoc* doc = CurrentDoc())
        holder = WithCurrentVariables(*doc, holder);
    return holder.GetObject();
}

// Whether the figure's variable of the name holds the value now.
bool EngineHolds(vxDoc& doc, const std::u16string& name, double value)
{
    SymVariableArray variables;
    doc.GetEngineVariables(variables);
    for (std::int32_t i = 0; i < variables.GetCount(); ++i)
        if (variables.GetName(i).GetText() == name)
            return variables.GetElement(i).GetValue().value == value;
    return false;
}

// The figure XML as the program's own clipboard data holds it: UTF-16 code
// units after the declaration that says so. The client sends characters, so
// a declaration of its own (another encoding, or none, which the reader
// would take for UTF-8) gives way to that one.
std::u16string AsClipboardXml(std::u16string text)
{
    static constexpr std::u16string_view kDeclaration = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";
    const std::size_t start = text.find_first_not_of(u" \t\r\n\uFEFF");
    if (start != std::u16string::npos && text.compare(start, 5, u"<?xml") == 0) {
        const std::size_t end = text.find(u"?>", start);
        text.erase(0, end == std::u16string::npos ? text.size() : end + 2);
    }
    return std::u16string(kDeclaration) + text;
}

} // namespace

bool ParseCasNumber(const wxString& text, double& value)
{
    const std::string digits = text.ToStdString(wxConvUTF8);
    if (digits.empty())
        return false;
    // from_chars takes no plus sign; the runtime's conversion did.
    const char* first = digits.data();
    const char* last = first + digits.size();
    if (*first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    double parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

wxString FormatCasNumber(double value)
{
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return error == std::errc() ? wxString(buffer, end - buffer) : wxString();
}

wxString vxSocketRequestHandler::DefaultReply() { return "Invalid Request"; }

wxString vxSocketRequestHandler::OpenFile(const wxString& fileName)
{
    wxString reply = Tr("Could not open File");
    wxDocManager* manager = Manager();
    if (manager == nullptr)
        return reply;
    for (wxDocument* doc : manager->GetDocumentsVector()) {
        wxString name = doc->GetFilename();
        name.Replace(wxString(wxUniChar(0xA0)), " ");
        if (name.CmpNoCase(fileName) != 0)
            continue;
        if (wxView* view = doc->GetFirstView()) {
            view->Activate(true);
            manager->ActivateView(view, true);
            reply = Tr("File loaded successfully");
            if (auto* drawing = dynamic_cast<DrawingViewInterface*>(view))
                drawing->SelectPageInMainFrame();
            doc->UpdateAllViews();
        }
        return reply;
    }
    if (!wxFileName::FileExists(fileName))
        return Tr("File does not exist");
    // The reply tells of a file that is no figure: no box waits for someone
    // at the screen (the document's own, the toolkit's logged one for a
    // name of no known kind) while every client waits for the reply.
    vxDoc::QuietOpenFailures quiet;
    wxLogNull noBoxes;
    if (manager->CreateDocument(fileName, wxDOC_SILENT) != nullptr)
        reply = Tr("File loaded successfully");
    return reply;
}

wxString vxSocketRequestHandler::CloseFile()
{
    wxDocManager* manager = Manager();
    wxDocument* doc = manager == nullptr ? nullptr : manager->GetCurrentDocument();
    if (doc != nullptr && manager->CloseDocument(doc, false))
        return Tr("File closed Successfully");
    return Tr("Could not close File");
}

wxString vxSocketRequestHandler::NewFile()
{
    wxDocManager* manager = Manager();
    if (manager != nullptr && manager->CreateDocument(wxString(), wxDOC_NEW) != nullptr)
        return Tr("New file created.");
    return Tr("File could not be created.");
}

wxString vxSocketRequestHandler::GetFiles()
{
    wxDocManager* manager = Manager();
    std::vector<wxString> names;
    if (manager != nullptr)
        for (wxDocument* doc : manager->GetDocumentsVector())
            names.push_back(doc->GetFilename());
    return names.empty() ? Tr("No Files Found.") : FormatList(names, true);
}

wxString vxSocketRequestHandler::SaveFileAs(const wxString& fileName)
{
    vxDoc* doc = CurrentDoc();
    if (doc == nullptr)
        return Tr("File could not be saved.");
    const wxString oldName = doc->GetFilename();
    const wxString oldTitle = doc->GetTitle();
    auto rename = [doc](const wxString& name, const wxString& title) {
        doc->SetFilename(name, false);
        doc->SetTitle(title);
        for (wxView* view : doc->GetViewsVector())
            view->OnChangeFilename();
    };
    rename(fileName, wxFileName(fileName).GetFullName());
    {
        // The reply tells of a failure: the document's logged one would be
        // a box waiting for someone at the screen.
        wxLogNull noBoxes;
        if (doc->OnSaveDocument(fileName))
            return Tr("File saved Successfully");
    }
    rename(oldName, oldTitle);
    return Tr("File could not be saved.");
}

wxString vxSocketRequestHandler::GetOutputs()
{
    vxDoc* doc = CurrentDoc();
    if (doc == nullptr)
        return Tr("No outputs found.");
    vxDoc::ResultMap measurements, expressions;
    doc->GetMeasurementsAndExpressions(measurements, expressions);
    std::vector<wxString> names;
    for (const auto* table : {&measurements, &expressions})
        for (const auto& [name, result] : *table)
            names.push_back(ToWxString(name));
    return names.empty() ? Tr("No outputs found.") : FormatList(names, false);
}

wxString vxSocketRequestHandler::GetOutput(const wxString& outputName)
{
    vxDoc* doc = CurrentDoc();
    if (doc == nullptr)
        return Tr("Output not found.");
    vxDoc::ResultMap measurements, expressions;
    doc->GetMeasurementsAndExpressions(measurements, expressions);
    const std::u16string name = ToU16String(outputName);
    const vxResult* found = nullptr;
    for (const auto* table : {&measurements, &expressions}) {
        const auto it = table->find(name);
        if (it != table->end()) {
            found = &it->second;
            break;
        }
    }
    if (found == nullptr)
        return Tr("Output not found.");
    switch (found->status) {
    case vxResultNone: return Tr("There is no result for this output.");
    case vxResultPending: return Tr("The result for this output is still calculating.");
    case vxResultPartial:
    case vxResultComplete: return FormatResult(*found);
    default: return Tr("Output not found.");
    }
}

wxString vxSocketRequestHandler::GetInputs()
{
    vxDoc* doc = CurrentDoc();
    if (doc == nullptr)
        return Tr("No inputs found.");
    const auto entries = doc->GetVariables().entries;
    std::vector<wxString> names;
    for (const auto& [name, variable] : entries)
        names.push_back(ToCasName(ToWxString(name)));
    return names.empty() ? Tr("No inputs found.") : FormatList(names, false);
}

wxString vxSocketRequestHandler::GetInput(const wxString& inputName)
{
    const std::u16string name = ToU16String(FromCasName(inputName));
    vxDoc* doc = CurrentDoc();
    vxVariable variable;
    if (doc == nullptr || !doc->GetVariables().LookupVariable(name, variable))
        return Tr("Input not found.");
    return FormatCasNumber(variable.value.GetValue().value);
}

wxString vxSocketRequestHandler::SetInput(const wxString& inputName, const wxString& valueText)
{
    const std::u16string name = ToU16String(FromCasName(inputName));
    double value = 0;
    if (!ParseCasNumber(valueText, value))
        return Tr("Invalid Input Value.");
    vxDoc* doc = CurrentDoc();
    if (doc == nullptr || doc->GetVariables().entries.count(name) == 0)
        return Tr("Input not found.");
    const bool modified = doc->IsModified();
    bool held = false;
    {
        vxDocUndo undo(doc, Tr("Set Input"));
        vxVariableContainer& variables = doc->GetVariables();
        // A value of its own: the entry's node may be the one the engine shares.
        variables.entries[name].value = SymScalar::ConstructReal(SCReal(value));
        // A value the figure cannot be built with, and one it does not keep
        // (the figure computes the variable), update nothing: the step takes
        // the figure back.
        held = variables.ApplyOne(name) && EngineHolds(*doc, name, value);
        if (held) {
            doc->Modify(true);
            doc->UpdateAllViews();
            undo.Commit();
        } else {
            undo.MarkForRollback();
        }
    }
    if (!held) {
        doc->Modify(modified);
        return Tr("Invalid Input Value.");
    }
    return Tr("Input updated");
}

wxString vxSocketRequestHandler::LoadXml(const wxString& text)
{
    vxDoc* doc = CurrentDoc();
    if (doc == nullptr)
        return Tr("Invalid XML.");
    const std::u16string units = AsClipboardXml(ToU16String(text));
    wxCustomDataObject data(MakeXmlDataFormat());
    data.SetData(units.size() * sizeof(char16_t), units.data());
    wxString message;
    if (!vxDocIO::PasteFromClipboard(*doc, data, message, true))
        return Tr("Invalid XML.");
    doc->Modify(true);
    doc->UpdateNumericResults();
    doc->UpdateResults(true);
    return Tr("XML accepted.");
}

wxString vxSocketRequestHandler::GetImage(const wxString& fileName)
{
    wxDocManager* manager = Manager();
    auto* view = manager == nullptr ? nullptr : dynamic_cast<vxDrawView*>(manager->GetCurrentView());
    if (view == nullptr)
        return Tr("Invalid XML.");
    // Drawn and saved here rather than through the export command, whose
    // failure box would wait for a user in front of the screen.
    wxImage image;
    wxString error;
    bool saved = false;
    if (view->RenderImage(image, 50, kImageTypeJPEG, true, wxRect()) && image.IsOk()) {
        wxLogNull quiet;
        saved = WriteFileSafely(
            fileName, [&](wxOutputStream& out) { return image.SaveFile(out, wxBITMAP_TYPE_JPEG); }, error);
    }
    return saved ? Tr("Image succesfully created.") : Tr("Image could not be created.");
}

wxString vxSocketRequestHandler::JoinList(const std::vector<wxString>& items, bool quoted, const wxString& open,
                                          const wxString& close)
{
    if (items.empty())
        return wxString();
    wxString text = open;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ',';
        text += quoted ? "\"" + items[i] + "\"" : items[i];
    }
    return text + close;
}

wxString vxMapleSocketRequestHandler::FormatList(std::vector<wxString> items, bool quoted)
{
    return JoinList(items, quoted, "[", "]");
}

wxString vxMapleSocketRequestHandler::ToCasName(const wxString& name)
{
    return ToWxString(MapleUnicodeConverter().FromUnicode(ToU16String(name)));
}

wxString vxMapleSocketRequestHandler::FormatResult(vxResult result)
{
    SymExpression holder;
    const SymExpressionObject* object = RadianExpression(result, holder);
    return object == nullptr ? wxString() : ToWxString(object->ToMapleText());
}

wxString vxMapleSocketRequestHandler::FromCasName(const wxString& name)
{
    const MapleUnicodeConverter converter;
    auto convert = [&](const wxString& part) { return ToWxString(converter.ToUnicode(ToU16String(part))); };
    const int open = name.Find('[');
    if (open == wxNOT_FOUND)
        return convert(name);
    // The subscript runs to the closing bracket, the name's last character.
    const wxString base = name.Left(open);
    const wxString subscript = name.Mid(open + 1, name.length() - open - 2 > 0 ? name.length() - open - 2 : 0);
    return convert(base) + "[" + convert(subscript) + "]";
}

wxString vxMathMLSocketRequestHandler::FormatList(std::vector<wxString> items, bool quoted)
{
    return JoinList(items, quoted, "[", "]");
}

wxString vxMathMLSocketRequestHandler::FormatResult(vxResult result)
{
    SymExpression holder;
    const SymExpressionObject* object = RadianExpression(result, holder);
    if (object == nullptr)
        return wxString();
    LayoutOptions options;
    options.withDefinitions = true;
    options.degreeForm = false;
    options.digitCount = 7;
    options.writeVariableValues = true;
    return ToWxString(object->ToMathML(true, true, options));
}

wxString vxMathematicaSocketRequestHandler::FormatList(std::vector<wxString> items, bool quoted)
{
    return JoinList(items, quoted, "{", "}");
}

wxString vxMathematicaSocketRequestHandler::FormatResult(vxResult result)
{
    SymExpression holder;
    const SymExpressionObject* object = RadianExpression(result, holder);
    return object == nullptr ? wxString() : ToWxString(object->ToMathematicaText());
}
