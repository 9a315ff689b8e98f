// Small figures and texts of the element tests: points and segments made
// through undoable steps, snapshot texts, the items of one class.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "FigureStepsTestSupport.h"
#include "FigureTextSupport.h"
#include "FileFormatTestSupport.h"
#include "document/vxDoc.h"
#include "document/vxDocUndo.h"
#include "document/vxDocXmlCommand.h"
#include "fileformat/vxFigureSnapshotIO.h"
#include "engine/symgeom/SymVector.h"
#include "fileformat/vxDocIO.h"
#include "symbolic/nodes/SymScalar.h"
#include "toolkit/WxText.h"

using figsteps::Int;
using figsteps::Pair;
using figsteps::Point;
using figsteps::Scalar;
using figsteps::Segment;

template <class T>
std::vector<std::shared_ptr<T>> ItemsOf(vxDoc& doc)
{
    std::vector<std::shared_ptr<T>> out;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items())
        if (auto t = std::dynamic_pointer_cast<T>(item))
            out.push_back(t);
    return out;
}
