#pragma once

// One registered function of the program (a factory, a maker): empty until
// a later layer installs it. GUI thread only.

#include <utility>

template <class Function>
class vxFactorySlot {
public:
    // Installs the function (empty: none) and returns the previous one.
    Function Set(Function function)
    {
        Function previous = std::move(m_function);
        m_function = std::move(function);
        return previous;
    }
    const Function& Get() const { return m_function; }

private:
    Function m_function;
};
