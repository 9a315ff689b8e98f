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
    return top;
}

MUIObject* SCMuiObjectVisitor::ResultAt(std::size_t index) const
{
    return index < results_.size() ? results_[index].Get() : nullptr;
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

void SCMuiObjectVisitor::StartElement(const xercesc::DOMElement* element)
{
    const std::u16string_view name = NameOf(element);
    if (name == u"mrow") {
        ElementRecord record{u"mrow", {}};
        std::u16string digits;
        for (char c : std::to_string(ResultCount()))
            digits.push_back(static_cast<char16_t>(c));
        record.SetAttribute(u"stacksize", digits);
        PushElement(std::move(record));
        pending_.push_back(nullptr);
    } else if (name == u"msqrt" || name == u"mfrac" || name == u"msub" || name == u"msup" || name == u"munderover") {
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
        PushElement(std::move(record));
    }
}

void SCMuiObjectVisitor::EndElement(const xercesc::DOMElement* element)
{
    const std::u16string_view name = NameOf(element);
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
        if (read && !grouped && start + 1 < ResultCount()) {
            RefHandle<MUILinearObject> row(new MUILinearObject());
            while (ResultCount() > start)
                row->PrependChild(PopResult());
            results_.push_back(MUIObjectHandle(row));
        }
    } else if (name == u"msqrt") {
        PopElement();
        results_.push_back(Make<MUISqrt>(PopResult()));
    } else if (name == u"mfrac" || name == u"msub" || name == u"msup") {
        PopElement();
        const MUIObjectHandle second = PopResult();
        const MUIObjectHandle first = PopResult();
        if (name == u"mfrac")
            results_.push_back(Make<MUIDivide>(first, second));
        else if (name == u"msub")
            results_.push_back(Make<MUISubscript>(first, second));
        else
            results_.push_back(Make<MUISuperscript>(first, second));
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
        const MUIObjectHandle content = PopResult();
        const std::u16string open = record.GetAttribute(u"open");
        if (open == u"|")
            results_.push_back(Make<MUIAbs>(content));
        else if (open == u"{")
            results_.push_back(Make<MUIPiecewise>(content));
        else
            results_.push_back(Make<MUIParentheses>(content));
    } else if (name == u"mi" || name == u"mn" || name == u"mo") {
        results_.push_back(MUIStringHandleFromText(FirstChildValue(element)));
    } else if (name == u"math") {
        result_ = PopResult();
    }
}

bool ParsePresentationMathML(MUIObjectHandle& out, const std::u16string& input)
{
    std::u16string text = input;
    RemoveAll(text, u'\t');
    RemoveAll(text, u'\n');
    RemoveAll(text, u'\r');
    RemoveAll(text, u'\f');
    ReplaceEntityReferences(text);
    vxXMLDOM dom;
    if (!dom.ParseString(text))
        return false;
    SCMuiObjectVisitor visitor;
    dom.Walk(visitor);
    out = visitor.GetResult();
    return true;
}
