// Builds the stencil we ship (a .vssx package) from its source: a JSON
// list of masters, each with its box and geometry in millimetres as the
// stencil entries of visio.json give them.
//   make_stencil SOURCE.json OUT.vssx

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "sim/json/stencil_geometry.h"
#include "sim/visio/visio_state.h"
#include "sim/vsdx/package_writer.h"

int main(int argc, char** argv) {
    using namespace cabledraw::sim;
    if (argc != 3) {
        std::cerr << "usage: make_stencil SOURCE.json OUT.vssx\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        const auto source = nlohmann::json::parse(in);
        visio::Document stencil;
        stencil.kind = visio::Document::Kind::Stencil;
        stencil.name = std::filesystem::path(argv[2]).filename().string();
        for (const auto& entry : source.at("masters")) {
            auto master = std::make_shared<visio::Master>();
            master->name = entry.at("name").get<std::string>();
            auto drawing = json::masterDrawingFromJson(entry);
            master->placement = drawing.placement;
            master->look = std::move(drawing.look);
            master->data = std::move(drawing.data);
            stencil.masters.push_back(std::move(master));
        }
        const std::string bytes = vsdx::writePackage(stencil, vsdx::PackageKind::Stencil);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "make_stencil: " << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
