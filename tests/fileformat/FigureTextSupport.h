// The figure texts of a document as the tests compare them: the snapshot
// text, as UTF-8, with the request ids cut out; the document's history.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "FileFormatTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxDocXmlCommand.h"
#include "fileformat/vxDocIO.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "items/vxAttachedItem.h"
#include "toolkit/WxText.h"

inline std::string Narrow(const std::u16string& text) { return std::string(ToWxString(text).utf8_str()); }

inline std::u16string SnapshotText(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteSnapshotText(doc, bytes));
    return Utf16(bytes);
}

// The text with the request ids cut out: a value read from the text has
// none, and a restored measurement still pending asks again under a new one.
inline std::string WithoutRequestIds(const std::u16string& text)
{
    return std::regex_replace(Narrow(text), std::regex(R"re((value[01]?_id)="-?[0-9]+")re"), "$1=\"#\"");
}

// A paste makes its items in an order of its own: the snapshot's record of
// the order the items were made in is left out of comparing its contents.
inline std::string WithoutCreationOrder(const std::string& text)
{
    return std::regex_replace(text, std::regex(R"re(\s*<creation_order>[^<]*</creation_order>)re"), "");
}

inline vxDocXmlCommandProcessor& CommandHistory(vxDoc& doc)
{
    return *static_cast<vxDocXmlCommandProcessor*>(doc.GetCommandProcessor());
}

// The text with every decimal number cut out, and those numbers: a read
// re-solves the figure, and the solver may move a point (and the value of
// a variable a result holds) by 1e-10.
inline std::pair<std::string, std::vector<double>> SplitNumbers(const std::string& text)
{
    static const std::regex number(R"(-?[0-9]+\.[0-9]+(e-?[0-9]+)?)");
    std::pair<std::string, std::vector<double>> out;
    out.first = std::regex_replace(text, number, "#");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        out.second.push_back(std::stod(it->str()));
    return out;
}

// The same text but for numbers within the tolerance of each other.
inline void ExpectNearlySameText(const std::string& actual, const std::string& expected, const std::string& where,
                                 double tolerance = 1e-9)
{
    const auto a = SplitNumbers(actual), e = SplitNumbers(expected);
    EXPECT_EQ(a.first, e.first) << where;
    ASSERT_EQ(a.second.size(), e.second.size()) << where;
    for (std::size_t i = 0; i < a.second.size(); ++i)
        EXPECT_NEAR(a.second[i], e.second[i], tolerance) << where << " number " << i;
}

inline void ExpectNearlySameText(const std::u16string& actual, const std::u16string& expected, const std::string& where,
                                 double tolerance = 1e-9)
{
    ExpectNearlySameText(Narrow(actual), Narrow(expected), where, tolerance);
}

// How a position of the history is compared with the text it had: the
// texts as they are now and as recorded, and where.
using TextComparison = std::function<void(const std::u16string&, const std::u16string&, const std::string&)>;

inline void ExpectSameTextButRequestIds(const std::u16string& actual, const std::u16string& expected,
                                        const std::string& where)
{
    EXPECT_EQ(WithoutRequestIds(actual), WithoutRequestIds(expected)) << where;
}

// Runs the named steps, each an undoable addition the figure text records,
// then walks the history back and forth: every position gives back the
// snapshot text it had. Settle (when given) runs before each text is taken
// and must succeed.
inline void ExpectStepsUndoAndRedoToTheirSnapshots(vxDoc& doc,
                                                   std::vector<std::pair<std::string, std::function<void()>>>& steps,
                                                   const TextComparison& compare = ExpectSameTextButRequestIds,
                                                   const std::function<bool()>& settle = nullptr)
{
    std::vector<std::u16string> texts;
    std::vector<std::string> names;
    for (auto& [name, step] : steps) {
        step();
        ASSERT_FALSE(testing::Test::HasFatalFailure()) << name;
        if (settle)
            ASSERT_TRUE(settle()) << name;
        texts.resize(static_cast<std::size_t>(CommandHistory(doc).GetCurrentIndex()) + 1);
        names.resize(texts.size());
        texts.back() = SnapshotText(doc);
        names.back() = name;
    }
    auto check = [&](const char* way) {
        const std::size_t at = static_cast<std::size_t>(CommandHistory(doc).GetCurrentIndex());
        if (at < texts.size() && !texts[at].empty()) {
            if (settle)
                ASSERT_TRUE(settle()) << way << " to " << names[at];
            compare(SnapshotText(doc), texts[at], std::string(way) + " to " + names[at]);
        }
    };
    while (CommandHistory(doc).CanUndo()) {
        ASSERT_TRUE(CommandHistory(doc).Undo());
        check("undo");
    }
    while (CommandHistory(doc).CanRedo()) {
        ASSERT_TRUE(CommandHistory(doc).Redo());
        check("redo");
    }
}

// Each attached item's kind and where its first label is.
struct LabelPlace {
    std::string kind;
    s_point at;
};

inline std::vector<LabelPlace> LabelPlaces(vxDoc& doc)
{
    std::vector<LabelPlace> out;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (auto* attached = dynamic_cast<vxAttachedItem*>(item.get()))
            out.push_back({item->GetTypeName().utf8_string(), attached->GetLabelPosition(0)});
    return out;
}
