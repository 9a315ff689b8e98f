#pragma once

// The rule for a usable main-window size.

class wxConfigBase;
class wxSize;

// The smallest window the frame keeps: a stored size counts as usable when
// it reaches one of these.
constexpr int kMinFrameWidth = 400;
constexpr int kMinFrameHeight = 300;

// True when width >= 400 or height >= 300. Otherwise, with fix set, reads
// "Frame.Width" and "Frame.Height" again from the store's root (the screen
// size as default), replaces a size still below 400 x 300 in both directions
// by the screen size, sets maximised to whether the result equals the screen
// size and returns false; with fix clear it only returns false. A null
// store reads as absent keys.
bool CheckFrameSize(int& width, int& height, bool& maximised, bool fix, wxConfigBase* store,
                    const wxSize& screen);
