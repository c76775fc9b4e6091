#pragma once
// A running simulated Visio over a few lines of visio.json, with a template
// file in a fresh folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "automation/automation_error.h"
#include "sim/office.h"
#include "platform/clipboard_format.h"
#include "sim/json/sim_visio_json.h"
#include "sim/visio/sim_visio.h"
#include "support/simulated_office.h"

namespace cabledraw::sim {

// The stencil of the drawings, the frame with its own type and size.
inline nlohmann::json stencilWithFrameSize() {
    nlohmann::json stencil = cabledraw::testing::stencil();
    stencil["masters"][0].update({{"type", 2}, {"width", 395}, {"height", 287}});
    return stencil;
}

class VisioTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("visio_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        writeFile("a3.vst", R"({"pageWidth": "420 mm", "pageHeight": "297 mm", "pages": 1})");
        clipboard_ = std::make_shared<Clipboard>();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string writeFile(const std::string& name, const std::string& text) {
        std::ofstream(folder_ / name, std::ios::binary) << text;
        return (folder_ / name).string();
    }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // Visio with the stencil open and the given further documents.
    void start(const std::string& documents = "", const std::string& active = "") {
        auto state = nlohmann::json::parse("{\"documents\": [" + stencilWithFrameSize().dump() +
                                           (documents.empty() ? "" : ", " + documents) + "]" + active + "}");
        visio_ = json::visioFromJson(state, clipboard_);
    }

    automation::DispatchPtr app() { return visio_->application(); }
    nlohmann::json state() const { return json::visioToJson(*visio_); }
    automation::DispatchPtr addDrawing() {
        return app()->object("Documents")->call("Add", {path("a3.vst")}).asObject();
    }
    automation::DispatchPtr activePage() { return app()->object("ActiveWindow")->object("Page"); }

    // Puts a block of two 10-unit columns (unless told others) and rows of
    // 15 and 30 points on the clipboard, as Excel's Copy does.
    void copyBlock(std::vector<double> columnWidths = {10, 10}) {
        CopiedBlock block;
        block.workbook = "journal.xlsx";
        block.sheet = "cab";
        block.range = "A4:B5";
        block.columnWidths = std::move(columnWidths);
        block.rowHeights = {15, 30};
        block.texts = {{"1", "W1"}, {"2", "W2"}};
        block.merged = {"A1:A2"};
        clipboard_->set(block);
    }
    static std::int32_t linkSourceFormat() {
        return static_cast<std::int32_t>(platform::registeredClipboardFormat(platform::kLinkSourceFormat));
    }
    automation::DispatchPtr paste() {
        activePage()->call("PasteSpecial", {linkSourceFormat(), true, false});
        return app()->object("ActiveWindow")->object("Selection")->object("Item", {std::int32_t{1}});
    }

    std::filesystem::path folder_;
    std::shared_ptr<Clipboard> clipboard_;
    std::unique_ptr<SimVisio> visio_;
};

}  // namespace cabledraw::sim
