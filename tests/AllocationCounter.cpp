// The program's global allocation functions, counting per thread.
// Kept in a file of their own so that no caller inlines them.
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Per thread: other tests and benchmarks of the program run worker threads.
thread_local long gAllocations = 0;
}  // namespace

long AllocationCount() { return gAllocations; }

#if defined(__SANITIZE_ADDRESS__)
bool AllocationsCounted() { return false; }
#else
bool AllocationsCounted() { return true; }

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
