#include "support/file_bytes.h"

#include <fstream>
#include <iterator>

namespace cabledraw::testing {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace cabledraw::testing
