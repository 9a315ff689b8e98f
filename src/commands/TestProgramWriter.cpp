// The C++ test-program writer: figure files read through the TXH_ handlers
// into the lines of one test program.
#include "commands/TestProgramWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "view/core/vxFrameHooks.h"
#include "commands/vxTestCPP.h"
#include "engine/facade/EngineVersion.h"
#include "engine/symgeom/SymVector.h"
#include "mathlayout/ContentMathMLReader.h"
#include "symbolic/nodes/SymExpression.h"
#include "toolkit/ProgramVersion.h"
#include "toolkit/SafeFileWrite.h"
#include "toolkit/WxText.h"

namespace vxTestCPP {

namespace {

// Digits enough for a double in value texts to read back as itself.
constexpr int kValueDigits = 17;

// Names a test function cannot take: C++ keywords and what the generated
// program and its headers declare.
constexpr std::array<std::u16string_view, 110> kReservedNames = {
    u"alignas", u"alignof", u"and", u"and_eq", u"asm", u"auto", u"bitand", u"bitor", u"bool", u"break", u"case",
    u"catch", u"char", u"char8_t", u"char16_t", u"char32_t", u"class", u"compl", u"concept", u"const", u"consteval",
    u"constexpr", u"constinit", u"const_cast", u"continue", u"co_await", u"co_return", u"co_yield", u"decltype",
    u"default", u"delete", u"do", u"double", u"dynamic_cast", u"else", u"enum", u"explicit", u"export", u"extern",
    u"false", u"float", u"for", u"friend", u"goto", u"if", u"inline", u"int", u"long", u"mutable", u"namespace",
    u"new", u"noexcept", u"not", u"not_eq", u"nullptr", u"operator", u"or", u"or_eq", u"private", u"protected",
    u"public", u"register", u"reinterpret_cast", u"requires", u"return", u"short", u"signed", u"sizeof", u"static",
    u"static_assert", u"static_cast", u"struct", u"switch", u"template", u"this", u"thread_local", u"throw",
    u"true", u"try", u"typedef", u"typeid", u"typename", u"union", u"unsigned", u"using", u"virtual", u"void",
    u"volatile", u"wchar_t", u"while", u"xor", u"xor_eq", u"main", u"std", u"FigureEngine",
    u"FullSubstituteAndSimplifyMorpher", u"SCGObject", u"SCReal", u"SCName", u"SymScalar", u"graph_result",
    u"ktAngleQuadrant", u"FunctionHeaderMessage", u"FunctionFooterMessage", u"ConstraintErrorMessage",
    u"MeasurementErrorMessage", u"ResolveConstraintMessage", u"ValidateMeasurement", u"CreateSymScalar",
    u"TestFailureCount"};

// Tests plain ranges instead of the locale's character classes, so generated names do not depend
// on the machine. The underscore counts as a word character and passes through IdentifierPart
// unchanged.
bool IsAsciiWordCharacter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
}

// The code points of a text; a lone surrogate stands as itself.
std::u32string CodePoints(const std::u16string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        // Joins a high and a low surrogate into one code point: D835 DC00 gives 0x10000 + (0x35 <<
        // 10) + 0 = 0x1D400. The bound on i + 1 comes before the look at the next unit, so a high
        // surrogate at the end is kept alone.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            out += 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // The low half has been used up and must not come out a second time.
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

// Lower-case digits without prefix or padding. Sixteen bytes hold the eight digits of a 32-bit
// value and the terminating zero.
std::u16string Hex(unsigned value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%x", value);
    return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

// UTF-8 bytes of one code point; lone surrogates as U+FFFD.
std::string Utf8(char32_t c)
{
    // UTF-8 has no form for a surrogate, so the replacement character goes out instead, as the
    // bytes EF BF BD.
    if (c >= 0xD800 && c < 0xE000)
        c = 0xFFFD;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The first byte carries the high bits and each later byte six more. U+03B8 gives 0xC0 |
        // 0x0E = CE and 0x80 | 0x38 = B8.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// A comment's text on one line: control characters become blanks, so
// that nothing after a line end could become code.
std::u16string OneLine(const std::u16string& text)
{
    std::u16string out = text;
    for (char16_t& c : out)
        if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029 || c == 0x85)
            c = u' ';
    return out;
}

// The three prefixes make a valid C++ name even of an id that starts with a digit: id 12 gives
// obj12 for the object, kt12 for its value and q12 for its quadrant. Declarations and later uses
// both go through these helpers, so they spell an id the same way.
std::u16string Obj(const std::u16string& id) { return u"obj" + TestProgramWriter::IdentifierPart(id); }
std::u16string Kt(const std::u16string& id) { return u"kt" + TestProgramWriter::IdentifierPart(id); }
std::u16string Q(const std::u16string& id) { return u"q" + TestProgramWriter::IdentifierPart(id); }
bool IsGreekLetter(char32_t c) { return (c >= 0x391 && c <= 0x3A9) || (c >= 0x3B1 && c <= 0x3C9); }

// For narrow literals only. A u"" literal is put together by hand around StringLiteralBody(text,
// true), as WritePoint does.
std::u16string Quoted(const std::u16string& text) { return u"\"" + TestProgramWriter::StringLiteralBody(text) + u"\""; }

} // namespace

TestProgramWriter::TestProgramWriter() = default;
TestProgramWriter::~TestProgramWriter() = default;

// ---- names and literals ----

std::u16string TestProgramWriter::IdentifierPart(const std::u16string& text)
{
    std::u16string out;
    for (const char32_t c : CodePoints(text)) {
        if (IsAsciiWordCharacter(c))
            out += static_cast<char16_t>(c);
        else
            out += u"_" + Hex(static_cast<unsigned>(c));
    }
    return out;
}

// Returns only what stands between the quotes. With wide set the caller must open the literal with
// u", because the pieces reopened inside it carry that prefix.
std::u16string TestProgramWriter::StringLiteralBody(const std::u16string& text, bool wide)
{
    std::u16string out;
    for (const char32_t c : CodePoints(text)) {
        // The question mark is escaped as well as the quote and the backslash, so that two of them
        // in a row cannot begin a trigraph.
        if (c == U'"' || c == U'\\' || c == U'?') {
            out += u'\\';
            out += static_cast<char16_t>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char16_t>(c);
        } else if (wide) {
            // A hex escape takes every hex digit after it: the literal is
            // closed and reopened so none follows.
            const std::u16string units = c >= 0x10000 ? std::u16string{static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
                                                                       static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))}
                                                      : std::u16string(1, static_cast<char16_t>(c));
            // For "é" followed by "a" this gives \xe9" u"a, where \xe9a would be read as one
            // longer number. A code point above FFFF was split into two surrogates first, so each
            // escape fits one char16_t.
            for (const char16_t unit : units)
                out += u"\\x" + Hex(unit) + u"\" u\"";
        } else {
            // An octal escape ends after three digits, and three are always written, so a digit
            // that follows in the text stays separate: "θ" becomes \316\270. The bytes are taken
            // as unsigned char because a negative value would print as a much longer number.
            for (const unsigned char byte : Utf8(c)) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\%03o", byte);
                out += Ascii(buffer);
            }
        }
    }
    return out;
}

