#pragma once

// What one request of the command server does to the open figures, with the
// reply texts, and how each kind of client (Maple, MathML, Mathematica)
// writes lists, values and names. The document operations are the same for
// every client; the last four operations are each client's own.
//
// The document manager is the application's (wxDocManager's current one);
// without one every operation answers its first text. GUI thread only.

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "document/vxResult.h"

class vxSocketRequestHandler {
public:
    virtual ~vxSocketRequestHandler() = default;

    // The untranslated "Invalid Request".
    virtual wxString DefaultReply();
    // A file that cannot be opened is told in the reply only, without the
    // box the same failure shows when the user opens the file.
    virtual wxString OpenFile(const wxString& fileName);
    virtual wxString CloseFile();
    virtual wxString NewFile();
    virtual wxString GetFiles();
    // A save that fails gives the document back its earlier name and title,
    // and is told in the reply only.
    virtual wxString SaveFileAs(const wxString& fileName);
    virtual wxString GetOutputs();
    virtual wxString GetOutput(const wxString& outputName);
    virtual wxString GetInputs();
    // The value with six decimals and a point, whatever the interface language.
    virtual wxString GetInput(const wxString& inputName);
    // The value is a finite decimal number in full, read with a point; one
    // undoable step "Set Input". A value the figure cannot be built with,
    // and one the variable does not hold afterwards (the figure computes it),
    // change nothing, leave no step and answer "Invalid Input Value.".
    virtual wxString SetInput(const wxString& inputName, const wxString& valueText);
    // The figure XML as a file or the clipboard holds it, with or without
    // its declaration, inserted as a paste of the program's own clipboard
    // data is.
    virtual wxString LoadXml(const wxString& text);
    // A JPEG at 50 dots per inch, whatever the name's extension; a picture
    // that could not be written answers "Image could not be created.".
    virtual wxString GetImage(const wxString& fileName);

    virtual wxString FormatList(std::vector<wxString> items, bool quoted) = 0;
    virtual wxString ToCasName(const wxString& name) = 0;
    virtual wxString FormatResult(vxResult result) = 0;
    virtual wxString FromCasName(const wxString& name) = 0;

protected:
    // The items in quotes when asked, joined by commas, between the brackets;
    // the empty text for no item.
    static wxString JoinList(const std::vector<wxString>& items, bool quoted, const wxString& open,
                             const wxString& close);
};

class vxMapleSocketRequestHandler : public vxSocketRequestHandler {
public:
    wxString FormatList(std::vector<wxString> items, bool quoted) override;
    // Greek letters as Maple's words: U+03B1 followed by 1 becomes alpha1.
    wxString ToCasName(const wxString& name) override;
    wxString FormatResult(vxResult result) override;
    // A whole word back to its letter, and in a name with a subscript the
    // base and the subscript each: theta[beta] becomes U+03B8[U+03B2].
    wxString FromCasName(const wxString& name) override;
};

class vxMathMLSocketRequestHandler : public vxSocketRequestHandler {
public:
    wxString FormatList(std::vector<wxString> items, bool quoted) override;
    wxString ToCasName(const wxString& name) override { return name; }
    // Presentation and content markup, definitions shown, radians, seven
    // digits, variables with the values the figure gives them now.
    wxString FormatResult(vxResult result) override;
    wxString FromCasName(const wxString& name) override { return name; }
};

class vxMathematicaSocketRequestHandler : public vxSocketRequestHandler {
public:
    wxString FormatList(std::vector<wxString> items, bool quoted) override;
    wxString ToCasName(const wxString& name) override { return name; }
    wxString FormatResult(vxResult result) override;
    wxString FromCasName(const wxString& name) override { return name; }
};

// The value text of "Set Input": a finite decimal number in full (an
// optional sign, digits with an optional point and exponent), read in the C
// locale; false for anything else, "inf" and "nan" among them.
bool ParseCasNumber(const wxString& text, double& value);
// "%f" of the value in the C locale.
wxString FormatCasNumber(double value);
