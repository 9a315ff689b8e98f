// The figure document: its items (item set, walks and finders), the engine
// facade behind them and the handlers it installs on it, the undo history of
// whole-document snapshots with the scopes of editing operations, the update
// holds, and what results and background evaluation use of it (the result
// manager and handler, the weight level, the completed results and the
// result-changed event).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/docview.h>
#include <wx/event.h>
#include <wx/geometry.h>

#include "document/vxBackgroundEvaluate.h"
#include "document/vxDocItemSet.h"
#include "document/vxDocSelectionList.h"
#include "document/vxExportSettings.h"
#include "document/vxDocUndo.h"
#include "document/vxResult.h"
#include "document/vxVariableContainer.h"
#include "engine/facade/FigureEngine.h"
#include "numeric/transform.h"
#include "toolkit/PageSetup.h"

class vxDoc;
class vxDocItemRemover;
class wxImage;
class vxDocXmlCommand;
class vxItemManager;
class ktAngleQuadrant;
class MUIObjectHandle;
class MechanicsSystem;
class vxSpringDamperActuatorParameters;

// What an addition of a constraint or annotation leaves when the re-solve
// after it found the figure over-constrained: the new item and the still open
// undo step, for the conflict resolution to take.
struct vxDocConstraintAddedReport {
    vxItemWeak item;
    std::shared_ptr<vxDocUndo> undo;
};
struct s_region;
struct s_line;

// What the document hands its view when the engine moved the figure's
// placement: scale, the image of the origin and the transform itself.
struct vxFigureTransformChange {
    SCReal scale{0.0};
    s_vector translation{0.0, 0.0};
    transform placement;
};

// Posted to the document's first view: the figure-transform-changed event
// (it owns its record) and the engine-variables-changed event (the change
// code as its integer).
class vxFigureTransformChangedEvent : public wxCommandEvent {
public:
    vxFigureTransformChangedEvent(wxEventType type, int id, const vxFigureTransformChange& change)
        : wxCommandEvent(type, id), change_(change)
    {
    }
    wxEvent* Clone() const override { return new vxFigureTransformChangedEvent(*this); }
    const vxFigureTransformChange& GetChange() const { return change_; }

private:
    vxFigureTransformChange change_;
};
wxDECLARE_EVENT(vxEVT_FIGURE_TRANSFORM_CHANGED, vxFigureTransformChangedEvent);
wxDECLARE_EVENT(vxEVT_ENGINE_VARIABLES_CHANGED, wxCommandEvent);

// The writer and reader of whole-document snapshots (XML text), registered by
// the layer that knows the items. Read builds fresh contents and answers
// whether the whole text was read; the document is not touched.
class vxDocSnapshotIO {
public:
    struct Contents;
    virtual ~vxDocSnapshotIO() = default;
    virtual void Write(vxDoc& doc, std::u16string& text) = 0;
    virtual bool Read(vxDoc& doc, std::u16string_view text, Contents& into) = 0;
    // The text of a saved file: the snapshot with what only files carry.
    virtual void WriteFile(vxDoc& doc, std::u16string& text) { Write(doc, text); }
};

// The parts of a document that a snapshot replaces.
struct vxDocSnapshotIO::Contents {
    std::unique_ptr<vxDocItemSet> items = std::make_unique<vxDocItemSet>();
    std::unique_ptr<FigureEngine> engine;
    // Goes before the facade it asks.
    std::shared_ptr<MechanicsSystem> mechanics;
    vxVariableContainer variables;
    vxFunctionContainer functions;
};

// "DOC_RESULT_CHANGED": one outcome of a worker, queued to the document.
class vxResultChangedEvent : public wxCommandEvent {
public:
    vxResultChangedEvent(int id, std::int32_t requestId, std::int32_t status, const vxSerializedValue& serialized);
    wxEvent* Clone() const override { return new vxResultChangedEvent(*this); }

    std::int32_t GetRequestId() const noexcept { return requestId_; }
    std::int32_t GetStatus() const noexcept { return status_; }
    vxSerializedValue GetSerialized() const { return serialized_; }
    vxResult GetResult() const;

    // The identifier the toolkit gives to "DOC_RESULT_CHANGED".
    static int GetEventId();

private:
    std::int32_t requestId_;
    std::int32_t status_;
    vxSerializedValue serialized_;
};

class vxDoc : public wxDocument, public SCGObjectNotificationHandler {
public:
    using ItemSet = vxDocItemSet;
    using SelectionList = vxDocSelectionList;

    class ResultManager : public vxResultGenerator::Manager {
    public:
        explicit ResultManager(vxDoc* doc) : doc_(doc) {}
        SCName GetOutputName(const SCName& requested, bool keepOwn) override;
        bool ReserveName(const SCName& name) override;
        void ReleaseName(const SCName& name) override;
        std::int32_t GetTooBigWeight() override;
        void Detach() { doc_ = nullptr; }

    private:
        FigureEngine* Engine() const;
        FigureEngine* NamingEngine() const;
        vxDoc* doc_;
    };

    // Posts every outcome to the document's queue (from the worker thread);
    // nothing once the document is gone.
    class BackgroundEvaluateHandler : public vxBackgroundEvaluate::Handler {
    public:
        BackgroundEvaluateHandler(int commandId, vxDoc* doc) : commandId_(commandId), doc_(doc) {}
        void ResultChanged(std::int32_t requestId, std::int32_t status, const vxSerializedValue& serialized) override;
        void RequestChanged(std::int32_t previousId, std::int32_t currentId) override;
        void Detach();

    private:
        int commandId_;
        wxCriticalSection lock_;  // guards doc_ against the document's end
        vxDoc* doc_;
    };

    // The engine's handlers, owned by the facade; each does nothing without
    // a document.
    class VariableChangeHandler : public SCVariableChangeHandler {
    public:
        explicit VariableChangeHandler(vxDoc* doc) : doc_(doc) {}
        void VariablesChanged(int code) override;

    private:
        vxDoc* doc_;
    };
    class TransformEventHandler : public transform_event_handler {
    public:
        explicit TransformEventHandler(vxDoc* doc) : doc_(doc) {}
        void PlacementChanged(const transform& placement) override { TransformChanged(placement); }
        void TransformChanged(const transform& placement);

    private:
        vxDoc* doc_;
    };
    class ObjectCreationHandler : public SCObjectCreationHandler {
    public:
        explicit ObjectCreationHandler(vxDoc* doc) : doc_(doc) {}
        void ObjectNotified(SCGObject object) override;
        void ObjectCreated(SCGObject created, SCGObject owner) override;
        vxDoc* GetDocument() const { return doc_; }

    private:
        vxDoc* doc_;
    };

    // The document's lookup of the item built on an engine object.
    class ItemLookup : public vxItem::ItemLookup {
    public:
        explicit ItemLookup(vxDoc* doc) : doc_(doc) {}
        vxItemWeak Lookup(SCGObject object) override;

    private:
        vxDoc* doc_;
    };

    // Makes the item for an object the engine made by itself (a point or a
    // segment), registered by the layer that knows the item classes.
    using EngineItemMaker = vxItemShared (*)(vxDoc& doc, const SCGObject& created);
    static void SetEngineItemMaker(EngineItemMaker maker);
    static void SetSnapshotIO(std::shared_ptr<vxDocSnapshotIO> io);
    // The applet texts (mode 0 Java applet, 1 Mathematica program), registered
    // by the applet writers; empty until then.
    using AppletTextMaker = std::function<wxString(vxDoc& doc, int mode)>;
    static void SetAppletTextMaker(AppletTextMaker maker);

    // The items the engine makes during one facade call, collected program-wide
    // while recording is on.
    static void StartRecordingCreatedItems();
    static vxItemWeakList StopRecordingCreatedItems();

    vxDoc();
    ~vxDoc() override;

    // ---- toolkit hooks ----
    wxCommandProcessor* OnCreateCommandProcessor() override;
    // Replacing the processor deletes the previous one.
    void SetCommandProcessor(wxCommandProcessor* processor) override;
    wxSTD istream& LoadObject(wxSTD istream& stream) override { return stream; }
    bool OnSaveDocument(const wxString& path) override;
    // Writes the snapshot hook's file text (UTF-16 with a byte
    // order mark), compressed with zlib unless the file name ends in ".xml".
    wxSTD ostream& SaveObject(wxSTD ostream& stream) override;
    // Loads the figure in one "Load File" step that becomes the whole undo
    // history; a file that cannot be read leaves the document as it was and
    // is reported to the user (unless a QuietOpenFailures lives). False when
    // not loaded.
    bool OnOpenDocument(const wxString& path) override;
    // While one lives, a file that cannot be opened shows no box: the caller
    // reports the failure itself (the command server's reply, which nobody
    // in front of the screen need answer). GUI thread only; scopes nest.
    class QuietOpenFailures {
    public:
        QuietOpenFailures() { ++Depth(); }
        ~QuietOpenFailures() { --Depth(); }
        QuietOpenFailures(const QuietOpenFailures&) = delete;
        QuietOpenFailures& operator=(const QuietOpenFailures&) = delete;
        static bool Active() { return Depth() > 0; }

