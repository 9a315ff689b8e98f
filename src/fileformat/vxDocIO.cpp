#include "fileformat/vxDocIO.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/mstream.h>
#include <wx/utils.h>
#include <wx/zstream.h>

#include "document/vxDisplayDefaults.h"
#include "document/vxDoc.h"
#include "document/vxDocXmlCommand.h"
#include "document/vxExpressionOrder.h"
#include "document/vxSaveTemporaries.h"
#include "engine/facade/FigureEngine.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/wxXmlOutputStream.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/SymScalarFunctional.h"
#include "toolkit/Base64.h"
#include "toolkit/ProgramVersion.h"
#include "toolkit/SafeFileWrite.h"
#include "toolkit/WxText.h"

namespace {

bool gXmlSwitch = false;
bool gConvertSwitch = false;

std::int32_t Flag(bool b) { return b ? 1 : 0; }

const char16_t* const kAnimationModes[] = {u"once", u"continuous", u"once_pingpong", u"continuous_pingpong"};

// ---- writing the sections ----

void WriteVariable(wxXmlOutputStream& w, const std::u16string& name, const vxVariable& v)
{
    w.StartElement(u"variable");
    w.WriteAttribute(u"name", name);
    w.WriteAttribute(u"value", v.value.GetValue().value);
    w.WriteAttribute(u"min", v.minimum.value);
    w.WriteAttribute(u"max", v.maximum.value);
    w.WriteAttribute(u"locked", Flag(v.flag));
    w.WriteAttribute(u"anim_dur", v.stepsDivisor);
    w.WriteAttribute(u"anim_mode", v.animationMode >= 0 && v.animationMode < 4 ? kAnimationModes[v.animationMode] : u"");
    w.EndElement();
}

// A function variable is written as its body at X applied to X.
void WriteFunctionVariable(wxXmlOutputStream& w, const std::u16string& name, const vxFunctionVariable& f)
{
    SymScalar body;
    if (!f.GetBodyAtX(body))
        return;
    body = body.Simplify();
    w.StartElement(u"function_variable");
    w.WriteAttribute(u"Name", name);
    WriteSymScalar(w, u"x0", SymExpression(SymScalar::ConstructVariable(SCName::ConstructText(u"X"), SCReal(0.0))),
                   true);
    WriteSymScalar(w, name, SymExpression(body), true);
    // The body's other symbols with their values, which its text does not
    // carry.
    OrderedSymScalarList symbols;
    body.CollectVariables(symbols);
    for (std::int32_t i = 0; i < symbols.GetCount(); ++i) {
        const SymScalar& v = *symbols.ItemAt(static_cast<std::size_t>(i));
        if (VariableNameText(v) == u"X")
            continue;
        w.StartElement(u"function_variable_component");
        w.WriteAttribute(u"name", VariableNameText(v));
        w.WriteAttribute(u"value", v.GetValue().value);
        w.EndElement();
    }
    w.EndElement();
}

// The function entries with every named function their bodies apply, also
// through each other, each after the functions it applies (a body reads
// with the functions read before it): one nobody defined, which only
// another's body applies, would otherwise open with another made-up shape,
// and a value applying it with another number. By name where nothing
// orders them; a cycle is cut where it closes.
std::vector<std::pair<std::u16string, vxFunctionVariable>> FunctionsToWrite(vxDoc& doc)
{
    std::map<std::u16string, vxFunctionVariable> all(doc.GetFunctions().entries.begin(),
                                                     doc.GetFunctions().entries.end());
    std::vector<std::pair<std::u16string, vxFunctionVariable>> ordered;
    std::set<std::u16string> seen;
    const std::function<void(const std::u16string&)> place = [&](const std::u16string& name) {
        if (!seen.insert(name).second)
            return;
        SymScalar body;
        if (all.at(name).GetBodyAtX(body)) {
            for (const auto& [used, f] : vxAppliedFunctions(body)) {
                if (all.count(used) == 0)
                    all.emplace(used, vxFunctionVariable(f->GetName(),
                                                         FunctionApplication::Construct(
                                                             f, SymScalar::ConstructVariableText(u"X", SCReal(0.0)))));
                place(used);
            }
        }
        ordered.emplace_back(name, all.at(name));
    };
    for (const auto& [name, entry] : doc.GetFunctions().entries)
        place(name);
    return ordered;
}

void WriteVariables(vxDoc& doc, wxXmlOutputStream& w)
{
    w.StartElement(u"variables");
    for (const auto& [name, v] : doc.GetVariables().entries)
        WriteVariable(w, name, v);
    for (const auto& [name, f] : FunctionsToWrite(doc))
        WriteFunctionVariable(w, name, f);
    w.EndElement();
}

// The names the selected engine objects use: their variables in canonical
// order, the functions they apply in the engine's order.
std::vector<std::u16string> UsedVariableNames(vxDoc& doc)
{
    std::vector<std::u16string> names;
    if (!doc.HasFigureEngine())
        return names;
    OrderedSymScalarList used;
    doc.GetFigureEngine()->CollectSelectedVariables(used);
    for (const SymScalar* variable : used)
        names.push_back(VariableNameText(*variable));
    return names;
}

std::vector<std::u16string> UsedFunctionNames(vxDoc& doc)
{
    std::vector<std::u16string> names;
    if (!doc.HasFigureEngine())
        return names;
    CEStringList used;
    doc.GetFigureEngine()->CollectSelectedFunctionNames(used);
    for (const std::u16string* name : used)
        names.push_back(*name);
    return names;
}

// The table's entries of the used names, in their order (names without entry
// skipped), or every entry when the copy takes the whole figure.
template <class Entries, class Write>
void WriteUsedEntries(wxXmlOutputStream& w, const char16_t* element, const Entries& entries, bool everything,
                      const std::vector<std::u16string>& used, Write write)
{
    w.StartElement(element);
    if (everything) {
        for (const auto& [name, entry] : entries)
            write(w, name, entry);
    } else {
        std::set<std::u16string> written;
        for (const std::u16string& name : used)
            if (const auto it = entries.find(name); it != entries.end() && written.insert(name).second)
                write(w, it->first, it->second);
    }
    w.EndElement();
}

void WriteUsedVariables(vxDoc& doc, wxXmlOutputStream& w, bool everything)
{
    WriteUsedEntries(w, u"variables", doc.GetVariables().entries, everything,
                     everything ? std::vector<std::u16string>() : UsedVariableNames(doc), WriteVariable);
}

void WriteUsedFunctionVariables(vxDoc& doc, wxXmlOutputStream& w, bool everything)
{
    WriteUsedEntries(w, u"function_variables", doc.GetFunctions().entries, everything,
                     everything ? std::vector<std::u16string>() : UsedFunctionNames(doc), WriteFunctionVariable);
}

// With nothing selected a copy takes the whole figure, and with it every
// entry.
void WriteClipboardVariables(vxDoc& doc, wxXmlOutputStream& w, bool everything)
{
    w.StartElement(u"variables");
    w.WriteBanner(u"variables", u"*", 3);
    WriteUsedVariables(doc, w, everything);
    w.WriteBanner(u"function variables", u"*", 3);
    WriteUsedFunctionVariables(doc, w, everything);
    w.EndElement();
}

void WriteSettings(wxXmlOutputStream& w)
{
    w.WriteBanner(u"settings", u"*", 3);
    for (int kind = 0; kind < kDisplayKindCount; ++kind) {
        const vxDisplayProperties record = vxDisplayProperties::ConstructResolved(vxDisplayProperties(), kind);
        w.StartElement(u"settings");
        w.WriteAttribute(u"index", static_cast<std::int32_t>(kind));
        SaveSettingsVisitor visitor(w);
        // Every applicable property, whatever the all-properties mode.
        const bool all = vxDocXmlOutputVisitor::GetAllPropertiesMode();
        vxDocXmlOutputVisitor::SetAllPropertiesMode(true);
        visitor.WriteDisplayProperties(record, kind);
        if (kind == 11)
            visitor.WriteAxisProperties(record, kind);
        vxDocXmlOutputVisitor::SetAllPropertiesMode(all);
        w.EndElement();
    }
}

void WritePageSettings(vxDoc& doc, wxXmlOutputStream& w)
{
    const wxPageSetupDialogDataEx data = doc.GetPageSetupData();
    w.WriteBanner(u"page settings", u"*", 3);
    w.StartElement(u"page_settings");
    w.WriteAttribute(u"paper_id", static_cast<std::int32_t>(data.GetPrintData().GetPaperId()));
    w.WriteAttribute(u"paper_orientation", static_cast<std::int32_t>(data.GetPrintData().GetOrientation()));
    w.WriteAttribute(u"margin_left", static_cast<std::int32_t>(data.GetMarginTopLeft().x));
    w.WriteAttribute(u"margin_top", static_cast<std::int32_t>(data.GetMarginTopLeft().y));
    w.WriteAttribute(u"margin_right", static_cast<std::int32_t>(data.GetMarginBottomRight().x));
    w.WriteAttribute(u"margin_bottom", static_cast<std::int32_t>(data.GetMarginBottomRight().y));
    w.WriteAttribute(u"margin_left_inches", data.GetInchValue(kMarginLeftInches));
    w.WriteAttribute(u"margin_top_inches", data.GetInchValue(kMarginTopInches));
    w.WriteAttribute(u"margin_right_inches", data.GetInchValue(kMarginRightInches));
    w.WriteAttribute(u"margin_bottom_inches", data.GetInchValue(kMarginBottomInches));
    w.WriteAttribute(u"paper_width", static_cast<std::int32_t>(data.GetPaperSize().x));
    w.WriteAttribute(u"paper_height", static_cast<std::int32_t>(data.GetPaperSize().y));
    w.WriteAttribute(u"imperial", Flag(UsesImperialUnits()));
    w.EndElement();
}

void WriteIOEntry(wxXmlOutputStream& w, const char16_t* element, const vxAppletIOEntry& e)
{
    w.StartElement(element);
    w.WriteAttribute(u"name", e.name);
    w.WriteAttribute(u"label", e.label);
    w.WriteAttribute(u"ui_type", e.uiType);
    w.WriteAttribute(u"shown", Flag(e.shown));
    w.EndElement();
}

void WriteAppletSettings(vxDoc& doc, wxXmlOutputStream& w)
{
    const vxAppletSettings s = doc.GetAppletSettings();
    w.WriteBanner(u"applet settings", u"*", 3);
    w.StartElement(u"applet_settings");
    w.WriteAttribute(u"applet_name", ToU16String(s.name));
    w.WriteAttribute(u"path", ToU16String(s.outputDirectory.GetFullPath()));
    w.WriteAttribute(u"auto_scale", Flag(s.autoScale));
    w.WriteAttribute(u"width", static_cast<std::uint32_t>(s.width));
    w.WriteAttribute(u"height", static_cast<std::uint32_t>(s.height));
    w.WriteAttribute(u"title", ToU16String(s.title));
    w.WriteAttribute(u"header", ToU16String(s.header));
    w.WriteAttribute(u"footer", ToU16String(s.footer));
    for (const auto& [name, entry] : s.inputs)
        WriteIOEntry(w, u"applet_input", entry);
    for (const auto& [name, entry] : s.outputs)
        WriteIOEntry(w, u"applet_output", entry);
    w.EndElement();
}

void WriteHtmlSettings(vxDoc& doc, wxXmlOutputStream& w)
{
    const vxHtmlSettings s = doc.GetHtmlSettings();
    w.WriteBanner(u"html settings", u"*", 3);
    w.StartElement(u"html_settings");
    w.WriteAttribute(u"name", ToU16String(s.name));
    w.WriteAttribute(u"path", ToU16String(s.outputDirectory.GetFullPath()));
    w.WriteAttribute(u"title", ToU16String(s.title));
    w.WriteAttribute(u"header", ToU16String(Base64EncodeText(s.header)));
    w.WriteAttribute(u"footer", ToU16String(Base64EncodeText(s.footer)));
    for (const auto& [name, on] : s.outputForms)
        w.WriteAttribute(name, on ? u"1" : u"0");
    for (const auto& [name, entry] : s.outputs)
        WriteIOEntry(w, u"html_outputs", entry);
    w.EndElement();
}

void WriteHeaderFooter(vxDoc& doc, wxXmlOutputStream& w)
{
    const std::pair<const char16_t*, const std::u16string*> parts[] = {{u"document_header", &doc.documentHeader},
                                                                       {u"document_footer", &doc.documentFooter}};
    for (const auto& [element, text] : parts) {
        if (text->empty())
            continue;
        w.StartElement(element);
        w.WriteText(*text);
        w.EndElement();
    }
}

template <class Action>
bool ForEachView(vxDoc& doc, Action action)
{
    for (wxView* view : doc.GetViewsVector())
        if (auto* io = dynamic_cast<vxDocIOView*>(view))
            if (!action(*io))
                return false;
    return true;
}

// ---- reading ----

using Handler = vxDocXmlParser::vxDocXmlHandler;

vxDoc* Document(vxDocXmlParser* parser) { return parser == nullptr ? nullptr : parser->GetDocument(); }

// Whether the figure read so far had its variables section.
using VariablesRead = std::shared_ptr<bool>;

class DXH_Document : public Handler {
public:
    DXH_Document(vxDocXmlParser* parser, VariablesRead variablesRead)
        : Handler(parser), variablesRead_(std::move(variablesRead))
    {
    }
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        vxDoc* doc = Document(parser_);
        if (doc == nullptr)
            return;
        // A second figure would be read into the first, and the file saved
        // from the two opens as another figure again.
        if (++documents_ > 1) {
            parser_->Refuse(_("The file holds more than one figure."));
            return;
        }
        const bool graph = a.Get(u"type") == u"graph";
        if (!parser_->IsMerging()) {
            doc->documentMode = graph ? 1 : 0;
            // A figure without its variables section reads as one with an
            // empty section: the variables its values use become the
            // figure's own, as the save that writes the section reads them.
            *variablesRead_ = false;
            parser_->AddFinishStep([doc, read = variablesRead_](vxDocXmlParser&) {
                if (*read)
                    return;
                doc->UpdateEngineVariables();
                doc->HandVariablesToEngine();
            });
        } else if (graph != (doc->documentMode == 1)) {
            parser_->ClearHandlers();
            parser_->SetErrorCode(graph ? vxDocXmlParser::kGraphIntoGeometry : vxDocXmlParser::kGeometryIntoGraph);
        }
    }

private:
    int documents_ = 0;
    VariablesRead variablesRead_;
};

