#pragma once
// LibreOffice converting our files, as the tests that judge them by a
// program we did not write need it. Linux only.

#include <filesystem>
#include <string>
#include <vector>

namespace cabledraw::testing {

// Converts each of `files` into `outdir` by the filter `to` ("pdf", "csv:…"),
// with the profile in `profile` (made when missing; a test may put settings
// there first). LibreOffice on a loaded machine now and then ends at once
// without converting, status 0 and nothing written: a file of which nothing
// came out is converted once more. Fails the running test when LibreOffice
// fails; a file it cannot convert is left for the test to find missing.
// Every sheet of a workbook as CSV, UTF-8, each in "NAME-SHEET.csv", formulas
// as their results.
inline constexpr const char* kEverySheetAsCsv =
    "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1";

void convertByLibreOffice(const std::vector<std::filesystem::path>& files, const std::string& to,
                          const std::filesystem::path& outdir, const std::filesystem::path& profile);

}  // namespace cabledraw::testing