// Turns a figure's number text into a C++ double literal. A text that is blank, malformed, out of
// range or not finite gives the value of otherwise, without an error.
std::u16string TestProgramWriter::NumberLiteral(const std::u16string& text, double otherwise)
{
    std::string ascii;
    for (const char16_t c : text) {
        // A non-ASCII character cannot be part of a number. The call with an empty text goes
        // straight to the fallback value and cannot recurse again.
        if (c > 0x7F)
            return NumberLiteral(u"", otherwise);
        ascii += static_cast<char>(c);
    }
    const std::size_t first = ascii.find_first_not_of(" \t\r\n");
    const std::size_t last = ascii.find_last_not_of(" \t\r\n");
    double value = otherwise;
    // Blanks are trimmed by hand because from_chars does not skip them. If a first non-blank
    // exists, so does a last one, and both positions are valid.
    if (first != std::string::npos) {
        const char* begin = ascii.data() + first;
        const char* end = ascii.data() + last + 1;
        double parsed = 0.0;
        // from_chars ignores the locale, so the decimal point is always a dot. Comparing ptr with
        // end rejects a partly numeric text such as "1.5cm", and isfinite rejects "inf" and "nan",
        // which from_chars accepts.
        const auto [ptr, ec] = std::from_chars(begin, end, parsed);
        if (ec == std::errc() && ptr == end && std::isfinite(parsed))
            value = parsed;
    }
    char buffer[64];
    // Writes the shortest digits that read back as the same double. 3 comes out as "3" and gets
    // ".0" below; 1e20 comes out as "1e+20" and is already a floating literal.
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string out(buffer, ec == std::errc() ? ptr : buffer);
    // An integer literal of many digits would not fit an integer type.
    if (out.find_first_of(".e") == std::string::npos)
        out += ".0";
    return Ascii(out);
}