class DXH_Variables : public Handler {
public:
    DXH_Variables(vxDocXmlParser* parser, VariablesRead variablesRead)
        : Handler(parser), variablesRead_(std::move(variablesRead))
    {
    }
    void StartElement(const std::u16string&, XmlAttributeMap&) override
    {
        vxDoc* doc = Document(parser_);
        if (doc == nullptr)
            return;
        *variablesRead_ = true;
        // A paste keeps the target's own variables (ranges, locks, animation).
        if (!parser_->IsMerging()) {
            doc->GetVariables().entries.clear();
            doc->GetFunctions().entries.clear();
        }
        doc->UpdateEngineVariables();
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        if (vxDoc* doc = Document(parser_))
            doc->HandVariablesToEngine();
    }

private:
    VariablesRead variablesRead_;
};

class DXH_Variable : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        vxDoc* doc = Document(parser_);
        const std::u16string name = a.Get(u"name");
        if (doc == nullptr || name.empty() || parser_->IsExistingVariable(name))
            return;
        // A range end no save could write (not finite) takes its default.
        auto number = [&](const char16_t* key, double fallback) {
            return ParseSetting(a.Get(key), fallback, HUGE_VAL);
        };
        const SCName symbol = SCName::ConstructText(name);
        vxVariable v(symbol, SymScalar::ConstructReal(SCReal(ParseFinite(a.Get(u"value"), 0.0))), false);
        const std::int32_t locked = ParseIndex(a.Get(u"locked"));
        v.flag = locked != 0 && locked != -1 ? true : (a.Get(u"locked") == u"-1");
        v.minimum = SCReal(number(u"min", 0.0));
        v.maximum = SCReal(number(u"max", 1.0));
        const std::u16string& duration = a.Get(u"anim_dur");
        if (ParseIndex(duration) != -1 || duration == u"-1")
            v.stepsDivisor = ParseIndex(duration);
        v.animationMode = 0;
        for (int mode = 0; mode < 4; ++mode)
            if (a.Get(u"anim_mode") == kAnimationModes[mode])
                v.animationMode = mode;
        doc->GetVariables().entries[name] = v;
    }
};

