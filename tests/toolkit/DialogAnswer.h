#pragma once

// A modal dialog answered by a test instead of being shown (through the
// toolkit's modal dialog hook, wxTEST_DIALOG).

#include <functional>
#include <utility>

#include <wx/testing.h>

// A modal dialog of type T answered by the function (which may change the
// dialog first) instead of being shown.
template <class T>
class Answer : public wxExpectModalBase<T, Answer<T>> {
public:
    explicit Answer(std::function<int(T*)> answer) : answer_(std::move(answer)) {}

protected:
    int OnInvoked(T* dialog) const override { return answer_(dialog); }

private:
    std::function<int(T*)> answer_;
};
