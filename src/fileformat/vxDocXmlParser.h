#pragma once

// The document reader: reads one figure XML (file, workbook entry, undo
// snapshot, clipboard) into a target document through one handler object per
// element name (`DXH_` classes), made by the parser and reused for every
// element of that name. The parser keeps the reading state the handlers
// share: the items created so far by id, the values child elements leave for
// their parent element, the display properties, result settings and
// expressions collected for the item being read, the kind defaults of the
// settings section, the draw order, and the names the target already had.
//
// Reading is lenient: a missing attribute reads as the empty text, elements
// without a handler are skipped (their children are still handled), and an
// element whose references do not resolve creates nothing. When the whole
// text has been read the engine indices of the created items are restored
// and the draw order is handed to the document. Nothing is undone on failure:
// callers check the text first (vxDocIO) and read into a step of their own.
//
// Element handlers of item kinds are added with AddHandlerMaker by the
// library that writes those elements; each new parser makes its own.
//
// GUI thread; a parser reads one document once.

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "symbolic/nodes/SymFunction.h"
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include "document/vxDisplayProperties.h"
#include "document/vxItem.h"
#include "document/vxResult.h"
#include "document/vxValue.h"
#include "numeric/s_vector.h"
#include "symbolic/layout/MUIObject.h"
#include "symbolic/nodes/SymExpression.h"
#include "xml/vxXMLParser.h"

class FigureEngine;
class vxDoc;

// The values a MathML text gives its variables (its variable-value
// attributes, without the spaces around them), in order: they become the
// figure's own, so the reader checks them and a file save too.
std::vector<std::u16string_view> vxMathMLVariableValues(std::u16string_view mathml);

// One entry of the applet and HTML export tables as the file holds it.
struct vxDocXmlIOEntry {
    std::u16string name;
    std::u16string label;
    std::int32_t uiType = 0;
    bool shown = true;
};

class vxDocXmlParser : public vxXMLParser {
public:
    // Error codes.
    static constexpr int kNoError = 0;
    static constexpr int kParseError = 1;
    static constexpr int kGraphIntoGeometry = 2;
    static constexpr int kGeometryIntoGraph = 3;
    // The text holds something no figure can (GetRefusal says what): it is
    // refused whole.
    static constexpr int kRefused = 4;

    class vxDocXmlHandler : public vxXMLHandler {
    public:
        explicit vxDocXmlHandler(vxDocXmlParser* parser) : parser_(parser) {}
        void Reset() override { attachMode_ = -1; }

        // -1 for the empty text or anything but a whole decimal integer
        // within 32 bits (leading white space and a sign allowed).
        static std::int32_t ParseIndex(std::u16string_view text);
        // A decimal number covering the whole text ("inf", "nan" too).
        static bool ParseNumber(std::u16string_view text, double& value);
        // Each text a number; a text that is not one reads as 0, and one
        // that is not finite refuses the read under way (a position).
        static s_point ParsePoint(std::u16string_view x, std::u16string_view y);
        // A number of the figure (a position, value or size): the fallback
        // for a text that is not one; one that is not finite refuses the
        // read under way and reads as the fallback.
        static double ParseFinite(std::u16string_view text, double fallback);
        // A setting with a default: the number when it is finite and within
        // bound of 0, else the fallback (the file is not refused for it).
        static double ParseSetting(std::u16string_view text, double fallback, double bound);
        // Red, green, blue from bits 16-23, 8-15, 0-7 of the hexadecimal
        // text; black for the empty text or one that is not hexadecimal.
        static wxColour ParseColour(std::u16string_view text);
        // A font from point size, family, style, weight, underline (integers;
        // a text that is not one reads as 0) and face name.
        static wxFont ParseFont(std::u16string_view size, std::u16string_view family, std::u16string_view style,
                                std::u16string_view weight, std::u16string_view underline,
                                std::u16string_view face);
        // From "attach_mode": 1 (constant clearance) when missing, empty or
        // "constant_clearance", 0 otherwise; kept for ApplyAttachMode.
        int ReadAttachMode(XmlAttributeMap& attributes);
        bool ApplyAttachMode(const vxItemWeak& item) const;
        bool SetAttachmentPosition(const vxItemWeak& item, const s_point& point) const;
        static bool ApplyDisplayProperties(const vxItemWeak& item, const vxDisplayProperties& properties);
        bool ApplyResultSettings(const vxItemWeak& item) const;