std::u16string TestProgramWriter::ValueText(const SymScalar& value)
{
    // A null scalar is written as a 0 that reads. A value the figure did not give is handled by
    // the callers, which write an empty text instead of calling this.
    if (value.IsNull())
        return u"0";
    // The linear text writes a subscripted Greek name as "θ_0", which the
    // parser does not read; "θ[0]" is the same variable.
    const std::u16string text = value.ToLinearText(kValueDigits);
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // A name starts where the character before is neither a word character nor a Greek letter.
        // In "aθ_0" the letter is inside a longer name, so nothing is changed there.
        const bool starts = i == 0 || !(IsAsciiWordCharacter(text[i - 1]) || IsGreekLetter(text[i - 1]));
        // The length test comes before text[i + 1] and text[i + 2] are read. The letter alone, or
        // with an underscore but no subscript character after it, stays as already copied.
        if (!starts || !IsGreekLetter(text[i]) || i + 2 >= text.size() || text[i + 1] != u'_' ||
            !IsAsciiWordCharacter(text[i + 2]))
            continue;
        std::size_t end = i + 2;
        // The subscript ends at the next underscore or non-word character. In "2*θ_10+1" the
        // letter is at 2, the subscript runs from 4 up to 6, and the result is "2*θ[10]+1".
        while (end < text.size() && IsAsciiWordCharacter(text[end]) && text[end] != u'_')
            ++end;
        out += u"[" + text.substr(i + 2, end - i - 2) + u"]";
        // The loop's own step then lands on end, the first character after the subscript.
        i = end - 1;
    }
    return out;
}

// Finds a free name but does not reserve it: BeginFunction records the name once the function is
// really written.
std::u16string TestProgramWriter::UniqueFunctionName(const std::u16string& name) const
{
    std::u16string base = IdentifierPart(name);
    // An empty name, a leading digit or a reserved word would not compile as a function name. "3
    // circles" becomes 3_20circles and then Test_3_20circles.
    if (base.empty() || (base[0] >= u'0' && base[0] <= u'9') ||
        std::find(kReservedNames.begin(), kReservedNames.end(), base) != kReservedNames.end())
        base = u"Test_" + base;
    auto used = [this](const std::u16string& n) {
        return std::find(functionNames_.begin(), functionNames_.end(), n) != functionNames_.end();
    };
    // The second document named Fig gets Fig_2. Each candidate is compared whole, so if another
    // document already took Fig_2, the next one tried is Fig_3.
    std::u16string candidate = base;
    for (int n = 2; used(candidate); ++n)
        candidate = base + u"_" + Ascii(std::to_string(n));
    return candidate;
}

// ---- the file ----

bool TestProgramWriter::Open(const wxString& path, bool)
{
    lines_.clear();
    open_ = false;
    // Silences the toolkit's log messages while the path is tried; the caller learns the outcome
    // from the return value.
    wxLogNull quiet;
    // An existing file is only asked whether it can be written, so its old content stays until
    // Close replaces it. A new path is tried by creating the file, which stays empty until then.
    if (wxFileName::FileExists(path)) {
        open_ = wxFileName::IsFileWritable(path);
    } else {
        wxFFile file;
        open_ = file.Open(path, "wb") && file.Close();
    }
    // A failed Open leaves the earlier path in place, but the lines are gone and the writer is
    // closed.
    if (open_)
        path_ = path;
    return open_;
}

bool TestProgramWriter::Close()
{
    if (!open_)
        return false;
    // Cleared before the write, so a second Close returns false whether or not this one succeeds.
    open_ = false;
    std::string bytes;
    for (const std::u16string& line : lines_) {
        for (const char32_t c : CodePoints(line))
            bytes += Utf8(c);
        // The line end is added as bytes, so the file has CR LF on every platform.
        bytes += "\r\n";
    }
    lines_.clear();
    wxString error;
    // The whole program goes out in one write. The lambda may hold bytes by reference because it
    // is used within this call. The error text is not passed on; the caller gets only the result.
    return WriteFileSafely(
        path_, [&bytes](wxOutputStream& out) { return out.WriteAll(bytes.data(), bytes.size()); }, error);
}

void TestProgramWriter::Line(const std::u16string& text)
{
    // Lines written while no output is open are dropped, so the Write methods can be called
    // without checking first.
    if (open_)
        lines_.push_back(text);
}

// Comment text may come from outside the writer, so it passes through OneLine here and callers
// need not clean it.
void TestProgramWriter::WriteComment(const std::u16string& text) { Line(u"\t// " + OneLine(text)); }
void TestProgramWriter::WriteBlankLine() { Line(u""); }
void TestProgramWriter::WriteCommentOrBlank(const std::u16string& text)
{
    if (text.empty())
        WriteBlankLine();
    else
        WriteComment(text);
}

