// An office file's zip package as the file back ends read it: every part
// inflated within small bounds, content types and relationships looked up.
// A package accepted and rewritten with one part added and another given
// a new start must read back with those parts.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "sim/package/package.h"
#include "sim/package/package_error.h"

using namespace cabledraw::sim::package;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PackageLimits limits{.partBytes = 1 << 20, .totalBytes = 4 << 20, .parts = 200};
    try {
        Package package = Package::fromBytes({reinterpret_cast<const char*>(data), size}, limits);
        for (const std::string& name : package.partNames()) {
            package.read(name);
            package.contentType(name);
            for (const Relationship& relationship : package.relationships(name)) package.targetPart(name, relationship);
        }
        package.write("fuzz/part.xml", "<part/>");
        // The largest part read given a new start: the rest of its stored
        // blocks kept where it has them.
        std::string largest;
        for (const std::string& name : package.partNames())
            if (name != "fuzz/part.xml" && (largest.empty() || package.read(name).size() > package.read(largest).size()))
                largest = name;
        std::string expected;
        if (!largest.empty()) {
            const std::string& stored = package.read(largest);
            expected = "<new/>" + stored.substr(std::min<std::size_t>(stored.size(), 7));
            package.writeHead(largest, "<new/>", std::min<std::size_t>(stored.size(), 7));
        }
        const Package again = Package::fromBytes(package.toBytes(), limits);
        if (again.read("fuzz/part.xml") != "<part/>") std::abort();
        if (!largest.empty() && again.read(largest) != expected) std::abort();
    } catch (const PackageError&) {
        return 0;  // refused with a reason
    }
    return 0;
}