    private:
        static int& Depth()
        {
            static int depth = 0;
            return depth;
        }
    };
    // The figure in the bytes of a figure file, as OnOpenDocument reads it,
    // without asking about changes and without a message: the document then
    // carries path as its file name (nothing is read from it). False, the
    // reason in GetLastOpenError, when not loaded.
    bool OpenFigureBytes(const std::string& bytes, const wxString& path);
    // Why the last open failed (empty after a success).
    const wxString& GetLastOpenError() const { return lastOpenError_; }
    // While a file is read (the views draw nothing meanwhile).
    bool IsLoading() const noexcept { return loading_; }
    // The text of a figure file: plain when not compressed, else zlib or
    // gzip data inflated to at most limit bytes; UTF-16 with a byte
    // order mark or UTF-8. False with the reason when it cannot be read.
    static constexpr std::size_t kMaxFigureFileBytes = std::size_t{256} << 20;
    static bool ReadFigureFile(const wxString& path, bool compressed, std::u16string& text, wxString& error,
                               std::size_t limit = kMaxFigureFileBytes);
    // The same for the bytes of a figure file.
    static bool DecodeFigureBytes(std::string bytes, bool compressed, std::u16string& text, wxString& error,
                                  std::size_t limit = kMaxFigureFileBytes);
    // The engine object's place in the engine's object list (-1 when the
    // engine does not hold it), and moving it there (false for a negative
    // place or without an engine).
    int GetObjectOrder(const SCGObject& object) const;
    bool SetObjectOrder(const SCGObject& object, int position);
    // A change marks the document's contents as changed for the undo steps.
    void Modify(bool modified) override;
    bool DeleteContents() override;

    // ---- items ----
    virtual void WalkItems(vxItemVisitor& visitor, int order);
    virtual void WalkItems(vxItemVisitor& visitor, bool drawOrder);
    ItemSet* GetItemSet() { return items_.get(); }
    // Adds the item (drawn before the anchor when given) and marks the
    // document modified; the item back, or empty without an item set.
    vxItemShared AddItem(const vxItemShared& item, const vxItemWeak& anchor = vxItemWeak());
    bool RemoveItem(const vxItemShared& item);
    void AddItemManager(std::unique_ptr<vxItemManager> manager);

    // ---- finders ----
    vxItemWeak FindItemForObject(const SCGObject& object, bool askManagers);
    std::shared_ptr<vxItem::ItemLookup> GetItemLookup();
    vxItemShared GetItemShared(const vxItem* item) const;
    void GetDrawOrderIndices(std::map<const vxItem*, int>& indices) const;
    vxItemWeak FindPointInRegion(const s_region& region);
    vxItemWeak FindLabelForPoint(const vxItemWeak& point);
    bool FindConstraintForFunction(const vxItemWeak& function, vxItemWeak& constraint);

    // ---- equivalence search (the visitors: vxDocEquivalence.h) ----
    // While suspended (an undo snapshot being read), the adding operations
    // make every item they are asked for instead of answering an equivalent
    // one already there: the snapshot lists each item it holds once.
    void SuspendEquivalenceSearch(bool suspend) noexcept { equivalenceSearchSuspended_ = suspend; }
    bool IsEquivalenceSearchSuspended() const noexcept { return equivalenceSearchSuspended_; }
    class FindEquivalentDistanceVisitor;
    class FindEquivalentAngleVisitor;
    class FindEquivalentAngleBisectorConstraintVisitor;
    class FindEquivalentCircleRadiusVisitor;
    class FindEquivalentCoordinateVisitor;
    class FindEquivalentVectorVisitor;
    class FindEquivalentDirectionVisitor;
    class FindEquivalentAreaVisitor;
    class FindEquivalentPerimeterVisitor;
    class FindEquivalentTranslationVisitor;
    class FindEquivalentReflectionVisitor;
    class FindEquivalentIncidenceVisitor;
    class FindEquivalentMidpointConstraintVisitor;
    class FindEquivalentPerpendicularBisectorConstraintVisitor;
    class FindEquivalentTangencyVisitor;
    class FindEquivalentPerpendicularVisitor;
    class FindEquivalentParallelVisitor;
    class FindEquivalentCongruenceVisitor;
    class FindEquivalentEquationVisitor;
    class FindEquivalentLineSegmentVisitor;
    class FindEquivalentCircleVisitor;
    class FindEquivalentNgonVisitor;
    class FindEquivalentConicVisitor;
    class FindEquivalentAxisVisitor;
    class FindEquivalentHiddenPointVisitor;
    class GetEquivalentPointCountVisitor;
    class FindEquivalentIntersectionVisitor;
    class FindEquivalentArcDistanceVisitor;
    class FindEquivalentLocusVisitor;
    class FindEquivalentEnvelopeVisitor;
    class FindEquivalentPointProportionalVisitor;
    class FindLinesOrCirclesIncidentVisitor;
    // The segment or vector on the two points (either order), or empty.
    vxItemWeak FindEquivalentLineSegment(const SCGObject& a, const SCGObject& b);
    // Whether an angle item on the angle item's two lines stands for the
    // quadrant (the angle item itself counts).
    bool HasEquivalentAngle(const vxItemWeak& angle, const ktAngleQuadrant& quadrant);

    // ---- adding items (the editing operations) ----
    // The item (and a point's label) for a point or segment the engine
    // holds, in an "Add Point" or "Add Line Segment" step; empty when the
    // object is empty or of another kind.
    vxItemWeak AddPointItem(const SCGObject& point);
    vxItemWeak AddLineSegmentItem(const SCGObject& segment, const vxItemWeakList& parents);
    // An infinite line a x + b y + c = 0 from the numeric line, drawn
    // before the first of the placement items that is in the draw order.
    vxItemWeak AddLineInfinite(const s_line& line, const vxItemWeakList& placement);
    // A hidden point closer than the tolerance in x and in y is shown and
    // answered; otherwise a new point with its label ("Add Point").
    vxItemWeak AddPointAtPosition(const s_point& position, SCReal tolerance);

    // ---- expressions, functions, curve approximations, polygons, boxes and
    // transformations (each one step under its label unless said) ----
    // The free expression (kind 0 y = f(x), 1 r(angle), 2 (x(t), y(t))) with
    // its roles: first the variable (x(t) for a curve), second f, r or y(t),
    // third the variable (t for a curve). A domain with equal ends is none.
    struct FunctionRecord {
        vxItemWeak result;
        SymScalar first, second, third;
        int kind = 0;
        SCReal start{0.0}, end{0.0};
    };
    // One side of a polygon rebuilt from a figure: 0 a straight side from
    // start to end, 1 along the curve approximation carrier, 2 along the
    // n-gon carrier.
    struct PolygonSegmentRecord {
        vxItemWeak start, end, carrier;
        int kind = 0;
    };
    // The text is read in the angle mode it was typed in (0 radians, 1
    // degrees; -1: the program's default mode).
    vxItemWeak AddExpression(const s_point& position, const MUIObjectHandle& text, int type, const vxValue* value,
                             const vxResultSettings* settings, const SymExpression* expression, int angleMode = -1);
    vxItemWeak AddAnnotationExpression(const s_point& position, const MUIObjectHandle& text);
    vxItemWeak AddFunction(FunctionRecord& record);
    vxItemWeak AddCurveApproximationItem(const SCGObject& curve, const SymScalar& count, const vxItemWeakList& points,
                                         const FigureEngine::CurveApproximationState& state);
    // The line moved to the numeric line with the two values as its own
    // parameters for the update, its old ones back afterwards ("Drag
    // Selection", recorded even when the engine refuses). False when the
    // engine refused or the item has no line.
    bool DragLine(const vxItemWeak& line, const s_line& target, SCReal first, SCReal second);
    vxItemWeak AddPolygonFromVertices(const std::vector<SCGObject>& vertices, const vxItemWeakList& placement);
    vxItemWeak AddPolygonFromSegments(const std::vector<PolygonSegmentRecord>& segments,
                                      const vxItemWeakList& placement);
    // An incidence of a point with a line or curve that the view only draws:
    // never added to the document; empty unless the pair could be tied.
    std::shared_ptr<vxItem> MakeTemporaryIncidence(const vxItemWeak& a, const vxItemWeak& b, const s_line& line);
    // Boxes made inside other steps (no step of their own).
    vxItemWeak AddPlotBox(const s_point& position, const vxPlotProperties& settings,
                          const std::vector<std::u16string>& values, const std::u16string& data);
    vxItemWeak AddTableBox(const s_point& position, const std::u16string& data,
                           const std::vector<std::u16string>& values);
    // A text box of the rectangle, in the view's logical coordinates.
    vxItemWeak AddText(const wxRect2DDouble& rect);
    // The images of the marked engine objects under the transformation,
    // each with its item (no step of their own).
    bool ApplyTransformation(const SCGObject& transformation, const vxItemWeak& transformItem);
    bool TransformObject(const vxItemWeak& transformItem, const vxItemWeakList& items);
    // A new transform item of the kind (0 rotation, 1 dilation, 2
    // translation, 3 reflection) about or along the defining item, applied
    // to the items; a reflection or translation on a mirror line or vector
    // that already has one applies that one again. Empty when the engine
    // made no transformation or the value is no scalar.
    vxItemWeak AddTransform(const vxItemWeakList& items, const vxItemWeak& defining, const vxValue& value, int kind);
    // The same as the drawing tools ask for it: empty also when an existing
    // reflection or translation was applied again. The four kinds: the
    // rotation's value is marked as an angle first; translation and
    // reflection take no value.
    vxItemWeak AddTransformation(const vxItemWeakList& items, const vxItemWeak& defining, const vxValue& value,
                                 int kind);
    vxItemWeak AddRotation(const vxItemWeakList& items, const vxItemWeak& centre, const vxValue& angle);
    vxItemWeak AddDilation(const vxItemWeakList& items, const vxItemWeak& centre, const vxValue& factor);
    vxItemWeak AddTranslation(const vxItemWeakList& items, const vxItemWeak& vector);
    vxItemWeak AddReflection(const vxItemWeakList& items, const vxItemWeak& mirror);
    // Pairs of source and image read from a figure tied under the
    // transformation; the transformation item joins the figure when all
    // were tied.
    bool AddTransformPairs(const vxItemWeak& transformItem, const SCGObject& transformation,
                           const vxItemWeakList& sources, const vxItemWeakList& images);

