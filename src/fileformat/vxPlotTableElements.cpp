// The elements of plot and table boxes (pass 17): `plot` with one
// `plot_layer` per plotted result, `table` with its `table_column` and
// `table_row` children, and their styles `plot_properties` (with ten
// `plot_layer_properties`) and `table_properties`.
//
// A box needs its variable, and the document's variables are read after
// the item passes: a box whose variable is not known yet when its element
// ends is kept and made once the whole text has been read. A box whose
// variable is still unknown then is not made.
#include "document/vxDoc.h"
#include "operations/vxExpressionUtilities.h"
#include "engine/graph/VariableEngine.h"
#include "fileformat/vxDocXmlOutputVisitor.h"
#include "fileformat/vxDocXmlParser.h"
#include "fileformat/vxFigureElementKinds.h"
#include "fileformat/wxXmlOutputStream.h"
#include "items/vxPlotBox.h"
#include "items/vxTableBox.h"

namespace {

// Both Visit overloads below hand this pass to WritesNow, and write nothing when it answers false.
constexpr int kBoxPass = 17;
// The two kinds select the plot or table style within a vxDisplayProperties. Readers use them for
// the default style and again for the box's final style, so both places must use the same kind.
constexpr int kPlotKind = 30;
constexpr int kTableKind = 31;

// The start of a box element: its id and its stored rectangle.
void StartBoxElement(vxDocXmlOutputVisitor& visitor, const char16_t* element, const vxResizeableBox& box,
                     const vxItemWeak& self)
{
    wxXmlOutputStream& writer = visitor.GetWriter();
    const wxRect2DDouble rect = box.GetStoredRect();
    writer.StartElement(element);
    writer.WriteAttribute(u"id", visitor.ItemId(self));
    writer.WriteAttribute(u"x", rect.m_x);
    writer.WriteAttribute(u"y", rect.m_y);
    writer.WriteAttribute(u"width", rect.m_width);
    writer.WriteAttribute(u"height", rect.m_height);
    // The reader takes the box state from the attributes of the start tag (vxBoxState(a) in
    // DXH_Box), so this must run before a child element is begun.
    vxWriteBoxState(writer, box, vxRectangleRatio(box));
}

} // namespace

// ---- writing ----