void TestProgramWriter::RegisterHandlers()
{
    // The same handlers serve every file of the run, so a second ProcessFile must not register
    // them again.
    if (handlersRegistered_)
        return;
    handlersRegistered_ = true;
    // Each handler is built with this writer as its target and is registered under the XML element
    // name it answers to.
    auto add = [this](const char16_t* name, std::shared_ptr<vxXMLHandler> handler) {
        parser_.RegisterHandler(name, std::move(handler));
    };
    add(u"document", std::make_shared<TXH_Document>(this));
    add(u"point", std::make_shared<TXH_Point>(this));
    add(u"line_segment", std::make_shared<TXH_LineSegment>(this));
    add(u"circle", std::make_shared<TXH_Circle>(this));
    add(u"incidence", std::make_shared<TXH_Incidence>(this));
    add(u"perpendicular", std::make_shared<TXH_Perpendicular>(this));
    add(u"tangency", std::make_shared<TXH_Tangency>(this));
    add(u"parent", std::make_shared<TXH_Parent>(this));
    add(u"symscalar", std::make_shared<TXH_SymScalar>(this));
    add(u"angle_constraint", std::make_shared<TXH_AngleConstraint>(this));
    add(u"angle_measure", std::make_shared<TXH_AngleMeasure>(this));
    add(u"distance_constraint", std::make_shared<TXH_DistanceConstraint>(this));
    add(u"distance_measure", std::make_shared<TXH_DistanceMeasure>(this));
    add(u"radius_constraint", std::make_shared<TXH_RadiusConstraint>(this));
    add(u"radius_measure", std::make_shared<TXH_RadiusMeasure>(this));
    add(u"coordinate_constraint", std::make_shared<TXH_CoordinateConstraint>(this));
    add(u"coordinate_measure", std::make_shared<TXH_CoordinateMeasure>(this));
    add(u"equation_measure", std::make_shared<TXH_EquationMeasure>(this));
    add(u"locus", std::make_shared<TXH_Locus>(this));
}

void TestProgramWriter::ProcessFile(const wxString& path)
{
    RegisterHandlers();
    // The parser's result is not looked at. An interrupted figure is recognised by functionOpen_,
    // which is cleared once a function's footer is written.
    parser_.ParseFile(ToU16String(path));
    // A file cut short leaves its function open: it is closed with what
    // was read, so the program still compiles.
    if (functionOpen_) {
        // The order matters: the checks compare measured variables, so the constraints must be
        // resolved before them, and the footer reports failures counted by both. WriteResolve adds
        // nothing if a measurement has already written it.
        WriteResolve();
        WriteValidation();
        WriteFunctionFooter();
    }
}

void TestProgramWriter::WriteHeader()
{
    const wxDateTime now = wxDateTime::Now();
    // Because of the date and time, two runs over the same figures differ in this line.
    Line(u"// Test file generated " + ToU16String(now.Format("%Y-%m-%d")) + u" " +
         ToU16String(now.Format("%H:%M:%S")));
    // There may be no application object, for instance in a plain test run; the name is then left
    // empty.
    const wxString appName = wxTheApp != nullptr ? wxTheApp->GetAppDisplayName() : wxString();
    const wxString version =
        wxString::Format("%d%s%d%s%d", kProgramVersionMajor, ".", kProgramVersionMinor, ".", kProgramVersionBuild);
    Line(u"// " + OneLine(ToU16String(appName)) + u" version " + ToU16String(version));
    Line(u"// Geometry engine version " +
         ToU16String(wxString::Format("%d.%d.%d", kEngineVersion[0], kEngineVersion[1], kEngineVersion[2])));
    Line(u"");
    // The headers are named without folders, so whatever builds the generated program must have
    // them on its include path.
    Line(u"#include \"FigureEngine.h\"");
    Line(u"#include \"SupportFunctions.h\"");
    Line(u"#include \"simplify.h\"");
    Line(u"#include \"ktAngleQuadrant.h\"");
    Line(u"");
}

void TestProgramWriter::WriteMain()
{
    // Sorts a copy, so functionNames_ keeps the order of the files. The order is by character
    // code, which puts Fig_10 before Fig_2.
    std::vector<std::u16string> names = functionNames_;
    std::sort(names.begin(), names.end());
    Line(u"int main(int argc, char **argv)");
    Line(u"{");
    for (const std::u16string& name : names)
        Line(u"\t" + name + u"();");
    // The status is 0 or 1 and not the count itself: POSIX keeps only the low eight bits of an
    // exit status, so 256 failures would look like success.
    Line(u"\treturn TestFailureCount() == 0 ? 0 : 1;");
    Line(u"}");
}

// ---- test functions ----

