// The item display style record: resolution of every getter, the three
// range-checked setters, pens, brushes, number formats and the copies of
// effective values.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "DisplayStyleTestSupport.h"

namespace {

using R = vxDisplayProperties;

// GetDashes hands out a pointer to the pen's own array, so the values are copied into a vector
// that no longer depends on the pen. A pen without dashes gives count 0 and so an empty vector.
std::vector<wxDash> Dashes(const wxPen& pen)
{
    wxDash* dashes = nullptr;
    const int count = pen.GetDashes(&dashes);
    return std::vector<wxDash>(dashes, dashes + count);
}

// The override bits of a record, as far as HasAnyOf can tell them.
vxPropertySet Overrides(const R& record)
{
    vxPropertySet set = 0;
    // HasAnyOf says yes as soon as one bit of the set it is given matches, so the bits are asked
    // for one at a time. A single call with several bits could not tell which of them is set.
    for (int bit = 0; bit < R::kPropertyBitCount; ++bit)
        if (record.HasAnyOf(R::Bit(bit)))
            set |= R::Bit(bit);
    return set;
}

}  // namespace

TEST_F(DisplayStyleTest, AFreshPointRecordFollowsTheDefaultsOnceTheyExist)
{
    // SetUp has freed the default table, so this record first answers the built-in black and size
    // 1. The same object must answer blue and 3 after ResetKindDefaults, which holds only if
    // getters consult the table at each call and not at construction.
    const R record;
    EXPECT_EQ(Text(record.GetPointColour(0)), Text(wxColour(0, 0, 0)));
    EXPECT_EQ(record.GetPointSize(0), 1);
    ResetKindDefaults();
    EXPECT_EQ(Text(record.GetPointColour(0)), Text(wxColour(0, 0, 255)));
    EXPECT_EQ(record.GetPointSize(0), 3);
    // A kind outside 0 to 35 answers the built-in value even now.
    for (int kind : {-1, 36, 1000}) {
        EXPECT_EQ(Text(record.GetPointColour(kind)), Text(wxColour(0, 0, 0))) << kind;
        EXPECT_EQ(record.GetPointSize(kind), 1) << kind;
    }
}

TEST_F(DisplayStyleTest, RangeCheckedSettersIgnoreValuesOutsideTheirRange)
{
    // Pointers to members let one loop drive three different properties. The getter's argument is
    // the kind, and the loop passes 0.
    struct Case {
        const char* name;
        void (R::*set)(std::int32_t);
        std::int32_t (R::*get)(int) const;
        int bit;
        int value;
        bool accepted;
    };
    // The rows sit on each bound and one step beyond it: 0 to 100 for transparency, 2 to 100 for
    // complexity, -359 to 359 for the angle.
    const Case cases[] = {
        {"transparency", &R::SetTransparency, &R::GetTransparency, R::kTransparencyBit, 101, false},
        {"transparency", &R::SetTransparency, &R::GetTransparency, R::kTransparencyBit, -1, false},
        {"transparency", &R::SetTransparency, &R::GetTransparency, R::kTransparencyBit, 100, true},
        {"transparency", &R::SetTransparency, &R::GetTransparency, R::kTransparencyBit, 0, true},
        {"complexity", &R::SetIvComplexity, &R::GetIvComplexity, R::kIvComplexityBit, 1, false},
        {"complexity", &R::SetIvComplexity, &R::GetIvComplexity, R::kIvComplexityBit, 101, false},
        {"complexity", &R::SetIvComplexity, &R::GetIvComplexity, R::kIvComplexityBit, 2, true},
        {"complexity", &R::SetIvComplexity, &R::GetIvComplexity, R::kIvComplexityBit, 100, true},
        {"angle", &R::SetAngleDegrees, &R::GetAngleDegrees, R::kAngleDegreesBit, 360, false},
        {"angle", &R::SetAngleDegrees, &R::GetAngleDegrees, R::kAngleDegreesBit, -360, false},
        {"angle", &R::SetAngleDegrees, &R::GetAngleDegrees, R::kAngleDegreesBit, -359, true},
        {"angle", &R::SetAngleDegrees, &R::GetAngleDegrees, R::kAngleDegreesBit, 359, true},
    };
    for (const Case& c : cases) {
        R fresh;
        (fresh.*c.set)(c.value);
        // A refused value must leave the override bit clear as well. A set bit would cut the
        // record off from its kind's default although nothing was stored.
        EXPECT_EQ(fresh.HasAnyOf(R::Bit(c.bit)), c.accepted) << c.name << " " << c.value;
        if (c.accepted) {
            EXPECT_EQ((fresh.*c.get)(0), c.value) << c.name;
        }
        // A refused value leaves an earlier one as it was.
        R set;
        (set.*c.set)(50);
        (set.*c.set)(c.value);
        // 50 lies inside all three ranges, so the first call is accepted in each row. For
        // transparency, 101 must then still read 50, while 100 must read 100.
        EXPECT_EQ((set.*c.get)(0), c.accepted ? c.value : 50) << c.name << " " << c.value;
    }
}