    protected:
        vxDocXmlParser* parser_;
        int attachMode_ = -1;
    };

    using HandlerMaker = std::function<std::shared_ptr<vxXMLHandler>(vxDocXmlParser& parser)>;
    // Every parser made afterwards registers maker's handler under the name
    // (a later maker of the same name replaces the earlier one).
    static void AddHandlerMaker(const std::u16string& name, HandlerMaker maker);

    vxDocXmlParser(vxDoc* document, bool merging);
    ~vxDocXmlParser() override;

    vxDoc* GetDocument() const { return document_; }
    bool IsMerging() const { return merging_; }
    int GetErrorCode() const { return errorCode_; }
    void SetErrorCode(int code) { errorCode_ = code; }
    // Refuses the whole text (kRefused); the first reason is kept for the
    // message and nothing more of the text is read.
    void Refuse(const wxString& reason);
    const wxString& GetRefusal() const { return refusal_; }
    // The parser whose text is being read on this thread, or null.
    static vxDocXmlParser* Reading();

    bool ParseFile(const std::u16string& path);
    bool ParseBuffer(const void* bytes, std::size_t byteCount);
    // As ParseBuffer, for text already decoded (read as UTF-16 whatever its
    // declaration says).
    bool ParseText(std::u16string_view text);

    // ---- item state ----
    void RegisterItem(const std::u16string& id, const vxItemWeak& item, std::int32_t engineIndex);
    vxItemWeak GetCurrentItem() const { return currentItem_; }
    vxItemWeak FindItemById(const std::u16string& id);
    // The item under the id when it is of the kind the reference needs (a
    // point; a curve, anything but a point); nothing for an unknown id. An
    // id of the wrong kind refuses the read: what is made on it would tie
    // the wrong object.
    vxItemWeak FindPointById(const std::u16string& id);
    vxItemWeak FindCurveById(const std::u16string& id);
    void SetDrawIndex(std::int32_t drawIndex);
    // The creation order of the items, as offsets by draw index, that an undo
    // snapshot records; a whole read gives it back to the items it made.
    void SetCreationOrder(std::vector<std::uint64_t> order) { creationOrder_ = std::move(order); }
    void RecordDrawIndex(std::int32_t drawIndex, const vxItemWeak& item);
    const std::map<const vxItem*, int>& GetDrawIndices() const { return drawIndexByItem_; }

    void ClearChildValues() { childValues_.clear(); }
    void ClearChildValueList(const std::u16string& key) { childValues_.erase(key); }
    void AddChildValue(const std::u16string& key, const std::u16string& text) { childValues_[key].push_back(text); }
    std::size_t CountChildValues(const std::u16string& key) const;
    std::u16string GetChildValue(const std::u16string& key, std::size_t i) const;
    std::u16string GetParentId(std::size_t i) const { return GetChildValue(u"parent", i); }

    void ClearExpressions() { expressions_.clear(); }
    // A variable the document had before the read keeps its value in the
    // expressions read: pasted items take the target's variables.
    void SetExpression(const std::u16string& name, const SymExpression& expression);
    SymExpression GetExpression(const std::u16string& name) const;
    // The user's functions the text defines at its end, known to the values
    // read before them (else they would start with a made-up shape).
    std::map<std::u16string, SymFunction> knownFunctions;
    // Radian form under the name, degree form under name + "_in_degrees".
    vxValue GetValue(const std::u16string& name) const;

    // The typeset texts of the `annotation` children of the item being read,
    // with their angle modes, under their names.
    void ClearAnnotations() { annotations_.clear(); }
    void SetAnnotation(const std::u16string& name, const MUIObjectHandle& layout, std::int32_t angleMode)
    {
        annotations_[name] = {layout, angleMode};
    }
    // False when none is stored under the name.
    bool GetAnnotation(const std::u16string& name, MUIObjectHandle& layout, std::int32_t& angleMode) const;

    vxDisplayProperties GetCurrentDisplayProperties() const { return currentProperties_; }
    void SetCurrentDisplayProperties(const vxDisplayProperties& properties) { currentProperties_ = properties; }
    void SetKindDefaults(int kind, const vxDisplayProperties& properties);
    vxDisplayProperties GetKindDefaults(int kind) const;
    // Whether the text held the settings record of the kind.
    bool HasKindDefaults(int kind) const
    {
        return kind >= 0 && kind < kDisplayKindCount && kindRead_[static_cast<std::size_t>(kind)];
    }

