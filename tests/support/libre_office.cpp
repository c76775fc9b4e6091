/*
 * Runs soffice through the shell and judges the conversion by the files it finds in the output
 * folder, not by the exit status alone. One run takes all the files; those whose name then matches
 * nothing in the folder go through a second and last run.
 */
#include "support/libre_office.h"

#include <gtest/gtest.h>

#include "support/shell_command.h"

namespace cabledraw::testing {

namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& text) {
    // A single quote cannot stand inside single quotes, so each one closes the quoting, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string result = "'";
    for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

// What LibreOffice writes of `file`: "NAME.EXT", or "NAME-SHEET.csv" for
// every sheet.
bool cameOut(const fs::path& file, const fs::path& outdir) {
    const std::string stem = file.stem().string();
    // With the error code a folder that cannot be opened reads as empty instead of throwing, so
    // the file counts as missing.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(outdir, error)) {
        const std::string name = entry.path().filename().string();
        // For "d.vsdx" both "d.pdf" and "d-Sheet1.csv" count, but "d2.pdf" does not.
        if (name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0 &&
            (name[stem.size()] == '.' || name[stem.size()] == '-'))
            return true;
    }
    return false;
}

void convert(const std::vector<fs::path>& files, const std::string& to, const fs::path& outdir,
             const fs::path& profile) {
    // A run that hangs is ended after 180 seconds with a nonzero status, which outputOf turns into
    // a test failure.
    std::string command = "timeout 180 soffice -env:UserInstallation=file://" + profile.string() +
                          " --headless --convert-to " + quoted(to) + " --outdir " + quoted(outdir.string());
    for (const auto& file : files) command += " " + quoted(file.string());
    outputOf(command, Stderr::Merged);
}

}  // namespace

void convertByLibreOffice(const std::vector<fs::path>& files, const std::string& to, const fs::path& outdir,
                          const fs::path& profile) {
    fs::create_directories(outdir);
    fs::create_directories(profile);
    convert(files, to, outdir, profile);
    std::vector<fs::path> missing;
    for (const auto& file : files)
        if (!cameOut(file, outdir)) missing.push_back(file);
    if (!missing.empty()) convert(missing, to, outdir, profile);
}

}  // namespace cabledraw::testing
