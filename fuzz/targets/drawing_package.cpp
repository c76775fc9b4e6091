// A drawing package (.vsdx) as the simulated Visio opens it. A drawing it
// accepted, written back and opened again, must have the same pages.

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "sim/vsdx/package_reader.h"
#include "sim/vsdx/package_writer.h"

using namespace cabledraw::sim;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<visio::Document> drawing;
    try {
        drawing = vsdx::readPackage(std::string(reinterpret_cast<const char*>(data), size), "fuzz.vsdx",
                                    visio::Document::Kind::Drawing);
    } catch (const vsdx::DrawingFileError&) {
        return 0;  // refused with a reason
    }
    std::string written;
    try {
        written = vsdx::writePackage(*drawing, vsdx::PackageKind::Drawing);
    } catch (const cabledraw::errors::Error&) {
        // A shape of ours whose cells do not evaluate, named, or a part read
        // only now that is broken ("CRC error").
        return 0;
    }
    const auto again = vsdx::readPackage(written, "fuzz.vsdx", visio::Document::Kind::Drawing);
    if (again->pages.size() != drawing->pages.size()) std::abort();
    for (size_t i = 0; i < again->pages.size(); ++i)
        if (again->pages[i]->name != drawing->pages[i]->name ||
            again->pages[i]->shapes.size() != drawing->pages[i]->shapes.size())
            std::abort();
    return 0;
}