TEST_F(DisplayStyleTest, BrushAlphaFollowsTheTransparency)
{
    // Alpha is the opaque share of 255: transparency 40 leaves 60 percent, 255 * 60 / 100 = 153.
    // Transparency 1 gives 252.45, kept as 252.
    const std::pair<int, int> cases[] = {{100, 0}, {40, 153}, {0, 255}, {1, 252}};
    for (const auto& [transparency, alpha] : cases) {
        R record;
        record.SetFillColour(wxColour(10, 20, 30));
        record.SetFillStyle(112);
        record.SetTransparency(transparency);
        const wxBrush brush = record.MakeBrush(0);
        EXPECT_EQ(brush.GetColour().Alpha(), alpha) << transparency;
        // GetRGB leaves the alpha out, so the rebuilt colour is opaque again. Text prints alpha
        // too, and without this step the comparison would fail for each transparency but 0.
        EXPECT_EQ(Text(wxColour(brush.GetColour().GetRGB())), Text(wxColour(10, 20, 30)));
        EXPECT_EQ(brush.GetStyle(), 112);
        EXPECT_EQ(TransparencyToAlpha(transparency), alpha);
    }
    // The way back drops the fraction: alpha 128 leaves 127 of 255, which is 49.8 percent and must
    // come out as 49.
    const std::pair<int, int> back[] = {{0, 100}, {255, 0}, {153, 40}, {128, 49}};
    for (const auto& [alpha, transparency] : back)
        EXPECT_EQ(AlphaToTransparency(alpha), transparency) << alpha;
}

TEST_F(DisplayStyleTest, LineStylesBecomeDashedPens)
{
    R record;
    record.SetLineStyle(102);
    // The getter must return the code that was set, although the pen itself only knows a user dash
    // with an array of lengths.
    EXPECT_EQ(record.GetLineStyle(0), 102);
    EXPECT_EQ(record.GetOwnPen().GetStyle(), wxPENSTYLE_USER_DASH);
    EXPECT_EQ(Dashes(record.GetOwnPen()), (std::vector<wxDash>{18, 7}));

    struct Case {
        int code;
        wxPenStyle style;
        std::vector<wxDash> dashes;
    };
    // The dash lengths do not grow with the line width: code 102 gives 18 and 7 here at width 4,
    // just as it did above with no width set. Solid and transparent pens carry no dashes.
    const Case cases[] = {
        {100, wxPENSTYLE_SOLID, {}},          {101, wxPENSTYLE_USER_DASH, {3, 3}},
        {102, wxPENSTYLE_USER_DASH, {18, 7}}, {103, wxPENSTYLE_USER_DASH, {10, 3}},
        {104, wxPENSTYLE_USER_DASH, {10, 7, 3, 7}}, {106, wxPENSTYLE_TRANSPARENT, {}},
    };
    for (const Case& c : cases) {
        R styled;
        styled.SetLineColour(wxColour(1, 2, 3));
        styled.SetLineWidth(4);
        // The style is set last, so the checks below also show that switching to a dash pattern
        // keeps the width and colour set before it.
        styled.SetLineStyle(c.code);
        const wxPen pen = styled.MakePen(0);
        EXPECT_EQ(pen.GetStyle(), c.style) << c.code;
        EXPECT_EQ(Dashes(pen), c.dashes) << c.code;
        EXPECT_EQ(pen.GetWidth(), 4);
        EXPECT_EQ(Text(pen.GetColour()), Text(wxColour(1, 2, 3)));
    }
}

