#pragma once

// The geometry engine's version: the numbers its banner in the About dialog
// shows and the header of generated test programs names.
inline constexpr int kEngineVersion[] = {2, 3, 42};
