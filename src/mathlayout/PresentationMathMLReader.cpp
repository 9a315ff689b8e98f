// The presentation MathML reader: a bottom-up DOM walk with a stack of
// finished layout objects.
#include "mathlayout/PresentationMathMLReader.h"

#include <algorithm>
#include <string_view>

#include <xercesc/dom/DOM.hpp>

#include "symbolic/layout/MUIArray.h"
#include "symbolic/layout/MUIBigOperators.h"
#include "symbolic/layout/MUIFences.h"
#include "symbolic/layout/MUILinearObject.h"
#include "symbolic/layout/MUIScripts.h"
#include "symbolic/layout/MUIString.h"
#include "symbolic/layout/MathCharacterTables.h"

namespace {

std::u16string_view NameOf(const xercesc::DOMElement* element)
{
    const XMLCh* name = element->getTagName();
    return name != nullptr ? std::u16string_view(name) : std::u16string_view();
}

std::u16string FirstChildValue(const xercesc::DOMElement* element)
{
    const xercesc::DOMNode* first = element->getFirstChild();
    const XMLCh* value = first != nullptr ? first->getNodeValue() : nullptr;
    return value != nullptr ? std::u16string(value) : std::u16string();
}

template <class T, class... A>
MUIObjectHandle Make(const A&... a)
{
    return MUIObjectHandle(new T(a...));
}

void RemoveAll(std::u16string& text, char16_t c) { text.erase(std::remove(text.begin(), text.end(), c), text.end()); }

void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to)
{
    for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

constexpr char16_t kApplyFunction = u'\u2061';
constexpr char16_t kInvisibleTimes = u'\u2062';

// The invisible operators other tools write between a function's name and
// its argument and between factors, which the named references the XML
// parse knows do not include.
void ReplaceInvisibleOperatorReferences(std::u16string& text)
{
    ReplaceAll(text, u"&ApplyFunction;", std::u16string(1, kApplyFunction));
    ReplaceAll(text, u"&af;", std::u16string(1, kApplyFunction));
    ReplaceAll(text, u"&InvisibleTimes;", std::u16string(1, kInvisibleTimes));
    ReplaceAll(text, u"&it;", std::u16string(1, kInvisibleTimes));
}

// The text of a token. A token of the function application sign alone
// stays the mark that rows act on; elsewhere the sign shows nothing and goes.
// The invisible product is the product sign of the layouts, so that what is
// read is written and read again as itself.
std::u16string TokenText(std::u16string text)
{
    if (text.size() == 1 && text[0] == kApplyFunction)
        return text;
    RemoveAll(text, kApplyFunction);
    std::replace(text.begin(), text.end(), kInvisibleTimes, u'\u00B7');
    return text;
}

bool IsDigits(std::u16string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// A number token holds one number: a single comma between digits is a
// decimal comma (1,5 is 1.5), any other comma groups digits (1,000,000).
// Left as it is, the comma would make the linear text a vector.
std::u16string NumberText(std::u16string text)
{
    const std::size_t comma = text.find(u',');
    if (comma == std::u16string::npos)
        return text;
    if (text.find(u',', comma + 1) == std::u16string::npos && text.find(u'.') == std::u16string::npos &&
        IsDigits(std::u16string_view(text).substr(0, comma)) && IsDigits(std::u16string_view(text).substr(comma + 1))) {
        text[comma] = u'.';
        return text;
    }
    RemoveAll(text, u',');
    return text;
}

bool IsApplicationMark(const MUIObject& object)
{
    return object.GetKind() == MUIKind::String &&
           static_cast<const MUIString&>(object).GetText() == std::u16string_view(&kApplyFunction, 1);
}

bool IsFenced(const MUIObject& object)
{
    const std::int32_t kind = object.GetKind();
    return kind == MUIKind::Parentheses || kind == MUIKind::Abs || kind == MUIKind::Piecewise;
}

// The children of a row in order. A function application mark puts the
// argument after it in parentheses (sin x is sin(x)) and is dropped.
std::vector<MUIObjectHandle> RowChildren(std::vector<MUIObjectHandle> children)
{
    std::vector<MUIObjectHandle> out;
    out.reserve(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const MUIObjectHandle& child = children[i];
        if (IsApplicationMark(*child)) {
            if (i + 1 < children.size() && !IsFenced(*children[i + 1]) && !IsApplicationMark(*children[i + 1]))
                children[i + 1] = Make<MUIParentheses>(children[i + 1]);
            continue;
        }
        out.push_back(child);
    }
    return out;
}

// One object for a list of children: none gives an empty string, one gives
// itself, more give a row.
MUIObjectHandle RowOf(std::vector<MUIObjectHandle> children)
{
    children = RowChildren(std::move(children));
    if (children.empty())
        return MUIStringHandleEmpty();
    if (children.size() == 1)
        return children.front();
    RefHandle<MUILinearObject> row(new MUILinearObject());
    for (const MUIObjectHandle& child : children)
        row->AppendChild(child);
    return MUIObjectHandle(row);
}

}  // namespace

std::u16string ElementRecord::GetAttribute(const std::u16string& key) const
{
    const auto found = attributes.find(key);
    return found != attributes.end() ? found->second : std::u16string();
}

SCMuiObjectVisitor::SCMuiObjectVisitor() : result_(MUIStringHandleEmpty()) {}

ElementRecord SCMuiObjectVisitor::PopElement()
{
    if (elements_.empty())
        return {};
    ElementRecord record = std::move(elements_.back());
    elements_.pop_back();
    return record;
}

MUIObjectHandle SCMuiObjectVisitor::PopResult()
{
    if (results_.empty())
        return MUIStringHandleEmpty();
    MUIObjectHandle top = results_.back();
    results_.pop_back();
    // A function application mark acts only inside a row.
    if (IsApplicationMark(*top))
        return MUIStringHandleEmpty();
    return top;
}

MUIObject* SCMuiObjectVisitor::ResultAt(std::size_t index) const
{
    return index < results_.size() ? results_[index].Get() : nullptr;
}

std::vector<MUIObjectHandle> SCMuiObjectVisitor::PopResultsFrom(std::size_t start)
{
    std::vector<MUIObjectHandle> taken;
    if (start < results_.size()) {
        taken.assign(std::make_move_iterator(results_.begin() + static_cast<std::ptrdiff_t>(start)),
                     std::make_move_iterator(results_.end()));
        results_.resize(start);
    }
    return taken;
}

MUIObject* SCMuiObjectVisitor::PopPending()
{
    if (pending_.empty())
        return nullptr;
    MUIObject* top = pending_.back();
    pending_.pop_back();
    return top;
}

void SCMuiObjectVisitor::SetPending(MUIObject* object)
{
    if (!pending_.empty())
        pending_.back() = object;
}

namespace {

// The other halves of a "semantics" element (the content MathML the program
// writes beside the presentation), which say nothing about the layout.
bool IsAnnotation(std::u16string_view name) { return name == u"annotation-xml" || name == u"annotation"; }

// Elements whose children, however many, form one row as if in an "mrow"
// (MathML's inferred rows; "math" is read the same way on its own).
bool HoldsInferredRow(std::u16string_view name)
{
    return name == u"msqrt" || name == u"mtd" || name == u"mstyle" || name == u"merror" || name == u"mpadded" ||
           name == u"mphantom" || name == u"menclose";
}

}  // namespace

void SCMuiObjectVisitor::StartElement(const xercesc::DOMElement* element)
{
    const std::u16string_view name = NameOf(element);
    if (IsAnnotation(name))
        ++annotationDepth_;
    if (annotationDepth_ > 0)
        return;
    if (HoldsInferredRow(name))
        inferredRowStarts_.push_back(ResultCount());
    if (name == u"mrow") {
        ElementRecord record{u"mrow", {}};
        std::u16string digits;
        for (char c : std::to_string(ResultCount()))
            digits.push_back(static_cast<char16_t>(c));
        record.SetAttribute(u"stacksize", digits);
        PushElement(std::move(record));
        pending_.push_back(nullptr);
    } else if (name == u"mfrac" || name == u"msub" || name == u"msup" || name == u"msubsup" ||
               name == u"munderover" || name == u"mroot" || name == u"munder" || name == u"mover") {
        PushElement(ElementRecord{std::u16string(name), {}});
    } else if (name == u"mtr") {
        PushElement(ElementRecord{u"mtr", {}});
        rowStarts_.push_back(ResultCount());
    } else if (name == u"mtable") {
        PushElement(ElementRecord{u"mtable", {}});
        tables_.emplace_back();
    } else if (name == u"mfenced") {
        ElementRecord record{u"mfenced", {}};
        record.SetAttribute(u"open", element->hasAttribute(u"open") ? std::u16string(element->getAttribute(u"open")) : u"(");
        record.SetAttribute(u"close",
                            element->hasAttribute(u"close") ? std::u16string(element->getAttribute(u"close")) : u")");
        record.SetAttribute(u"separators", element->hasAttribute(u"separators")
                                               ? std::u16string(element->getAttribute(u"separators"))
                                               : u",");
        PushElement(std::move(record));
        groupStarts_.push_back(ResultCount());
    } else if (name == u"math") {
        groupStarts_.push_back(ResultCount());
    }
}

void SCMuiObjectVisitor::EndElement(const xercesc::DOMElement* element)
{
    const std::u16string_view name = NameOf(element);
    if (annotationDepth_ > 0) {
        if (IsAnnotation(name))
            --annotationDepth_;
        return;
    }
    if (name == u"mrow") {
        const ElementRecord record = PopElement();
        bool grouped = false;
        if (PopPending() != nullptr && ResultCount() >= 2) {
            const MUIObject* big = ResultAt(ResultCount() - 2);
            const std::int32_t kind = big->GetKind();
            if (kind == MUIKind::Summation || kind == MUIKind::Integration) {
                const MUIObjectHandle body = PopResult();
                const MUIObjectHandle op = PopResult();
                const auto& limits = static_cast<const MUITernaryObject&>(*op);
                results_.push_back(kind == MUIKind::Integration
                                       ? Make<MUIIntegration>(limits.First(), limits.Second(), body)
                                       : Make<MUISummation>(limits.First(), limits.Second(), body));
                grouped = true;
            }
        }
        std::size_t start = 0;
        bool read = false;
        const std::u16string size = record.GetAttribute(u"stacksize");
        if (!size.empty() && size.size() < 19) {
            read = true;
            for (char16_t c : size) {
                if (c < u'0' || c > u'9')
                    read = false;
                else
                    start = start * 10 + static_cast<std::size_t>(c - u'0');
            }
        }
        if (read && !grouped && start < ResultCount()) {
            // In order, not one child at a time at the front: a row of
            // many tokens costs its length.
            results_.push_back(RowFrom(start));
        }
    } else if (HoldsInferredRow(name)) {
        std::size_t start = ResultCount();
        if (!inferredRowStarts_.empty()) {
            start = std::min(start, inferredRowStarts_.back());
            inferredRowStarts_.pop_back();
        }
        MUIObjectHandle row = RowFrom(start);
        results_.push_back(name == u"msqrt" ? Make<MUISqrt>(row) : row);
    } else if (name == u"msubsup") {
        PopElement();
        const MUIObjectHandle superscript = PopResult();
        const MUIObjectHandle subscript = PopResult();
        const MUIObjectHandle base = Operand(PopResult());
        results_.push_back(Make<MUISuperscript>(Make<MUISubscript>(base, subscript), superscript));
    } else if (name == u"mfrac" || name == u"msub" || name == u"msup") {
        PopElement();
        const MUIObjectHandle second = PopResult();
        const MUIObjectHandle first = PopResult();
        if (name == u"mfrac")
            results_.push_back(Make<MUIDivide>(first, second));
        else if (name == u"msub")
            results_.push_back(Make<MUISubscript>(Operand(first), second));
        else
            results_.push_back(Make<MUISuperscript>(Operand(first), second));
    } else if (name == u"mroot") {
        // The index-th root as the power 1/index: the layouts have no
        // radical with an index.
        PopElement();
        const MUIObjectHandle index = PopResult();
        const MUIObjectHandle base = Operand(PopResult());
        results_.push_back(Make<MUISuperscript>(base, Make<MUIDivide>(MUIStringHandleFromText(u"1"), index)));
    } else if (name == u"munder" || name == u"mover") {
        // An accent or a limit marks its base and is no operand of the
        // value: the base alone, as one operand.
        PopElement();
        PopResult();
        results_.push_back(Operand(PopResult()));
    } else if (name == u"munderover") {
        PopElement();
        const MUIObjectHandle upper = PopResult();
        const MUIObjectHandle lower = PopResult();
        const MUIObjectHandle op = PopResult();
        const std::u16string text = op->ToLinearText();
        if (text.size() == 1 && (text[0] == EntityCodeOf(u"&int;") || text[0] == EntityCodeOf(u"&sum;"))) {
            const MUIObjectHandle body = MUIStringHandleEmpty();
            results_.push_back(text[0] == EntityCodeOf(u"&int;") ? Make<MUIIntegration>(upper, lower, body)
                                                                 : Make<MUISummation>(upper, lower, body));
            SetPending(results_.back().Get());
        }
    } else if (name == u"mtr") {
        PopElement();
        if (!rowStarts_.empty()) {
            const std::size_t start = rowStarts_.back();
            rowStarts_.pop_back();
            if (!tables_.empty())
                tables_.back().push_back(ResultCount() > start ? ResultCount() - start : 0);
        }
    } else if (name == u"mtable") {
        PopElement();
        if (tables_.empty())
            return;
        const std::vector<std::size_t> rows = std::move(tables_.back());
        tables_.pop_back();
        std::size_t columns = 1;
        for (std::size_t cells : rows)
            columns = std::max(columns, cells);
        if (rows.empty()) {
            results_.push_back(MUIStringHandleEmpty());
            return;
        }
        RefHandle<MUIArray> grid = MUIArray::Construct(static_cast<std::int32_t>(rows.size()),
                                                       static_cast<std::int32_t>(columns));
        for (std::size_t r = rows.size(); r-- > 0;) {
            for (std::size_t c = rows[r]; c-- > 0;)
                grid->SetCell(static_cast<std::int32_t>(r), static_cast<std::int32_t>(c), PopResult());
        }
        results_.push_back(MUIObjectHandle(grid));
    } else if (name == u"mfenced") {
        const ElementRecord record = PopElement();
        const MUIObjectHandle content = FencedContent(record.GetAttribute(u"separators"));
        const std::u16string open = record.GetAttribute(u"open");
        if (open == u"|")
            results_.push_back(Make<MUIAbs>(content));
        else if (open == u"{")
            results_.push_back(Make<MUIPiecewise>(content));
        else
            results_.push_back(Make<MUIParentheses>(content));
    } else if (name == u"mi" || name == u"mo") {
        results_.push_back(MUIStringHandleFromText(TokenText(FirstChildValue(element))));
        tokens_.insert(results_.back().Get());
    } else if (name == u"mn") {
        results_.push_back(MUIStringHandleFromText(NumberText(TokenText(FirstChildValue(element)))));
        tokens_.insert(results_.back().Get());
    } else if (name == u"math") {
        // Its children form one row, as in an "mrow".
        std::size_t start = ResultCount();
        if (!groupStarts_.empty()) {
            start = std::min(start, groupStarts_.back());
            groupStarts_.pop_back();
        }
        result_ = RowFrom(start);
    }
}

namespace {

// The tokens a string writes, without the row around them.
std::u16string TokensOf(const MUIObject& string)
{
    std::u16string text = string.ToPresentationMathML();
    const std::u16string_view open = u"<mrow>", close = u"</mrow>";
    if (text.size() >= open.size() + close.size() && text.compare(0, open.size(), open) == 0 &&
        text.compare(text.size() - close.size(), close.size(), close) == 0)
        return text.substr(open.size(), text.size() - open.size() - close.size());
    return text;
}

} // namespace

MUIObjectHandle SCMuiObjectVisitor::RowFrom(std::size_t start)
{
    std::vector<MUIObjectHandle> children = PopResultsFrom(start);
    std::vector<MUIObjectHandle> merged;
    merged.reserve(children.size());
    auto isToken = [&](const MUIObjectHandle& child) {
        return tokens_.count(child.Get()) != 0 && child->GetKind() == MUIKind::String && !IsApplicationMark(*child);
    };
    for (std::size_t i = 0; i < children.size();) {
        std::size_t end = i;
        while (end < children.size() && isToken(children[end]))
            ++end;
        if (end - i >= 2) {
            std::u16string text, written;
            for (std::size_t j = i; j < end; ++j) {
                text += static_cast<const MUIString&>(*children[j]).GetText();
                written += TokensOf(*children[j]);
            }
            // Only where the string writes these very tokens again.
            const MUIObjectHandle joined = MUIStringHandleFromText(text);
            if (TokensOf(*joined) == written) {
                merged.push_back(joined);
                i = end;
                continue;
            }
        }
        // A run that does not join stays as it was, token by token.
        for (const std::size_t last = std::max(end, i + 1); i < last; ++i)
            merged.push_back(children[i]);
    }
    // A row around one row is that row.
    const bool several = children.size() >= 2 || (children.size() == 1 && rows_.count(children[0].Get()) != 0);
    for (const MUIObjectHandle& child : children) {
        tokens_.erase(child.Get());
        rows_.erase(child.Get());
    }
    MUIObjectHandle row = RowOf(std::move(merged));
    if (several)
        rows_.emplace(row.Get(), row);
    return row;
}

namespace {

// The text is one bracketed group: its first bracket closes at its end, as
// the rows this program writes around a power's base.
bool IsOneBracketedGroup(std::u16string_view text)
{
    if (text.size() < 2 || (text.front() != u'(' && text.front() != u'['))
        return false;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'(' || c == u'[')
            ++depth;
        else if ((c == u')' || c == u']') && --depth == 0)
            return i + 1 == text.size();
    }
    return false;
}

}  // namespace