class DXH_FunctionVariable : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        parser_->functionComponents.clear();
        parser_->ClearExpressions();
        name_ = a.Get(u"Name");
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = Document(parser_);
        if (doc == nullptr || name_.empty() || parser_->IsExistingFunction(name_))
            return;
        const SymExpression argument = parser_->GetExpression(u"x0");
        SymExpression body = parser_->GetExpression(name_);
        if (argument.IsEmpty() || body.IsEmpty() || body.GetKind() != SymExpressionKind::Scalar)
            return;
        SymScalar scalar = body.AsSymScalar();
        // Each component keeps its symbol and takes its value.
        for (const auto& [component, value] : parser_->functionComponents)
            scalar = scalar.SubstituteVariable(
                SymScalar::ConstructVariable(SCName::ConstructText(component), SCReal(0.0)),
                SymScalar::ConstructVariable(SCName::ConstructText(component), SCReal(value)), true);
        // The functions read before it are the ones it applies (not made-up
        // shapes of their names).
        const SymExpression bound =
            vxApplyDefinedFunctions(SymExpression(scalar), doc->GetFunctions().DefinedFunctions());
        if (bound.GetKind() == SymExpressionKind::Scalar)
            scalar = bound.AsSymScalar();
        vxFunctionVariable entry(SCName::ConstructText(name_), SymScalar());
        entry.defined = true;
        if (entry.SetBody(scalar, doc))
            doc->GetFunctions().entries[name_] = entry;
    }

