// Small figures and texts of the element tests: points and segments made
// through undoable steps, snapshot texts, the items of one class.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "FileFormatTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "document/vxDocXmlCommand.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "engine/symgeom/SymVector.h"
#include "fileformat/vxDocIO.h"
#include "symbolic/nodes/SymScalar.h"
#include "toolkit/WxText.h"

inline std::string Narrow(const std::u16string& text) { return std::string(ToWxString(text).utf8_str()); }

inline std::u16string SnapshotText(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteSnapshotText(doc, bytes));
    return Utf16(bytes);
}

inline vxValue Scalar(double x)
{
    return vxValue::ConstructExpression(SymExpression(SymScalar::ConstructReal(SCReal(x))), 0);
}
inline SymScalar Int(int n) { return SymScalar::ConstructInt(n); }
inline vxValue Pair(int x, int y) { return vxValue::ConstructExpression(SymExpression(SymPoint(Int(x), Int(y))), 0); }

inline vxItemShared Point(vxDoc& doc, double x, double y)
{
    vxDocUndo undo(&doc, "Add Point");
    const vxItemShared p = doc.AddPointItem(doc.GetFigureEngine()->AddPoint(x, y)).lock();
    undo.Commit();
    return p;
}

inline vxItemShared Segment(vxDoc& doc, const vxItemShared& a, const vxItemShared& b)
{
    vxDocUndo undo(&doc, "Add Segment");
    const vxItemShared s =
        doc.AddLineSegmentItem(doc.GetFigureEngine()->AddSegment(a->GetEngineObject(), b->GetEngineObject()), {a, b})
            .lock();
    undo.Commit();
    return s;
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

template <class T>
std::vector<std::shared_ptr<T>> ItemsOf(vxDoc& doc)
{
    std::vector<std::shared_ptr<T>> out;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (auto t = std::dynamic_pointer_cast<T>(item))
            out.push_back(t);
    return out;
}


inline vxDocXmlCommandProcessor& CommandHistory(vxDoc& doc)
{
    return *static_cast<vxDocXmlCommandProcessor*>(doc.GetCommandProcessor());
}

// Runs the named steps, each an undoable addition the figure text records,
// then walks the history back and forth: every position gives back the
// snapshot text it had (request ids aside).
inline void ExpectStepsUndoAndRedoToTheirSnapshots(
    vxDoc& doc, std::vector<std::pair<std::string, std::function<void()>>>& steps)
{
    std::vector<std::u16string> texts;
    std::vector<std::string> names;
    for (auto& [name, step] : steps) {
        step();
        ASSERT_FALSE(testing::Test::HasFatalFailure()) << name;
        ASSERT_TRUE(vxFigureSnapshotIO::WritesWholeDocument(doc)) << name;
        texts.resize(static_cast<std::size_t>(CommandHistory(doc).GetCurrentIndex()) + 1);
        names.resize(texts.size());
        texts.back() = SnapshotText(doc);
        names.back() = name;
    }
    auto check = [&](const char* way) {
        const std::size_t at = static_cast<std::size_t>(CommandHistory(doc).GetCurrentIndex());
        if (at < texts.size() && !texts[at].empty()) {
            EXPECT_EQ(WithoutRequestIds(SnapshotText(doc)), WithoutRequestIds(texts[at])) << way << " to " << names[at];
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