    // ---- annotation content, values and snapping ----
    // The edited formula of an annotation or expression; false (nothing
    // changed) for other kinds, an expired item or an empty formula. The
    // edit is one "Edit Annotation Value" step, so the next undo keeps it.
    class SetItemAnnotationVisitor;
    bool SetItemAnnotation(const vxItemWeak& item, const MUIObjectHandle& content, bool flag);
    // A constraint the last solve left out of the plan.
    bool IsUnresolvedConstraint(const vxItemWeak& item) const;
    // In degree mode a value that is a single variable in degrees runs
    // over 0 to 360.
    void SetDegreeVariableRange(const SymScalar& value);
    // The position moved onto object a (modes 1, 3, 5) or onto where the
    // straight objects a and b meet inside the region (mode 4).
    s_point SnapPosition(const s_point& position, const s_region& region, int mode, const SCGObject& a,
                         const SCGObject& b) const;

    // ---- result listings and user values ----
    using ResultMap = std::map<std::u16string, vxResult>;
    class GetMeasurementsAndExpressionsVisitor;
    class GetMeasurementsAndExpressionsWithoutEquationMeasureVisitor;
    void GetMeasurementsAndExpressions(ResultMap& measurements, ResultMap& expressions);
    void GetMeasurementsAndExpressionsMode4(ResultMap& measurements, ResultMap& expressions);
    void GetMeasurementsAndExpressionsMode5(ResultMap& measurements, ResultMap& expressions);
    void GetCompleteMeasurementsAndExpressions(ResultMap& measurements, ResultMap& expressions);
    // Modes 4 (symbolic) or 5 (numeric) for the results of these names only,
    // which reads the figure's results for one expression cheaply; the
    // number of expressions in the document.
    std::size_t CollectResultsByName(ResultMap& measurements, ResultMap& expressions, bool numeric,
                              const std::set<std::u16string>& names);
    // While one lives, CollectResultsByName finds the result items through
    // an index by output name made once, instead of walking every item for
    // each expression: for a run of evaluations between which no item is
    // added, removed or renamed. An inner scope uses the outer one's index.
    // The index holds the result items by output name, in walk order.
    struct ResultIndex;
    class ResultIndexScope {
    public:
        explicit ResultIndexScope(vxDoc& doc);
        ~ResultIndexScope();
        ResultIndexScope(const ResultIndexScope&) = delete;
        ResultIndexScope& operator=(const ResultIndexScope&) = delete;

    private:
        vxDoc& doc_;
        bool owner_ = false;
    };
    void SetUserVariables(const SymVariableArray& variables);
    void SetUserFunctions(const vxEngineFunctionArray& functions);
    // The draw order a figure stored, by item and by index.
    void RestoreDrawOrder(const std::map<const vxItem*, int>& indices);
    // The applet programs, from the writers registered for them.
    using AppletGenerator = std::function<void(vxDoc& doc, std::vector<wxString>& texts, int option,
                                               const wxString& name, bool flag)>;
    static void SetAppletGenerators(AppletGenerator javaScript, AppletGenerator lua);
    bool GenerateJavaScriptApplet(wxString& first, wxString& second, wxString& third, int option,
                                  const wxString& name, bool flag);
    bool GenerateLuaApplet(wxString& text);
    // The angle-mode check before a file is opened (registered by the file
    // format): false when the text cannot be parsed whole (a text it passes
    // is not parsed again only to be checked); keep tells whether the
    // file's evaluated expressions stay valid (false: the program kept an
    // angle mode other than the file's, and the open discards them).
    using FileAngleModeChecker = std::function<bool(vxDoc& doc, const std::u16string& text, bool& keep)>;
    static void SetFileAngleModeCheck(FileAngleModeChecker check);
    static FileAngleModeChecker& FileAngleModeCheck();

    // ---- items made inside other operations (no step of their own) ----
    // The axis of the kind (0 x, 1 y): the existing one, or a new line
    // u x + v y + w = 0 held by "Y=0" or "X=0"; the modified mark is left
    // as it was, so showing axes never marks a figure changed.
    vxItemWeak AddAxis(SCReal u, SCReal v, SCReal w, int axisKind);
    // The item of an image point the engine made, with a label in the style
    // of the source point's label.
    vxItemWeak AddImagePoint(const SCGObject& object, const vxItemWeak& sourcePoint);

    // A picture read from a file named by a figure: only a file inside the
    // figure's own folder (or below it) is read, so a figure from elsewhere
    // cannot carry off other local files; empty otherwise (the reason in
    // the log). The bytes must make an image.
    vxItemWeak AddPictureFromFile(const wxString& fileName);
    // A picture from image file bytes; empty when they make no image.
    vxItemWeak AddPictureFromData(const std::string& bytes);
    // A picture of the image (kept as PNG); empty for an image not valid.
    vxItemWeak AddPictureFromImage(const wxImage& image);
    // The file of the figure: the one being opened while it is read.
    wxString GetFigurePath() const { return readingPath_.empty() ? GetFilename() : readingPath_; }
    // The text being opened, once the angle-mode check has parsed it whole:
    // its reader need not parse it a second time only to check it.
    bool IsParsedWhole(std::u16string_view text) const
    {
        return !text.empty() && text.data() == parsedWhole_.data() && text.size() == parsedWhole_.size();
    }