void TestProgramWriter::BeginFunction(const std::u16string& documentName)
{
    // A document inside a document (never written by the program) closes
    // the outer function first.
    if (functionOpen_) {
        // The same three closing steps, in the same order, as ProcessFile uses for a file that
        // breaks off.
        WriteResolve();
        WriteValidation();
        WriteFunctionFooter();
    }
    const std::u16string name = UniqueFunctionName(documentName);
    if (open_) {
        Line(u"void " + name + u"()");
        Line(u"{");
        // Each test function has an engine of its own, so figures do not affect one another and
        // the same object names can return in the next function. mm is used by the measurement
        // lines, and success is declared once for all the checks to reuse.
        Line(u"\tFigureEngine engine;");
        Line(u"\tFullSubstituteAndSimplifyMorpher mm;");
        Line(u"\tbool success;\n");
        Line(u"\tFunctionHeaderMessage(" + Quoted(name) + u");\n");
        // Recorded only when the function is written, so main calls no function that does not
        // exist.
        functionNames_.push_back(name);
        functionOpen_ = true;
    }
    // Expected values refer to variables local to one function. Left over, they would give the
    // next function checks on names it does not declare.
    ClearExpectedMeasurements();
    resolutionWritten_ = false;
}

void TestProgramWriter::WriteFunctionFooter()
{
    if (!open_)
        return;
    Line(u"\tFunctionFooterMessage();");
    Line(u"}\n");
    functionOpen_ = false;
}

void TestProgramWriter::WriteResolve()
{
    // Every measurement calls this and only the first call writes. A second copy would declare
    // result twice in the same function and would not compile.
    if (!open_ || resolutionWritten_)
        return;
    WriteComment(u"Resolve constraints");
    Line(u"\tgraph_result result=engine.ResolveConstraints();");
    Line(u"\tResolveConstraintMessage(result);");
    WriteBlankLine();
    resolutionWritten_ = true;
}

void TestProgramWriter::WriteValidation()
{
    // A function without expected values gets no validation heading at all.
    if (!open_ || expected_.empty())
        return;
    WriteComment(u"Validate measurements");
    for (const auto& [variable, value] : expected_) {
        // A value the figure did not give is checked against a text that
        // never reads, so the check fails instead of comparing with 0.
        const std::u16string text = unreadable_.count(variable) != 0 ? std::u16string() : ValueText(value);
        // The check and the message below it use the same text, so a failure shows exactly what
        // was compared. The variable name serves both as the C++ expression and as the
        // measurement's description.
        Line(u"\tsuccess=ValidateMeasurement(engine, " + variable + u", " + Quoted(text) + u");");
        WriteMeasurementCheck(variable, variable, text);
    }
    WriteBlankLine();
}

// The written test reads success as the line before it left it, so this must follow directly after
// the call that sets it.
void TestProgramWriter::WriteConstraintCheck(const std::u16string& title)
{
    Line(u"\tif(!success)");
    Line(u"\t\tConstraintErrorMessage(" + Quoted(title) + u");");
}

// The description and the expected text become string literals, while value goes in as it stands,
// as a C++ expression. Only a valid expression may be passed there.
void TestProgramWriter::WriteMeasurementCheck(const std::u16string& description, const std::u16string& value,
                                              const std::u16string& expected)
{
    Line(u"\tif(!success)");
    Line(u"\t\tMeasurementErrorMessage(" + Quoted(description) + u", " + value + u", " + Quoted(expected) + u");");
}

// The variable is the name in the generated program; name is the key the value was fetched under.
// GetSymScalar must have run for that key first, since it is what marks a missing value in
// defaulted_.
void TestProgramWriter::WriteValueDeclaration(const std::u16string& variable, const SymScalar& value,
                                              const std::u16string& name)
{
    // A value the figure did not give is written as a text that never
    // reads: the program takes 0 and counts the failure.
    const std::u16string text = defaulted_.count(name) != 0 ? std::u16string() : ValueText(value);
    Line(u"\tSymScalar " + variable + u"=CreateSymScalar(" + Quoted(text) + u");");
}

void TestProgramWriter::WriteAnglePreamble(const std::u16string& id, const std::u16string& p0,
                                           const std::u16string& p1, std::int32_t quadrant, bool measure)
{
    // For id 7 this declares q7, q7_1 and q7_2. The two integers start at 1 and are handed to the
    // quadrant's method; the AddAngle or MeasureAngle line that follows then takes them, so the
    // preamble must come first.
    const std::u16string q = Q(id), q1 = q + u"_1", q2 = q + u"_2";
    Line(u"\tktAngleQuadrant " + q + u";");
    Line(u"\t" + q + u".SetIndex(" + Ascii(std::to_string(quadrant)) + u");");
    Line(u"\tint " + q1 + u"=1, " + q2 + u"=1;");
    // The engine's angle constraints take the lines' sides, its measurements
    // the arms' signs (the sides would measure the supplementary angle).
    Line(u"\t" + q + (measure ? u".GetSigns(" : u".GetLineSides(") + Obj(p0) + u"->as_line(), " + Obj(p1) +
         u"->as_line(), " + q1 + u", " + q2 + u");");
}

