// The scopes with which editing operations change a document: the undo step
// named by the operation's label, the deferred-update hold (one re-solve when
// the outermost hold ends) and the suspension of result updates. Each works
// on a null document too, doing nothing.
#pragma once

#include <wx/string.h>

class vxDoc;

class vxDocUndo {
public:
    vxDocUndo(vxDoc* doc, const wxString& label);
    ~vxDocUndo();
    vxDocUndo(const vxDocUndo&) = delete;
    vxDocUndo& operator=(const vxDocUndo&) = delete;

    // The change is complete: the step records the document when it ends.
    void Commit() { notCommitted_ = false; }
    // The interaction was abandoned: when the outermost step ends, the
    // document goes back to the last recorded state.
    void MarkForRollback();

private:
    vxDoc* doc_;
    bool notCommitted_ = true;
};

// What changes inside is shown but never recorded: the steps that the
// change's consequences open (a count that grows adds points and sides)
// record nothing, and the next recorded step undoes to the state before.
class vxDocUnrecordedChange {
public:
    explicit vxDocUnrecordedChange(vxDoc* doc);
    ~vxDocUnrecordedChange();
    vxDocUnrecordedChange(const vxDocUnrecordedChange&) = delete;
    vxDocUnrecordedChange& operator=(const vxDocUnrecordedChange&) = delete;

private:
    vxDoc* doc_;
};

class vxDocResolveConstraints {
public:
    explicit vxDocResolveConstraints(vxDoc* doc);
    ~vxDocResolveConstraints();
    vxDocResolveConstraints(const vxDocResolveConstraints&) = delete;
    vxDocResolveConstraints& operator=(const vxDocResolveConstraints&) = delete;

private:
    vxDoc* doc_;
};

class vxDocSuspendUpdates {
public:
    explicit vxDocSuspendUpdates(vxDoc* doc);
    ~vxDocSuspendUpdates();
    vxDocSuspendUpdates(const vxDocSuspendUpdates&) = delete;
    vxDocSuspendUpdates& operator=(const vxDocSuspendUpdates&) = delete;

private:
    vxDoc* doc_;
};

// The symbolic-update hold: while it is held no symbolic result is
// recomputed and none is marked for recomputation, so the inner operations
// of a group of additions start no symbolic work; the flag is restored as it
// was when the scope ends.
class vxDocSymbolicUpdateHold {
public:
    explicit vxDocSymbolicUpdateHold(vxDoc* doc);
    ~vxDocSymbolicUpdateHold();
    vxDocSymbolicUpdateHold(const vxDocSymbolicUpdateHold&) = delete;
    vxDocSymbolicUpdateHold& operator=(const vxDocSymbolicUpdateHold&) = delete;

private:
    vxDoc* doc_;
    bool was_ = false;
};