    // ---- measuring, annotating and constraining (each one step under its
    // label; an equivalent item already there is shown and answered instead,
    // and wrong items or a value of the wrong shape change nothing) ----
    // Measurements: type 0 symbolic, 1 real; the initial value and the
    // settings may be null (no value, default settings); stale makes the next
    // symbolic update recompute the result.
    vxItemWeak AddCircleRadiusMeasure(const vxItemWeak& circle, int type, const vxValue* initial,
                                      const vxResultSettings* settings, bool stale);
    vxItemWeak AddCoordinateMeasure(const vxItemWeak& point, int type, const vxValue* initial,
                                    const vxResultSettings* settings, bool stale);
    // Mode 1 the direction (an angle), 0 the slope.
    vxItemWeak AddDirectionMeasure(const vxItemWeak& line, int mode, int type, const vxValue* initial,
                                   const vxResultSettings* settings, bool stale);
    vxItemWeak AddDistanceMeasure(const vxItemWeak& a, const vxItemWeak& b, int type, const vxValue* initial,
                                  const vxResultSettings* settings, bool stale);
    vxItemWeak AddAngleMeasure(const ktAngleQuadrant& quadrant, const vxItemWeak& a, const vxItemWeak& b, int type,
                               const vxValue* initial, const vxResultSettings* settings, bool stale);
    // The equation of a straight object, circle, conic, locus or function
    // graph in the equation kind (the form kept by equation items).
    vxItemWeak AddEquationMeasure(const vxItemWeak& curve, int kind, int type, const vxValue* initial,
                                  const vxResultSettings* settings, bool stale);
    // The length of an arc along its curve (measured or annotated, never
    // fixed), and the area (polygon, circle, n-gon, conic) or perimeter
    // (polygon, circle, n-gon) of a shape, each step named by the shape.
    vxItemWeak AddArcDistanceMeasure(const vxItemWeak& arc, int type, const vxValue* initial,
                                     const vxResultSettings* settings, bool stale);
    vxItemWeak AddArcDistanceAnnotation(const vxItemWeak& arc, const MUIObjectHandle& symbol);
    vxItemWeak AddAreaMeasure(const vxItemWeak& shape, int type, const vxValue* initial,
                              const vxResultSettings* settings, bool stale);
    vxItemWeak AddPerimeterMeasure(const vxItemWeak& shape, int type, const vxValue* initial,
                                   const vxResultSettings* settings, bool stale);
    // Annotations show the symbol's layout.
    vxItemWeak AddCircleRadiusAnnotation(const vxItemWeak& circle, const MUIObjectHandle& symbol);
    vxItemWeak AddCoordinateAnnotation(const vxItemWeak& point, const MUIObjectHandle& symbol);
    vxItemWeak AddDirectionAnnotation(const vxItemWeak& line, int mode, const MUIObjectHandle& symbol);
    vxItemWeak AddDistanceAnnotation(const vxItemWeak& a, const vxItemWeak& b, const MUIObjectHandle& symbol);
    vxItemWeak AddAngleAnnotation(const ktAngleQuadrant& quadrant, const vxItemWeak& a, const vxItemWeak& b,
                                  const MUIObjectHandle& symbol);
    // The same angle annotation drawn without arrowheads.
    vxItemWeak AddAngleCongruenceAnnotation(const ktAngleQuadrant& quadrant, const vxItemWeak& a,
                                            const vxItemWeak& b, const MUIObjectHandle& symbol);
    // A vector's coefficients: measured (vectors), annotated (any straight
    // object) or fixed to a vector or point value (vectors).
    vxItemWeak AddCoefficientMeasure(const vxItemWeak& vector, int type, const vxValue* initial,
                                     const vxResultSettings* settings, bool stale);
    vxItemWeak AddCoefficientAnnotation(const vxItemWeak& line, const MUIObjectHandle& symbol);
    vxItemWeak AddCoefficientConstraint(const vxItemWeak& vector, const vxValue& value);
    // The marks of one straight object (parallel) or segment (congruence).
    vxItemWeak AddParallelAnnotation(const vxItemWeak& line);
    vxItemWeak AddCongruenceAnnotation(const vxItemWeak& segment);
    // Constraints: radius, direction, slope and distance take a scalar,
    // coordinates a vector or point (radians for angles).
    vxItemWeak AddCircleRadiusConstraint(const vxItemWeak& circle, const vxValue& value);
    vxItemWeak AddCoordinateConstraint(const vxItemWeak& point, const vxValue& value);
    vxItemWeak AddDirectionConstraint(const vxItemWeak& line, int mode, const vxValue& value);
    vxItemWeak AddDistanceConstraint(const vxItemWeak& a, const vxItemWeak& b, const vxValue& value);
    // Through the congruence manager (the flag is the manager's renumbering
    // flag): the class that now ties the segments; for three, the class of
    // the first pair, else of the second, in one step.
    vxItemWeak AddCongruenceConstraint(const vxItemWeak& a, const vxItemWeak& b, bool managerFlag);
    vxItemWeak AddCongruenceConstraints(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& c,
                                        bool managerFlag);
    // The same through the parallel manager, for straight objects.
    vxItemWeak AddParallelConstraint(const vxItemWeak& a, const vxItemWeak& b, bool managerFlag);
    vxItemWeak AddParallelConstraints(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& c,
                                      bool managerFlag);
    // The count of an n-gon ("Set N-gon Value") or of a curve approximation:
    // true when it changed (a different number, or the same number written
    // differently); a value that is no finite scalar changes nothing. The
    // views are refreshed when asked, changed or not.
    bool SetNgonValue(const vxItemWeak& ngon, const vxValue& value, bool refresh);
    bool SetCurveApproximationValue(const vxItemWeak& approximation, const vxValue& value, bool refresh);
    // Relations between objects: the engine's constraint with its item (or
    // the annotation alone). A tangency to a curve touches it at the given
    // point, or at a new point on the curve's place when none is given.
    vxItemWeak AddIncidence(const vxItemWeak& a, const vxItemWeak& b);
    vxItemWeak AddMidpointConstraint(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& midpoint);
    vxItemWeak AddPerpendicularBisectorConstraint(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& line);
    vxItemWeak AddPerpendicularConstraint(const vxItemWeak& a, const vxItemWeak& b);
    vxItemWeak AddPerpendicularAnnotation(const vxItemWeak& a, const vxItemWeak& b);
    vxItemWeak AddTangency(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& tangentPoint);
    // The bisector line of the angle of the quadrant between two lines.
    vxItemWeak AddAngleBisectorConstraint(const vxItemWeak& first, const vxItemWeak& second,
                                          const vxItemWeak& bisector, const ktAngleQuadrant& quadrant);
    // The point fixed on the object at the scalar value's proportion.
    vxItemWeak AddPointProportionality(const vxItemWeak& object, const vxItemWeak& point, const vxValue& value);
    // A straight object, circle or conic follows the scalar equation (kind 1,
    // the implicit form, only). An equation that cannot be read or is not
    // one of the curve's kind is refused with a message and changes nothing.
    vxItemWeak AddEquationConstraint(const vxItemWeak& curve, int equationKind, const vxValue& value);
    // The function graph (kind 0 Cartesian, 1 polar: a scalar) or
    // parametric curve (kind 2: two components) follows the value, whose
    // independent variable the caller gets back renamed as the curve writes
    // it (x as X, t as T). Never looked up; a curve that already follows an
    // equation refuses another, with a message.
    vxItemWeak AddFunctionEquationConstraint(const vxItemWeak& function, vxValue& value, int functionKind);
    // Constructed objects: a free point or line tied down by constraints, in
    // one step; nothing is left or recorded when a constraint cannot be made.
    // The midpoint and bisector answer their constraint, the perpendicular
    // line its perpendicular constraint, an intersection the last point made
    // (circle and circle, circle or central conic and line, two lines that
    // are not parallel).
    vxItemWeak AddMidpoint(const vxItemWeak& a, const vxItemWeak& b);
    vxItemWeak AddPerpendicularBisector(const vxItemWeak& a, const vxItemWeak& b);
    vxItemWeak AddPerpendicularLine(const vxItemWeak& line, const vxItemWeak& point);
    // The line through the point parallel to the line; answers the new line.
    vxItemWeak AddParallelLine(const vxItemWeak& line, const vxItemWeak& point);
    vxItemWeak AddIntersection(const vxItemWeak& a, const vxItemWeak& b);
    // The candidates not yet stood for by a point of both objects.
    vxItemWeak AddIntersectionPoints(const vxItemWeak& a, const vxItemWeak& b, const s_point& first,
                                     const s_point& second);
    vxItemWeak IntersectLineLine(const vxItemWeak& a, const vxItemWeak& b);
    // Whether the pair has fewer intersection points in the figure than it
    // can have (1 for two straight objects, 2 for a circle with a circle or a
    // straight object and for a central conic with a straight object).
    bool CanAddIntersection(const SCGObject& a, const SCGObject& b);

    // ---- typed edits ----
    // Runs an edit of what the user typed as one step under the label. The
    // edit answers whether it took the input (false with the reason in
    // message). A taken input is still refused when the re-solve after it
    // fails, when it breaks a constraint that held before it, when it gives
    // one a number the file cannot keep, or when it changes nothing in the
    // figure; a refused edit leaves the document as it was and records no
    // step. Inside a caller's hold the figure is not solved yet, and only
    // the edit's own answer counts.
    bool RunTypedEdit(const wxString& label, const std::function<bool(std::u16string&)>& edit);
    // The engine objects of the figure that a file read back would place
    // otherwise: constraints that do not hold (or not with the number their
    // value has), points beyond the range a figure keeps, segments whose
    // ends have met. Compared before and after an edit.
    std::set<const void*> FindBrokenConstraints();
    // Why the last typed edit, definition or rename was refused; empty
    // after one that was taken.
    const std::u16string& GetLastEditMessage() const noexcept { return lastEditMessage_; }
    void SetLastEditMessage(const std::u16string& message) { lastEditMessage_ = message; }

