// The test-program writer on small figure files: what the reader takes from
// a figure, the order and shape of the generated blocks, the names it makes
// and how text from a figure is kept from becoming code.
#include <gtest/gtest.h>

#include <cstdio>

#include <wx/mstream.h>
#include <wx/zstream.h>

#include "TestProgramTestSupport.h"
#include "commands/vxTestCPP.h"

using namespace testprog;

namespace {

std::string DistanceMeasure(const std::string& id, const std::string& a, const std::string& b,
                            const std::string& value)
{
    return "<distance_measure id=\"" + id + "\">" + Parent(a) + Parent(b) + Value("value", value) +
           "</distance_measure>";
}

std::string DistanceConstraint(const std::string& id, const std::string& a, const std::string& b,
                               const std::string& values)
{
    return "<distance_constraint id=\"" + id + "\">" + Parent(a) + Parent(b) + values + "</distance_constraint>";
}

const std::string kTwoPoints = Point("1", "A", "0", "0") + Point("2", "B", "3", "4");

} // namespace

TEST(TestDescriptionReader, FunctionNamesFollowTheDocumentName)
{
    const struct {
        const char16_t* document;
        const char16_t* function;
    } cases[] = {
        {u"Test (1).qv", u"Test_1"}, {u"My figure", u"My_figure"}, {u"a.b.c", u"a"},
        {u"(x) y.qv", u"x_y"},       {u"", u""},                   {u".qv", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vxTestCPP::TXH_Document::FunctionName(c.document), c.function);

    const std::vector<std::string> lines =
        Lines(Generate(TempDir("names"), {{"one.xml", Figure("Test (1).qv", "")}, {"two.xml", Figure("Plain", "")}}));
    EXPECT_GE(Find(lines, "void Test_1()"), 0);
    EXPECT_GE(Find(lines, "void Plain()"), 0);
}

TEST(TestDescriptionReader, CompressedFileContributesNothing)
{
    wxMemoryOutputStream memory;
    {
        wxZlibOutputStream zlib(memory);
        const std::string text = Figure("Packed", kTwoPoints + DistanceMeasure("3", "1", "2", "5"));
        zlib.Write(text.data(), text.size());
    }
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    const std::vector<std::string> lines = Lines(Generate(TempDir("compressed"), {{"packed.qv", bytes}}));
    EXPECT_EQ(FindPrefix(lines, "void "), -1);
    EXPECT_EQ(FindPrefix(lines, "\t// Add point"), -1);
    const int main = Find(lines, "int main(int argc, char **argv)");
    ASSERT_GE(main, 0);
    EXPECT_EQ(lines[main + 2], "\treturn TestFailureCount() == 0 ? 0 : 1;");
}

TEST(TestDescriptionReader, AngleElementsKeepTheLastReadableQuadrant)
{
    auto angle = [](const std::string& element, const std::string& id, const std::string& quadrant) {
        return "<" + element + " id=\"" + id + "\"" + (quadrant.empty() ? "" : " quadrant=\"" + quadrant + "\"") +
               ">" + Parent("s1") + Parent("s2") + Value("value", "1") + "</" + element + ">";
    };
    const std::string body = angle("angle_constraint", "c1", "") + angle("angle_constraint", "c2", "3") +
                             angle("angle_constraint", "c3", "") + angle("angle_constraint", "c4", "2x") +
                             angle("angle_constraint", "c5", "-2") + angle("angle_measure", "m1", "") +
                             angle("angle_measure", "m2", "99999999999");
    const std::vector<std::string> lines = Lines(Generate(TempDir("quadrant"), {{"q.xml", Figure("Q", body)}}));
    // The first one reads none and starts from 0; each handler keeps its own.
    const struct {
        const char* id;
        const char* index;
    } cases[] = {{"c1", "0"}, {"c2", "3"}, {"c3", "3"}, {"c4", "3"}, {"c5", "-2"}, {"m1", "0"}, {"m2", "0"}};
    for (const auto& c : cases)
        EXPECT_GE(Find(lines, std::string("\tq") + c.id + ".SetIndex(" + c.index + ");"), 0) << c.id;
}

TEST(TestDescriptionReader, ElementStateRules)
{
    const std::string dir = TempDir("state");
    vxTestCPP::TestProgramWriter writer;
    ASSERT_TRUE(writer.Open(dir + "out.cpp"));
    // A later value of one name wins; a stray parent joins the current list
    // until the next value element empties it.
    const std::string body = kTwoPoints + DistanceConstraint("3", "1", "2", Value("value", "2") + Value("value", "7")) +
                             Parent("9") + DistanceMeasure("4", "2", "1", "5");
    WriteBytes(dir + "s.xml", Figure("S", body.substr(0, body.find("<distance_measure"))));
    writer.ProcessFile(dir + "s.xml");
    EXPECT_EQ(writer.GetParent(0), u"1");
    EXPECT_EQ(writer.GetParent(2), u"9");
    EXPECT_EQ(writer.GetParent(3), u"");
    WriteBytes(dir + "t.xml", Figure("T", body));
    writer.ProcessFile(dir + "t.xml");
    EXPECT_EQ(writer.GetParent(0), u"2");
    EXPECT_EQ(writer.GetParent(2), u"");
    writer.WriteMain();
    ASSERT_TRUE(writer.Close());
    const std::vector<std::string> lines = Lines(ReadBytes(dir + "out.cpp"));
    EXPECT_GE(Find(lines, "\tSymScalar kt3=CreateSymScalar(\"7\");"), 0);
    EXPECT_EQ(Find(lines, "\tSymScalar kt3=CreateSymScalar(\"2\");"), -1);
    EXPECT_GE(Find(lines, "\tSymScalar kt4=engine.MeasureDistance(obj2, obj1);"), 0);
}

TEST(TestDescriptionReader, AStoredVectorGivesTheCoordinateConstraintItsComponents)
{
    const std::string vector = "<symscalar name=\"value\"><![CDATA[<math><vector><cn type='rational'>1<sep/>2</cn>"
                               "<cn>3</cn></vector></math>]]></symscalar>";
    const std::string body = kTwoPoints + "<coordinate_constraint id=\"3\">" + Parent("1") + vector +
                             "</coordinate_constraint>";
    const std::vector<std::string> lines = Lines(Generate(TempDir("vector"), {{"a.xml", Figure("Vector", body)}}));
    EXPECT_GE(Find(lines, "\tSymScalar kt3_x=CreateSymScalar(\"1/2\");"), 0);
    EXPECT_GE(Find(lines, "\tSymScalar kt3_y=CreateSymScalar(\"3\");"), 0);
    EXPECT_GE(Find(lines, "\tSCGObject obj3=engine.AddCoordinates(obj1, kt3_x, kt3_y, success);"), 0);
}

TEST(TestProgramWriter, ResolutionComesOnceBeforeTheFirstMeasurementOrAtTheEnd)
{
    const std::string constraintOnly = kTwoPoints + DistanceConstraint("3", "1", "2", Value("value", "5"));
    const std::string measureFirst = kTwoPoints + DistanceMeasure("4", "1", "2", "5") +
                                     DistanceConstraint("3", "1", "2", Value("value", "5"));
    const std::vector<std::string> lines = Lines(
        Generate(TempDir("resolve"), {{"a.xml", Figure("OnlyConstraints", constraintOnly)},
                                      {"b.xml", Figure("MeasureFirst", measureFirst)}}));

    // Constraints only: the resolution just before the end, no validation.
    const int first = Find(lines, "void OnlyConstraints()");
    const int firstEnd = Find(lines, "}\n", first);
    ASSERT_GE(first, 0);
    ASSERT_GT(firstEnd, first);
    EXPECT_EQ(lines[firstEnd - 5], "\t// Resolve constraints");
    EXPECT_EQ(lines[firstEnd - 4], "\tgraph_result result=engine.ResolveConstraints();");
    EXPECT_EQ(lines[firstEnd - 3], "\tResolveConstraintMessage(result);");
    EXPECT_EQ(lines[firstEnd - 2], "");
    EXPECT_EQ(lines[firstEnd - 1], "\tFunctionFooterMessage();");
    EXPECT_EQ(Find(lines, "\t// Validate measurements"), Find(lines, "\t// Validate measurements", firstEnd));

    // A measurement first: resolved before it, and the later constraint added
    // after that resolution; one resolution only.
    const int second = Find(lines, "void MeasureFirst()");
    const int resolve = Find(lines, "\t// Resolve constraints", second);
    const int measure = Find(lines, "\t// Measure distance", second);
    const int constraint = Find(lines, "\t// Add distance constraint", second);
    EXPECT_LT(resolve, measure);
    EXPECT_LT(measure, constraint);
    EXPECT_EQ(Find(lines, "\t// Resolve constraints", resolve + 1), -1);
    EXPECT_GT(Find(lines, "\t// Validate measurements", constraint), constraint);
}

TEST(TestProgramWriter, BlocksHaveTheirFixedShape)
{
    const std::string body = kTwoPoints + "<line_segment id=\"5\" pt1=\"1\" pt2=\"2\"/>" +
                             DistanceConstraint("3", "1", "2", Value("value", "5")) + DistanceMeasure("4", "1", "2", "5");
    const std::string text = Generate(TempDir("shape"), {{"a.xml", Figure("Shape", body)}});
    // The head of a function: two of its lines end in a line feed of their own.
    EXPECT_NE(text.find("\r\n\r\nvoid Shape()\r\n{\r\n\tFigureEngine engine;\r\n\tFullSubstituteAndSimplifyMorpher mm;"
                        "\r\n\tbool success;\n\r\n\tFunctionHeaderMessage(\"Shape\");\n\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\tFunctionFooterMessage();\r\n}\n\r\n"), std::string::npos);
    EXPECT_NE(text.find("#include \"FigureEngine.h\"\r\n#include \"SupportFunctions.h\"\r\n#include \"simplify.h\"\r\n"
                        "#include \"ktAngleQuadrant.h\"\r\n\r\n"),
              std::string::npos);
    EXPECT_EQ(text.rfind("}\r\n"), text.size() - 3);
    const std::vector<std::string> lines = Lines(text);
    EXPECT_EQ(lines[0].rfind("// Test file generated ", 0), 0u);
    EXPECT_EQ(lines[2], "// Geometry engine version 2.3.42");
    const std::vector<std::string> expected = {
        "\t// Add line segment",
        "\tSCGObject obj5=engine.AddSegment(obj1, obj2, true);",
        "",
        "\t// Add distance constraint",
        "\tSymScalar kt3=CreateSymScalar(\"5\");",
        "\tSCGObject obj3=engine.AddDistance(obj1, obj2, kt3, success);",
        "\tif(!success)",
        "\t\tConstraintErrorMessage(\"Distance\");",
        "",
        "\t// Resolve constraints",
        "\tgraph_result result=engine.ResolveConstraints();",
        "\tResolveConstraintMessage(result);",
        "",
        "\t// Measure distance",
        "\tSymScalar kt4=engine.MeasureDistance(obj1, obj2);",
        "\tkt4=mm.Morph(kt4);",
        "",
        "\t// Validate measurements",
        "\tsuccess=ValidateMeasurement(engine, kt4, \"5\");",
        "\tif(!success)",
        "\t\tMeasurementErrorMessage(\"kt4\", kt4, \"5\");",
        "",
        "\tFunctionFooterMessage();",
    };
    const int start = Find(lines, expected[0]);
    ASSERT_GE(start, 0);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[start + i], expected[i]) << i;
    EXPECT_GE(Find(lines, "\tSCGObject obj2=engine.AddPoint(3.0, 4.0);"), 0);
    EXPECT_GE(Find(lines, "\tengine.RenameObject(obj2, SCName::ConstructText(u\"B\"));"), 0);
}