private:
    std::u16string name_;
};

class DXH_FunctionVariableComponent : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        parser_->functionComponents[a.Get(u"name")] = ParseFinite(a.Get(u"value"), 0.0);
    }
};

class DXH_Settings : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        index_ = ParseIndex(a.Get(u"index"));
        parser_->RegisterItem(u"settings", vxItemWeak(), -1);
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        if (parser_ != nullptr)
            parser_->SetKindDefaults(index_, parser_->GetCurrentDisplayProperties());
    }

private:
    std::int32_t index_ = -1;
};

class DXH_PageSettings : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        vxDoc* doc = Document(parser_);
        if (doc == nullptr)
            return;
        wxPageSetupDialogDataEx data = doc->GetPageSetupData();
        auto integer = [&](const char16_t* key, std::int32_t& value) {
            value = ParseIndex(a.Get(key));
            return value != -1 || a.Get(key) == u"-1";
        };
        std::int32_t paperId = 0, x = 0, y = 0;
        // Codes outside the toolkit's tables are no paper (or orientation).
        if (!integer(u"paper_id", paperId) || paperId < 0 || paperId > wxPAPER_PENV_10_ROTATED)
            paperId = 0;
        if (paperId != 0) {
            wxPrintData print = data.GetPrintData();
            print.SetPaperId(static_cast<wxPaperSize>(paperId));
            data.SetPrintData(print);
        }
        if (integer(u"margin_left", x) && integer(u"margin_top", y))
            data.SetMarginTopLeft(wxPoint(x, y));
        if (integer(u"margin_right", x) && integer(u"margin_bottom", y))
            data.SetMarginBottomRight(wxPoint(x, y));
        double l = 0, t = 0;
        if (ParseNumber(a.Get(u"margin_left_inches"), l) && ParseNumber(a.Get(u"margin_top_inches"), t)) {
            data.SetInchValue(kMarginLeftInches, l);
            data.SetInchValue(kMarginTopInches, t);
        }
        if (ParseNumber(a.Get(u"margin_right_inches"), l) && ParseNumber(a.Get(u"margin_bottom_inches"), t)) {
            data.SetInchValue(kMarginRightInches, l);
            data.SetInchValue(kMarginBottomInches, t);
        }
        std::int32_t orientation = 0;
        if (integer(u"paper_orientation", orientation) && (orientation == wxPORTRAIT || orientation == wxLANDSCAPE)) {
            wxPrintData print = data.GetPrintData();
            print.SetOrientation(static_cast<wxPrintOrientation>(orientation));
            data.SetPrintData(print);
        }
        std::int32_t width = 0, height = 0;
        if (integer(u"paper_width", width) && integer(u"paper_height", height) && width > 0 && height > 0) {
            wxPrintData print = data.GetPrintData();
            if (paperId == 0)
                print.SetPaperId(wxPAPER_NONE);
            if (wxSize(width, height) != data.GetPaperSize()) {
                print.SetPaperSize(wxSize(width, height));
                data.SetPrintData(print);
                data.SetPaperSize(wxSize(width, height));
            } else {
                data.SetPrintData(print);
            }
        }
        doc->Modify(true);
        doc->GetPageSetupData() = data;
    }
};

vxAppletIOEntry ReadIOEntry(XmlAttributeMap& a)
{
    vxAppletIOEntry e(a.Get(u"name"), a.Get(u"label"), 0, a.Get(u"shown") != u"0");
    const std::int32_t ui = Handler::ParseIndex(a.Get(u"ui_type"));
    e.uiType = ui == -1 && a.Get(u"ui_type") != u"-1" ? 0 : ui;
    return e;
}

class DXH_AppletSettings : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        parser_->appletInputs.clear();
        parser_->appletOutputs.clear();
        read_ = vxAppletSettings();
        read_.name = ToWxString(a.Get(u"applet_name"));
        read_.outputDirectory = wxFileName(ToWxString(a.Get(u"path")));
        read_.autoScale = a.Get(u"auto_scale") != u"0";
        double v = 0;
        read_.width = ParseNumber(a.Get(u"width"), v) && v >= 0 && v <= INT32_MAX ? static_cast<std::int32_t>(v) : 350;
        read_.height = ParseNumber(a.Get(u"height"), v) && v >= 0 && v <= INT32_MAX ? static_cast<std::int32_t>(v) : 350;
        read_.title = ToWxString(a.Get(u"title"));
        read_.header = ToWxString(a.Get(u"header"));
        read_.footer = ToWxString(a.Get(u"footer"));
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = Document(parser_);
        if (doc == nullptr)
            return;
        for (const vxDocXmlIOEntry& e : parser_->appletInputs)
            read_.inputs[e.name] = vxAppletIOEntry(e.name, e.label, e.uiType, e.shown);
        for (const vxDocXmlIOEntry& e : parser_->appletOutputs)
            read_.outputs[e.name] = vxAppletIOEntry(e.name, e.label, e.uiType, e.shown);
        doc->GetAppletSettings() = read_;
    }