MUIObjectHandle SCMuiObjectVisitor::Operand(const MUIObjectHandle& object)
{
    const auto found = rows_.find(object.Get());
    if (found == rows_.end())
        return object;
    rows_.erase(found);
    if (IsOneBracketedGroup(object->ToLinearText()))
        return object;
    return Make<MUIParentheses>(object);
}

// The children of an "mfenced" (MathML separates them with commas unless
// told otherwise; a separator list's last entry repeats).
MUIObjectHandle SCMuiObjectVisitor::FencedContent(const std::u16string& separatorText)
{
    std::size_t start = ResultCount();
    if (!groupStarts_.empty()) {
        start = std::min(start, groupStarts_.back());
        groupStarts_.pop_back();
    }
    std::vector<MUIObjectHandle> items = PopResultsFrom(start);
    if (items.empty())
        return MUIStringHandleEmpty();
    std::u16string separators;
    for (char16_t c : separatorText) {
        if (c != u' ')
            separators.push_back(c);
    }
    std::vector<MUIObjectHandle> row;
    row.reserve(2 * items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && !separators.empty())
            row.push_back(MUIStringHandleFromText(std::u16string(1, separators[std::min(i - 1, separators.size() - 1)])));
        row.push_back(items[i]);
    }
    return RowOf(std::move(row));
}

bool ParsePresentationMathML(MUIObjectHandle& out, const std::u16string& input)
{
    std::u16string text = input;
    RemoveAll(text, u'\t');
    RemoveAll(text, u'\n');
    RemoveAll(text, u'\r');
    RemoveAll(text, u'\f');
    ReplaceInvisibleOperatorReferences(text);
    ReplaceEntityReferences(text);
    vxXMLDOM dom;
    if (!dom.ParseString(text))
        return false;
    SCMuiObjectVisitor visitor;
    dom.Walk(visitor);
    out = visitor.GetResult();
    return true;
}