TEST(TestProgramWriter, ValidationsFollowTheVariablesCharacterOrder)
{
    const std::string body = kTwoPoints + DistanceMeasure("9", "1", "2", "5") + DistanceMeasure("b", "1", "2", "5") +
                             DistanceMeasure("10", "1", "2", "5") + DistanceMeasure("A", "1", "2", "5");
    const std::vector<std::string> lines = Lines(Generate(TempDir("order"), {{"a.xml", Figure("Order", body)}}));
    int previous = Find(lines, "\t// Validate measurements");
    ASSERT_GE(previous, 0);
    for (const char* id : {"10", "9", "A", "b"}) {
        const int at = FindPrefix(lines, std::string("\tsuccess=ValidateMeasurement(engine, kt") + id + ",");
        EXPECT_GT(at, previous) << id;
        previous = at;
    }
}

TEST(TestProgramWriter, OutputIsReplacedOrCreated)
{
    const std::string dir = TempDir("replace");
    WriteBytes(dir + "old.cpp", "int stale = 1;\r\n");
    std::remove((dir + "new.cpp").c_str());
    for (const char* out : {"old.cpp", "new.cpp"}) {
        const std::string text = Generate(dir, {{"a.xml", Figure("Fresh", "")}}, out);
        EXPECT_EQ(text.find("stale"), std::string::npos) << out;
        EXPECT_NE(text.find("void Fresh()"), std::string::npos) << out;
    }
    vxTestCPP::TestProgramWriter writer;
    EXPECT_FALSE(writer.Open(dir + "no such folder/out.cpp"));
    writer.WriteHeader();
    EXPECT_FALSE(writer.Close());
}