// ---- objects ----

void TestProgramWriter::WritePoint(const std::u16string& name, const std::u16string& id, const std::u16string& x,
                                   const std::u16string& y)
{
    WriteComment(u"Add point");
    // A coordinate that does not read falls back to NumberLiteral's default and counts no failure,
    // unlike the symbolic values, which go through CreateSymScalar.
    Line(u"\tSCGObject " + Obj(id) + u"=engine.AddPoint(" + NumberLiteral(x) + u", " + NumberLiteral(y) + u");");
    // The name goes into a u"" literal, hence the wide form of StringLiteralBody and not Quoted.
    Line(u"\tengine.RenameObject(" + Obj(id) + u", SCName::ConstructText(u\"" + StringLiteralBody(name, true) +
         u"\"));");
    WriteBlankLine();
}

void TestProgramWriter::WriteLineSegment(const std::u16string& id, const std::u16string& pt1,
                                         const std::u16string& pt2)
{
    WriteComment(u"Add line segment");
    Line(u"\tSCGObject " + Obj(id) + u"=engine.AddSegment(" + Obj(pt1) + u", " + Obj(pt2) + u", true);");
    WriteBlankLine();
}

void TestProgramWriter::WriteCircle(const std::u16string& id, const std::u16string& center,
                                    const std::u16string& radius)
{
    WriteComment(u"Add circle");
    Line(u"\tSCGObject " + Obj(id) + u"=engine.AddCircle(" + Obj(center) + u", " + Obj(radius) + u", true);");
    WriteBlankLine();
}

// The common form of the constraints that take two objects and no value: operation is the engine
// method to call, title the comment above it, and check the name shown if the engine refuses. The
// objects are passed in the order a, b.
void TestProgramWriter::WriteRelation(const std::u16string& title, const std::u16string& operation,
                                      const std::u16string& check, const std::u16string& id, const std::u16string& a,
                                      const std::u16string& b)
{
    WriteComment(title);
    Line(u"\tSCGObject " + Obj(id) + u"=engine." + operation + u"(" + Obj(a) + u", " + Obj(b) + u", success);");
    WriteConstraintCheck(check);
    WriteBlankLine();
}

void TestProgramWriter::WriteIncidence(const std::u16string& id, const std::u16string& point,
                                       const std::u16string& curve)
{
    // The point goes first and the curve second, as the parameters are named; swapping them would
    // change the generated call.
    WriteRelation(u"Add incidence constraint", u"AddIncidence", u"Incidence", id, point, curve);
}

void TestProgramWriter::WritePerpendicular(const std::u16string& id, const std::u16string& line1,
                                           const std::u16string& line2)
{
    WriteRelation(u"Add perpendicular constraint", u"AddPerpendicularConstraint", u"Perpendicular", id, line1, line2);
}

void TestProgramWriter::WriteTangency(const std::u16string& id, const std::u16string& object1,
                                      const std::u16string& object2)
{
    WriteRelation(u"Add tangency constraint", u"AddTangency", u"Tangency", id, object1, object2);
}

void TestProgramWriter::WriteLocus(const std::u16string& id, const std::u16string& object, const SymScalar& t,
                                   const std::u16string& start, const std::u16string& end)
{
    WriteComment(u"Add locus");
    // The parameter is stored under the key "t", not "value" as for the constraints, and the same
    // key must be used here to notice that it is missing.
    WriteValueDeclaration(Kt(id), t, u"t");
    // A range that is missing or does not read becomes 0 to 1, each end on its own.
    Line(u"\tSCGObject " + Obj(id) + u"=engine.AddLocus(" + Obj(object) + u", " + Kt(id) + u", " +
         NumberLiteral(start, 0.0) + u", " + NumberLiteral(end, 1.0) + u");");
    WriteBlankLine();
}

// ---- constraints ----

