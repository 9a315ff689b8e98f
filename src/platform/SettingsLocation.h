#pragma once

// Where the settings store keeps its files, after the XDG base directory
// rules: the user's file under $XDG_CONFIG_HOME (else ~/.config), the
// machine-wide, read-only fallback in the first folder of $XDG_CONFIG_DIRS
// (else /etc/xdg) that holds one. Both lie in a folder named after the vendor
// and, below it, the program. Pure path logic: nothing is created or opened
// here, and the environment is passed in so that tests can choose it.

#include <functional>
#include <optional>
#include <string>

// Reads one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process environment.
std::optional<std::string> ProcessEnvironment(const std::string& name);

// "<config home>/<vendor>/<program>"; empty when neither $XDG_CONFIG_HOME nor
// $HOME gives an absolute path. An empty vendor leaves its level out.
std::string UserSettingsFolder(const std::string& vendor, const std::string& program,
                               const EnvironmentLookup& environment = ProcessEnvironment);

// "<data home>/<vendor>/<program>", the user's folder for data files the
// program keeps (such as its own copy of an installed file): $XDG_DATA_HOME,
// else ~/.local/share; empty when neither gives an absolute path.
std::string UserDataFolder(const std::string& vendor, const std::string& program,
                           const EnvironmentLookup& environment = ProcessEnvironment);

// The user's settings file in that folder ("<program>.conf"); empty when the
// folder is.
std::string UserSettingsFile(const std::string& vendor, const std::string& program,
                             const EnvironmentLookup& environment = ProcessEnvironment);

// The machine-wide settings file: the first of the XDG system folders whose
// file exists (by the given test), else the file in the first folder.
std::string SystemSettingsFile(const std::string& vendor, const std::string& program,
                               const EnvironmentLookup& environment = ProcessEnvironment,
                               const std::function<bool(const std::string&)>& exists = {});
