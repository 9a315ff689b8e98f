#pragma once

// The modal dialogs that ask for a curve's parameter variable and domain:
// the locus, envelope and function dialogs. The item generators ask them
// for the parameters of a new curve (Run); the view's curve-domain command
// edits an existing curve through them (EditLocus, EditEnvelope,
// EditFunction), each edit recording its own undo step.
//
// The dialogs themselves belong to the dialogs layer, which installs a
// maker for each (SetMaker); until it has, none can be made (Create gives
// null) and the commands that need one stay disabled. Each dialog is made
// for one use with the document and destroyed by its caller. GUI thread only.

#include <functional>
#include <memory>
#include <utility>

#include "document/vxItem.h"
#include "numeric/SCReal.h"
#include "symbolic/nodes/SymScalar.h"

class vxDoc;

// The maker slot of one dialog interface; the maker is given what the
// dialog is made with (the document, unless the interface says otherwise).
template <class Dialog, class... Args>
class vxRegisteredDialogOf {
public:
    using Maker = std::function<std::unique_ptr<Dialog>(Args... args)>;

    // Installs the maker (empty: none); gives back the one it replaces.
    static Maker SetMaker(Maker maker)
    {
        std::swap(maker, Slot());
        return maker;
    }
    static bool IsAvailable() { return static_cast<bool>(Slot()); }
    // A dialog made with the arguments; null while no maker is installed.
    static std::unique_ptr<Dialog> Create(Args... args) { return Slot() ? Slot()(args...) : nullptr; }

private:
    static Maker& Slot()
    {
        static Maker maker;
        return maker;
    }
};

template <class Dialog>
using vxRegisteredDialog = vxRegisteredDialogOf<Dialog, vxDoc*>;

class vxLocusDialog : public vxRegisteredDialog<vxLocusDialog> {
public:
    virtual ~vxLocusDialog() = default;
    // Asks for a new locus: true only when the user closed the dialog with
    // OK and the entries were valid; then they are written into the slots.
    virtual bool Run(SymScalar& variable, SCReal& start, SCReal& end) = 0;
    // Edits the locus's variable and domain; true on OK.
    virtual bool EditLocus(const vxItemShared& locus) = 0;
};

class vxEnvelopeDialog : public vxRegisteredDialog<vxEnvelopeDialog> {
public:
    virtual ~vxEnvelopeDialog() = default;
    // As vxLocusDialog::Run; the step count is an integer from 1 to 200
    // (the dialog refuses any other).
    virtual bool Run(SymScalar& variable, SCReal& start, SCReal& end, SCReal& steps) = 0;
    // Edits the envelope's variable, range and step count; true on OK.
    virtual bool EditEnvelope(const vxItemShared& envelope) = 0;
};

class vxFunctionDialog : public vxRegisteredDialog<vxFunctionDialog> {
public:
    virtual ~vxFunctionDialog() = default;
    // As vxLocusDialog::Run; kind is the type chosen: 0 Cartesian (y = f),
    // 1 polar (r = f), 2 parametric (x = f, y = g).
    virtual bool Run(int& kind, SymScalar& f, SymScalar& g, SCReal& start, SCReal& end) = 0;
    // Edits the function; true on OK, with changed set when its definition
    // changed (traces drawn from it are stale then).
    virtual bool EditFunction(const vxItemShared& function, bool& changed) = 0;
};