TEST_F(DisplayStyleTest, NumberFormatAddsTheDecimalPlacesFlag)
{
    // Type 1 adds 32 to the digits, type 0 adds nothing: 8 digits give 40 or 8. 31 is the largest
    // digit count that fits below the flag.
    const struct {
        int digits, type, format;
    } cases[] = {{8, 1, 40}, {8, 0, 8}, {0, 1, 32}, {31, 0, 31}};
    for (const auto& c : cases) {
        R record;
        record.SetDecimalDigits(c.digits);
        record.SetPrecisionType(c.type);
        EXPECT_EQ(record.GetNumberFormat(16), c.format) << c.digits << " " << c.type;
    }
    // Built-in: 8 digits, decimal places.
    EXPECT_EQ(R().GetNumberFormat(16), 40);
}

TEST_F(DisplayStyleTest, TablePartAndSmartboardModeHaveBitsOfTheirOwn)
{
    // With the default table freed, the bits seen here can come from the setters alone. Setting
    // one property must not raise the other's bit.
    R table;
    table.SetTableProperties(vxTableProperties());
    EXPECT_TRUE(table.HasAnyOf(R::Bit(R::kTablePropertiesBit)));
    EXPECT_FALSE(table.HasAnyOf(R::Bit(R::kSmartboardBit)));
    R smartboard;
    smartboard.SetSmartboard(true);
    EXPECT_FALSE(smartboard.HasAnyOf(R::Bit(R::kTablePropertiesBit)));
    EXPECT_TRUE(smartboard.GetSmartboard(7));
}

TEST_F(DisplayStyleTest, APropertyNoDefaultRecordHoldsAnswersItsBuiltInValue)
{
    ResetKindDefaults();
    for (int kind = 0; kind < kDisplayKindCount; ++kind) {
        // Even with the table filled, no kind's record carries this bit, so the lookup goes past
        // the table to the built-in false.
        EXPECT_FALSE(R::KindDefault(kind)->HasAnyOf(R::Bit(R::kPermanentBit))) << kind;
        EXPECT_FALSE(R().GetPermanent(kind)) << kind;
    }
    R own;
    own.SetPermanent(true);
    EXPECT_TRUE(own.GetPermanent(3));
}

// Each getter against a resolution written here from the record's table:
// the own value when its bit is set, else the kind default when that record
// has the bit, else the built-in value.
TEST_F(DisplayStyleTest, GettersResolveOwnValueThenKindDefaultThenBuiltIn)
{
    Rng rng(PrintedSeed("GettersResolveOwnValueThenKindDefaultThenBuiltIn"));
    const std::vector<PropertyCase>& properties = AllProperties();
    for (int round = 0; round < 24; ++round) {
        FreeKindDefaults();
        // Rounds 0, 4, 8 and so on run with no table at all, where a getter has to go straight
        // from the own value to the built-in one.
        const bool withTable = round % 4 != 0;
        std::map<std::pair<int, size_t>, std::string> defaults;
        if (withTable) {
            // The expected values assume that new default records hold no property until one is
            // set below. ResetKindDefaults would fill them with values that the map does not know.
            CreateKindDefaults();
            for (int kind = 0; kind < kDisplayKindCount; ++kind)
                for (size_t p = 0; p < properties.size(); ++p)
                    if (Uniform(rng, 0, 1) == 1) {
                        // An empty text means that the setter had to refuse the value. Nothing is
                        // noted then, so the getter is expected to fall through to the built-in
                        // value.
                        const std::string set = properties[p].setDefault(rng, true, kind);
                        if (!set.empty())
                            defaults[{kind, p}] = set;
                    }
        }
        R record;
        std::map<size_t, std::string> own;
        // About one property in three gets an own value, which leaves enough of them to be
        // answered from the table or the built-in values.
        for (size_t p = 0; p < properties.size(); ++p)
            if (Uniform(rng, 0, 2) == 0) {
                const std::string set = properties[p].setOwn(rng, true, record);
                if (!set.empty())
                    own[p] = set;
            }
        // The copy must carry the values and the override bits; a copy that lost a bit would
        // answer with the kind default instead.
        const R copy = record;
        // The loop runs one kind past each end of the table. Those kinds have no entry in the map,
        // so an own value or the built-in one is expected.
        for (int kind = -1; kind <= kDisplayKindCount; ++kind)
            for (size_t p = 0; p < properties.size(); ++p) {
                // Own values are looked up first: with an own line width of 7 and a kind default
                // of 12, the expected text is 7.
                std::string expected = properties[p].builtIn;
                if (own.count(p))
                    expected = own[p];
                else if (defaults.count({kind, p}))
                    expected = defaults[{kind, p}];
                ASSERT_EQ(properties[p].get(record, kind), expected)
                    << properties[p].name << " kind " << kind << " round " << round;
                ASSERT_EQ(properties[p].get(copy, kind), expected) << "copy: " << properties[p].name;
            }
    }
}

