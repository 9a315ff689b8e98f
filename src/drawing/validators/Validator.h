#pragma once

// Checks of a value the user typed, run in a chain before the document is
// changed. Each validator tests one property and owns one message; the
// manager runs them in the order added and stops at the first that fails,
// optionally showing its message in an "Input Error" box. Validators are
// plain locals of the code that builds the chain; the manager does not own
// them. GUI thread only (the box is modal).

#include <vector>

#include <wx/string.h>

#include "document/vxItem.h"
#include "symbolic/nodes/SymExpression.h"

class vxDoc;

class Validator {
public:
    virtual ~Validator() = default;
    // Runs the check; the outcome is kept for GetMessage.
    virtual bool Test(const SymExpression& value) = 0;
    virtual bool IsValid() const { return valid; }
    virtual wxString GetMessage() const = 0;
    // 0 while valid; otherwise the message box's answer: 1 OK, 2 Cancel.
    virtual int ShowError();
    // 0 when the test passes, else ShowError.
    virtual int Validate(const SymExpression& value);

    bool valid = false;
};

class IsScalarValidator : public Validator {
public:
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;
};

class IsVectorValidator : public Validator {
public:
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;
};

class IsCoordinateValidator : public IsVectorValidator {
public:
    wxString GetMessage() const override;
};

class IsANumberValidator : public Validator {
public:
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;
};

// Zero passes.
class IsPositiveValidator : public Validator {
public:
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;
};

// A variable, or an integer within [minimum, maximum].
class IsPositiveIntegerValidator : public Validator {
public:
    IsPositiveIntegerValidator() = default;
    IsPositiveIntegerValidator(int min, int max) : minimum(min), maximum(max) {}
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;

    int minimum = 0;
    int maximum = 0;
};

// A numeric scalar of magnitude 0 or within [1e-6, 1e7].
class ScaleValidator : public Validator {
public:
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;

    bool tooSmall = false;
    bool tooLarge = false;
};

// A numeric scalar within [1e-6, 1e7].
class PositiveScaleValidator : public ScaleValidator {
public:
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;
};

class IsNotEquality : public Validator {
public:
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;
};

// Constraints may not refer to measurement or expression results.
class ConstraintContentsValidator : public Validator {
public:
    ConstraintContentsValidator() = default;
    explicit ConstraintContentsValidator(vxDoc* doc) : document(doc) {}
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;

    vxDoc* document = nullptr;
};

// An implicit equation the constrained curve's kind accepts.
class IsLineEQValidator : public Validator {
public:
    bool Test(const SymExpression& value) override;
    wxString GetMessage() const override;

    vxDoc* document = nullptr;
    wxString message;
    vxItemWeak item;
};

class ValidatorManager {
public:
    explicit ValidatorManager(const SymExpression& value) : value_(value) {}
    virtual ~ValidatorManager() = default;
    virtual void Add(Validator* validator) { validators_.push_back(validator); }
    // 0 when every validator passes; else the first failing one's verdict:
    // with report its message box's answer (1 OK, 2 Cancel), without it 1.
    virtual int HasInvalid(bool report);

private:
    std::vector<Validator*> validators_;
    SymExpression value_;
};
