#include "support/shell_command.h"

#include <cstdio>
#include <utility>

#include <gtest/gtest.h>

namespace cabledraw::testing {

namespace {

std::string commandLine(const std::string& command, Stderr stderrGoes) {
    switch (stderrGoes) {
        case Stderr::Merged: return command + " 2>&1";
        case Stderr::Dropped: return command + " 2>/dev/null";
        case Stderr::Shown: break;
    }
    return command;
}

CommandResult runLine(const std::string& line) {
    CommandResult result;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, got);
    result.status = pclose(pipe);
    return result;
}

}  // namespace

CommandResult runCommand(const std::string& command, Stderr stderrGoes) {
    return runLine(commandLine(command, stderrGoes));
}

std::string outputOf(const std::string& command, Stderr stderrGoes) {
    const std::string line = commandLine(command, stderrGoes);
    CommandResult result = runLine(line);
    EXPECT_EQ(result.status, 0) << line << "\n" << result.out;
    return std::move(result.out);
}

}  // namespace cabledraw::testing
