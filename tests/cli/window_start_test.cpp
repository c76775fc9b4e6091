// Starting the window where there is no display.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "program_run.h"

namespace cabledraw::cli::testing {
namespace {

// The variables named, unset for the scope's length.
class UnsetEnvironment {
public:
    // The names are kept as pointers, so they must outlive the object; string literals do.
    explicit UnsetEnvironment(std::vector<const char*> names) {
        for (const char* name : names) {
            // getenv returns a pointer into the environment, so the value is copied before
            // unsetenv. An empty optional marks a variable that was not set, as opposed to one set
            // to an empty text.
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    // Variables that were not set before stay unset.
    ~UnsetEnvironment() {
        for (const auto& [name, value] : saved_)
            if (value) ::setenv(name, value->c_str(), 1);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(WindowStart, WithoutADisplaySaysSoAndThatHeadlessRunsWithoutOne) {
    ProgramFolder folder;
    folder.write("office/excel.json", "{}");
    // Needs a name: an unnamed temporary would end with this statement and put the variables back
    // before the run starts.
    const UnsetEnvironment noDisplay({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
    const auto result = folder.run({"--office", "office"});
    if (result.err.find("this build has no window") != std::string::npos) GTEST_SKIP() << "a build without the window";
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "cabledraw: no display was found for the window; --headless runs without one\n");
    EXPECT_EQ(folder.read("office/excel.json"), "{}");
}

}  // namespace
}  // namespace cabledraw::cli::testing
