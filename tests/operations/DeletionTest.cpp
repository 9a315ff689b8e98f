// Deleting a point takes everything that depends on it: measurements,
// annotations, masses, forces and springs, as well as segments and labels;
// nothing left refers to a missing item or engine object; undo brings the
// figure back, redo removes it again, and the snapshot after the deletion
// equals the figure after redo.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "DocOpsTestSupport.h"
#include "MechanicsTestSupport.h"
#include "fileformat/vxDocIO.h"
#include "items/ItemReferences.h"

namespace {

using ops::History;

// The snapshot text as UTF-8, without the request ids of pending results (a
// restored measurement asks again under a new one).
std::string Snapshot(vxDoc& doc)
{
    std::string bytes;
    EXPECT_TRUE(vxDocIO::WriteSnapshotText(doc, bytes));
    const std::string text(wxString(bytes.data(), wxMBConvUTF16LE(), bytes.size()).utf8_str());
    return std::regex_replace(text, std::regex(R"re((value[01]?_id)="-?[0-9]+")re"), "$1=\"#\"");
}

// A (0, 0), B (3, 0.2), C (0.5, 4) with labels; segments AB, BC, CA.
struct Triangle {
    vxDoc doc;
    vxItemShared a, b, c, ab, bc, ca;
    Triangle()
    {
        a = ops::AddPointWithLabel(doc, 0, 0);
        b = ops::AddPointWithLabel(doc, 3, 0.2);
        c = ops::AddPointWithLabel(doc, 0.5, 4);
        ab = standin::AddSegmentItem(doc, a, b);
        bc = standin::AddSegmentItem(doc, b, c);
        ca = standin::AddSegmentItem(doc, c, a);
    }
};

TEST(Deletion, APointTakesEveryItemThatDependsOnIt)
{
    const vxResultSettings settings = vxResultSettings::ConstructDefault();
    struct Case {
        const char* what;
        // Adds the dependants; answers the items that must go with A.
        std::function<std::vector<vxItemWeak>(Triangle&)> add;
    };
    const Case cases[] = {
        {"a distance measurement of C and A and an angle measurement of AB and CA",
         [&](Triangle& t) {
             return std::vector<vxItemWeak>{
                 t.doc.AddDistanceMeasure(t.c, t.a, 0, nullptr, &settings, true),
                 t.doc.AddAngleMeasure(ktAngleQuadrant(false, false), t.ab, t.ca, 0, nullptr, &settings, true)};
         }},
        {"real-valued measurements of A's coordinates and of AB's direction",
         [&](Triangle& t) {
             return std::vector<vxItemWeak>{
                 t.doc.AddCoordinateMeasure(t.a, 1, nullptr, &settings, true),
                 t.doc.AddDirectionMeasure(t.ab, 0, 1, nullptr, &settings, true)};
         }},
        {"annotations of a distance, a coordinate and an angle",
         [&](Triangle& t) {
             return std::vector<vxItemWeak>{
                 t.doc.AddDistanceAnnotation(t.a, t.b, MUIStringHandleFromText(u"d")),
                 t.doc.AddCoordinateAnnotation(t.a, MUIStringHandleFromText(u"p")),
                 t.doc.AddAngleAnnotation(ktAngleQuadrant(true, false), t.ab, t.bc, MUIStringHandleFromText(u"w"))};
         }},
        {"a mass and a force on A",
         [&](Triangle& t) {
             return std::vector<vxItemWeak>{t.doc.AddMass(t.a, mech::Scalar(2)),
                                            t.doc.AddAppliedForce(t.a, mech::Pair(0, -3))};
         }},
        {"a spring from A to C",
         [&](Triangle& t) {
             vxSpringDamperActuatorParameters record;
             record.springPresent = true;
             record.springConstant = SymScalar::ConstructInt(5);
             record.springLength = SymScalar::ConstructInt(2);
             return std::vector<vxItemWeak>{t.doc.AddSpringDamperActuator(t.a, t.c, record)};
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Triangle t;
        const std::vector<vxItemWeak> dependants = test.add(t);
        for (const vxItemWeak& d : dependants)
            ASSERT_TRUE(standin::InDocument(t.doc, d)) << "made";
        const std::string before = CanonicalDump(t.doc);
        const std::size_t count = t.doc.GetItemSet()->priority.Size();
        // The test keeps holding A, AB and CA, as a view or a dialog may.
        const vxItemWeak a = t.a, ab = t.ab, ca = t.ca;
        standin::SelectOnly(t.doc, {t.a});
        t.doc.DeleteSelection();

        for (const vxItemWeak& d : dependants)
            EXPECT_FALSE(standin::InDocument(t.doc, d));
        EXPECT_FALSE(standin::InDocument(t.doc, a));
        EXPECT_FALSE(standin::InDocument(t.doc, ab));
        EXPECT_FALSE(standin::InDocument(t.doc, ca));
        // A, its label, AB and CA, and every dependant.
        EXPECT_EQ(t.doc.GetItemSet()->priority.Size(), count - 4 - dependants.size());
        EXPECT_EQ(MissingReferences(t.doc), "");
        EXPECT_EQ(standin::LastStepName(t.doc), "Remove Items");
        const std::string after = CanonicalDump(t.doc);
        const std::string textAfter = Snapshot(t.doc);

        ASSERT_TRUE(History(t.doc).Undo()) << t.doc.GetLastRestoreError();
        EXPECT_EQ(CanonicalDump(t.doc), before);
        EXPECT_EQ(MissingReferences(t.doc), "");
        ASSERT_TRUE(History(t.doc).Redo()) << t.doc.GetLastRestoreError();
        EXPECT_EQ(CanonicalDump(t.doc), after);
        EXPECT_EQ(Snapshot(t.doc), textAfter);
        EXPECT_EQ(MissingReferences(t.doc), "");
    }
}

} // namespace
