// The test server: the simulated office of a folder (excel.json,
// visio.json) running as "Excel.Application" and "Visio.Application" in
// the Running Object Table, for a program in another process to attach to
// as it attaches to the user's. Visio answers here as the real one does
// where the simulated office is more lenient: a stencil opened by OpenEx
// is named by its file, extension and all; Documents.Add takes template
// packages only (this build reads no package: one makes a drawing of one
// A3 landscape page, as the shipped velmora.vstx describes); a copy of
// cells is also put on the Windows clipboard, as Excel puts one there.
//   office_server OFFICE_DIR STENCIL READY_FILE STOP_FILE
// STENCIL: the name the sample's stencil is open under, or "none" for no
// stencil open (OpenEx of a stencil package then opens the sample's).
// Serves until STOP_FILE exists (or five minutes have passed), having
// written READY_FILE once both applications are attached to.

#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/clipboard.h"
#include "sim/excel/sim_excel.h"
#include "sim/json/excel_json.h"
#include "sim/json/sim_visio_json.h"
#include "sim/json/visio_state_json.h"
#include "sim/visio/sim_visio.h"
#include "sim/visio/visio_errors.h"
#include "sim/visio/visio_state.h"
#include "win32/com/com_apartment.h"
#include "win32/dispatch_server.h"
#include "win32/running_application.h"
#include "win32/system_clipboard_copy.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace cabledraw;

json readJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return json::parse(in);
}

// A file that begins as a zip does, as a package: else Visio refuses it.
bool isPackage(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[2] = {};
    return in.read(magic, 2) && magic[0] == 'P' && magic[1] == 'K';
}

[[noreturn]] void refuseFile(const fs::path& file) {
    sim::visio::refuse("The file \"" + file.string() + "\" is not a Visio file or is damaged.");
}

int serve(const fs::path& office, const std::string& stencilName, const fs::path& ready, const fs::path& stop) {
    json visioState = readJson(office / "visio.json");
    json stencil;
    auto& documents = visioState["documents"];
    for (auto it = documents.begin(); it != documents.end();) {
        if (it->value("kind", "") != "stencil") {
            ++it;
            continue;
        }
        stencil = *it;
        if (stencilName == "none") {
            it = documents.erase(it);
        } else {
            (*it)["name"] = stencilName;
            ++it;
        }
    }
    if (stencil.is_null()) throw std::runtime_error("the office's visio.json has no stencil");

    auto clipboard = std::make_shared<sim::Clipboard>();
    auto excel = sim::json::excelFromJson(readJson(office / "excel.json"), clipboard);
    auto visio = sim::json::visioFromJson(visioState, clipboard);
    visio->readJsonTemplatesWith(nullptr);
    visio->readTemplatePackagesWith([](const fs::path& file) {
        if (!isPackage(file)) refuseFile(file);
        auto drawing = std::make_shared<sim::visio::Document>();
        drawing->pages.push_back(std::make_shared<sim::visio::Page>());
        drawing->pages.front()->name = "Page-1";
        return drawing;
    });
    visio->readStencilFilesWith([stencil](const fs::path& file) {
        if (!isPackage(file)) refuseFile(file);
        return sim::json::readVisioState({{"documents", {stencil}}}).documents.front();
    });

    win32::ComApartment apartment;
    auto log = std::make_shared<win32::testing::ServerLog>();
    win32::testing::RunningApplication excelRunning(
        L"Excel.Application", win32::testing::kTestExcelClsid,
        win32::testing::DispatchServer::root(win32::testing::copyingToSystemClipboard(excel->application(), clipboard),
                                             log, win32::testing::ExceptionRecord::Filled));
    win32::testing::RunningApplication visioRunning(L"Visio.Application", win32::testing::kTestVisioClsid,
                                                    win32::testing::DispatchServer::root(
                                                        visio->application(), log,
                                                        win32::testing::ExceptionRecord::Filled));
    std::ofstream(ready) << "ready\n";
    // Calls arrive as window messages of this thread.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!fs::exists(stop) && std::chrono::steady_clock::now() < deadline) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    std::cout << log->invokes.size() << " calls served\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: office_server OFFICE_DIR STENCIL READY_FILE STOP_FILE\n";
        return 2;
    }
    try {
        return serve(argv[1], argv[2], argv[3], argv[4]);
    } catch (const std::exception& e) {
        std::cerr << "office_server: " << e.what() << '\n';
        return 1;
    }
}
