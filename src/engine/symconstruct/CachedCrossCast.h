// A cross cast between sibling bases that skips the run-time search for
// dynamic types seen recently.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

// dynamic_cast<To*>(object), with the pointer adjustment remembered per
// dynamic type: an object's layout, and so the distance from its From part
// to its To part (or the lack of one), is fixed by its dynamic type. The
// exact steps cast every input on every pass, and a cross cast through
// multiple inheritance costs hundreds of instructions. One cache per thread
// and per pair of types; the last eight dynamic types are kept.
template <class To, class From>
To* CachedCrossCast(From* object)
{
    using Bytes = std::conditional_t<std::is_const_v<From>, const char*, char*>;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool found = false;
    };
    thread_local std::array<Entry, 8> cache;
    thread_local std::size_t next = 0;
    if (object == nullptr)
        return nullptr;
    const std::type_info* type = &typeid(*object);
    const auto bytes = reinterpret_cast<Bytes>(object);
    for (const Entry& e : cache)
        if (e.type == type)
            return e.found ? reinterpret_cast<To*>(bytes + e.offset) : nullptr;
    To* cast = dynamic_cast<To*>(object);
    cache[next++ % cache.size()] = Entry{type, cast != nullptr ? reinterpret_cast<Bytes>(cast) - bytes : 0, cast != nullptr};
    return cast;
}