void TestProgramWriter::WriteAngleConstraint(const std::u16string& id, const std::u16string& p0,
                                             const std::u16string& p1, const SymScalar& value, std::int32_t quadrant)
{
    const std::u16string q = Q(id);
    WriteComment(u"Add angle constraint");
    // The value and the two side variables must be declared before AddAngle names them. For id 7
    // the call takes kt7, q7_1 and q7_2.
    WriteValueDeclaration(Kt(id), value, u"value");
    WriteAnglePreamble(id, p0, p1, quadrant, false);
    Line(u"\tSCGObject " + Obj(id) + u"=engine.AddAngle(" + Obj(p0) + u", " + Obj(p1) + u", " + Kt(id) +
         u", success, " + q + u"_1, " + q + u"_2);");
    WriteConstraintCheck(u"Angle");
    WriteBlankLine();
}

void TestProgramWriter::WriteDistanceConstraint(const std::u16string& id, const std::u16string& p0,
                                                const std::u16string& p1, const SymScalar& value)
{
    // Like the other constraints, this one is written without a resolution of its own; a single
    // ResolveConstraints call follows them.
    WriteComment(u"Add distance constraint");
    WriteValueDeclaration(Kt(id), value, u"value");
    Line(u"\tSCGObject " + Obj(id) + u"=engine.AddDistance(" + Obj(p0) + u", " + Obj(p1) + u", " + Kt(id) +
         u", success);");
    WriteConstraintCheck(u"Distance");
    WriteBlankLine();
}

void TestProgramWriter::WriteRadiusConstraint(const std::u16string& id, const std::u16string& p0,
                                              const SymScalar& value)
{
    WriteComment(u"Add radius constraint");
    WriteValueDeclaration(Kt(id), value, u"value");
    Line(u"\tSCGObject " + Obj(id) + u"=engine.AddRadius(" + Obj(p0) + u", " + Kt(id) + u", success);");
    WriteConstraintCheck(u"Radius");
    WriteBlankLine();
}

void TestProgramWriter::WriteCoordinateConstraint(const std::u16string& id, const std::u16string& p0,
                                                  const SymScalar& x, const SymScalar& y)
{
    WriteComment(u"Add coordinate constraint");
    // The keys value_x and value_y are the ones DefineSymScalar makes from a vector stored as
    // "value". Each component is checked for being missing separately.
    WriteValueDeclaration(Kt(id) + u"_x", x, u"value_x");
    WriteValueDeclaration(Kt(id) + u"_y", y, u"value_y");
    Line(u"\tSCGObject " + Obj(id) + u"=engine.AddCoordinates(" + Obj(p0) + u", " + Kt(id) + u"_x, " + Kt(id) +
         u"_y, success);");
    WriteConstraintCheck(u"Coordinate");
    WriteBlankLine();
}

// ---- measurements ----

void TestProgramWriter::ExpectValue(const std::u16string& id, const SymScalar& value)
{
    // Must run while the element's scalars are still there: after ClearSymScalars the mark for a
    // missing "value" is gone, and the default 0 would be taken as a real expected value.
    ExpectMeasurement(Kt(id), value, defaulted_.count(u"value") != 0);
}

void TestProgramWriter::WriteAngleMeasure(const std::u16string& id, const std::u16string& p0,
                                          const std::u16string& p1, std::int32_t quadrant, const SymScalar& value)
{
    const std::u16string kt = Kt(id), q = Q(id);
    // Measurements read a solved figure, so the resolution has to stand before the first of them.
    // Later measurements find it already written.
    WriteResolve();
    WriteComment(u"Measure angle");
    WriteAnglePreamble(id, p0, p1, quadrant, true);
    Line(u"\tSymScalar " + kt + u"=engine.MeasureAngle(" + Obj(p0) + u", " + Obj(p1) + u", " + q + u"_1, " + q +
         u"_2);");
    // The measured expression is simplified before it is checked. The variable is assigned again,
    // so the validation at the end of the function sees the simplified form.
    Line(u"\t" + kt + u"=mm.Morph(" + kt + u");");
    WriteBlankLine();
    // The comparison is not written here but kept for WriteValidation, which puts all checks
    // together after the last measurement.
    ExpectValue(id, value);
}

void TestProgramWriter::WriteDistanceMeasure(const std::u16string& id, const std::u16string& p0,
                                             const std::u16string& p1, const SymScalar& value)
{
    const std::u16string kt = Kt(id);
    WriteResolve();
    WriteComment(u"Measure distance");
    Line(u"\tSymScalar " + kt + u"=engine.MeasureDistance(" + Obj(p0) + u", " + Obj(p1) + u");");
    Line(u"\t" + kt + u"=mm.Morph(" + kt + u");");
    WriteBlankLine();
    ExpectValue(id, value);
}

void TestProgramWriter::WriteRadiusMeasure(const std::u16string& id, const std::u16string& p0,
                                           const SymScalar& value)
{
    const std::u16string kt = Kt(id);
    WriteResolve();
    WriteComment(u"Measure radius");
    Line(u"\tSymScalar " + kt + u"=engine.MeasureRadius(" + Obj(p0) + u");");
    Line(u"\t" + kt + u"=mm.Morph(" + kt + u");");
    WriteBlankLine();
    ExpectValue(id, value);
}

