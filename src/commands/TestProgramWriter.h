#pragma once

// The C++ test-program writer: stored figure files in, one C++ source file
// out, in which every figure is a test function that rebuilds the figure
// through the engine facade (FigureEngine), resolves it, measures what the
// figure measured and checks each value against the stored one; `main` calls
// every function and answers 1 when any check failed, else 0.
//
// The generated text follows the facade as it is built: points are added
// from numbers, named through RenameObject, loci take their stored domain,
// equations are asked for in the curve's own form, the morpher's step is
// Morph, and angle measurements take the arms' signs (GetSigns) where angle
// constraints take the lines' sides (GetLineSides); a coordinate
// constraint's stored vector gives its two values.
//
// Nothing from a figure file becomes code: identifiers keep letters, digits
// and "_", every other character becomes "_" and its hexadecimal code; texts
// become escaped string literals; numbers are read and written again. Two
// documents of one name give Name, Name_2, Name_3. A value the figure does
// not give (or that does not read) is written as an empty text, so the
// program takes 0 and its check fails rather than comparing with 0.
//
// The output is held as lines and written at Close (UTF-8, CR LF), through
// a temporary file and a rename, so a failed write keeps the old file.
//
// Owns its XML parser and handlers; GUI thread (it runs inside a command and
// blocks it).

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/string.h>

#include "symbolic/nodes/SymScalar.h"
#include "xml/vxXMLParser.h"

namespace vxTestCPP {

class TestProgramWriter {
public:
    TestProgramWriter();
    ~TestProgramWriter();
    TestProgramWriter(const TestProgramWriter&) = delete;
    TestProgramWriter& operator=(const TestProgramWriter&) = delete;

    // Opens the output (an existing file's lines are dropped; a missing one
    // is created empty); whether it is open afterwards.
    bool Open(const wxString& path, bool append = false);
    // Writes the buffered lines and closes; false when nothing was open or
    // the file could not be written (the old file then stays).
    bool Close();
    bool IsOpen() const { return open_; }

    // Reads one figure file into a test function. A file that stops being
    // read (not XML, cut, a document type) contributes what was read before,
    // with its function closed.
    void ProcessFile(const wxString& path);
    void WriteHeader();
    void WriteMain();

    // ---- what the element handlers call ----
    void BeginFunction(const std::u16string& name);
    void WritePoint(const std::u16string& name, const std::u16string& id, const std::u16string& x,
                    const std::u16string& y);
    void WriteLineSegment(const std::u16string& id, const std::u16string& pt1, const std::u16string& pt2);
    void WriteCircle(const std::u16string& id, const std::u16string& center, const std::u16string& radius);
    void WriteIncidence(const std::u16string& id, const std::u16string& point, const std::u16string& curve);
    void WritePerpendicular(const std::u16string& id, const std::u16string& line1, const std::u16string& line2);
    void WriteTangency(const std::u16string& id, const std::u16string& object1, const std::u16string& object2);
    void WriteLocus(const std::u16string& id, const std::u16string& object, const SymScalar& t,
                    const std::u16string& start, const std::u16string& end);
    void WriteAngleConstraint(const std::u16string& id, const std::u16string& p0, const std::u16string& p1,
                              const SymScalar& value, std::int32_t quadrant);
    void WriteDistanceConstraint(const std::u16string& id, const std::u16string& p0, const std::u16string& p1,
                                 const SymScalar& value);
    void WriteRadiusConstraint(const std::u16string& id, const std::u16string& p0, const SymScalar& value);
    void WriteCoordinateConstraint(const std::u16string& id, const std::u16string& p0, const SymScalar& x,
                                   const SymScalar& y);
    void WriteAngleMeasure(const std::u16string& id, const std::u16string& p0, const std::u16string& p1,
                           std::int32_t quadrant, const SymScalar& value);
    void WriteDistanceMeasure(const std::u16string& id, const std::u16string& p0, const std::u16string& p1,
                              const SymScalar& value);
    void WriteRadiusMeasure(const std::u16string& id, const std::u16string& p0, const SymScalar& value);
    void WriteCoordinateMeasure(const std::u16string& id, const std::u16string& p0);
    void WriteEquationMeasure(const std::u16string& id, const std::u16string& p0);
    void WriteResolve();
    void WriteValidation();
    void WriteFunctionFooter();