void vxDocXmlOutputVisitor::Visit(vxPlotBox& item, const vxItemWeak& self)
{
    if (!WritesNow(item, self, kBoxPass))
        return;
    const std::shared_ptr<vxPlotData> data = item.GetPlotData();
    StartBoxElement(*this, u"plot", item, self);
    writer_.WriteAttribute(u"x_scale", data->scaleX);
    writer_.WriteAttribute(u"y_scale", data->scaleY);
    writer_.WriteAttribute(u"x_pan", data->panX);
    writer_.WriteAttribute(u"y_pan", data->panY);
    writer_.WriteAttribute(u"var", data->variable);
    writer_.WriteAttribute(u"min", data->minimum);
    writer_.WriteAttribute(u"max", data->maximum);
    writer_.WriteAttribute(u"boundary_x", data->boundaryX);
    writer_.WriteAttribute(u"boundary_y", data->boundaryY);
    writer_.WriteAttribute(u"boundary_width", data->boundaryWidth);
    writer_.WriteAttribute(u"boundary_height", data->boundaryHeight);
    // The layers follow the last attribute because they are child elements. Only the name of each
    // result is stored; the reader finds the result again by that name, and the order of these
    // elements becomes the order of the plot's results.
    for (const vxResult& layer : data->results) {
        writer_.StartElement(u"plot_layer");
        writer_.WriteAttribute(u"layer_exp", layer.name.GetText());
        writer_.EndElement();
    }
    // The style is written inside the box element on purpose: on reading, a style element changes
    // a box only while that box is open.
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

void vxDocXmlOutputVisitor::Visit(vxTableBox& item, const vxItemWeak& self)
{
    if (!WritesNow(item, self, kBoxPass))
        return;
    const std::shared_ptr<vxTableData> data = item.GetTableData();
    StartBoxElement(*this, u"table", item, self);
    writer_.WriteAttribute(u"var", data->variable);
    writer_.WriteAttribute(u"max", data->maximum);
    writer_.WriteAttribute(u"min", data->minimum);
    writer_.WriteAttribute(u"rows", data->rows);
    writer_.WriteAttribute(u"scroll_x", data->scrollX);
    writer_.WriteAttribute(u"scroll_y", data->scrollY);
    // Each column gets an element, even one of default width, because the element carries the
    // column's result name. With three columns and only the middle one widened to 120, indexes 0,
    // 1 and 2 are written and only index 1 has a width.
    for (std::size_t i = 0; i < data->results.size(); ++i) {
        writer_.StartElement(u"table_column");
        writer_.WriteAttribute(u"name", data->results[i].name.GetText());
        writer_.WriteAttribute(u"index", static_cast<std::uint32_t>(i));
        const int width = data->GetColumnWidth(static_cast<int>(i));
        if (width != vxTableData::kDefaultColumnWidth)
            writer_.WriteAttribute(u"width", static_cast<std::int32_t>(width));
        writer_.EndElement();
    }
    // Unlike columns, rows of default height leave no element, since the row count is already in
    // the rows attribute. A table of 500 rows with one taller row writes a single table_row.
    for (std::int32_t row = 0; row < data->rows; ++row) {
        const int height = data->GetRowHeight(row);
        if (height == vxTableData::kDefaultRowHeight)
            continue;
        writer_.StartElement(u"table_row");
        writer_.WriteAttribute(u"index", row);
        writer_.WriteAttribute(u"height", static_cast<std::int32_t>(height));
        writer_.EndElement();
    }
    WriteDisplayProperties(item.GetDisplayProperties(), item.GetDisplayKind());
    writer_.EndElement();
}

// ---- reading ----

namespace {

using Handler = vxDocXmlParser::vxDocXmlHandler;

// Text that does not parse as a number gives the fallback. Callers pass the data's present value
// as fallback, so a missing attribute leaves the default of a new plot or table in place.
double NumberOr(std::u16string_view text, double fallback)
{
    double value = 0;
    return Handler::ParseNumber(text, value) ? value : fallback;
}


// One box element as read, made when its variable is known.
struct PendingBox {
    // The id from the file, registered for the item only once the box has been made.
    std::u16string id;
    wxRect2DDouble rect;
    // One of plot and table is set, by the kind of element, and Make tells the kinds apart by it.
    // Copies of a PendingBox share this data, so what the column and row handlers store in it
    // reaches the finished box.
    std::shared_ptr<vxPlotData> plot;
    std::shared_ptr<vxTableData> table;
    // Names of the results to show, in file order. They are turned into results only in Make.
    std::vector<std::u16string> names;
    vxDisplayProperties properties;
    vxBoxState state;
};

// What the box and style handlers of one parser share: whether a box
// element is open (its style elements then belong to it) and the box being
// read.
struct BoxReading {
    // Set at the end of the box's StartElement and cleared early in its EndElement; the column,
    // row and style handlers test it before they touch the box.
    bool open = false;
    PendingBox box;
};

// The result of an item of the document whose output name is the name.
bool FindResultByName(vxDoc& doc, const std::u16string& name, vxResult& out)
{
    // An empty name would otherwise match the first result without a name.
    if (name.empty() || doc.GetItemSet() == nullptr)
        return false;
    // Items are searched in the order of the priority list and each item's results by index. The
    // first match wins when two results have the same name, and out is left alone when none has
    // it.
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        for (int i = 0; i < item->GetResultCount(); ++i) {
            vxResult result;
            item->GetResultAt(result, i);
            if (result.name.GetText() == name) {
                out = result;
                return true;
            }
        }
    return false;
}

// A table column's value with its variables those of the figure (so that
// stepping the table's variable reaches it): a scalar as one expression, a
// vector or point component by component, rebuilt as a vector.
vxValue ConsolidatedValue(vxDoc& doc, const vxValue& value)
{
    // An empty value has no expression to work on, and without a figure engine there are no figure
    // variables to map to; the value goes back unchanged.
    if (value.IsEmpty() || !doc.HasFigureEngine())
        return value;
    VariableEngine& engine = doc.GetFigureEngine()->variableEngine;
    const SymExpression e = value.GetExpression(0);
    SymExpression consolidated;
    SymScalar x, y;
    // ConsolidateExpression works on a scalar in place, so a vector is split into x and y, each is
    // consolidated, and a new vector is built from them. An expression that is neither goes back
    // as it came.
    if (e.GetKind() == SymExpressionKind::Scalar) {
        x = e.AsSymScalar();
        engine.ConsolidateExpression(x);
        consolidated = SymExpression(x);
    } else if (SplitVectorExpression(e, x, y)) {
        engine.ConsolidateExpression(x);
        engine.ConsolidateExpression(y);
        consolidated = SymExpression::MakeVector(SymExpression(x), SymExpression(y));
    } else {
        return value;
    }
    vxValue out = vxValue::ConstructExpression(consolidated, 0);
    // The value was built anew from the expression alone, so the angle mark has to be carried over
    // by hand.
    if (value.GetIsAngle())
        out.SetIsAngle(true);
    return out;
}

bool HasVariable(vxDoc& doc, const std::u16string& name)
{
    // LookupVariable needs somewhere to put the variable; only its answer matters here.
    vxVariable variable;
    return !name.empty() && doc.GetVariables().LookupVariable(name, variable);
}

// Reads both kinds of box. StartElement fills the shared BoxReading from the attributes, the child
// handlers add names, sizes and style while it is open, and EndElement gathers these and either
// makes the box or leaves a finish step to do so.
class DXH_Box : public Handler {
public:
    DXH_Box(vxDocXmlParser* parser, std::shared_ptr<BoxReading> state, bool plot)
        : Handler(parser), state_(std::move(state)), plot_(plot)
    {
    }

    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        PendingBox box;
        box.id = a.Get(u"id");
        box.state = vxBoxState(a);
        const s_point at = ParsePoint(a.Get(u"x"), a.Get(u"y"));
        box.rect = wxRect2DDouble(at.x.value, at.y.value, NumberOr(a.Get(u"width"), 0),
                                  NumberOr(a.Get(u"height"), 0));
        // The numbers fall back to what a newly made data object holds, so files that lack an
        // attribute still give a usable box.
        if (plot_) {
            auto data = std::make_shared<vxPlotData>();
            data->variable = a.Get(u"var");
            data->scaleX = NumberOr(a.Get(u"x_scale"), data->scaleX);
            data->scaleY = NumberOr(a.Get(u"y_scale"), data->scaleY);
            data->panX = NumberOr(a.Get(u"x_pan"), data->panX);
            data->panY = NumberOr(a.Get(u"y_pan"), data->panY);
            data->minimum = NumberOr(a.Get(u"min"), data->minimum);
            data->maximum = NumberOr(a.Get(u"max"), data->maximum);
            // The boundary only when all four parts are there.
            double bx = 0, by = 0, bw = 0, bh = 0;
            // The parts are parsed into locals first: with x, y and width readable but height
            // missing, none of the four is copied and the boundary stays at its default.
            if (ParseNumber(a.Get(u"boundary_x"), bx) && ParseNumber(a.Get(u"boundary_y"), by) &&
                ParseNumber(a.Get(u"boundary_width"), bw) && ParseNumber(a.Get(u"boundary_height"), bh)) {
                data->boundaryX = bx, data->boundaryY = by, data->boundaryWidth = bw, data->boundaryHeight = bh;
            }
            box.plot = data;
        } else {
            auto data = std::make_shared<vxTableData>();
            data->variable = a.Get(u"var");
            data->scrollX = vxParseInteger(a.Get(u"scroll_x"), 0);
            data->scrollY = vxParseInteger(a.Get(u"scroll_y"), 0);
            // A negative count is raised to zero: rows="-3" gives a table with no rows.
            data->rows = std::max(0, vxParseInteger(a.Get(u"rows"), 0));
            data->minimum = NumberOr(a.Get(u"min"), data->minimum);
            data->maximum = NumberOr(a.Get(u"max"), data->maximum);
            box.table = data;
        }
        // No item is current while the box is read: its children collect
        // for it alone.
        parser_->RegisterItem(u"", vxItemWeak(), -1);
        // Names are gathered from the parser's child values at the end tag, so names left by an
        // earlier box would otherwise be added to this one.
        parser_->ClearChildValues();
        // The box is moved into the shared state only when complete, and open is set after it, so
        // child handlers find the data of this box and not of the one before.
        state_->box = std::move(box);
        state_->open = true;
    }

    void EndElement(const std::u16string&, std::u16string) override
    {
        vxDoc* doc = parser_ == nullptr ? nullptr : parser_->GetDocument();
        if (doc == nullptr || !state_->open)
            return;
        // Closing first means that style elements after this one no longer count as the box's. The
        // record is moved out because the next box uses the same shared slot.
        state_->open = false;
        PendingBox box = std::move(state_->box);
        // These are the keys under which DXH_PlotLayer and DXH_TableColumn store the names.
        const std::u16string key = plot_ ? u"plot_layer" : u"table_column";
        for (std::size_t i = 0; i < parser_->CountChildValues(key); ++i)
            box.names.push_back(parser_->GetChildValue(key, i));
        // Taken at the end tag, when the style child has been applied, and kept as a copy because
        // later elements change the parser's current properties.
        box.properties = parser_->GetCurrentDisplayProperties();
        const std::u16string& variable = plot_ ? box.plot->variable : box.table->variable;
        if (HasVariable(*doc, variable)) {
            Make(*doc, box);
            return;
        }
        // A local copy of the pointer lets the step capture the parser instead of this. The box
        // and the variable's name are captured by value, since the locals are gone when the step
        // runs.
        vxDocXmlParser* parser = parser_;
        parser_->AddFinishStep([parser, box, variable](vxDocXmlParser&) {
            // The variables have been read by now, so the lookup is made a second time; if it
            // fails again, the box is dropped.
            if (vxDoc* d = parser->GetDocument(); d != nullptr && HasVariable(*d, variable))
                Make(*d, box, parser);
        });
    }

private:
    void Make(vxDoc& doc, const PendingBox& box) const { Make(doc, box, parser_); }

    // Static, with the parser passed in, so that the finish step can call it without a handler.
    static void Make(vxDoc& doc, const PendingBox& box, vxDocXmlParser* parser)
    {
        std::vector<vxResult> results;
        for (const std::u16string& name : box.names) {
            vxResult result;
            // A name that no item answers to is skipped and the rest keep their order: A, B, C
            // with B unknown gives A, C.
            if (FindResultByName(doc, name, result)) {
                result.name = SCName::ConstructText(name);
                if (box.table) {
                    // Only tables need their values tied to the figure's variables. The original
                    // is kept because result.first is overwritten before the comparison: when
                    // latest shared its object with first, both must go on sharing one
                    // consolidated value; otherwise latest is consolidated on its own.
                    const vxValue original = result.first;
                    result.first = ConsolidatedValue(doc, original);
                    result.latest = result.latest.SharesObjectWith(original) ? result.first
                                                                             : ConsolidatedValue(doc, result.latest);
                }
                results.push_back(result);
            }
        }
        vxItemShared item;
        if (box.plot) {
            box.plot->results = results;
            box.plot->style = box.properties.GetPlotProperties(kPlotKind);
            // The size is the rectangle's, cut to whole numbers: 320.9 by 200.5 is passed as 320
            // by 200.
            item = std::make_shared<vxPlotBox>(
                box.rect, box.plot,
                wxSize(static_cast<int>(box.rect.m_width), static_cast<int>(box.rect.m_height)));
        } else {
            box.table->results = results;
            box.table->style = box.properties.GetTableProperties(kTableKind);
            item = std::make_shared<vxTableBox>(box.rect, box.table);
        }
        // If the document does not take the item, nothing is registered under its id.
        if (!doc.AddItem(item))
            return;
        // Both classes made above are resizeable boxes, which the static cast relies on. A new
        // kind of box here must be one too.
        box.state.ApplyTo(static_cast<vxResizeableBox&>(*item));
        ApplyDisplayProperties(item, box.properties);
        // From here on the item can be found by its id; for a box made in a finish step that is
        // only after the whole text was read.
        parser->RegisterItem(box.id, item, -1);
    }

    std::shared_ptr<BoxReading> state_;
    bool plot_;
};

// Passes the layer's name to the parser's child values, where DXH_Box::EndElement picks it up. It
// needs no test for an open box, since the next box clears the values before its own layers are
// read.
class DXH_PlotLayer : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ != nullptr)
            parser_->AddChildValue(u"plot_layer", a.Get(u"layer_exp"));
    }
};