// Declares two variables for the one id, kt7_x and kt7_y for id 7. No expected value is kept, so
// WriteValidation has no check for them.
void TestProgramWriter::WriteCoordinateMeasure(const std::u16string& id, const std::u16string& p0)
{
    const std::u16string kt = Kt(id);
    WriteResolve();
    WriteComment(u"Measure coordinates");
    Line(u"\tSymScalar " + kt + u"_x, " + kt + u"_y;");
    Line(u"\tengine.MeasureCoordinates(" + Obj(p0) + u", " + kt + u"_x, " + kt + u"_y);");
    WriteBlankLine();
}

void TestProgramWriter::WriteEquationMeasure(const std::u16string& id, const std::u16string& p0)
{
    const std::u16string kt = Kt(id);
    WriteResolve();
    WriteComment(u"Get equation");
    Line(u"\tSymScalar " + kt + u";");
    Line(u"\tsuccess=engine.ImplicitCurveEquation(" + Obj(p0) + u", " + kt + u", false, true);");
    WriteBlankLine();
}

// ---- element state ----

void TestProgramWriter::AddParent(const std::u16string& id) { parents_.push_back(id); }
void TestProgramWriter::ClearParents() { parents_.clear(); }

std::u16string TestProgramWriter::GetParent(std::size_t i) const
{
    // An element with fewer parents than its handler asks for gives an empty id instead of a read
    // past the end.
    return i < parents_.size() ? parents_[i] : std::u16string();
}

void TestProgramWriter::DefineSymScalar(const std::u16string& name, const std::u16string& mathml)
{
    SymExpression value;
    // If the MathML does not read, the name keeps what it had. If it had nothing, GetSymScalar
    // later marks it as missing.
    if (!ParseContentMathML(value, mathml, true))
        return;
    auto define = [this](const std::u16string& key, const SymScalar& scalar) {
        // A real value cancels an earlier mark, so a name that was asked for too early is no
        // longer treated as missing.
        symScalars_[key] = scalar;
        defaulted_.erase(key);
    };
    if (value.GetKind() == SymExpressionKind::Scalar) {
        // A scalar is kept under its own name. A value that is neither a scalar nor a vector
        // defines nothing, as if the figure had not given it.
        define(name, value.AsSymScalar());
    } else if (const auto* vector = dynamic_cast<const SymVector*>(value.GetObject())) {
        // The figure file stores a coordinate constraint's value as one
        // vector: its components stand as name_x and name_y.
        define(name + u"_x", vector->GetX());
        define(name + u"_y", vector->GetY());
    }
}

SymScalar TestProgramWriter::GetSymScalar(const std::u16string& name)
{
    const auto found = symScalars_.find(name);
    if (found != symScalars_.end())
        return found->second;
    // The 0 only keeps the writer going; the mark beside it is what later makes an empty text of
    // it. The 0 is stored too, so a second request returns the same value and the mark stays.
    defaulted_.insert(name);
    return symScalars_[name] = SymScalar::ConstructInt(0);
}

void TestProgramWriter::ClearSymScalars()
{
    // Values and marks go together. A mark left behind would make the next element's value of the
    // same name count as missing.
    symScalars_.clear();
    defaulted_.clear();
}

void TestProgramWriter::ExpectMeasurement(const std::u16string& variable, const SymScalar& value, bool unreadable)
{
    // A variable expected twice keeps the last value, and its mark is set or removed to match that
    // value.
    expected_[variable] = value;
    if (unreadable)
        unreadable_.insert(variable);
    else
        unreadable_.erase(variable);
}

void TestProgramWriter::ClearExpectedMeasurements()
{
    expected_.clear();
    unreadable_.clear();
}

} // namespace vxTestCPP

void vxRegisterTestProgramWriter()
{
    // Each run makes a new writer, so function names, lines and parser state do not carry over to
    // the next program.
    SetTestProgramWriter([](const wxString& output, const std::vector<wxString>& files) {
        vxTestCPP::TestProgramWriter writer;
        // Nothing is read when the output cannot be written.
        if (!writer.Open(output, false))
            return false;
        writer.WriteHeader();
        for (const wxString& file : files)
            writer.ProcessFile(file);
        // Comes after the last file, when all function names are known. The functions then stand
        // above main and need no declarations. Whether the run succeeded is decided by the write
        // in Close, not by how the figures were read.
        writer.WriteMain();
        return writer.Close();
    });
}
