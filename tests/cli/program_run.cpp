#include "program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/file_bytes.h"

namespace cabledraw::cli::testing {

namespace fs = std::filesystem;
using cabledraw::testing::readFile;

namespace {

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

ProgramFolder::ProgramFolder() {
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() /
            ("cabledraw-cli-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    folder_ = root_ / "program";
    fs::remove_all(root_);
    fs::create_directories(folder_);
    // A link runs as a copy would, without copying a large binary per case.
    std::error_code linkFailed;
    fs::create_hard_link(CABLEDRAW_BINARY, folder_ / "cabledraw", linkFailed);
    if (linkFailed) fs::copy_file(CABLEDRAW_BINARY, folder_ / "cabledraw");
}

ProgramFolder::~ProgramFolder() {
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
}

void ProgramFolder::write(const std::string& name, const std::string& bytes) const {
    fs::create_directories((folder_ / name).parent_path());
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
}

std::string ProgramFolder::read(const std::string& name) const { return readFile(folder_ / name); }

bool ProgramFolder::has(const std::string& name) const { return fs::exists(folder_ / name); }

std::set<std::string> ProgramFolder::files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
        if (entry.path().filename() != "cabledraw") names.insert(entry.path().filename().string());
    return names;
}

RunResult ProgramFolder::run(const std::vector<std::string>& args) const {
    std::string command = "cd " + quoted(folder_.string()) + " && ./cabledraw";
    for (const auto& arg : args) command += " " + quoted(arg);
    command += " >" + quoted((root_ / "out").string()) + " 2>" + quoted((root_ / "err").string()) + " </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(root_ / "out"), readFile(root_ / "err")};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace cabledraw::cli::testing