TEST(TestProgramWriter, MainCallsEveryFunctionInSortedOrderAndRepeatedNamesAreNumbered)
{
    const std::vector<std::string> lines =
        Lines(Generate(TempDir("main"), {{"a.xml", Figure("Zeta", "")}, {"b.xml", Figure("Alpha.qv", "")},
                                         {"c.xml", Figure("Zeta.qv", "")}, {"d.xml", Figure("Zeta", "")},
                                         {"e.xml", Figure("1st (draft)", "")}, {"f.xml", Figure("main", "")}}));
    for (const char* name : {"Zeta", "Alpha", "Zeta_2", "Zeta_3", "Test_1st_draft", "Test_main"})
        EXPECT_GE(Find(lines, std::string("void ") + name + "()"), 0) << name;
    const int main = Find(lines, "int main(int argc, char **argv)");
    ASSERT_GE(main, 0);
    const std::vector<std::string> calls = {"{",         "\tAlpha();",  "\tTest_1st_draft();",
                                            "\tTest_main();", "\tZeta();", "\tZeta_2();",
                                            "\tZeta_3();", "\treturn TestFailureCount() == 0 ? 0 : 1;", "}"};
    ASSERT_EQ(lines.size(), main + 1 + calls.size());
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(lines[main + 1 + i], calls[i]);
}

