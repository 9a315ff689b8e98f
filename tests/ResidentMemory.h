#pragma once
// The process's resident memory as the kernel reports it, for tests that
// bound what a session or a drawing keeps.
#include <fstream>
#include <string>

inline long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

inline long ResidentMiB()
{
    const long kib = ResidentKiB();
    return kib < 0 ? -1 : kib / 1024;
}