    // ---- item texts, typed values and result names ----
    // A label's text renames its object (true when renamed); any other
    // item's text is read as a value for it (false in every case).
    class SetItemTextVisitor;
    // Which items carry which kinds of annotation (vxDocAnnotationParents.h).
    class GetAnnotationParentsVisitor;
    bool SetItemText(const vxItemWeak& item, const std::u16string& text, bool flag);
    // The value typed for the item, handed to the operation of its kind
    // (part: 1 or 2 of a two-part value); false when no kind took it or the
    // value was refused: no expression, a constraint value using a result
    // name, an expression using a compound measurement's name.
    class SetItemValueVisitor;
    bool SetItemValue(const vxItemWeak& item, const vxValue& value, int part, bool refresh);
    // Whether a free variable of the expression names a measurement's or an
    // expression's result; a coordinate, vector-coefficient or equation
    // measurement's result.
    bool UsesResultName(const SymExpression& expression);
    bool UsesCompoundMeasurementName(const SymExpression& expression);
    // The result of that name; false with the out-parameter left alone.
    bool FindMeasurementResult(const std::u16string& name, vxResult& result);
    bool FindExpressionResult(const std::u16string& name, vxResult& result);

    // ---- typed values of constraints and parameters: one step each under
    // its label when the value changed. A value the figure cannot be
    // constructed with, or one of the wrong shape, is refused (false, the
    // reason in GetLastEditMessage) and changes nothing. ----
    bool SetCoordinateConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh);
    bool SetCoefficientValue(const vxItemWeak& item, const SymExpression& value, bool refresh);
    bool SetDirectionConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh);
    bool SetDistanceConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh);
    bool SetCircleRadiusConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh);
    bool SetPointProportionalValue(const vxItemWeak& item, const SymExpression& value, bool refresh);
    bool SetTransformValue(const vxItemWeak& item, const SymExpression& value, bool refresh);
    // An empty value keeps the value (only the quadrant changes).
    bool SetAngleConstraintValue(const vxItemWeak& item, const SymExpression& value, const ktAngleQuadrant& quadrant,
                                 bool refresh);
    bool SetAngleConstraintQuadrant(const vxItemWeak& item, const ktAngleQuadrant& quadrant, bool refresh);
    // A curve's equation (a scalar the curve's kind reads), and a function
    // graph's (scalar) or parametric curve's (pair) equation. The new edge
    // is made in place of the old one, which comes back when the engine
    // refuses the new one.
    bool SetEquationConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh);
    bool SetFunctionEquationConstraintValue(const vxItemWeak& item, const SymExpression& value, bool refresh);
    // The variable a locus runs over, and a curve's domain ends.
    bool SetCurveT(const vxItemWeak& item, const std::u16string& text, bool refresh);
    bool SetCurveStart(const vxItemWeak& item, const std::u16string& text, bool refresh);
    bool SetCurveEnd(const vxItemWeak& item, const std::u16string& text, bool refresh);
    bool SetCurveParameters(const vxItemWeak& item, const std::u16string& parameter, const std::u16string& start,
                            const std::u16string& end, bool refresh);
    // The function dialog's edit: the domain, then the function equation
    // of the function (the pair of both expressions for a parametric curve,
    // else the second); whether either changed.
    bool EditFunction(const vxItemWeak& function, const SymExpression& first, const SymExpression& second,
                      const std::u16string& start, const std::u16string& end, bool refresh);
    // Whether the last re-solve found an object it could not construct.
    bool DidLastSolveFail() const noexcept { return lastSolveFailed_; }

    // ---- renaming (no step of their own: the caller's edit marks the
    // document modified) ----
    // which: 1 the first result of a two-result item, else the second.
    bool SetOutputName(const vxItemWeak& item, const std::u16string& name, int which, bool skipCheck);
    bool RenameVariableInExpressions(const std::u16string& oldName, const std::u16string& newName);
    // A name already held by an object, a variable or a function is refused
    // (skipCheck skips the variables and functions only).
    bool RenameObject(const SCGObject& object, const std::u16string& name, bool skipCheck);

    // ---- operations on the selection ----
    // The selected objects moved by the drag (figure coordinates; the same
    // positions unscaled for offsets); selected axes stay where they are.
    void DragSelection(const s_point& from, const s_point& to, const s_point& fromLogical, const s_point& toLogical);
    // The end of a drag: attachments told, angles take the quadrants they
    // were dragged into (unless another angle of their lines shows it).
    class OnDragEndVisitor;
    void DragSelectedItems();
    // True when at least one item changed; the selection is cleared.
    bool SetSelectionHidden(bool hide);
    // Mode 0 to front, 1 forward, 2 to back, 3 backward, count times.
    void Arrange(int mode, int count);
    // Inside the caller's step (a figure being imported).
    void ScaleSelection(SCReal factor);
    // The size of the single selected item's result; found false without one.
    std::int32_t GetSelectedResultSize(bool& found);
    // The result weight level moved so that the single selected result is
    // too big for the diagram (on) or shown in it again (off); false when
    // no single result is selected.
    bool SetSelectedResultTooBig(bool on);

    // ---- curves, polygons and constructed objects (each one step under its
    // label; an equivalent item already there is shown and answered) ----
    vxItemWeak AddAngleConstraint(const ktAngleQuadrant& quadrant, const vxItemWeak& a, const vxItemWeak& b,
                                  const vxValue& value);
    // Kind 0 an ellipse, 1 a hyperbola, with foci a and b through c.
    vxItemWeak AddCentralConic(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& c, int kind);
    vxItemWeak AddEllipse(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& c);
    vxItemWeak AddHyperbola(const vxItemWeak& a, const vxItemWeak& b, const vxItemWeak& c);
    vxItemWeak AddParabola(const vxItemWeak& vertex, const vxItemWeak& focus);
    // The polygon the engine makes of its marked objects (the selection).
    vxItemWeak AddPolygonFromSelection(const vxItemWeakList& items);
    // A regular polygon about the centre through the vertex; stored vertex
    // points (from a figure) are tied in order. A count that is no finite
    // scalar makes nothing.
    vxItemWeak AddNgon(const vxItemWeak& centre, const vxItemWeak& vertex, const SymScalar& count,
                       const vxItemWeakList& storedPoints);
    vxItemWeak AddNgonFromPoints(const vxItemWeak& centre, const vxItemWeak& vertex, const SymScalar& count);
    // The line bisecting the angle of the quadrant between two lines, tied
    // by a bisector constraint; nothing is left when it cannot be tied.
    vxItemWeak AddAngleBisector(const vxItemWeak& first, const vxItemWeak& second, const ktAngleQuadrant& quadrant);
    // The segment's own step is the nested item's; an existing segment or
    // vector on the two points (either order) is answered instead.
    vxItemWeak AddLineSegment(const vxItemWeak& a, const vxItemWeak& b);
    vxItemWeak AddVector(const vxItemWeak& start, const vxItemWeak& end);
    vxItemWeak AddCircle(const vxItemWeak& centre, const vxItemWeak& rim);
    // The envelope of the items as the parameter runs from start to end;
    // setRange gives the parameter's variable that range (in order).
    vxItemWeak AddTrace(const SymScalar& parameter, SCReal start, SCReal end, SCReal steps,
                        const vxItemWeakList& items, bool setRange);
    vxItemWeak AddTraceOfSelection(const SymScalar& parameter, SCReal start, SCReal end, SCReal steps,
                                   bool setRange);
    // The line through the point touching the curve (a point that is no
    // point item is first put on the curve).
    vxItemWeak AddTangentToCurve(const vxItemWeak& point, const vxItemWeak& curve);
    // The point tool's click on up to two objects: a point there, on both
    // (one of two parallel straight objects only); a point that already
    // exists there is not left twice. The user's selection stays.
    vxItemWeak AddPointOnObjects(const s_point& position, const SCGObject& a, const SCGObject& b, SCReal tolerance);

    // ---- loci, curve approximations and arcs (each one step under its
    // label; an equivalent locus is shown and answered) ----
    // The locus of a point, the envelope of a straight object, or both
    // branches of a circle's envelope (the answer the branch of kind 1 when
    // there is one) while x runs over the domain. With setRange the
    // variable named x runs over the domain (smaller end first).
    vxItemWeak AddLocus(const vxItemWeak& traced, const SymScalar& x, SCReal start, SCReal end, bool setRange);
    // One branch (kind 0 or 1) of a circle's envelope; with update an
    // existing branch takes the domain.
    vxItemWeak AddCircleEnvelopeBranch(const vxItemWeak& circle, const SymScalar& x, int locusKind, SCReal start,
                                       SCReal end, bool update);
    // Points on the curve between the two parameters (new end points where
    // none are given), the vertex points drawn above the polyline.
    vxItemWeak AddCurveApproximation(const vxItemWeak& curve, SCReal start, SCReal end, const SymScalar& count,
                                     const vxItemWeak& startPoint, const vxItemWeak& endPoint);
    // The part of a circle or conic between two points on it; an expired
    // end point reference takes a new point at its parameter. The curve
    // keeps its visibility.
    vxItemWeak AddArc(const vxItemWeak& curve, SCReal start, SCReal end, vxItemWeak& startPoint,
                      vxItemWeak& endPoint);

    // ---- converting constraints and measurements, relaxing ----
    class AddEquivalentMeasurementVisitor;
    class AddEquivalentConstraintVisitor;
    class ConvertMeasurementVisitor;
    // The constraint becomes the measurement of its quantity (and back);
    // false, nothing changed, for kinds that have no counterpart. When the
    // new item cannot be made the old one stays and nothing is recorded.
    bool ConvertConstraintToMeasurement(const vxItemWeak& item);
    bool ConvertMeasurementToConstraint(const vxItemWeak& item);
    // The item leaves the figure, a constraint making way for the
    // measurement of its quantity ("Relax item"); the list form joins the
    // step already open (the conflicting addition's) and solves once.
    void RelaxItem(const vxItemWeak& item);
    void RelaxItems(const vxItemWeakList& items);
    // A real measurement becomes symbolic and a symbolic one real, with its
    // name, settings, style and placement ("Convert to Real", "Convert to
    // Symbolic"); nothing for other items.
    void ConvertMeasurement(const vxItemWeak& item);

    // ---- coordinate axes (view settings: no step, the modified flag kept) ----
    vxItemWeak AddXAxis();
    vxItemWeak AddYAxis();
    void AddAxes();
    // Hides or shows every axis. The choice stays across undo and redo.
    void HideAxes(bool hide);

    // ---- enabled commands of the drawing view ----
    // Bit n set: the command of bit n is enabled for the selection (the
    // mask is computed again on the first request after a selection change).
    std::uint64_t GetEnabledCommands();
    void ComputeEnabledCommands();
    // Whether the point lies already on a line or circle whose intersections
    // with the object are all in the figure.
    bool IsIncidenceBlocked(const SCGObject& point, const SCGObject& object);

    // ---- conflict marks: constraints the user switched off while settling
    // a conflict (no step, no re-solve: the conflict resolution does both) ----
    bool IsConflictMarked(const vxItemWeak& item) const;
    void MarkConflicting(const vxItemWeak& item);
    void UnmarkConflicting(const vxItemWeak& item);
    void UnmarkAllConflicting();
    std::size_t GetConflictMarkedCount() const noexcept { return conflictMarked_.size(); }

    // ---- small services ----
    // A generic equation in X and Y with fresh coefficient names sharing one
    // subscript: 1 circle, 2 line (y = c0 x + c1 in the slope style of line
    // equations), 3 conic; empty for other types or without an engine.
    SymScalar MakeGenericEquation(int type);
    // The selected items (false when there are none).
    bool GetSelectedItems(vxItemWeakList& items);
    // The draw-order move of mode (front, forward, back, backward) times over.
    void MoveInDrawOrder(const vxItemWeak& item, int mode, int times);

    // ---- removal ----
    // The managers, in list order: the items are about to be removed; the
    // engine removed one item's object by itself; the removal is over.
    void NotifyRemovingItems(const vxItemWeakList& items, const std::shared_ptr<vxDocUndo>& undo);
    void NotifyItemRemoved(const vxItemWeak& item);
    void NotifyItemsRemoved();
    // The delete command: the selection (and what hangs on it) in one
    // "Remove Items" step; the managers' queued removals join the step.
    void DeleteSelection();
    void RemoveSelection() { DeleteSelection(); }
    // Shows or hides the item in a "Show Item" or "Hide Item" step; false
    // when it already was so (or has expired).
    bool SetItemHidden(const vxItemWeak& item, bool hide);
    // Pins or unpins the item ("Pin item", "Unpin item"); false when it has
    // expired.
    bool ToggleItemPinned(const vxItemWeak& item);
    // The items the user hid (their own style says hidden; axes never count).
    class HiddenItemsVisitor;
    int CountHiddenItems();
    // Every hidden item falls back to its kind's visibility, in one step;
    // false (no step) when none was hidden.
    bool ShowHiddenItems();
    // Made by the layer that knows the managers, right after construction
    // and in the order of the list.
    using ItemManagerMaker = void (*)(vxDoc& doc);
    static void SetItemManagerMaker(ItemManagerMaker maker);
    const std::vector<std::unique_ptr<vxItemManager>>& GetItemManagers() const { return managers_; }

    // ---- mechanics ----
    // The figure's mechanics model on the document's facade, made on first
    // use (with the facade when needed); it goes with the facade, so undo,
    // redo and a reset replace both. Items hold it only weakly.
    std::shared_ptr<MechanicsSystem> GetMechanicsSystem();
    // The model when there is one, never made here.
    const std::shared_ptr<MechanicsSystem>& PeekMechanicsSystem() const noexcept { return mechanics_; }
    // Mechanics inputs, each one step under its label (no equivalence
    // search: a second call adds a second input); empty when the items or
    // values do not fit. Values are read in form 0.
    vxItemWeak AddAppliedForce(const vxItemWeak& point, const vxValue& force);
    vxItemWeak AddAppliedTorque(const vxItemWeak& line, const vxValue& torque);
    vxItemWeak AddMass(const vxItemWeak& point, const vxValue& mass);
    vxItemWeak AddMoment(const vxItemWeak& line, const vxValue& moment);
    vxItemWeak AddSpringDamperActuator(const vxItemWeak& a, const vxItemWeak& b,
                                       const vxSpringDamperActuatorParameters& parameters);
    vxItemWeak AddVelocityAcceleration(const vxItemWeak& constraint, const vxValue& velocity,
                                       const vxValue& acceleration);
    // Mechanics measurements (type 0 symbolic, 1 real), as the other
    // measurements take their trailing arguments.
    vxItemWeak AddPinReactionMeasure(const vxItemWeak& point, const vxItemWeak& body, int type,
                                     const vxValue* initial, const vxResultSettings* settings, bool stale);
    vxItemWeak AddReactionForceMeasure(const vxItemWeak& constraint, int type, const vxValue* initial,
                                       const vxResultSettings* settings, bool stale);
    // Releases the constraint with a new free constraint in the model; the
    // measurement's removal drops it again.
    vxItemWeak AddResultantAcceleration(const vxItemWeak& constraint, int type, const vxValue* initial,
                                        const vxResultSettings* settings, bool stale);
    vxItemWeak AddVelocityAccelerationMeasure(const vxItemWeak& item, int type, const vxValue* initialVelocity,
                                              const vxValue* initialAcceleration,
                                              const vxResultSettings* velocitySettings,
                                              const vxResultSettings* accelerationSettings, bool stale);
    // The values of mechanics inputs, each one step when it changed the
    // input; false (no step, nothing changed) for an item not in the
    // document, of another kind, or a value of the wrong shape. The views
    // are refreshed when asked, changed or not.
    bool SetAppliedForceValue(const vxItemWeak& item, const vxValue& force, bool refresh);
    bool SetAppliedTorqueValue(const vxItemWeak& item, const vxValue& torque, bool refresh);
    bool SetMassValue(const vxItemWeak& item, const vxValue& mass, bool refresh);
    bool SetMomentValue(const vxItemWeak& item, const vxValue& moment, bool refresh);
    bool SetSpringDamperActuatorValues(const vxItemWeak& item, const vxSpringDamperActuatorParameters& parameters,
                                       bool refresh);
    bool SetVelocityAccelerationValues(const vxItemWeak& item, const vxValue& velocity,
                                       const vxValue& acceleration, bool refresh);

    // ---- facade ----
    // The facade, made on first use with the document's three handlers.
    FigureEngine* GetFigureEngine();
    bool HasFigureEngine() const noexcept { return engine_ != nullptr; }
    void DeleteFigureEngine();
    // Empties the item set, deletes the facade and clears the pending mark.
    void ResetContents();
    void UpdateEngineVariables();
    void GetEngineVariables(SymVariableArray& variables);
    // The user's variables inside the items' exact results take the
    // engine's values: a result evaluated in the background carries the
    // values of the moment it was asked for, which a later change of a
    // variable (an animation's frame, a typed value) leaves behind, while
    // pages, MathML, programs and the command server write the values the
    // result carries.
    void RefreshResultVariableValues();
    // Hands the variables' values and flags to the engine (made when
    // needed), then brings the results that follow them up to date; false
    // when the engine refuses them (a value not finite).
    bool SetEngineVariables(const SymVariableArray& variables);
    // The user functions the figure's objects apply, by name; none before
    // the engine exists.
    void GetEngineFunctions(vxEngineFunctionArray& functions);
    // Each named engine function takes the function given as its new
    // definition.
    void SetEngineFunctions(const vxEngineFunctionArray& functions);
    // Every typed value of the figure's results takes the user's functions
    // as they are defined now; recompute: also those that apply them
    // already are worked out again.
    void BindDefinedFunctions(bool recompute);
    // At the end of a file's variables: both containers merged into the
    // engine's variables and functions, handed over together; the document
    // is marked modified. Nothing before the engine exists.
    void HandVariablesToEngine();
    // The variables of the value's scalar expression that have entries in
    // the variable container, with copies of those entries.
    void GetVariablesOfExpression(std::map<std::u16string, vxVariable>& variables, const vxValue& value);
    // The facade's operations, answering the new object or an empty handle.
    SCGObject AddDistance(const SCGObject& a, const SCGObject& b, const SymScalar& value);
    SCGObject AddAngle(const SCGObject& a, const SCGObject& b, const SymScalar& value, int side1, int side2,
                       bool degrees);
    SCGObject AddPointProportional(const SCGObject& point, const SCGObject& object, const SymScalar& value);
    SCGObject AddIncidence(const SCGObject& a, const SCGObject& b);
    SCGObject AddTangency(const SCGObject& a, const SCGObject& b);
    SCGObject AddVectorDifference(const SCGObject& a, const SCGObject& b, const SymScalar& x, const SymScalar& y);
    SCGObject AddDirection(const SCGObject& line, const SymScalar& value, bool degrees);
    SCGObject AddSlope(const SCGObject& line, const SymScalar& value);
    SCGObject AddRadius(const SCGObject& circle, const SymScalar& value);
    SCGObject AddCoordinates(const SCGObject& point, const SymScalar& x, const SymScalar& y);
    static bool IsCompressedFileName(const wxString& path);
    wxString GetJavaAppletText();
    wxString GetMathematicaAppletText();

    // ---- engine notifications ----
    // The engine is removing the object: its item (and label) leave.
    void ObjectNotified(SCGObject object) override;
    void ObjectCreated(const SCGObject& created, const SCGObject& owner);
    std::shared_ptr<vxDocItemRemover> GetItemRemover();

    // ---- undo steps (callers use vxDocUndo) ----
    void BeginUndoStep(const wxString& label);
    void EndUndoStep(bool notCommitted);
    void RequestRollback() { rollbackRequested_ = true; }
    // A change shown but never recorded (an animation frame, the slider's
    // thumb on its way): an outermost step opened meanwhile records nothing
    // and takes nothing back. Callers use vxDocUnrecordedChange.
    void BeginUnrecordedChange() { ++unrecordedDepth_; }
    void EndUnrecordedChange()
    {
        if (unrecordedDepth_ > 0)
            --unrecordedDepth_;
    }
    bool StoreUndoCommand(vxDocXmlCommand* command);
    void RestoreCurrentSnapshot();
    void ClearUndoHistory();
    int GetUndoDepth() const noexcept { return undoDepth_; }
    // Writes the whole document into the command (UTF-16LE, compressed).
    void WriteSnapshot(vxDocXmlCommand& command);
    // Reads the text into fresh contents and swaps them in; false (nothing
    // changed) when the text cannot be read whole.
    bool RestoreSnapshot(const std::uint8_t* bytes, std::size_t length);
    // The text of the last restore that failed, for the message.
    const wxString& GetLastRestoreError() const { return lastRestoreError_; }
    // Why the figure text last read was refused whole (empty when it was
    // not): the reader tells, for the message of the open that fails.
    void SetReadRefusal(const wxString& reason) { readRefusal_ = reason; }
    const wxString& GetReadRefusal() const { return readRefusal_; }
    // Why the last file text was not written (empty when it was): the
    // writer tells, for the message of the save that fails.
    void SetSaveRefusal(const wxString& reason) { saveRefusal_ = reason; }
    const wxString& GetSaveRefusal() const { return saveRefusal_; }
    // Trades the items, the facade, the variables and the functions with
    // other: a reader that builds through the document's own operations
    // works on empty contents and hands the old ones back after.
    void ExchangeContents(vxDocSnapshotIO::Contents& other);

    // ---- update holds ----
    void SuspendUpdates() { ++suspendCount_; }
    void ResumeUpdates();
    bool AreUpdatesSuspended() const noexcept { return suspendCount_ > 0; }
    void HoldDeferredUpdate() { ++deferredCount_; }
    void ReleaseDeferredUpdate();
    int GetDeferredUpdateCount() const noexcept { return deferredCount_; }
    // The least of result updating that the holds need: the numeric update
    // re-solves the figure; the full update is refused while suspended or busy.
    bool UpdateResults(bool flag);
    // Re-solves, refreshes what items cached of the engine and, when asked
    // for, the symbolic results; nothing while suspended. An over-constrained
    // figure keeps every cache and moves the pending report to the kept one.
    void UpdateNumericResults();
    // Whether the planner's strict solve fails (false while suspended).
    bool IsStrictSolveFailing();
    void MarkSymbolicUpdatePending();
    bool IsSymbolicUpdatePending() const noexcept { return symbolicUpdatePending_; }
    // After the document set the user's variables or functions in the engine.
    void OnEngineVariablesChanged();
    // One-line walks over all items.
    void UpdateRealEquations();
    void InvalidateCurveCaches();
    void InvalidateExpressions();
    void InvalidateNumericExpressions();
    void UpdateLocusParametricForms();
    void InvalidateEnvelopes();
    void InvalidateAllEnvelopes();
    // The report of the constraint being added, until the next numeric update.
    void SetPendingConstraintReport(const std::shared_ptr<vxDocConstraintAddedReport>& report)
    {
        pendingReport_ = report;
    }
    // The kept report of an over-constraining addition, handed over once.
    std::shared_ptr<vxDocConstraintAddedReport> TakeConstraintAddedReport();
    // Whether someone (the view's conflict resolution) takes the kept report.
    // Without a consumer no report is kept, so the addition's step ends with
    // the operation instead of staying open for ever.
    void SetConstraintReportConsumer(bool registered) { reportConsumer_ = registered; }
    bool HasConstraintReportConsumer() const noexcept { return reportConsumer_; }
    // Nesting of constraint additions: only the outermost leaves a report.
    // The outermost one notes the objects the figure has built: one that the
    // solve at its end cannot build means the change left the figure
    // unsolvable, even when an engine call solved it before that.
    int EnterConstraintAddition();
    int LeaveConstraintAddition() { return constraintAdditionDepth_ > 0 ? --constraintAdditionDepth_ : 0; }
    void ForgetBuiltBeforeAddition() { builtBeforeAddition_.clear(); }
    int GetConstraintAdditionDepth() const noexcept { return constraintAdditionDepth_; }
    const std::shared_ptr<vxDocConstraintAddedReport>& PeekConstraintAddedReport() const { return keptReport_; }

    // ---- symbolic results ----
    // Two walks in priority order: measurements, then expressions. Mark
    // stale first when markStale. False (nothing started) while suspended or
    // while an engine operation runs; else whether any item needed it.
    bool UpdateSymbolicResults(bool markStale);
    bool NeedsSymbolicUpdate();
    bool UpdateSymbolicResultsOfSelection(bool markStale);
    bool UpdateSymbolicResultOfItem(const vxItemWeak& item, bool markStale);
    // After an expression was edited: the circular marks, then every
    // expression after the ones it uses (vxExpressionOrder.h); whether any
    // needed an update. Neither suspension nor a running operation stops it.
    bool UpdateExpressionsInDependencyOrder(bool markStale);
    // A result arrived complete: every plot and table takes the current
    // results by name; a plot left without a valid function is removed (the
    // user's selection is the same after).
    void RefreshPlotAndTableResults();
    void RenameResultInPlotsAndTables(const std::u16string& oldName, const std::u16string& newName);
    // The engine's variables changed: plots and tables follow them; one whose
    // variable is gone is removed as above.
    void RefreshPlotsAndTablesForVariables();
    // Whether the engine reported changed variables that plots and tables
    // have not followed yet. The report comes from inside a facade call,
    // where removing items would call the facade again; the refresh runs
    // once the facade has returned: at the end of a numeric update, of the
    // outermost committed step (so a removal joins that step) and of the
    // reaction to the user's variables.
    bool ArePlotsWaitingForVariables() const noexcept { return plotsWaitForVariables_; }
    // Removes the items in one "Remove Items" step, the rest of the selection
    // selected again afterwards.
    void RemoveItemsKeepingSelection(const vxItemWeakList& items);
    // Re-solves so far (what the deferred holds are measured by).
    int GetNumericUpdateCount() const noexcept { return numericUpdateCount_; }
    bool operationInProgress = false;

    // ---- selection and command state ----
    // Redraws the views and marks the selection list and the command state stale.
    void SelectionChanged();
    bool IsSelectionStale() const noexcept { return selectionStale_; }
    // Selects every item (the views are the caller's to refresh).
    void SelectAll();
    // Deselects every item and clears every highlight; the managers are told.
    void ClearSelection();
    // Expired references are skipped; the caller marks the selection changed.
    void SetItemsSelected(const vxItemWeakList& items, bool selected, bool clearFirst);
    void SaveOrRestoreAxesSelection(bool restore);
    void HighlightItems(const vxItemWeakList& items, std::int32_t value);
    void ClearHighlights();
    SelectionList* GetSelectionList() { return selection_.get(); }
    std::size_t GetSelectionCount();
    void GetSelection(vxItemWeakList& items);
    vxItemWeak GetSingleSelection();
    vxSelectionType GetSelectionType();
    bool GetSelectedItem(vxItemWeak& item);
    bool GetSelectedPair(vxItemWeak& a, vxItemWeak& b);
    bool GetSelectedTriple(vxItemWeak& a, vxItemWeak& b, vxItemWeak& d);
    bool GetSelectedPointAndOther(vxItemWeak& point, vxItemWeak& other);
    bool GetSelectedObject(SCGObject& object);
    bool GetSelectedObjectPair(SCGObject& a, SCGObject& b);
    bool GetSelectedPointObjectAndOther(SCGObject& point, SCGObject& other);
    bool GetSelectedObjectTriple(SCGObject& a, SCGObject& b, SCGObject& d);
    bool GetSelectionResultSettings(vxResultSettings& settings);
    bool SetSelectionResultSettings(const vxResultSettings& settings);
    // The quadrant, not yet used by an angle (or angle bisector) of the two
    // lines, nearest to the point; false unless the items are two straight
    // objects with a quadrant free.
    bool FindFreeAngleQuadrant(const vxItemWeak& first, const vxItemWeak& second, ktAngleQuadrant& quadrant,
                               const s_point& point);
    bool FindFreeAngleBisectorQuadrant(const vxItemWeak& first, const vxItemWeak& second,
                                       ktAngleQuadrant& quadrant, const s_point& point);
    bool IsCommandStateStale() const noexcept { return commandStateStale_; }
    void SetSelectionStateForTesting(bool stale) { selectionStale_ = commandStateStale_ = stale; }

    // ---- settings and containers (not part of a snapshot except the containers) ----
    vxAppletSettings& GetAppletSettings() { return appletSettings_; }
    vxHtmlSettings& GetHtmlSettings() { return htmlSettings_; }
    wxPageSetupDialogDataEx& GetPageSetupData() { return pageSetup_; }
    vxVariableContainer& GetVariables() { return variables_; }
    vxFunctionContainer& GetFunctions() { return functions_; }
    std::int32_t documentMode = 0;
    // The world position of the last mouse event with a button down in the
    // document's view (where pasted and typed items go).
    void SetMousePosition(const s_point& world) { mousePosition_ = world; }
    const s_point& GetMousePosition() const noexcept { return mousePosition_; }
    // The page header and footer the figure file carries (empty: none).
    std::u16string documentHeader;
    std::u16string documentFooter;
    // The gallery category last chosen for the figure (0: none) and the
    // name it was last saved under in the gallery.
    std::int32_t galleryCategoryId = 0;
    std::u16string galleryName;

    // ---- results ----
    const std::shared_ptr<ResultManager>& GetResultManager() const noexcept { return resultManager_; }
    const std::shared_ptr<BackgroundEvaluateHandler>& GetBackgroundEvaluateHandler() const noexcept
    {
        return evaluateHandler_;
    }

    vxResult GetCompletedResult(std::int32_t requestId) const;
    std::size_t GetCompletedResultCount() const noexcept { return completedResults_.size(); }
    static void SetMaxDiagramResultWeight(int level);

    void OnResultChanged(wxCommandEvent& event);

    // Configured level of the program run (read when the first document is made).
    static int GetConfiguredResultWeightLevel();
    // Makes the next document read the configured level again (tests of the store).
    static void ForgetConfiguredLevelForTesting();

