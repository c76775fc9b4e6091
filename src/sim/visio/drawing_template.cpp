#include "sim/visio/drawing_template.h"

#include <fstream>
#include <string_view>

namespace cabledraw::sim::visio {

bool isPackage(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, 4) && std::string_view(magic, 4) == std::string_view("PK\x03\x04", 4);
}

}  // namespace cabledraw::sim::visio