private:
    vxAppletSettings read_;
};

// The entries of the applet and HTML tables: one start, three lists.
class IOEntryHandler : public Handler {
public:
    IOEntryHandler(vxDocXmlParser* parser, std::vector<vxDocXmlIOEntry> vxDocXmlParser::*list)
        : Handler(parser), list_(list)
    {
    }
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        const vxAppletIOEntry e = ReadIOEntry(a);
        (parser_->*list_).push_back({e.name, e.label, e.uiType, e.shown});
    }

private:
    std::vector<vxDocXmlIOEntry> vxDocXmlParser::*list_;
};

class DXH_HtmlSettings : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        parser_->htmlOutputs.clear();
        read_ = vxHtmlSettings();
        read_.outputDirectory = wxFileName(ToWxString(a.Get(u"path")));
        read_.title = ToWxString(a.Get(u"title"));
        read_.header = Base64DecodeText(ToWxString(a.Get(u"header")));
        read_.footer = Base64DecodeText(ToWxString(a.Get(u"footer")));
        for (auto& [name, on] : read_.outputForms)
            on = a.Get(name) == u"1";
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = Document(parser_);
        if (doc == nullptr)
            return;
        for (const vxDocXmlIOEntry& e : parser_->htmlOutputs)
            read_.outputs[e.name] = vxAppletIOEntry(e.name, e.label, e.uiType, e.shown);
        doc->GetHtmlSettings() = read_;
    }

private:
    vxHtmlSettings read_;
};