class DXH_TableColumn : public Handler {
public:
    DXH_TableColumn(vxDocXmlParser* parser, std::shared_ptr<BoxReading> state)
        : Handler(parser), state_(std::move(state))
    {
    }
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        // The table pointer is null while a plot is being read, so the test also keeps columns out
        // of plots.
        if (parser_ == nullptr || !state_->open || !state_->box.table)
            return;
        parser_->AddChildValue(u"table_column", a.Get(u"name"));
        const std::int32_t index = vxParseInteger(a.Get(u"index"), -1), width = vxParseInteger(a.Get(u"width"), -1);
        // -1 stands for a missing or unreadable number. Index 2 with width 150 stores
        // columnWidths[2] = 150; without a width no entry is made, which matches the writer
        // leaving out the default.
        if (index >= 0 && width >= 0 && width != vxTableData::kDefaultColumnWidth)
            state_->box.table->columnWidths[index] = width;
    }

private:
    std::shared_ptr<BoxReading> state_;
};

// Sends no child value: a height goes straight into the table data, which the finished box later
// shares.
class DXH_TableRow : public Handler {
public:
    DXH_TableRow(vxDocXmlParser* parser, std::shared_ptr<BoxReading> state) : Handler(parser), state_(std::move(state))
    {
    }
    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr || !state_->open || !state_->box.table)
            return;
        const std::int32_t index = vxParseInteger(a.Get(u"index"), -1), height = vxParseInteger(a.Get(u"height"), -1);
        if (index >= 0 && height >= 0 && height != vxTableData::kDefaultRowHeight)
            state_->box.table->rowHeights[index] = height;
    }

