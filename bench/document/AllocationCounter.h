// Counts the calls of the global operator new on the calling thread; the
// program's allocation functions are replaced in AllocationCounter.cpp.
// Under AddressSanitizer, which owns those functions, the count stays 0.
#pragma once

long AllocationCount();
