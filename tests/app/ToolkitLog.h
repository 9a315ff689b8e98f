// The toolkit's own log, read by a test.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// What GTK, GDK and Cairo (through GTK) write to the standard error while
// it lives (they write there whatever handler the program has): the lines
// of their warnings and criticals, read by Messages().
class ToolkitLog {
public:
    ToolkitLog() : m_path(std::filesystem::temp_directory_path() / ("pl_toolkit_log_" + std::to_string(::getpid())))
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        const int file = ::open(m_path.c_str(), O_CREAT | O_TRUNC | O_WRONLY, 0600);
        if (file >= 0) {
            ::dup2(file, 2);
            ::close(file);
        }
    }
    ~ToolkitLog()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, 2);
            ::close(m_saved);
        }
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    std::vector<std::string> Messages() const
    {
        std::fflush(stderr);
        std::vector<std::string> found;
        std::ifstream in(m_path);
        std::string line;
        while (std::getline(in, line))
            for (const char* mark : {"Gtk-", "Gdk-", "GdkPixbuf-", "GLib-", "drawing failure"})
                if (line.find(mark) != std::string::npos) {
                    found.push_back(line);
                    break;
                }
        return found;
    }

private:
    std::filesystem::path m_path;
    int m_saved = -1;
};