private:
    std::shared_ptr<BoxReading> state_;
};

// The font attributes without prefix, used for a plot's axes font and for a table's cell font; the
// title font has its own prefixed set.
wxFont ReadPlainFont(XmlAttributeMap& a)
{
    return Handler::ParseFont(a.Get(u"size"), a.Get(u"family"), a.Get(u"style"), a.Get(u"weight"),
                              a.Get(u"underline"), a.Get(u"name"));
}

// The title font only when its size is there; else none (not valid).
wxFont ReadTitleFont(XmlAttributeMap& a)
{
    if (a.Get(u"title_font_size").empty())
        return wxFont();
    return Handler::ParseFont(a.Get(u"title_font_size"), a.Get(u"title_font_family"), a.Get(u"title_font_style"),
                              a.Get(u"title_font_weight"), a.Get(u"title_font_underline"),
                              a.Get(u"title_font_name"));
}

class DXH_PlotLayerProperties : public Handler {
public:
    using Handler::Handler;
    void StartElement(const std::u16string& name, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        // The key joins element name and id: id 3 gives plot_layer_properties_3.
        // DXH_PlotProperties::EndElement builds the same key, so the two must change together.
        const std::u16string key = name + u"_" + a.Get(u"id");
        // Without this, a second element with the same id would leave six values, and the test for
        // exactly three would then skip the layer. With it the last element wins.
        parser_->ClearChildValueList(key);
        parser_->AddChildValue(key, a.Get(u"layer_color"));
        parser_->AddChildValue(key, a.Get(u"layer_width"));
        parser_->AddChildValue(key, a.Get(u"layer_style"));
    }
};

