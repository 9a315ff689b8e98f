#pragma once

// The program's version, as figure files and the update query carry it.

inline constexpr int kProgramVersionMajor = 3;
inline constexpr int kProgramVersionMinor = 0;
inline constexpr int kProgramVersionBuild = 35;
inline constexpr char16_t kProgramVersionText[] = u"3.0.35";
