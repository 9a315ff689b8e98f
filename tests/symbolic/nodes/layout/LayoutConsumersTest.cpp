// The TeX and MathML of every node kind and name kind, read by the real
// tools users paste them into: LaTeX with amsmath, and an XML parser given
// the declarations of the HTML 4.01 character references. Each tool runs
// once over a document holding the whole table. Missing tools skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "symbolic/core/WideString.h"
#include "ExpressionTable.h"
#include "symbolic/layout/LayoutOptions.h"
#include "symbolic/layout/MathCharacterTables.h"
#include "symbolic/nodes/FunctionApplication.h"
#include "symbolic/nodes/SymExpression.h"
#include "symbolic/nodes/SymFunction.h"

namespace {

using namespace layout_table;
namespace fs = std::filesystem;

// The documents are written in binary mode as UTF-8, which is also the encoding the XML
// declaration states.
std::string Utf8(const std::u16string& text) { return wide_string_detail::ToUtf8(text); }

// The shell's "command -v" exits with 0 when it finds the command, and its output is dropped so
// that the test log stays readable.
bool HaveTool(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// A file that cannot be opened gives an empty string and no error. Callers therefore check for the
// entity sets beforehand, and a missing tool log merely leaves the failure message without
// details.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The directory comes from the build through a macro. An existing one is accepted, and files from
// an earlier run are overwritten when the streams open them.
fs::path WorkDir() {
    const fs::path dir(PL_CONSUMER_WORK_DIR);
    fs::create_directories(dir);
    return dir;
}

// Turns on optional output, so that the tools also read the definitions of intermediate variables
// and the variable values, which default options leave out.
LayoutOptions Options() {
    LayoutOptions options;
    options.withDefinitions = true;
    options.digitCount = 7;
    options.writeVariableValues = true;
    return options;
}

// The closing slash is needed because file names are appended as plain text.
const std::string kEntitySetDir = std::string(PL_ENTITY_SETS_DIR) + "/REC-xhtml-modularization-20100729/";

TEST(LayoutConsumersTest, EveryTeXTextCompilesWithLaTeX) {
    if (!HaveTool("latex")) {
        GTEST_SKIP() << "latex is not installed (Debian packages texlive-latex-base, texlive-latex-recommended)";
    }
    const fs::path dir = WorkDir();
    std::ofstream doc(dir / "formulas.tex", std::ios::binary);
    // amsmath is loaded because quotients are written with \dfrac, which plain LaTeX lacks.
    doc << "\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n";
    for (const Entry& e : AllNodeKinds()) {
        const SymExpression value(e.expression);
        // The line break after the name ends the TeX comment; without it the formula would be
        // commented out. Each entry is written inline here and as a display formula below.
        doc << "% " << e.name << "\n" << Utf8(value.GetObject()->ToTeX(Options(), 1)) << "\\par\n";
        doc << Utf8(value.GetObject()->ToTeX(Options(), 2)) << "\n";
    }
    doc << "\\end{document}\n";
    // Closing flushes the buffer, so that LaTeX reads the complete file.
    doc.close();
    // These switches keep LaTeX from waiting for input and make the first error end the run with a
    // non-zero status. The quotes allow spaces in the path, and the log goes to a file that the
    // failure message prints.
    const std::string command = "cd '" + dir.string() +
                                "' && latex -interaction=nonstopmode -halt-on-error formulas.tex >latex.out 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << "LaTeX refused " << (dir / "formulas.tex") << ":\n" << ReadFile(dir / "latex.out");
}

TEST(LayoutConsumersTest, EveryMathMLTextIsWellFormedXml) {
    if (!HaveTool("xmllint")) {
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
    }
    // One file stands for the whole package; the other two sets are read from the same directory.
    if (!fs::exists(kEntitySetDir + "xhtml-lat1.ent")) {
        GTEST_SKIP() << "the HTML entity sets are not installed (Debian package w3c-sgml-lib)";
    }
    const fs::path dir = WorkDir();
    std::ofstream doc(dir / "formulas.xml", std::ios::binary);
    // The declarations go into the internal subset, so that an undeclared
    // reference is an error rather than a validity warning.
    doc << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE formulas [\n";
    // The three sets are pasted in as text, so xmllint has no external file to load.
    for (const char* set : {"xhtml-lat1.ent", "xhtml-symbol.ent", "xhtml-special.ent"}) {
        doc << ReadFile(kEntitySetDir + set) << "\n";
    }
    doc << "]>\n<formulas>\n";
    for (const Entry& e : AllNodeKinds()) {
        const SymExpression value(e.expression);
        doc << "<!-- " << e.name << " -->\n";
        // The first text holds both halves with the optional output, the second the presentation
        // half alone with default options.
        doc << Utf8(value.GetObject()->ToMathML(true, true, Options())) << "\n";
        doc << Utf8(value.GetObject()->ToMathML(true, false, LayoutOptions{})) << "\n";
    }
    doc << "</formulas>\n";
    doc.close();
    // With --noout xmllint parses the document without printing it, and the exit status alone
    // tells whether it is well-formed.
    const std::string command = "cd '" + dir.string() + "' && xmllint --noout formulas.xml >xmllint.out 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << "xmllint refused " << (dir / "formulas.xml") << ":\n" << ReadFile(dir / "xmllint.out");
}

// Names holding everything XML escapes or forbids, in every kind of name
// and in every node that writes a name.
std::vector<Entry> HostileNames() {
    // The units are given as a list because the zero would end a string built from a literal. The
    // name also holds "]]>", which XML does not allow unescaped in text, something that looks like
    // a reference already, and a high and a low surrogate kept apart by an x so that they do not
    // form a pair. The theta at the end is an ordinary character.
    const std::u16string worst = std::u16string(u"<&>\"'&amp;]]>") + std::u16string{0x00, 0x01, 0x1F, 0xFFFE, 0xFFFF} +
                                 std::u16string{0xD800, u'x', 0xDFFF} + u"\u03B8";
    const SymScalar v = Var(worst);
    const SymFunction f = SymGenericFunction::ConstructNamed(Plain(worst), SymFunction(), false);
    // The suffixes keep the two names distinct. The definition of k uses h, so hostile names
    // appear in the expression and in both appended definitions.
    const SymScalar h = Node<RVIntermediateVariable>(worst + u"h", SymAdd(v, Int(1)));
    const SymScalar k = Node<RVIntermediateVariable>(worst + u"k", SymMultiply(h, v));
    return {
        {"variable", v},
        {"subscripted name", Named(SCName::ConstructSubscript(worst, worst))},
        {"derivative name", Named(SCName(std::make_unique<DerivativeName>(Plain(worst), Plain(worst))))},
        {"second derivative name",
         Named(SCName(std::make_unique<SecondDerivativeName>(Plain(worst), Plain(worst), Plain(worst))))},
        {"indexed name", Named(SCName(std::make_unique<IndexedName>(Plain(worst), 3)))},
        {"empty name", Var(u"")},
        {"function", Node<FunctionApplication>(f, v)},
        {"derivative function", Node<FunctionApplication>(SymDerivativeFunction::ConstructOf(f), v)},
        {"intermediate variables with their definitions", SymAdd(k, h)},
        {"integral", Node<IntegralRValue>(v, v, Int(0), Int(1))},
    };
}

TEST(LayoutConsumersTest, ContentMathMLOfAnyNameIsWellFormedXml) {
    if (!HaveTool("xmllint")) {
        GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
    }
    if (!fs::exists(kEntitySetDir + "xhtml-lat1.ent")) {
        GTEST_SKIP() << "the HTML entity sets are not installed (Debian package w3c-sgml-lib)";
    }
    const fs::path dir = WorkDir();
    std::ofstream doc(dir / "names.xml", std::ios::binary);
    doc << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE formulas [\n";
    for (const char* set : {"xhtml-lat1.ent", "xhtml-symbol.ent", "xhtml-special.ent"}) {
        doc << ReadFile(kEntitySetDir + set) << "\n";
    }
    doc << "]>\n<formulas>\n";
    // One badly written name makes the whole document fail; the comment before each entry shows
    // which one it was.
    for (const Entry& e : HostileNames()) {
        const SymExpression value(e.expression);
        doc << "<!-- " << e.name << " -->\n";
        doc << Utf8(value.GetObject()->ToMathML(true, true, Options())) << "\n";
        // The nodes' own text, before the character references: it stands
        // without any declaration.
        doc << Utf8(e.expression->ToContentMathML(ContentMathMLOptions{7, true, false})) << "\n";
    }
    doc << "</formulas>\n";
    doc.close();
    // The file names differ from those of the table test, so neither test overwrites the evidence
    // of the other.
    const std::string command = "cd '" + dir.string() + "' && xmllint --noout names.xml >names.out 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << "xmllint refused " << (dir / "names.xml") << ":\n" << ReadFile(dir / "names.out");
}

// Our reference table against the HTML 4.01 entity sets themselves.
TEST(LayoutConsumersTest, ReferenceTableMatchesTheHtml401EntitySets) {
    const std::string dir = std::string(PL_ENTITY_SETS_DIR) + "/REC-html401-19991224/";
    if (!fs::exists(dir + "HTMLlat1.ent")) {
        GTEST_SKIP() << "the HTML entity sets are not installed (Debian package w3c-sgml-lib)";
    }
    // Takes the name and the decimal code from each declaration: one that declares nbsp as
    // "&#160;" gives the pair nbsp and 160.
    const std::regex declaration(R"(<!ENTITY\s+(\w+)\s+CDATA\s+"&#(\d+);")");
    std::map<std::string, int> standard;
    for (const char* set : {"HTMLlat1.ent", "HTMLsymbol.ent", "HTMLspecial.ent"}) {
        const std::string text = ReadFile(dir + set);
        // The iterators point into the file's text, which is why it is held in a variable for the
        // length of the loop.
        for (std::sregex_iterator m(text.begin(), text.end(), declaration), end; m != end; ++m) {
            standard[(*m)[1]] = std::stoi((*m)[2]);
        }
    }
    // Guards the loop below: if the pattern matched nothing, the map would be empty and the loop
    // would pass without checking a single name.
    ASSERT_EQ(standard.size(), 252u);
    EXPECT_EQ(MathMLEntityTableSize(), standard.size());
    for (const auto& [name, code] : standard) {
        // Entity names are ASCII, so widening them unit by unit is enough.
        const std::u16string reference = u"&" + std::u16string(name.begin(), name.end()) + u";";
        // These three are left out of the lookup from reference to code. The check below still
        // includes them, and with codes under 0x80 they are expected to come back as the character
        // itself.
        if (name != "amp" && name != "lt" && name != "gt") {
            EXPECT_EQ(static_cast<int>(EntityCodeOf(reference)), code) << name;
        }
        // ASCII characters stay as they are and the others become references: code 34 gives the
        // quotation mark, code 160 gives &nbsp;.
        EXPECT_EQ(ToMathMLEntityText(std::u16string(1, static_cast<char16_t>(code))),
                  code < 0x80 ? std::u16string(1, static_cast<char16_t>(code)) : reference)
            << name;
    }
}

}  // namespace