// The attributes are read at the start tag, but the layers are child elements, so the style is
// kept in a member and completed at the end tag.
class DXH_PlotProperties : public Handler {
public:
    DXH_PlotProperties(vxDocXmlParser* parser, std::shared_ptr<BoxReading> state)
        : Handler(parser), state_(std::move(state))
    {
    }

    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        // One handler serves all plot_properties elements, so the style starts from the defaults
        // each time and nothing of the previous plot's style remains.
        style_ = vxDisplayProperties().GetPlotProperties(kPlotKind);
        style_.titleColour = ParseColour(a.Get(u"title_color"));
        style_.title = a.Get(u"title");
        style_.titleFont = ReadTitleFont(a);
        style_.axesColour = ParseColour(a.Get(u"axes_color"));
        style_.axesFontColour = ParseColour(a.Get(u"axes_font_color"));
        style_.axesFont = ReadPlainFont(a);
        style_.axesWidth = vxParseInteger(a.Get(u"axes_width"), style_.axesWidth);
        style_.axesStyle = vxParseInteger(a.Get(u"axes_style"), style_.axesStyle);
    }

    void EndElement(const std::u16string&, std::u16string) override
    {
        if (parser_ == nullptr)
            return;
        for (int i = 0; i < vxPlotProperties::PlotLayerCount; ++i) {
            // The layer number is one character, so this holds for layers 0 to 9; a number of 10
            // would give ':' and match no key.
            const std::u16string key = u"plot_layer_properties_" + std::u16string(1, static_cast<char16_t>('0' + i));
            // A layer without its element has no values and keeps its default colour, width and
            // style.
            if (parser_->CountChildValues(key) != 3)
                continue;
            style_.SetLayer(i, ParseColour(parser_->GetChildValue(key, 0)),
                            vxParseInteger(parser_->GetChildValue(key, 1), style_.GetLayerWidth(i)),
                            vxParseInteger(parser_->GetChildValue(key, 2), style_.GetLayerStyle(i)));
        }
        // Only a box's own style: in the settings section nothing changes.
        if (!state_->open)
            return;
        // Only the plot style is replaced in a copy of the current properties; the rest stays. The
        // box's EndElement takes the result when its own end tag comes.
        vxDisplayProperties properties = parser_->GetCurrentDisplayProperties();
        properties.SetPlotProperties(style_);
        parser_->SetCurrentDisplayProperties(properties);
    }