TEST_F(DisplayStyleTest, CopiesAreIndependentValues)
{
    R original;
    original.SetLineColour(wxColour(1, 2, 3));
    original.SetLineWidth(5);
    original.SetFillColour(wxColour(4, 5, 6));
    R copy = original;
    copy.SetLineColour(wxColour(200, 0, 0));
    copy.SetLineWidth(9);
    copy.SetFillStyle(106);
    EXPECT_EQ(Text(original.GetLineColour(0)), Text(wxColour(1, 2, 3)));
    EXPECT_EQ(original.GetLineWidth(0), 5);
    EXPECT_EQ(original.GetFillStyle(0), 100);
    // The value 100 is also the built-in fill style, so the getter alone could not show that the
    // original's bit stayed clear.
    EXPECT_FALSE(original.HasAnyOf(R::Bit(R::kFillStyleBit)));
    R assigned;
    assigned.Assign(copy);
    EXPECT_EQ(assigned.GetLineWidth(0), 9);
    // With the bits cleared and no default table, the width falls back from 9 to the built-in 1.
    assigned.ClearOverrides();
    EXPECT_EQ(Overrides(assigned), 0u);
    EXPECT_EQ(assigned.GetLineWidth(0), 1);
}

TEST_F(DisplayStyleTest, ResolvingForAKindGivesTheKindsDefaultStyle)
{
    ResetKindDefaults();
    Rng rng(PrintedSeed("ResolvingForAKindGivesTheKindsDefaultStyle"));
    const R pristine;
    for (int kind = 0; kind < kDisplayKindCount; ++kind) {
        R record;
        for (const PropertyCase& p : AllProperties())
            p.setOwn(rng, false, record);
        record.ResolveForKind(kind);
        // Each property was set beforehand, so equality shows two things: the bits that apply to
        // the kind are set, and the bits that do not apply are cleared.
        EXPECT_EQ(Overrides(record), PropertiesOfKind(kind)) << kind;
        for (const PropertyCase& p : AllProperties()) {
            const bool notCopied = p.bit == R::kPrecisionTypeBit || p.bit == R::kPlotPropertiesBit ||
                                   p.bit == R::kTablePropertiesBit;
            const bool applies = (PropertiesOfKind(kind) & R::Bit(p.bit)) != 0;
            // A property that does not apply has lost its bit, so it reads the kind default and
            // must match. The exceptions are skipped only where they apply, because there the
            // record answers with a value of its own.
            if (!applies || !notCopied) {
                EXPECT_EQ(p.get(record, kind), p.get(pristine, kind)) << p.name << " kind " << kind;
            }
        }
    }
    // Not copied: the math kind reports the constructed precision type, the
    // plot and table kinds their parts' own defaults.
    R math;
    math.SetPrecisionType(1);
    math.ResolveForKind(16);
    // The answer 0 is neither the 1 set above nor the built-in 1, so it must come from the
    // record's own reset field.
    EXPECT_EQ(math.GetPrecisionType(16), 0);
    R plots;
    plots.SetPlotProperties(RandomPlot(rng));
    plots.ResolveForKind(30);
    EXPECT_EQ(Text(plots.GetPlotProperties(30)), Text(vxPlotProperties()));
}

