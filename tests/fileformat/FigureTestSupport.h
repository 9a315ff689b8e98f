// Small figures and texts of the element tests: points and segments made
// through undoable steps, snapshot texts, the items of one class.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "FileFormatTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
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

template <class T>
std::vector<std::shared_ptr<T>> ItemsOf(vxDoc& doc)
{
    std::vector<std::shared_ptr<T>> out;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (auto t = std::dynamic_pointer_cast<T>(item))
            out.push_back(t);
    return out;
}

