// A stencil (.vssx) or template (.vstx) package as the simulated Visio
// opens it: refused with a reason, or read with its masters' drawings.

#include <cstdint>
#include <string>

#include "sim/vsdx/package_reader.h"

using namespace cabledraw::sim;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const auto kind : {visio::Document::Kind::Stencil, visio::Document::Kind::Drawing}) {
        try {
            vsdx::readPackage(bytes, "fuzz.vssx", kind);
        } catch (const vsdx::DrawingFileError&) {
        }
    }
    return 0;
}
