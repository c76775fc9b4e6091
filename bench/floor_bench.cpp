// cabledraw-floor-bench: the least any load and save of a workbook can do,
// as the yardstick of the workbook benchmark: the first worksheet part
// inflated, parsed by pugixml, serialised again and deflated at level 1,
// each step timed (the best of several runs), with the peak memory.
// `--part` takes another part, such as the summary sheet a command wrote.
//
//   cabledraw-floor-bench FILE.xlsx [--repeat 5] [--part xl/worksheets/sheet1.xml]

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <pugixml.hpp>
#include <zip.h>
#include <zlib.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return std::move(bytes).str();
}

// The part, inflated; empty when the file has none.
std::string inflatedPart(const std::string& file, const char* part) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(file.data(), file.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
        if (source) zip_source_free(source);
        return {};
    }
    std::string bytes;
    zip_stat_t stat;
    zip_file_t* entry = zip_stat(archive, part, 0, &stat) == 0 ? zip_fopen(archive, part, 0) : nullptr;
    if (entry) {
        bytes.resize(static_cast<size_t>(stat.size));
        const zip_int64_t got = zip_fread(entry, bytes.data(), stat.size);
        bytes.resize(got < 0 ? 0 : static_cast<size_t>(got));
        zip_fclose(entry);
    }
    zip_discard(archive);
    return bytes;
}

struct StringWriter : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), size); }
};

}  // namespace

int main(int argc, char** argv) {
    const char* path = nullptr;
    const char* part = "xl/worksheets/sheet1.xml";
    int repeat = 5;
    bool understood = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--part" && i + 1 < argc) part = argv[++i];
        else if (!path && arg[0] != '-') path = argv[i];
        else understood = false;
    }
    if (!path || !understood) {
        std::fprintf(stderr, "usage: cabledraw-floor-bench FILE.xlsx [--repeat N] [--part NAME]\n");
        return 2;
    }
    double best[5] = {0, 0, 0, 0, 0};
    for (int run = 0; run < repeat; ++run) {
        const std::string file = fileBytes(path);
        const auto start = Clock::now();
        const std::string sheet = inflatedPart(file, part);
        if (sheet.empty()) {
            std::fprintf(stderr, "%s: no %s\n", path, part);
            return 1;
        }
        const double inflated = msSince(start);
        auto step = Clock::now();
        pugi::xml_document document;
        if (!document.load_buffer(sheet.data(), sheet.size())) {
            std::fprintf(stderr, "%s: the sheet is no XML\n", path);
            return 1;
        }
        const double parsed = msSince(step);
        step = Clock::now();
        StringWriter out;
        document.save(out, "", pugi::format_raw);
        const double serialised = msSince(step);
        step = Clock::now();
        uLongf size = compressBound(static_cast<uLong>(out.bytes.size()));
        std::string deflated(size, '\0');
        compress2(reinterpret_cast<Bytef*>(deflated.data()), &size,
                  reinterpret_cast<const Bytef*>(out.bytes.data()), static_cast<uLong>(out.bytes.size()), 1);
        const double compressed = msSince(step);
        const double phases[5] = {inflated, parsed, serialised, compressed, msSince(start)};
        for (int i = 0; i < 5; ++i)
            if (run == 0 || phases[i] < best[i]) best[i] = phases[i];
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%-28s %10s %10s %12s %10s %10s %8s\n", "workbook", "inflate ms", "parse ms", "serialise ms",
                "deflate ms", "total ms", "peak MB");
    std::printf("%-28s %10.1f %10.1f %12.1f %10.1f %10.1f %8.0f\n", path, best[0], best[1], best[2], best[3], best[4],
                static_cast<double>(usage.ru_maxrss) / 1024);
    return 0;
}
