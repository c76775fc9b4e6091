#pragma once
// A drawing made through the simulated Visio's object model as the layout
// makes it: the shipped stencil open, a new A3 drawing, on each page the
// frame and a title block dropped at (0, 0) and a pasted block placed by
// its cells. Files go to a fresh folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "automation/dispatch.h"
#include "platform/clipboard_format.h"
#include "sim/clipboard.h"
#include "sim/json/sim_visio_json.h"
#include "sim/visio/sim_visio.h"
#include "sim/visio/visio_state.h"
#include "sim/vsdx/visio_files.h"
#include "support/file_bytes.h"

namespace cabledraw::sim::vsdx {

using cabledraw::testing::readFile;

inline std::filesystem::path shippedStencil() {
    return std::filesystem::path(CABLEDRAW_BINARY).parent_path() / "orvanta.vssx";
}

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Of this process: runs of the suite in other builds go on beside it.
        // One folder, not nested: a parameterised suite's name has a slash.
        std::string name = "vsdx_test_" + std::to_string(::getpid()) + "_" + test->test_suite_name() + "_" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / "a3.vst") << R"({"pageWidth": "420 mm", "pageHeight": "297 mm"})";
        clipboard_ = std::make_shared<Clipboard>();
        visio_ = json::emptyVisio(clipboard_);
        state().documents.push_back(
            openDocumentFile(shippedStencil(), visio::Document::Kind::Stencil, "orvanta.vss"));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    visio::VisioState& state() { return visio_->state(); }
    automation::DispatchPtr app() { return visio_->application(); }
    automation::DispatchPtr page() { return app()->object("ActiveWindow")->object("Page"); }

    void drop(const char* master) {
        const auto found = app()->object("Documents")->object("Item", {"orvanta.vss"})->object("Masters")->object(
            "ItemU", {master});
        page()->call("Drop", {found, std::int16_t{0}, std::int16_t{0}});
    }

    // A block of two columns and two rows, its top left corner 20 mm from
    // the page's left edge and 292 mm above its bottom edge.
    void pasteBlock(const std::string& range, const std::string& firstText) {
        CopiedBlock block;
        block.range = range;
        block.columnWidths = {10, 30};
        block.rowHeights = {15, 30};
        block.texts = {{firstText, "Кабель ВВГнг-LS"}, {"2", "W2"}};
        pasteBlock(std::move(block));
    }

    // `block`, copied from the sheet "cab" of "journal.xlsx", placed so.
    void pasteBlock(CopiedBlock block) {
        block.workbook = "journal.xlsx";
        block.sheet = "cab";
        clipboard_->set(block);
        page()->call("PasteSpecial",
                     {static_cast<std::int32_t>(platform::registeredClipboardFormat(platform::kLinkSourceFormat)), true,
                      false});
        const auto shape = app()->object("ActiveWindow")->object("Selection")->object("Item", {std::int32_t{1}});
        for (const auto& [cell, formula] : {std::pair{"PinX", "20 mm"}, std::pair{"PinY", "292 mm-Height"},
                                            std::pair{"LocPinX", "0 mm"}, std::pair{"LocPinY", "0 mm"}})
            shape->object("Cells", {cell})->put("Formula", formula);
    }

    // A new drawing of `pages` pages, each with its frame, title block and
    // a block whose first cell tells the page.
    void makeDrawing(int pages) {
        app()->object("Documents")->call("Add", {(folder_ / "a3.vst").string()});
        for (int k = 1; k <= pages; ++k) {
            if (k > 1) {
                app()->object("ActiveDocument")->object("Pages")->call("Add", {});
                app()->object("ActivePage")->put("Name", std::to_string(k));
            }
            drop("Рамка");
            drop(k == 1 ? "Основная надпись ф5" : "Основная надпись ф6");
            pasteBlock("A" + std::to_string(k) + ":B" + std::to_string(k + 1), "строка " + std::to_string(k));
        }
    }

    visio::Document& drawing() { return *state().activeDocument; }

    MasterLookup stencils() {
        return [this](const std::string& name) -> std::shared_ptr<const visio::Master> {
            for (const auto& document : state().documents)
                if (auto master = document->findMaster(name)) return master;
            return nullptr;
        };
    }

    std::filesystem::path save(const std::string& name) {
        saveDocumentFile(drawing(), folder_ / name, stencils());
        return folder_ / name;
    }

    std::filesystem::path folder_;
    std::shared_ptr<Clipboard> clipboard_;
    std::unique_ptr<SimVisio> visio_;
};

}  // namespace cabledraw::sim::vsdx
