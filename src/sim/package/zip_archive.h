#pragma once
// The zip side of a package over libzip: the entries of an archive held in
// memory, each inflated within a bound, and a new archive written from the
// old one with some entries replaced, added or deleted. Entries not named
// are copied as they are stored, compressed bytes and all.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cabledraw::sim::package {

// The bytes of an entry made only when the archive is written, one entry
// at a time, so that a package of many large parts is never held whole.
using EntryMaker = std::function<std::string()>;

struct ZipEntry {
    std::string name;
    std::uint64_t size = 0;  // inflated size as the archive declares it
};

class ZipArchive {
public:
    // Fails with PackageError when `bytes` is not a zip archive.
    explicit ZipArchive(std::shared_ptr<const std::string> bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::vector<ZipEntry>& entries() const { return entries_; }
    // The inflated bytes of entry `index`; fails with PackageError when it
    // cannot be read or inflates past `limit` bytes.
    std::string read(std::size_t index, std::uint64_t limit) const;
    // A new archive: this one with the entries of `written` and `made`
    // replaced or added (a new name at the end) and those of `deleted` left
    // out. An exception out of a maker comes out of here.
    std::string rewritten(const std::map<std::string, std::string>& written,
                          const std::map<std::string, EntryMaker>& made,
                          const std::vector<std::string>& deleted) const;

private:
    std::shared_ptr<const std::string> bytes_;
    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::vector<ZipEntry> entries_;
};

}  // namespace cabledraw::sim::package