std::u16string Trimmed(const std::u16string& text)
{
    auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && space(text[begin]))
        ++begin;
    while (end > begin && space(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

class DXH_DocumentHeader : public Handler {
public:
    DXH_DocumentHeader(vxDocXmlParser* parser, std::u16string vxDoc::*part) : Handler(parser), part_(part) {}
    void EndElement(const std::u16string&, std::u16string text) override
    {
        if (vxDoc* doc = Document(parser_))
            doc->*part_ = Trimmed(text);
    }

private:
    std::u16string vxDoc::*part_;
};

// The order in which the items of an undo snapshot were made, by draw
// index: the items a restore makes are new, and without it the items of one
// category would come back in the order the passes read them.
class DXH_CreationOrder : public Handler {
public:
    using Handler::Handler;
    void EndElement(const std::u16string&, std::u16string text) override
    {
        std::vector<std::uint64_t> order;
        std::uint64_t value = 0;
        bool inNumber = false;
        for (const char16_t c : text) {
            if (c >= u'0' && c <= u'9') {
                const std::uint64_t digit = static_cast<std::uint64_t>(c - u'0');
                if (value > (UINT64_MAX - digit) / 10)
                    return;  // not one this program wrote
                value = value * 10 + digit;
                inNumber = true;
            } else if (c == u' ' || c == u'\n' || c == u'\r' || c == u'\t') {
                if (inNumber)
                    order.push_back(value);
                value = 0, inNumber = false;
            } else {
                return;
            }
        }
        if (inNumber)
            order.push_back(value);
        if (parser_ != nullptr)
            parser_->SetCreationOrder(std::move(order));
    }
};

void WriteCreationOrder(vxDoc& doc, wxXmlOutputStream& w)
{
    vxDoc::ItemSet* items = doc.GetItemSet();
    if (items == nullptr)
        return;
    const std::vector<vxItemShared> drawn = items->drawOrder.Items();
    if (drawn.empty())
        return;
    // Each item's rank in the order of making: the counter the indices come
    // from runs on between items (and a read reserves the written span), so
    // offsets from the first would grow with every restore and read back as
    // other numbers.
    std::vector<std::uint64_t> made;
    for (const vxItemShared& item : drawn)
        made.push_back(item->GetCreationIndex());
    std::sort(made.begin(), made.end());
    std::u16string text;
    for (const vxItemShared& item : drawn) {
        if (!text.empty())
            text += u' ';
        const auto rank = std::lower_bound(made.begin(), made.end(), item->GetCreationIndex()) - made.begin();
        for (const char c : std::to_string(rank))
            text += static_cast<char16_t>(c);
    }
    w.StartElement(u"creation_order");
    w.WriteText(text);
    w.EndElement();
}

// The functions a figure text defines: its variables come after the items,
// so a value that applies one would be solved with a made-up shape first
// and the figure come back moved. A first reading of the text into a
// scratch document gives them.
std::map<std::u16string, SymFunction> DefinedFunctionsOf(std::u16string_view text)
{
    if (text.find(u"<function_variable") == std::u16string_view::npos)
        return {};
    vxDoc scratch;
    {
        vxDocSuspendUpdates suspended(&scratch);
        vxDocXmlParser parser(&scratch, false);
        if (!parser.ParseText(text))
            return {};
    }
    return scratch.GetFunctions().DefinedFunctions();
}

// The text as UTF-16LE bytes, after the byte-order mark when asked for.
std::string LittleEndianBytes(std::u16string_view text, bool mark)
{
    std::string bytes = mark ? std::string("\xFF\xFE", 2) : std::string();
    bytes.reserve(bytes.size() + 2 * text.size());
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

// The decoded text of a file (its declared encoding no longer applies). The
// views read their part from the same text as bytes, made only when there
// is a view: a large figure need not be held twice.
// A locus read back has no parametric form until a variable changes: without
// this an opened, restored or pasted figure would not draw its loci.
void GiveLociTheirForms(vxDoc& doc, bool parsed)
{
    if (parsed)
        doc.UpdateLocusParametricForms();
}

constexpr int kPageBoundaryKind = 12;

bool ParseTextIntoDocument(vxDoc& doc, std::u16string_view text, bool mark)
{
    std::map<std::u16string, SymFunction> known = DefinedFunctionsOf(text);
    vxDocSuspendUpdates suspended(&doc);
    vxDocXmlParser parser(&doc, false);
    parser.knownFunctions = std::move(known);
    const bool parsed = parser.ParseText(text);
    doc.SetReadRefusal(parser.GetRefusal());
    GiveLociTheirForms(doc, parsed);
    std::string bytes;
    const bool read = parsed && ForEachView(doc, [&](vxDocIOView& view) {
                          if (bytes.empty())
                              bytes = LittleEndianBytes(text, mark);
                          return view.ReadXmlBuffer(bytes.data(), bytes.size());
                      });
    // Page boundaries are shown program-wide, by the default style of their
    // kind: a file saved with them shown opens showing them (only a file's
    // text has the settings records).
    if (read && parser.HasKindDefaults(kPageBoundaryKind))
        vxDisplayProperties::SetDefaultVisible(parser.GetKindDefaults(kPageBoundaryKind).GetVisible(kPageBoundaryKind),
                                               kPageBoundaryKind);
    return read;
}

} // namespace

void RegisterSectionHandlers(vxDocXmlParser& parser)
{
    using M = std::function<std::shared_ptr<vxXMLHandler>(vxDocXmlParser&)>;
    auto add = [&](const char16_t* name, M maker) { parser.RegisterHandler(name, maker(parser)); };
    const auto variablesRead = std::make_shared<bool>(false);
    add(u"document", [&](vxDocXmlParser& p) { return std::make_shared<DXH_Document>(&p, variablesRead); });
    add(u"variables", [&](vxDocXmlParser& p) { return std::make_shared<DXH_Variables>(&p, variablesRead); });
    add(u"variable", [](vxDocXmlParser& p) { return std::make_shared<DXH_Variable>(&p); });
    add(u"function_variable", [](vxDocXmlParser& p) { return std::make_shared<DXH_FunctionVariable>(&p); });
    add(u"function_variable_component",
        [](vxDocXmlParser& p) { return std::make_shared<DXH_FunctionVariableComponent>(&p); });
    add(u"settings", [](vxDocXmlParser& p) { return std::make_shared<DXH_Settings>(&p); });
    add(u"page_settings", [](vxDocXmlParser& p) { return std::make_shared<DXH_PageSettings>(&p); });
    add(u"applet_settings", [](vxDocXmlParser& p) { return std::make_shared<DXH_AppletSettings>(&p); });
    add(u"applet_input",
        [](vxDocXmlParser& p) { return std::make_shared<IOEntryHandler>(&p, &vxDocXmlParser::appletInputs); });
    add(u"applet_output",
        [](vxDocXmlParser& p) { return std::make_shared<IOEntryHandler>(&p, &vxDocXmlParser::appletOutputs); });
    add(u"html_settings", [](vxDocXmlParser& p) { return std::make_shared<DXH_HtmlSettings>(&p); });
    add(u"html_outputs",
        [](vxDocXmlParser& p) { return std::make_shared<IOEntryHandler>(&p, &vxDocXmlParser::htmlOutputs); });
    add(u"document_header",
        [](vxDocXmlParser& p) { return std::make_shared<DXH_DocumentHeader>(&p, &vxDoc::documentHeader); });
    add(u"document_footer",
        [](vxDocXmlParser& p) { return std::make_shared<DXH_DocumentHeader>(&p, &vxDoc::documentFooter); });
    add(u"creation_order", [](vxDocXmlParser& p) { return std::make_shared<DXH_CreationOrder>(&p); });
}

namespace {

// A file with a number that is not finite could not be opened again: the
// save fails with the reason, and the previous file stays.
bool RefusesFile(vxDoc& doc, const wxXmlOutputStream& writer)
{
    doc.SetSaveRefusal(wxString());
    if (writer.GetNonFinite().empty())
        return false;
    doc.SetSaveRefusal(wxString::Format(
        _("The figure holds the number \"%s\", which is not finite: a file with it could not be opened again."),
        ToWxString(writer.GetNonFinite())));
    return true;
}

// The snapshot, clipboard or file text (no byte-order mark) of the document
// into bytes.
bool WriteToMemory(vxDoc& doc, bool selectionOnly, bool withViews, std::string& bytes, bool file = false,
                   vxItemWeakList* leftOut = nullptr)
{
    wxMemoryOutputStream memory;
    bool ok = false;
    {
        wxUnicodeOutputStream unicode(memory, false);
        wxXmlOutputStream writer(unicode, u"1.0", u"UTF-16");
        ok = vxDocIO::WriteDocument(doc, writer, selectionOnly, file, file, withViews, leftOut);
        ok = unicode.Flush() && ok && !(file && RefusesFile(doc, writer));
    }
    if (!ok)
        return false;
    bytes.assign(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return true;
}

// Reads into the document; views read their part of the same bytes.
bool ParseIntoDocument(vxDoc& doc, const void* bytes, std::size_t count, bool merging, int* errorCode)
{
    vxDocSuspendUpdates suspended(&doc);
    vxDocXmlParser parser(&doc, merging);
    const bool parsed = parser.ParseBuffer(bytes, count);
    doc.SetReadRefusal(parser.GetRefusal());
    GiveLociTheirForms(doc, parsed);
    if (errorCode != nullptr)
        *errorCode = parser.GetErrorCode();
    return parsed && ForEachView(doc, [&](vxDocIOView& view) { return view.ReadXmlBuffer(bytes, count); });
}

// Whether the root element of well-formed text is `vx`: its start tag is the
// first "<" that opens no declaration, processing instruction or comment.
bool RootIsFigure(std::u16string_view text)
{
    std::size_t i = 0;
    while ((i = text.find(u'<', i)) != std::u16string_view::npos) {
        if (text.substr(i, 2) == u"<?") {
            i = text.find(u"?>", i);
        } else if (text.substr(i, 4) == u"<!--") {
            i = text.find(u"-->", i);
        } else {
            const std::u16string_view rest = text.substr(i + 1);
            if (rest.substr(0, 2) != u"vx")
                return false;
            return rest.size() == 2 || rest[2] == u'>' || rest[2] == u'/' || rest[2] == u' ' || rest[2] == u'\t' ||
                   rest[2] == u'\n' || rest[2] == u'\r';
        }
        if (i == std::u16string_view::npos)
            return false;
        ++i;
    }
    return false;
}

} // namespace

namespace vxDocIO {

void SetXmlSwitch(bool on) { gXmlSwitch = on; }
bool GetXmlSwitch() { return gXmlSwitch; }
void SetConvertSwitch(bool on) { gConvertSwitch = on; }
bool GetConvertSwitch() { return gConvertSwitch; }

bool IsCompressedName(const wxString& path) { return wxFileName(path).GetExt().Lower() != "xml"; }

bool WriteDocument(vxDoc& doc, wxXmlOutputStream& w, bool selectionOnly, bool withSettings, bool embedData,
                   bool withViews, vxItemWeakList* leftOut)
{
    w.StartElement(u"vx");
    w.WriteAttribute(u"app", u"Pentaline");
    w.WriteAttribute(u"version", kProgramVersionText);
    w.StartElement(u"document");
    w.WriteAttribute(u"name", ToU16String(wxFileName(doc.GetFilename()).GetFullName()));
    w.WriteAttribute(u"id", std::uint32_t{0});
    w.WriteAttribute(u"type", doc.documentMode == 1 ? u"graph" : u"geometry");
    w.WriteAttribute(u"title", ToU16String(doc.GetTitle()));
    // With nothing selected a copy takes the whole figure.
    const bool everything = doc.GetSelectionCount() == 0;
    vxDocXmlOutputVisitor items(&doc, w, embedData, selectionOnly);
    items.WriteItems();
    if (leftOut != nullptr && selectionOnly && !everything) {
        vxItemWeakList selected;
        doc.GetSelection(selected);
        for (const vxItemWeak& item : selected)
            if (!items.IsIncluded(item))
                leftOut->push_back(item);
    }
    w.WriteBanner(u"variables", u"*", 3);
    if (selectionOnly) {
        // The engine objects of the items the selection pulls in are marked
        // while the used variables are gathered.
        items.SelectPulledInItems(true);
        WriteClipboardVariables(doc, w, everything);
        items.SelectPulledInItems(false);
    } else {
        WriteVariables(doc, w);
    }
    if (withSettings) {
        WriteSettings(w);
        WritePageSettings(doc, w);
        WriteAppletSettings(doc, w);
        WriteHtmlSettings(doc, w);
    }
    WriteHeaderFooter(doc, w);
    // A snapshot and a file, so that reading gives the items their order
    // back (a file saved again then gives the same text); a paste makes
    // its items in an order of its own.
    if (!selectionOnly)
        WriteCreationOrder(doc, w);
    if (withViews)
        ForEachView(doc, [&](vxDocIOView& view) {
            view.WriteXml(w, embedData);
            return true;
        });
    w.EndElement();
    w.EndElement();
    return true;
}

bool SaveDocument(vxDoc& doc, wxOutputStream& stream, bool compress)
{
    if (!compress && !gXmlSwitch)
        return false;
    if (!compress) {
        wxUnicodeOutputStream unicode(stream, true);
        wxXmlOutputStream writer(unicode, u"1.0", u"UTF-16");
        const bool written = WriteDocument(doc, writer, false, true, true, true) && !RefusesFile(doc, writer);
        return unicode.Flush() && written && stream.IsOk();
    }
    bool ok = false;
    {
        wxZlibOutputStream zlib(stream, -1, wxZLIB_ZLIB);
        {
            wxUnicodeOutputStream unicode(zlib, true);
            wxXmlOutputStream writer(unicode, u"1.0", u"UTF-16");
            ok = WriteDocument(doc, writer, false, true, true, true) && !RefusesFile(doc, writer);
            ok = unicode.Flush() && ok;
        }
        // Closing writes the rest of the deflate data and the checksum.
        ok = zlib.Close() && ok;
    }
    return ok && stream.IsOk();
}

bool SaveDocumentFile(vxDoc& doc, const wxString& path, wxString& error)
{
    const bool compress = IsCompressedName(path);
    if (!compress && !gXmlSwitch) {
        error = _("Plain XML figure files can be saved only with the XML switch on.");
        return false;
    }
    // What a save of this file killed part of the way left is removed now.
    RemoveStaleFigureTemporaries(path);
    const bool saved =
        WriteFileSafely(path, [&](wxOutputStream& out) { return SaveDocument(doc, out, compress); }, error);
    if (!saved && !doc.GetSaveRefusal().empty())
        error = doc.GetSaveRefusal();
    return saved;
}

bool IsWellFormed(const void* bytes, std::size_t count)
{
    vxXMLParser checker;
    return bytes != nullptr && count > 0 && checker.ParseBuffer(bytes, count);
}

bool IsFigureText(const void* bytes, std::size_t count)
{
    if (!IsWellFormed(bytes, count))
        return false;
    // UTF-16LE (with or without its mark) or an 8-bit encoding.
    const auto* b = static_cast<const unsigned char*>(bytes);
    const bool wide = count >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || b[1] == 0);
    std::u16string head;
    for (std::size_t i = 0; i + (wide ? 1 : 0) < count; i += wide ? 2 : 1)
        head += wide ? static_cast<char16_t>(b[i] | (b[i + 1] << 8)) : static_cast<char16_t>(b[i]);
    return RootIsFigure(head);
}

bool IsFigureText(std::u16string_view text)
{
    vxXMLParser checker;
    return !text.empty() && checker.ParseString(text) && RootIsFigure(text);
}

bool LoadDocument(vxDoc& doc, const wxString& path, bool compressed)
{
    std::u16string text;
    wxString error;
    bool loaded = vxDoc::ReadFigureFile(path, compressed, text, error);
    if (loaded) {
        if (compressed && gConvertSwitch) {
            const std::string bytes = LittleEndianBytes(text, true);
            std::ofstream copy((path + ".xml").fn_str(), std::ios::binary);
            copy.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        // Nothing is read into the document unless the whole text is sound.
        loaded = IsFigureText(text) && ParseTextIntoDocument(doc, text, true);
    }
    // A file that fails leaves the document as it was, its title included.
    if (!loaded)
        return false;
    doc.SetTitle(wxFileName(path).GetFullName());
    // As the document's own open: results the file could not hold (the
    // numbers of real-mode mechanics measures) are found now.
    doc.UpdateSymbolicResults(false);
    return true;
}

bool WriteSnapshotText(vxDoc& doc, std::string& bytes) { return WriteToMemory(doc, false, true, bytes); }

bool WriteFileText(vxDoc& doc, std::string& bytes) { return WriteToMemory(doc, false, true, bytes, true); }

bool ReadText(vxDoc& doc, std::u16string_view text)
{
    // A file being opened was parsed whole by the angle-mode check just
    // before: a second parse of a large file only to check it cost as much.
    const bool sound = doc.IsParsedWhole(text) ? RootIsFigure(text) : IsFigureText(text);
    return sound && ParseTextIntoDocument(doc, text, false);
}

bool WriteSnapshot(vxDoc& doc, vxDocXmlCommand& command)
{
    std::string bytes;
    if (!WriteSnapshotText(doc, bytes) || bytes.empty() || bytes.size() > 0xFFFFFFFFu)
        return false;
    std::uint8_t* buffer = command.AllocateXml(static_cast<std::uint32_t>(bytes.size()));
    if (buffer == nullptr)
        return false;
    std::memcpy(buffer, bytes.data(), bytes.size());
    command.Compress();
    return true;
}

bool RestoreSnapshot(vxDoc& doc, vxDocXmlCommand& command)
{
    const std::uint8_t* bytes = command.GetXml();
    const std::uint32_t length = command.GetXmlLength();
    if (bytes == nullptr || length == 0)
        return false;
    const bool ok = IsFigureText(bytes, length) && ParseIntoDocument(doc, bytes, length, false, nullptr);
    command.DropXml();
    return ok;
}

bool CopyToClipboard(vxDoc& doc, wxCustomDataObject& data, vxItemWeakList* leftOut)
{
    std::string bytes;
    if (!WriteToMemory(doc, true, false, bytes, false, leftOut) || bytes.empty())
        return false;
    data.SetData(bytes.size(), bytes.data());
    return true;
}

namespace {

// Pasted items that share a free variable's name would otherwise drive it
// to their own size (a pasted side bound to a stretches the target's own):
// each variable is given back, and the figure, the pasted items included,
// follows it.
void KeepTargetVariables(vxDoc& doc, const std::map<std::u16string, vxVariable>& held)
{
    vxVariableContainer& variables = doc.GetVariables();
    for (const auto& [name, before] : held) {
        const auto it = variables.entries.find(name);
        if (it == variables.entries.end())
            continue;
        const SCReal now = it->second.value.GetValue(), then = before.value.GetValue();
        if (now.kind != then.kind || now.value != then.value || it->second.flag != before.flag)
            variables.ApplyThroughLock(name, before);
    }
}

}  // namespace

bool PasteBytes(vxDoc& doc, const void* bytes, std::size_t count, wxString& message, bool allowMerge)
{
    if (bytes == nullptr || count == 0)
        return false;
    if (!IsFigureText(bytes, count)) {
        message = _("Parse error");
        return false;
    }
    bool hasGeometry = false;
    if (doc.HasFigureEngine())
        doc.GetFigureEngine()->VisitObjects([&](const SCGObject&) { hasGeometry = true; });
    const bool merging = allowMerge && hasGeometry;
    // The target's own variables, which a paste never changes.
    std::map<std::u16string, vxVariable> held;
    if (merging) {
        SymVariableArray engine;
        doc.GetEngineVariables(engine);
        for (std::int32_t i = 0; i < engine.GetCount(); ++i) {
            vxVariable entry;
            if (doc.GetVariables().LookupVariable(engine.GetName(i).GetText(), entry))
                held.emplace(engine.GetName(i).GetText(), entry);
        }
    }
    int code = 0;
    const bool ok = ParseIntoDocument(doc, bytes, count, merging, &code);
    if (ok)
        KeepTargetVariables(doc, held);
    if (!ok) {
        if (code == vxDocXmlParser::kParseError)
            message = _("Parse error");
        else if (code == vxDocXmlParser::kRefused)
            message = doc.GetReadRefusal();
        else if (code == vxDocXmlParser::kGraphIntoGeometry || code == vxDocXmlParser::kGeometryIntoGraph)
            message = _("Copy and paste between geometry and graph documents is not supported");
    }
    return ok;
}

bool PasteFromClipboard(vxDoc& doc, const wxCustomDataObject& data, wxString& message, bool allowMerge)
{
    return PasteBytes(doc, data.GetData(), data.GetSize(), message, allowMerge);
}

} // namespace vxDocIO
