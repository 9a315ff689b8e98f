// XDG locations of the settings files.
#include "platform/SettingsLocation.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

// The XDG rules ignore relative paths in these variables.
bool IsAbsolute(const std::optional<std::string>& path)
{
    // Unset, empty and relative values all fail here, so the callers treat them alike and go on to
    // their next choice.
    return path && !path->empty() && path->front() == '/';
}

// A vendor or program name as one folder level: no separators, never "." or "..".
std::string FolderLevel(const std::string& name)
{
    // The result can neither add a level nor step up one: "a/b" becomes "a_b" and ".." becomes
    // "_". An empty name stays empty.
    std::string level = name;
    for (char& c : level)
        if (c == '/')
            c = '_';
    if (level == "." || level == "..")
        level = "_";
    return level;
}

// "/etc/xdg" with vendor "v" and program "p" gives "/etc/xdg/v/p"; with an empty vendor it gives
// "/etc/xdg/p".
std::string AppendNames(std::string base, const std::string& vendor, const std::string& program)
{
    if (!vendor.empty())
        base += "/" + FolderLevel(vendor);
    return base + "/" + FolderLevel(program);
}

std::string FileName(const std::string& program) { return FolderLevel(program) + ".conf"; }

// The list is in order of precedence and never empty, which SystemSettingsFile relies on when it
// takes the front. "rel:/a::/b" gives "/a" and "/b"; a variable with no absolute folder in it
// counts as unset.
std::vector<std::string> SystemFolders(const EnvironmentLookup& environment)
{
    std::vector<std::string> folders;
    const std::optional<std::string> dirs = environment("XDG_CONFIG_DIRS");
    if (dirs) {
        std::istringstream stream(*dirs);
        std::string folder;
        while (std::getline(stream, folder, ':'))
            if (IsAbsolute(folder))
                folders.push_back(folder);
    }
    if (folders.empty())
        folders.push_back("/etc/xdg");
    return folders;
}

}  // namespace

std::optional<std::string> ProcessEnvironment(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    // An unset variable stays distinct from an empty one. The value is copied because the storage
    // behind getenv can change when the environment does.
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

std::string UserSettingsFolder(const std::string& vendor, const std::string& program,
                               const EnvironmentLookup& environment)
{
    const std::optional<std::string> configHome = environment("XDG_CONFIG_HOME");
    // This variable names the configuration folder itself, whereas $HOME below still needs
    // "/.config" added.
    if (IsAbsolute(configHome))
        return AppendNames(*configHome, vendor, program);
    const std::optional<std::string> home = environment("HOME");
    if (IsAbsolute(home))
        return AppendNames(*home + "/.config", vendor, program);
    return {};
}

std::string UserDataFolder(const std::string& vendor, const std::string& program,
                           const EnvironmentLookup& environment)
{
    const std::optional<std::string> dataHome = environment("XDG_DATA_HOME");
    if (IsAbsolute(dataHome))
        return AppendNames(*dataHome, vendor, program);
    const std::optional<std::string> home = environment("HOME");
    if (IsAbsolute(home))
        return AppendNames(*home + "/.local/share", vendor, program);
    return {};
}

std::string UserSettingsFile(const std::string& vendor, const std::string& program,
                             const EnvironmentLookup& environment)
{
    const std::string folder = UserSettingsFolder(vendor, program, environment);
    // Without the test an empty folder would turn into "/p.conf", a file in the root folder.
    return folder.empty() ? std::string() : folder + "/" + FileName(program);
}

std::string SystemSettingsFile(const std::string& vendor, const std::string& program,
                               const EnvironmentLookup& environment,
                               const std::function<bool(const std::string&)>& exists)
{
    // With no test given, only a regular file, or a link to one, counts. The error_code overload
    // makes a missing or unreadable folder a plain "no" instead of an exception.
    const auto fileExists = exists ? exists : [](const std::string& path) {
        std::error_code error;
        return std::filesystem::is_regular_file(path, error);
    };
    const std::vector<std::string> folders = SystemFolders(environment);
    for (const std::string& folder : folders) {
        const std::string path = AppendNames(folder, vendor, program) + "/" + FileName(program);
        if (fileExists(path))
            return path;
    }
    // No folder holds the file, yet a path still comes back, so the result is no proof that the
    // file exists.
    return AppendNames(folders.front(), vendor, program) + "/" + FileName(program);
}
