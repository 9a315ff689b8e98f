// Counts the calls of the global operator new on the calling thread: a
// program that links AllocationCounter.cpp (node and document tests,
// the benchmarks) has its allocation functions replaced. Under
// AddressSanitizer, which owns those functions, nothing is counted.
#pragma once

long AllocationCount();
// Whether allocations are counted in this build.
bool AllocationsCounted();
