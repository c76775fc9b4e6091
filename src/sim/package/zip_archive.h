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
#include <variant>
#include <vector>

#include "sim/package/deflate_splice.h"

namespace cabledraw::sim::package {

// The bytes of an entry made only when the archive is written, one entry
// at a time, so that a package of many large parts is never held whole.
using EntryMaker = std::function<std::string()>;

// A stored entry given new bytes in place of its first `length`.
struct HeadChange {
    std::string head;
    std::uint64_t length = 0;
    std::uint64_t limit = 0;  // on what it may inflate to
};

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
    // The first `bytes` bytes of entry `index`, inflated (fewer when it is
    // shorter).
    std::string readHead(std::size_t index, std::size_t bytes) const;
    // A new archive: this one with the entries of `written` and `made`
    // replaced or added (a new name at the end), those of `heads` changed
    // at their start and those of `deleted` left out. An exception out of a
    // maker comes out of here.
    std::string rewritten(const std::map<std::string, std::string>& written,
                          const std::map<std::string, EntryMaker>& made,
                          const std::vector<std::string>& deleted,
                          const std::map<std::string, HeadChange>& heads = {}) const;

private:
    // Entry `index` inflated at once by libdeflate into its declared size,
    // where it is deflated and inflates to exactly that size with its CRC;
    // else nothing, and libzip reads it a piece at a time, telling why it
    // cannot.
    std::optional<std::string> inflatedWhole(std::size_t index) const;
    // The stored entry `name` with its head changed: deflated, the rest of
    // its blocks copied as they are, where it has blocks to keep; else its
    // new bytes, to be deflated whole.
    std::variant<DeflatedBytes, std::string> withHead(const std::string& name, const HeadChange& change) const;

    std::shared_ptr<const std::string> bytes_;
    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::vector<ZipEntry> entries_;
};

}  // namespace cabledraw::sim::package
