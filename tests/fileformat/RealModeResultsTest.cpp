// Measurements in real mode read their numbers from the drawn figure and the
// document's mechanics model: a figure saved and opened again shows every
// one of them with the value it showed before saving, at once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <wx/filename.h>

#include "FigureStepsTestSupport.h"
#include "FigureTextSupport.h"
#include "FileFormatTestSupport.h"
#include "operations/MechanicsTestSupport.h"
#include "fileformat/vxDocIO.h"
#include "document/vxDisplayProperties.h"
#include "items/vxDirection.h"
#include "items/vxEquation.h"
#include "items/vxMechanicsMeasures.h"
#include "toolkit/WxText.h"

namespace {

// The texts every result of the document's measurements shows, by kind.
std::vector<std::string> ShownResults(vxDoc& doc)
{
    std::vector<std::string> shown;
    for (const vxItemShared& item : doc.GetItemSet()->priority.Items()) {
        if (dynamic_cast<vxItemSymbolicResult*>(item.get()) == nullptr)
            continue;
        for (int i = 0; i < item->GetResultCount(); ++i) {
            vxResult r;
            item->GetResultAt(r, i);
            shown.push_back(item->GetTypeName().utf8_string() + " " + std::to_string(i) + ": " +
                            Narrow(ValueLinearText(r.GetLatestValue())));
        }
    }
    return shown;
}

}  // namespace

TEST(RealModeResults, AnOpenedFigureShowsEveryMeasuredNumberItShowedBeforeSaving)
{
    vxDoc doc;
    const vxItemShared o = figsteps::Point(doc, 0, 0), p = figsteps::Point(doc, 2, 0.5);
    const vxItemShared q = figsteps::Point(doc, 3, 3), r = figsteps::Point(doc, 4, 1);
    const vxItemShared bar = figsteps::Segment(doc, o, p), other = figsteps::Segment(doc, q, r);
    const vxItemShared held = figsteps::Segment(doc, q, figsteps::Point(doc, 5, 4));
    const vxItemShared distance = doc.AddDistanceConstraint(q, r, figsteps::Scalar(2.5)).lock();
    const vxItemShared direction = doc.AddDirectionConstraint(held, vxDirection::kDirection, figsteps::Scalar(0.5)).lock();
    ASSERT_TRUE(distance && direction);
    ASSERT_FALSE(doc.AddMass(p, figsteps::Scalar(3.0)).expired());
    ASSERT_FALSE(doc.AddMass(r, figsteps::Scalar(1.0)).expired());
    ASSERT_FALSE(doc.AddSpringDamperActuator(p, q, figsteps::Parts(doc, true, false, false)).expired());
    ASSERT_FALSE(doc.AddVelocityAcceleration(distance, figsteps::Scalar(1.0), figsteps::Scalar(0.0)).expired());
    // Every measurement in real mode (type 1).
    const std::vector<vxItemShared> measures = {
        doc.AddDistanceMeasure(o, r, 1, nullptr, nullptr, false).lock(),
        doc.AddAngleMeasure(ktAngleQuadrant(true, true), bar, other, 1, nullptr, nullptr, false).lock(),
        doc.AddPinReactionMeasure(p, bar, 1, nullptr, nullptr, false).lock(),
        doc.AddReactionForceMeasure(distance, 1, nullptr, nullptr, false).lock(),
        doc.AddResultantAcceleration(direction, 1, nullptr, nullptr, false).lock(),
        doc.AddVelocityAccelerationMeasure(r, 1, nullptr, nullptr, nullptr, nullptr, false).lock(),
    };
    for (const vxItemShared& m : measures) {
        ASSERT_TRUE(m);
        ASSERT_EQ(mech::WaitForResult(doc, m).status, vxResultComplete) << m->GetTypeName();
    }
    const std::vector<std::string> before = ShownResults(doc);
    ASSERT_EQ(before.size(), 7u);
    // The figure gives each a number of its own: no zero among them.
    for (const std::string& shown : before)
        EXPECT_EQ(shown.find(": 0"), std::string::npos) << shown;

    const wxString path = wxFileName::CreateTempFileName("real") + ".qv";
    wxString error;
    ASSERT_TRUE(vxDocIO::SaveDocumentFile(doc, path, error)) << error;
    vxDoc opened;
    ASSERT_TRUE(vxDocIO::LoadDocument(opened, path, true));
    EXPECT_EQ(ShownResults(opened), before) << "right after opening";
    vxDoc throughTheDocument;
    ASSERT_TRUE(throughTheDocument.OnOpenDocument(path));
    EXPECT_EQ(ShownResults(throughTheDocument), before) << "opened as the document opens files";
    wxRemoveFile(path);
    // An undo and a redo read the figure back from its records.
    ASSERT_TRUE(doc.GetCommandProcessor()->Undo());
    ASSERT_TRUE(doc.GetCommandProcessor()->Redo());
    EXPECT_EQ(ShownResults(doc), before) << "after an undo and a redo";
}

// A line's (and a circle's) equation measured as numbers shows one text: as
// it is made, after the figure is solved again and after it is saved and
// opened.
TEST(RealModeResults, ALineEquationShowsTheSameTextWhenMadeSolvedAndReopened)
{
    for (const bool slopeForm : {false, true}) {
        SCOPED_TRACE(slopeForm ? "slope form" : "general form");
        vxDoc doc;
        const vxItemShared a = figsteps::Point(doc, 0.5, 1), b = figsteps::Point(doc, 3, 2.25);
        const vxItemShared segment = figsteps::Segment(doc, a, b);
        const vxItemShared line = doc.AddLineInfinite(s_line(s_vector(0.6, 0.8), SCReal(-1.0)), {}).lock();
        const vxItemShared circle = doc.AddCircle(a, b).lock();
        ASSERT_TRUE(line && circle);
        std::vector<vxItemShared> measures;
        for (const vxItemShared& curve : {segment, line, circle}) {
            const vxItemShared m = doc.AddEquationMeasure(curve, vxEquation::kImplicit, 1, nullptr, nullptr, false).lock();
            ASSERT_TRUE(m);
            if (slopeForm) {
                vxDisplayProperties style = m->GetDisplayProperties();
                style.SetLineEquationStyle(1);
                m->SetDisplayProperties(style);
            }
            ASSERT_EQ(mech::WaitForResult(doc, m).status, vxResultComplete);
            measures.push_back(m);
        }
        const auto shown = [](vxDoc& document) {
            std::vector<std::string> texts;
            for (const vxItemShared& item : document.GetItemSet()->priority.Items())
                if (auto* equation = dynamic_cast<vxEquationMeasure*>(item.get()))
                    texts.push_back(Narrow(ValueLinearText(equation->GetDisplayedEquation().GetLatestValue())));
            return texts;
        };
        const std::vector<std::string> made = shown(doc);
        ASSERT_EQ(made.size(), 3u);
        doc.UpdateNumericResults();
        EXPECT_EQ(shown(doc), made) << "solved again";

        const wxString path = wxFileName::CreateTempFileName("real") + ".qv";
        wxString error;
        ASSERT_TRUE(vxDocIO::SaveDocumentFile(doc, path, error)) << error;
        vxDoc opened, loaded;
        ASSERT_TRUE(opened.OnOpenDocument(path));
        ASSERT_TRUE(vxDocIO::LoadDocument(loaded, path, true));
        wxRemoveFile(path);
        EXPECT_EQ(shown(opened), made) << "reopened";
        EXPECT_EQ(shown(loaded), made) << "read through the file entry point";
    }
}
