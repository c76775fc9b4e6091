#pragma once
// The simulated office of `--office DIR`: DIR/excel.json is the running
// spreadsheet application, DIR/visio.json the running drawing application;
// an absent file means that application is not running.

#include <filesystem>
#include <memory>

#include "sim/office.h"

namespace cabledraw::sim::json {

// Loads the state of DIR, which Office::save writes back there; fails with
// OfficeStateError when a present file cannot be read or is not valid.
// Without `withExcelState`, DIR/excel.json is neither read nor written: the
// spreadsheet application comes from elsewhere (Office::runExcelWith).
std::unique_ptr<Office> openOfficeFolder(const std::filesystem::path& dir, bool withExcelState = true);
// No folder: neither application runs until the program starts one, and
// nothing is written; the drawing application starts as a folder's does.
std::unique_ptr<Office> officeWithoutFolder();

}  // namespace cabledraw::sim::json
