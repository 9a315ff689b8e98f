// What the applet tests that run real tools share: a fresh folder for the
// files they write, the check that a tool is installed, and one pixel of a
// PNG read by ImageMagick.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../ExternalTools.h"

// A new folder under /tmp (kept for looking at after a failure).
inline std::string MakeTempDir()
{
    char pattern[] = "/tmp/pl_applets_XXXXXX";
    const char* d = mkdtemp(pattern);
    return d != nullptr ? d : "/tmp";
}

inline void RequireTool(const char* tool) { ASSERT_TRUE(HasTool(tool)) << tool << " is needed by this test"; }

// "r,g,b" of one pixel of the PNG.
inline std::string PixelAt(const std::string& png, int x, int y)
{
    const std::string at = std::to_string(x) + "," + std::to_string(y);
    return RunCommand("convert '" + png + "' -format '%[fx:int(255*p{" + at + "}.r+0.5)],%[fx:int(255*p{" + at +
                      "}.g+0.5)],%[fx:int(255*p{" + at + "}.b+0.5)]' info:");
}
