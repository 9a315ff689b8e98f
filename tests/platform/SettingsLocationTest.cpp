/*
 * Checks how settings and data paths are built from the XDG variables and HOME. The environment
 * and the test for existing files are passed in as functions, so each case states the whole world
 * it depends on. Environment makes such a lookup from a map, and the expected paths show which
 * variable won and how the names were altered.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/SettingsLocation.h"

namespace {

// The lambda keeps its own copy of the map, since it outlives the parameter. A missing name gives
// nullopt but a variable set to "" gives an empty string, so the two can be tested apart.
EnvironmentLookup Environment(std::map<std::string, std::string> values)
{
    return [values](const std::string& name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    };
}

}  // namespace

TEST(SettingsLocationTest, TheUserFileFollowsTheXdgConfigHome)
{
    struct Case {
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    // An empty or relative XDG_CONFIG_HOME counts as unset and HOME/.config is used; without an
    // absolute HOME the result is empty.
    const Case cases[] = {
        {{{"XDG_CONFIG_HOME", "/x/conf"}, {"HOME", "/home/u"}}, "/x/conf/Vendor/App/App.conf"},
        {{{"HOME", "/home/u"}}, "/home/u/.config/Vendor/App/App.conf"},
        {{{"XDG_CONFIG_HOME", "relative/conf"}, {"HOME", "/home/u"}}, "/home/u/.config/Vendor/App/App.conf"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.config/Vendor/App/App.conf"},
        {{}, ""},
        {{{"HOME", "relative"}}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserSettingsFile("Vendor", "App", Environment(c.environment)), c.expected);
}

TEST(SettingsLocationTest, TheDataFolderFollowsTheXdgDataHome)
{
    struct Case {
        std::map<std::string, std::string> environment;
        std::string expected;
    };
    const Case cases[] = {
        {{{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}}, "/x/data/Vendor/App"},
        {{{"XDG_CONFIG_HOME", "/x/conf"}, {"HOME", "/home/u"}}, "/home/u/.local/share/Vendor/App"},
        {{{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/u"}}, "/home/u/.local/share/Vendor/App"},
        {{{"XDG_DATA_HOME", "rel"}}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserDataFolder("Vendor", "App", Environment(c.environment)), c.expected);
    EXPECT_EQ(UserDataFolder("..", "a/b", Environment({{"XDG_DATA_HOME", "/d"}})), "/d/_/a_b");
}

TEST(SettingsLocationTest, NamesAreSingleFolderLevels)
{
    const auto environment = Environment({{"XDG_CONFIG_HOME", "/c"}});
    // An empty vendor drops its level instead of leaving a double slash.
    EXPECT_EQ(UserSettingsFile("", "App", environment), "/c/App/App.conf");
    // A slash inside a name becomes an underscore and ".." becomes "_", so no name climbs out of
    // /c or adds a level.
    EXPECT_EQ(UserSettingsFile("..", "a/b", environment), "/c/_/a_b/a_b.conf");
    EXPECT_EQ(UserSettingsFolder("Norwend Software", "Pentaline", environment), "/c/Norwend Software/Pentaline");
}

TEST(SettingsLocationTest, TheSystemFileIsTheFirstThatExists)
{
    const auto exists = [](const std::string& path) { return path == "/b/V/A/A.conf"; };
    // "rel" is passed over as relative and /a lacks the file, so /b wins.
    EXPECT_EQ(SystemSettingsFile("V", "A", Environment({{"XDG_CONFIG_DIRS", "/a:rel:/b"}}), exists), "/b/V/A/A.conf");
    // When no candidate exists the first folder's path is still returned.
    EXPECT_EQ(SystemSettingsFile("V", "A", Environment({{"XDG_CONFIG_DIRS", "/a:/c"}}), exists), "/a/V/A/A.conf");
    EXPECT_EQ(SystemSettingsFile("V", "A", Environment({}), exists), "/etc/xdg/V/A/A.conf");
}
