#pragma once
// Runs a command line through /bin/sh and keeps what it prints, for the
// tests that judge our files by programs we did not write. Linux only.

#include <string>

namespace cabledraw::testing {

// What the command's stderr does: left on the test's own stderr, mixed
// into the output kept, or thrown away. The redirection is put at the end
// of the line, so in a list of commands it reaches only the last.
enum class Stderr { Shown, Merged, Dropped };

struct CommandResult {
    // As pclose gives it: 0 only for a command that ran and exited 0; -1
    // when no shell could be started.
    int status = -1;
    std::string out;
};

CommandResult runCommand(const std::string& command, Stderr stderrGoes = Stderr::Shown);

// The output of a command that must succeed: another status fails the
// running test, naming the command and its output, and lets it go on.
std::string outputOf(const std::string& command, Stderr stderrGoes = Stderr::Shown);

}  // namespace cabledraw::testing