private:
    s_point mousePosition_;
    friend class BackgroundEvaluateHandler;
    std::shared_ptr<ResultIndex> resultIndex_;
    friend class vxDocXmlCommand;
    wxDECLARE_DYNAMIC_CLASS(vxDoc);

    void InstallEngineHandlers(FigureEngine& engine);
    // The refresh the variable-change report asked for, unless the facade is
    // still calling the document or the contents are being replaced.
    void RunPendingPlotRefresh();
    void NoteContentsChanged() { ++changeGeneration_; }
    void PostToFirstView(wxEvent& event);

    vxAppletSettings appletSettings_;
    vxHtmlSettings htmlSettings_;
    std::unique_ptr<ItemSet> items_ = std::make_unique<ItemSet>();
    std::unique_ptr<FigureEngine> engine_;
    // After the facade, so that it goes first.
    std::shared_ptr<MechanicsSystem> mechanics_;
    wxPageSetupDialogDataEx pageSetup_;

    // Undo and update state.
    int suspendCount_ = 0;
    int undoDepth_ = 0;
    bool equivalenceSearchSuspended_ = false;
    bool stateRecorded_ = false;
    wxString undoLabel_;
    bool rollbackRequested_ = false;
    int unrecordedDepth_ = 0;
    // The outermost step began within an unrecorded change.
    bool stepUnrecorded_ = false;
    int deferredCount_ = 0;
    bool symbolicUpdatePending_ = false;
    bool restoring_ = false;
    int numericUpdateCount_ = 0;
    // Facade calls into the document under way (its handlers): the document
    // must not call the facade's editing operations meanwhile.
    int engineCallbackDepth_ = 0;
    bool plotsWaitForVariables_ = false;
    bool refreshingPlots_ = false;
    // What the numeric update and the plot refresh last found among the
    // items, kept while the items are the same (vxDocUpdate.cpp).
    struct ItemKindCache;
    std::shared_ptr<ItemKindCache> itemKindCache_;
    // Every change of the contents moves it on; a step ending uncommitted
    // compares it with its value when the step began.
    std::uint64_t changeGeneration_ = 0;
    std::uint64_t stepGeneration_ = 0;
    wxString lastRestoreError_;
    wxString lastOpenError_;
    wxString readRefusal_;
    wxString saveRefusal_;
    wxString readingPath_;
    std::u16string_view parsedWhole_;
    // By object identity; the handles keep the objects alive.
    std::map<const void*, SCGObject> conflictMarked_;
    bool loading_ = false;
    // Reads the text into fresh contents and swaps them in (the reason in
    // lastRestoreError_ when it cannot be read whole).
    bool SwapInSnapshotText(std::u16string_view text);
    // Reads the figure text in one "Load File" step named path.
    bool OpenFigureText(const std::u16string& text, const wxString& path);
    // The snapshot writer's text of the document (empty without a writer),
    // and the text of a saved file.
    void WriteSnapshotText(std::u16string& text);
    void WriteFileText(std::u16string& text);

    vxVariableContainer variables_;
    vxFunctionContainer functions_;
    std::weak_ptr<vxDocItemRemover> remover_;
    std::shared_ptr<SelectionList> selection_ = std::make_shared<SelectionList>(this);
    std::shared_ptr<vxDocConstraintAddedReport> pendingReport_;
    std::shared_ptr<vxDocConstraintAddedReport> keptReport_;
    bool reportConsumer_ = false;
    bool lastSolveFailed_ = false;
    std::u16string lastEditMessage_;
    // A rename answers false with its reason.
    bool RefuseName(const std::u16string& reason);
    int constraintAdditionDepth_ = 0;
    std::vector<SCGObject> builtBeforeAddition_;
    bool selectionStale_ = true;
    bool commandStateStale_ = true;
    std::uint64_t enabledCommands_ = 0;
    // The axes' visibility last chosen with HideAxes (-1 none, 0 hidden, 1
    // shown), given again to the axes of every restored snapshot.
    int axesShown_ = -1;
    std::shared_ptr<ResultManager> resultManager_;
    std::shared_ptr<BackgroundEvaluateHandler> evaluateHandler_;
    std::vector<std::unique_ptr<vxItemManager>> managers_;
    // One entry per owner: an owner's earlier request is dropped when it
    // starts another or goes.
    std::map<std::int32_t, vxSerializedValue> completedResults_;
    std::set<std::int32_t> currentRequests_;
};