TEST_F(DisplayStyleTest, AResolvedCopyHoldsTheSourcesEffectiveValues)
{
    ResetKindDefaults();
    Rng rng(PrintedSeed("AResolvedCopyHoldsTheSourcesEffectiveValues"));
    for (int kind = 0; kind < kDisplayKindCount; ++kind) {
        R source;
        for (const PropertyCase& p : AllProperties())
            if (Uniform(rng, 0, 1) == 1)
                p.setOwn(rng, false, source);
        const R resolved = R::ConstructResolved(source, kind);
        // The source has only about half of its bits set, yet the copy must have all those of the
        // kind, since values taken from the defaults become its own.
        EXPECT_EQ(Overrides(resolved), PropertiesOfKind(kind)) << kind;
        for (const PropertyCase& p : AllProperties()) {
            // Permanent and precision type are not copied.
            if (p.bit == R::kPermanentBit || p.bit == R::kPrecisionTypeBit)
                continue;
            // Other properties are left out: the copy has no bit for them and reads the default,
            // while the source may still hold an own value.
            if (PropertiesOfKind(kind) & R::Bit(p.bit)) {
                EXPECT_EQ(p.get(resolved, kind), p.get(source, kind)) << p.name << " kind " << kind;
            }
        }
    }
}

TEST_F(DisplayStyleTest, StoringAsKindDefaultChangesOnlyThatKind)
{
    ResetKindDefaults();
    Rng rng(PrintedSeed("StoringAsKindDefaultChangesOnlyThatKind"));
    R record;
    for (const PropertyCase& p : AllProperties())
        p.setOwn(rng, false, record);
    const R fresh;
    std::vector<std::string> before;
    // The fresh record has no overrides, so reading it for kind 2 gives that kind's defaults as
    // they stand before the store.
    for (const PropertyCase& p : AllProperties())
        before.push_back(p.get(fresh, 2));
    record.StoreAsKindDefault(29);
    // Show arrowheads, tic count, hide symbol, congruence style and the permanent flag are not stored.
    const std::vector<int> notStored = {R::kShowArrowheadsBit, R::kTicCountBit, R::kHideSymbolBit,
                                        R::kAngleCongruenceStyleBit, R::kPermanentBit};
    for (size_t i = 0; i < AllProperties().size(); ++i) {
        const PropertyCase& p = AllProperties()[i];
        // The record holds random own values, so a match means that the default itself now has the
        // value.
        if (std::find(notStored.begin(), notStored.end(), p.bit) == notStored.end()) {
            EXPECT_EQ(p.get(fresh, 29), p.get(record, 29)) << p.name;
        }
        EXPECT_EQ(p.get(fresh, 2), before[i]) << p.name;
    }
}

TEST_F(DisplayStyleTest, DifferencesOfLineEquationStyleAndTraceTransparency)
{
    ResetKindDefaults();
    R a, b;
    EXPECT_FALSE(a.LineEquationStyleDiffers(b));
    // The own value equals the default that the other record falls back to. The comparison must go
    // by effective values, not by which bits are set.
    b.SetLineEquationStyle(a.GetLineEquationStyle(4));
    EXPECT_FALSE(a.LineEquationStyleDiffers(b));
    // The style is 0 or 1, so subtracting it from 1 gives the other one.
    b.SetLineEquationStyle(1 - a.GetLineEquationStyle(4));
    EXPECT_TRUE(a.LineEquationStyleDiffers(b));
    // The two records still differ in line equation style here, which must not count as a
    // difference in transparency.
    EXPECT_FALSE(a.TraceTransparencyDiffers(b));
    b.SetTransparency(40);  // the trace kind's default
    EXPECT_FALSE(a.TraceTransparencyDiffers(b));
    b.SetTransparency(41);
    EXPECT_TRUE(a.TraceTransparencyDiffers(b));
}
