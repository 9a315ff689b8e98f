#pragma once

// What the clipboard tests share: a private temporary path, the clipboard
// as another program (xclip) reads it, and waiting for a background result.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "document/vxDoc.h"
#include "document/vxResult.h"

// A file name of this test process in the temporary folder.
inline std::string ClipboardTempPath(const std::string& name)
{
    return (wxFileName::GetTempDir() + "/pl_clipboard_" + std::to_string(::getpid()) + "_" + name).ToStdString();
}

// The clipboard as another program reads it: xclip runs beside the test,
// which answers its request from the event loop meanwhile.
inline std::string ReadWithXclip(const char* target)
{
    const std::string out = ClipboardTempPath("out"), done = out + ".done";
    std::remove(out.c_str());
    std::remove(done.c_str());
    const std::string command = std::string("(timeout 10 xclip -o -selection clipboard -t ") + target + " > " + out +
                                " 2>/dev/null; touch " + done + ") &";
    EXPECT_EQ(std::system(command.c_str()), 0);
    for (int waited = 0; waited < 10000 && !wxFileExists(done); waited += 10) {
        wxYield();
        wxMilliSleep(10);
    }
    std::ifstream in(out, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts the symbolic results and waits (30 s at most) for the item's.
inline bool WaitForResult(vxDoc& doc, const vxItemShared& item)
{
    doc.UpdateSymbolicResults(false);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    vxResult result;
    item->GetResult(result);
    while (result.status != vxResultComplete && std::chrono::steady_clock::now() < until) {
        wxAppConsole::GetInstance()->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        item->GetResult(result);
    }
    return result.status == vxResultComplete;
}
