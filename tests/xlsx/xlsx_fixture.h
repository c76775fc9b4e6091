#pragma once
// The workbook fixtures (fixtures/make_fixtures.py) and what openpyxl
// reads back from a workbook we wrote.

#include <filesystem>
#include <string>

#include "support/file_bytes.h"

namespace cabledraw::sim::xlsx::testing {

using cabledraw::testing::readFile;

std::filesystem::path fixturePath(const std::string& name);
std::string fixture(const std::string& name);
std::filesystem::path scratchFile(const std::string& name);  // in a fresh folder
void writeFile(const std::filesystem::path& file, const std::string& bytes);

// Runs tests/xlsx/read_back.py on `file`: one line per fact openpyxl reads.
std::string readBackByOpenpyxl(const std::filesystem::path& file);
// Each part of the zip: compression, CRC and a digest of its stored bytes.
std::string zipEntries(const std::filesystem::path& file);

}  // namespace cabledraw::sim::xlsx::testing