TEST(TestProgramWriter, MissingOrUnreadableValuesGiveZeroAndAFailingCheck)
{
    const std::string body =
        kTwoPoints + DistanceConstraint("3", "1", "2", "") +
        DistanceConstraint("5", "1", "2", "<symscalar name=\"value\">&lt;math&gt;&lt;cn&gt;1</symscalar>") +
        "<distance_measure id=\"4\">" + Parent("1") + Parent("2") + "</distance_measure>" +
        "<radius_measure id=\"6\">" + Parent("1") + Value("value", "abc") + "</radius_measure>" +
        "<radius_measure id=\"7\">" + Parent("1") + Value("value", "0") + "</radius_measure>";
    const std::vector<std::string> lines = Lines(Generate(TempDir("missing"), {{"a.xml", Figure("Missing", body)}}));
    // Constraint values: a text that never reads, which the program takes as
    // 0 and counts as a failure.
    EXPECT_GE(Find(lines, "\tSymScalar kt3=CreateSymScalar(\"\");"), 0);
    EXPECT_GE(Find(lines, "\tSymScalar kt5=CreateSymScalar(\"\");"), 0);
    EXPECT_GE(Find(lines, "\tsuccess=ValidateMeasurement(engine, kt4, \"\");"), 0);
    EXPECT_GE(Find(lines, "\tsuccess=ValidateMeasurement(engine, kt6, \"\");"), 0);
    // A stored 0 is a value like any other.
    EXPECT_GE(Find(lines, "\tsuccess=ValidateMeasurement(engine, kt7, \"0\");"), 0);
}

