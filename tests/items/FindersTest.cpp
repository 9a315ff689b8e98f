// Finding items: the point nearest a region's centre, and the item of an
// engine object through the document's lookup.
#include <gtest/gtest.h>

#include "DocumentOperations.h"
#include "numeric/s_region.h"

namespace {

TEST(Finders, ThePointNearestTheRegionsCentre)
{
    vxDoc doc;
    const vxItemShared right = ops::AddPoint(doc, 1, 0), left = ops::AddPoint(doc, -1, 0);
    ops::AddPoint(doc, 0, 3);  // outside
    const s_region around = s_region::ConstructFromPoints(s_vector(-2.0, -2.0), s_vector(2.0, 2.0));
    // Equally near: the one met first in priority order, the older one.
    EXPECT_EQ(doc.FindPointInRegion(around).lock(), right);
    const vxItemShared nearer = ops::AddPoint(doc, -0.5, 0.25);
    EXPECT_EQ(doc.FindPointInRegion(around).lock(), nearer);
    const s_region empty = s_region::ConstructFromPoints(s_vector(5.0, 5.0), s_vector(6.0, 6.0));
    EXPECT_EQ(doc.FindPointInRegion(empty).lock(), nullptr);
    EXPECT_EQ(doc.FindItemForObject(left->GetEngineObject(), true).lock(), left);
    EXPECT_EQ(std::static_pointer_cast<vxPoint>(left)->GetPosition().x.value, -1.0);
}

} // namespace