    vxResultSettings GetResultSettings() const { return resultSettings_; }
    bool WereResultSettingsRead() const { return resultSettingsRead_; }
    void SetResultSettings(const vxResultSettings& settings);

    bool IsExistingVariable(const std::u16string& name) const;
    // Run once the whole text has been read, in the order added, before the
    // engine order and the draw order are restored.
    void AddFinishStep(std::function<void(vxDocXmlParser&)> step) { finishSteps_.push_back(std::move(step)); }

    // The objects the engine makes with this one and lists beside it (the
    // edges that tie a segment, circle or conic to its points, or a
    // relation such as a midpoint to its three parts).
    static std::vector<SCGObject> OwnedEdges(const SCGObject& object);
    // The two edges that make the object an image (of the transformation,
    // or of any when it is empty): its own, then the one to the source.
    static std::vector<SCGObject> ImageEdges(const SCGObject& image, const SCGObject& transformation);
    bool IsExistingFunction(const std::u16string& name) const;

    // ---- lists of the document-level sections ----
    std::vector<vxDocXmlIOEntry> appletInputs;
    std::vector<vxDocXmlIOEntry> appletOutputs;
    std::vector<vxDocXmlIOEntry> htmlOutputs;
    std::map<std::u16string, double> functionComponents;

private:
    void CaptureExistingNames();
    // False without a document; resets the error code and the engine indices.
    bool Begin(bool captureNames);
    bool Finish(bool parsed);
    // After a whole read (not a merge): the engine's objects in the order
    // the text gives.
    void RestoreEngineOrder(FigureEngine& engine);
    void RestoreCreationOrder();

    vxDoc* document_;
    bool merging_;
    int errorCode_ = kNoError;
    wxString refusal_;
    std::unordered_map<std::u16string, vxItemWeak> items_;
    std::map<int, vxItemWeak> drawIndexByNumber_;
    std::map<const vxItem*, int> drawIndexByItem_;
    std::vector<std::uint64_t> creationOrder_;
    vxItemWeak currentItem_;
    vxDisplayProperties currentProperties_;
    std::array<vxDisplayProperties, kDisplayKindCount> kindDefaults_;
    std::array<bool, kDisplayKindCount> kindRead_{};
    vxResultSettings resultSettings_;
    bool resultSettingsRead_ = false;
    std::vector<std::pair<vxItemWeak, std::int32_t>> engineIndices_;
    std::unordered_map<std::u16string, SymExpression> expressions_;
    std::unordered_map<std::u16string, std::pair<MUIObjectHandle, std::int32_t>> annotations_;
    std::map<std::u16string, std::vector<std::u16string>> childValues_;
    std::vector<std::u16string> existingVariables_;
    std::map<std::u16string, SCReal> existingValues_;
    std::vector<std::u16string> existingFunctions_;
    std::vector<std::function<void(vxDocXmlParser&)>> finishSteps_;
};

// The binary expression form of older files: the hexadecimal digits of the
// text ("0"-"9", "a"-"f"; everything else is dropped), exactly 2 × length of
// them, whose bytes have the CRC-32 crc. Empty when any of this fails.
SymExpression ReadHexExpression(std::u16string_view text, std::uint32_t length, std::uint32_t crc);

// Registers a new handler of class H (made on the parser) under the name.
template <class H>
void RegisterDocHandler(vxDocXmlParser& parser, const char16_t* name)
{
    parser.RegisterHandler(name, std::make_shared<H>(&parser));
}

// Registers the handlers of the elements every item element shares (parent,
// child, transformed_child, symscalar, result_settings and the display
// properties) on the parser.
void RegisterCommonHandlers(vxDocXmlParser& parser);

// Registers the handlers of the document element and the document-level
// sections (variables, settings, page, applet and HTML settings, header and
// footer) on the parser.
void RegisterSectionHandlers(vxDocXmlParser& parser);

// Registers the handlers of the geometric object elements (point, lines,
// circle, conic) on the parser.
void RegisterGeometricHandlers(vxDocXmlParser& parser);

// Registers the handlers of the value constraints and annotations, of the
// relation constraints and annotations, and of the measurements.
void RegisterValueHandlers(vxDocXmlParser& parser);
void RegisterRelationHandlers(vxDocXmlParser& parser);
void RegisterMeasurementHandlers(vxDocXmlParser& parser);