TEST(TestProgramWriter, FilesThatStopBeingReadContributeWhatCameBefore)
{
    const std::string whole = Figure("Cut", kTwoPoints + DistanceMeasure("3", "1", "2", "5") + Point("8", "C", "1", "1"));
    const std::string cut = whole.substr(0, whole.find("<point id=\"8\"") + 10);
    const std::string doctype = "<?xml version=\"1.0\"?>\n<!DOCTYPE vx [<!ENTITY e \"x\">]>\n" +
                                whole.substr(whole.find("<vx"));
    const std::vector<std::string> lines =
        Lines(Generate(TempDir("cut"), {{"cut.xml", cut}, {"doctype.xml", doctype}}));
    const int function = Find(lines, "void Cut()");
    ASSERT_GE(function, 0);
    EXPECT_GE(Find(lines, "\tSCGObject obj2=engine.AddPoint(3.0, 4.0);", function), 0);
    EXPECT_EQ(FindPrefix(lines, "\tSCGObject obj8="), -1);
    // Closed with what was read: validation, footer, brace.
    const int validate = Find(lines, "\tsuccess=ValidateMeasurement(engine, kt3, \"5\");", function);
    EXPECT_GT(validate, function);
    EXPECT_GT(Find(lines, "}\n", validate), validate);
    EXPECT_EQ(Find(lines, "void Cut_2()"), -1);
}

TEST(TestProgramWriter, TextFromTheFigureNeverBecomesCode)
{
    const struct {
        const char16_t* text;
        const char16_t* identifier;
    } identifiers[] = {
        {u"12", u"12"},     {u"a_b", u"a_b"},     {u"a b", u"a_20b"},
        {u"\"", u"_22"},    {u"*/", u"_2a_2f"},   {u"x\ny", u"x_ay"},
        {u"é", u"_e9"},     {u"\U0001D465", u"_1d465"}, {u"#include", u"_23include"},
    };
    for (const auto& c : identifiers)
        EXPECT_EQ(vxTestCPP::TestProgramWriter::IdentifierPart(c.text), c.identifier);

    const struct {
        const char16_t* text;
        bool wide;
        const char16_t* body;
    } literals[] = {
        {u"plain 1", false, u"plain 1"},
        {u"a\"b\\c?", false, u"a\\\"b\\\\c\\?"},
        {u"\n*/#include", false, u"\\012*/#include"},
        {u"é", false, u"\\303\\251"},
        {u"é1", true, u"\\xe9\" u\"1"},
        {u"\U0001D465", true, u"\\xd835\" u\"\\xdc65\" u\""},
    };
    for (const auto& c : literals)
        EXPECT_EQ(vxTestCPP::TestProgramWriter::StringLiteralBody(c.text, c.wide), c.body);

    const struct {
        const char16_t* text;
        const char16_t* literal;
    } numbers[] = {
        {u"2", u"2.0"},       {u"-1.5", u"-1.5"},  {u" 0.1 ", u"0.1"},     {u"1e300", u"1e+300"},
        {u"", u"0.0"},        {u"3); exit(1", u"0.0"}, {u"nan", u"0.0"}, {u"inf", u"0.0"},
        {u"123456789012345678901234", u"1.2345678901234569e+23"},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(vxTestCPP::TestProgramWriter::NumberLiteral(c.text), c.literal);
}