    // ---- the current element's state ----
    void AddParent(const std::u16string& id);
    void ClearParents();
    // The i-th parent id since the element started; empty when out of range.
    std::u16string GetParent(std::size_t i) const;
    // Stores the value of content MathML under the name when it reads as a
    // scalar (a later one replaces it), the components of a vector or point
    // under name_x and name_y; otherwise nothing is stored.
    void DefineSymScalar(const std::u16string& name, const std::u16string& mathml);
    // A copy of the value of that name; without one the integer 0, which is
    // stored under the name and remembered as no stored value.
    SymScalar GetSymScalar(const std::u16string& name);
    void ClearSymScalars();
    // The variable's stored value; unreadable marks one the figure did not
    // give (its check then always fails).
    void ExpectMeasurement(const std::u16string& variable, const SymScalar& value, bool unreadable = false);
    void ClearExpectedMeasurements();

    // ---- lines ----
    void WriteComment(const std::u16string& text);
    void WriteBlankLine();
    void WriteCommentOrBlank(const std::u16string& text);

    const std::vector<std::u16string>& GetFunctionNames() const { return functionNames_; }

    // An identifier part for any text (letters, digits and "_" kept; every
    // other character "_" and its code in hexadecimal).
    static std::u16string IdentifierPart(const std::u16string& text);
    // The text as the body of a C++ string literal: UTF-8 with quotes,
    // backslashes, question marks and every byte outside printable ASCII as
    // escapes. Wide selects a u"" literal body (\x escapes, the literal
    // closed and reopened after each).
    static std::u16string StringLiteralBody(const std::u16string& text, bool wide = false);
    // The number an attribute holds as a C++ double literal; 0 when it
    // holds no finite number.
    static std::u16string NumberLiteral(const std::u16string& text, double otherwise = 0.0);
    // The linear text of a value, with the digits a double needs.
    static std::u16string ValueText(const SymScalar& value);

private:
    void RegisterHandlers();
    void Line(const std::u16string& text);
    void WriteConstraintCheck(const std::u16string& title);
    // A constraint without a value between two objects: its block.
    void WriteRelation(const std::u16string& title, const std::u16string& operation, const std::u16string& check,
                       const std::u16string& id, const std::u16string& a, const std::u16string& b);
    void WriteMeasurementCheck(const std::u16string& description, const std::u16string& value,
                               const std::u16string& expected);
    void WriteAnglePreamble(const std::u16string& id, const std::u16string& p0, const std::u16string& p1,
                            std::int32_t quadrant, bool measure);
    void WriteValueDeclaration(const std::u16string& variable, const SymScalar& value, const std::u16string& name);
    // Records kt + id with the value "value" of the element.
    void ExpectValue(const std::u16string& id, const SymScalar& value);
    // A function name no earlier document has used, that C++ accepts.
    std::u16string UniqueFunctionName(const std::u16string& name) const;

    vxXMLParser parser_;
    bool handlersRegistered_ = false;
    wxString path_;
    bool open_ = false;
    std::vector<std::u16string> lines_;
    std::vector<std::u16string> functionNames_;
    bool functionOpen_ = false;
    std::vector<std::u16string> parents_;
    std::map<std::u16string, SymScalar> symScalars_;
    // Names GetSymScalar answered with 0 since the element started.
    std::set<std::u16string> defaulted_;
    std::map<std::u16string, SymScalar> expected_;
    std::set<std::u16string> unreadable_;
    bool resolutionWritten_ = false;
};

} // namespace vxTestCPP

// Installs the writer behind the main frame's test-program command.
void vxRegisterTestProgramWriter();
