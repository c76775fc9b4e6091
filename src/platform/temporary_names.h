#pragma once
// The names of the temporaries a file is replaced through, and the clearing
// of those a killed run left behind.

#include <filesystem>

namespace cabledraw::platform {

// "TARGET.~PROCESS-COUNT-RANDOM.tmp" beside `target`: a name no other
// process or commit picks, and never one that a killed run left.
std::filesystem::path temporaryName(const std::filesystem::path& target);

// Removes the temporaries of `target` whose process is no longer running:
// what a run killed while saving left. Those of a running process, and
// every other file, stay; a file that will not go is left.
void removeLeftTemporaries(const std::filesystem::path& target);

}  // namespace cabledraw::platform