private:
    std::shared_ptr<BoxReading> state_;
    vxPlotProperties style_;
};

class DXH_TableProperties : public Handler {
public:
    DXH_TableProperties(vxDocXmlParser* parser, std::shared_ptr<BoxReading> state)
        : Handler(parser), state_(std::move(state))
    {
    }

    void StartElement(const std::u16string&, XmlAttributeMap& a) override
    {
        if (parser_ == nullptr)
            return;
        // This element has no children to wait for, so the style is read and handed over at the
        // start tag.
        vxTableProperties style = vxDisplayProperties().GetTableProperties(kTableKind);
        style.titleColour = ParseColour(a.Get(u"title_color"));
        style.title = a.Get(u"title");
        style.titleFont = ReadTitleFont(a);
        style.fontColour = ParseColour(a.Get(u"table_font_color"));
        style.font = ReadPlainFont(a);
        style.horizontalAlignment = vxParseInteger(a.Get(u"horz_alignment"), style.horizontalAlignment);
        style.verticalAlignment = vxParseInteger(a.Get(u"vert_alignment"), style.verticalAlignment);
        // Only 1 turns the labels on. A missing attribute turns them off, while the alignments
        // keep their defaults.
        style.showLabels = vxParseInteger(a.Get(u"show_labels"), 0) == 1;
        if (!state_->open)
            return;
        vxDisplayProperties properties = parser_->GetCurrentDisplayProperties();
        properties.SetTableProperties(style);
        parser_->SetCurrentDisplayProperties(properties);
    }

private:
    std::shared_ptr<BoxReading> state_;
};

} // namespace

// Call once for a parser before it reads. The box handlers and the column, row and style handlers
// must be given the same BoxReading, or the children would not see the open box; the two layer
// handlers pass everything through the parser and need none.
void RegisterPlotTableHandlers(vxDocXmlParser& parser)
{
    auto state = std::make_shared<BoxReading>();
    parser.RegisterHandler(u"plot", std::make_shared<DXH_Box>(&parser, state, true));
    parser.RegisterHandler(u"table", std::make_shared<DXH_Box>(&parser, state, false));
    RegisterDocHandler<DXH_PlotLayer>(parser, u"plot_layer");
    parser.RegisterHandler(u"table_column", std::make_shared<DXH_TableColumn>(&parser, state));
    parser.RegisterHandler(u"table_row", std::make_shared<DXH_TableRow>(&parser, state));
    RegisterDocHandler<DXH_PlotLayerProperties>(parser, u"plot_layer_properties");
    parser.RegisterHandler(u"plot_properties", std::make_shared<DXH_PlotProperties>(&parser, state));
    parser.RegisterHandler(u"table_properties", std::make_shared<DXH_TableProperties>(&parser, state));
}
