// The command line: the input's NUL bytes split it into arguments.

#include <cstdint>
#include <string_view>
#include <vector>

#include "frontends/headless/command_line.h"

using namespace cabledraw::headless;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> args;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        args.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    try {
        (void)parseCommandLine(args);
    } catch (const UsageError&) {
    }
    return 0;
}
