#include "sim/package/zip_archive.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <functional>
#include <set>

#include <libdeflate.h>
#include <zip.h>

#include "platform/c_owner.h"
#include "sim/package/deflate_splice.h"
#include "sim/package/package_error.h"

namespace cabledraw::sim::package {

namespace {

using ArchiveOwner = platform::COwner<zip_t, zip_discard>;
using SourceOwner = platform::COwner<zip_source_t, zip_source_free>;
using FileOwner = platform::COwner<zip_file_t, zip_fclose>;

std::string errorText(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

PackageError notZip(const std::string& cause) {
    return PackageError(errors::Kind::BadFile, "not a zip package: " + cause,
                        {.cause = cause, .instead = errors::Facts::Instead::NotZip});
}

std::uint32_t little(const std::string& bytes, size_t at, int size) {
    std::uint32_t value = 0;
    for (int k = size - 1; k >= 0; --k) value = (value << 8) | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

// The first name the central directory gives twice, which libzip refuses
// without saying which; empty when it cannot be told (a zip64 directory).
std::string duplicateEntry(const std::string& bytes) {
    constexpr size_t kEndRecord = 22, kEntryHeader = 46;
    if (bytes.size() < kEndRecord) return {};
    const size_t searchFrom = bytes.size() > kEndRecord + 0xFFFF ? bytes.size() - kEndRecord - 0xFFFF : 0;
    const size_t end = bytes.rfind(std::string("PK\x05\x06", 4), bytes.size() - kEndRecord);
    if (end == std::string::npos || end < searchFrom) return {};
    const std::uint32_t count = little(bytes, end + 10, 2);
    size_t at = little(bytes, end + 16, 4);
    std::set<std::string> names;
    for (std::uint32_t k = 0; k < count; ++k) {
        if (at + kEntryHeader > bytes.size() || little(bytes, at, 4) != 0x02014b50) return {};
        const size_t nameLength = little(bytes, at + 28, 2);
        const size_t skip = kEntryHeader + nameLength + little(bytes, at + 30, 2) + little(bytes, at + 32, 2);
        if (at + kEntryHeader + nameLength > bytes.size()) return {};
        std::string name = bytes.substr(at + kEntryHeader, nameLength);
        if (!names.insert(name).second) return name;
        at += skip;
    }
    return {};
}

// Opens `bytes` as an archive; the source goes with the archive, or is
// kept alive by the caller when `keptSource` is given. An archive to be
// written gets a copy of the bytes that libzip owns: it replaces, and
// frees, the buffer it was given when it writes the new archive.
ArchiveOwner openArchive(const std::string& bytes, int flags, SourceOwner* keptSource) {
    zip_error_t error;
    zip_error_init(&error);
    const bool owned = keptSource != nullptr;
    void* data = const_cast<char*>(bytes.data());
    if (owned) {
        data = std::malloc(std::max<size_t>(bytes.size(), 1));
        if (!data) throw PackageError(errors::Kind::Io, "out of memory for the package");
        std::memcpy(data, bytes.data(), bytes.size());
    }
    zip_source_t* source = zip_source_buffer_create(data, bytes.size(), owned ? 1 : 0, &error);
    if (!source) {
        if (owned) std::free(data);
        throw notZip(errorText(error));
    }
    zip_t* archive = zip_open_from_source(source, flags, &error);
    if (!archive) {
        zip_source_free(source);
        if (zip_error_code_zip(&error) == ZIP_ER_EXISTS)
            if (const std::string name = duplicateEntry(bytes); !name.empty()) {
                zip_error_fini(&error);
                throw notZip("the entry \"" + name + "\" is in it twice");
            }
        throw notZip(errorText(error));
    }
    if (keptSource) {
        zip_source_keep(source);
        keptSource->reset(source);
    }
    zip_error_fini(&error);
    return ArchiveOwner(archive);
}

// Fills `buffer` from the file as far as it goes; nothing when reading fails.
std::optional<size_t> readFully(zip_file_t* file, std::string& buffer) {
    size_t got = 0;
    while (got < buffer.size()) {
        const zip_int64_t read = zip_fread(file, buffer.data() + got, buffer.size() - got);
        if (read < 0) return std::nullopt;
        if (read == 0) break;
        got += static_cast<size_t>(read);
    }
    return got;
}

std::string readSource(zip_source_t* source) {
    if (zip_source_open(source) < 0) throw PackageError(errors::Kind::Io, "cannot read the new package back");
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t got = zip_source_read(source, buffer, sizeof buffer);
        if (got < 0) {
            zip_source_close(source);
            throw PackageError(errors::Kind::Io, "cannot read the new package back");
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    zip_source_close(source);
    return bytes;
}

// An entry's bytes as libzip writes them, deflated already: libzip copies
// the compressed bytes and CRC as it copies an entry kept.
struct Deflated {
    std::unique_ptr<char[]> compressed;
    size_t compressedSize = 0;
    size_t size = 0;
    std::uint32_t crc = 0;
};

// `bytes` deflated by libdeflate at its fastest level (twice zlib's speed
// at its own fastest, and smaller).
Deflated deflated(libdeflate_compressor* compressor, const std::string& bytes) {
    Deflated out;
    out.size = bytes.size();
    out.crc = libdeflate_crc32(0, bytes.data(), bytes.size());
    // Room for the worst case, of which only what is written is ever
    // touched.
    const size_t bound = libdeflate_deflate_compress_bound(compressor, bytes.size());
    out.compressed.reset(new char[bound]);
    out.compressedSize = libdeflate_deflate_compress(compressor, bytes.data(), bytes.size(), out.compressed.get(), bound);
    if (out.compressedSize == 0) throw PackageError("cannot deflate a part of " + std::to_string(bytes.size()) + " bytes");
    return out;
}

Deflated deflated(DeflatedBytes bytes) {
    Deflated out;
    out.size = bytes.size;
    out.crc = bytes.crc;
    out.compressedSize = bytes.compressed.size();
    out.compressed.reset(new char[bytes.compressed.size()]);
    std::memcpy(out.compressed.get(), bytes.compressed.data(), bytes.compressed.size());
    return out;
}

// A source of an entry deflated when libzip first asks for it (its size
// comes first): bytes made are dropped once deflated, and the deflated ones
// once libzip has read them.
class DeflatedSource {
public:
    explicit DeflatedSource(std::function<Deflated()> make) : make_(std::move(make)) { zip_error_init(&error_); }
    ~DeflatedSource() { zip_error_fini(&error_); }
    DeflatedSource(const DeflatedSource&) = delete;
    DeflatedSource& operator=(const DeflatedSource&) = delete;

    zip_source_t* source(zip_t* archive) { return zip_source_function(archive, &DeflatedSource::callback, this); }
    const std::exception_ptr& failure() const { return failure_; }

private:
    static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
        return static_cast<DeflatedSource*>(state)->handle(data, length, command);
    }

    bool make() {
        if (made_) return true;
        try {
            entry_ = make_();
        } catch (...) {
            failure_ = std::current_exception();
            zip_error_set(&error_, ZIP_ER_INTERNAL, 0);
            return false;
        }
        made_ = true;
        return true;
    }

    zip_int64_t handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
        switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        case ZIP_SOURCE_STAT: {
            if (!make()) return -1;
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = entry_.size;
            stat->comp_size = entry_.compressedSize;
            stat->comp_method = ZIP_CM_DEFLATE;
            stat->crc = entry_.crc;
            stat->encryption_method = ZIP_EM_NONE;
            stat->mtime = std::time(nullptr);
            stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                          ZIP_STAT_ENCRYPTION_METHOD | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_OPEN:
            offset_ = 0;
            return make() ? 0 : -1;
        case ZIP_SOURCE_READ: {
            const size_t count = std::min<size_t>(length, entry_.compressedSize - offset_);
            std::memcpy(data, entry_.compressed.get() + offset_, count);
            offset_ += count;
            return static_cast<zip_int64_t>(count);
        }
        case ZIP_SOURCE_CLOSE:
            entry_.compressed.reset();  // read once; its sizes and CRC stay known
            return 0;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error_, data, length);
        case ZIP_SOURCE_FREE:
            return 0;
        default:
            zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    std::function<Deflated()> make_;
    bool made_ = false;
    Deflated entry_;
    size_t offset_ = 0;
    zip_error_t error_;
    std::exception_ptr failure_;
};

}  // namespace

struct ZipArchive::Handle {
    ArchiveOwner archive;
    platform::COwner<libdeflate_decompressor, libdeflate_free_decompressor> decompressor;
};

ZipArchive::ZipArchive(std::shared_ptr<const std::string> bytes)
    : bytes_(std::move(bytes)), handle_(std::make_unique<Handle>()) {
    handle_->archive = openArchive(*bytes_, ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
    zip_t* archive = handle_->archive.get();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) < 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
            throw notZip("entry " + std::to_string(i) + " cannot be read");
        entries_.push_back({stat.name, stat.size});
    }
}

ZipArchive::~ZipArchive() = default;

// Deflate codes at most 258 bytes in two bits: a declared size past this
// many times the stored one is not taken room for.
constexpr std::uint64_t kMostInflated = 1032;

std::optional<std::string> ZipArchive::inflatedWhole(std::size_t index) const {
    zip_t* archive = handle_->archive.get();
    zip_stat_t stat;
    zip_stat_init(&stat);
    const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    if (zip_stat_index(archive, index, 0, &stat) < 0 || (stat.valid & needed) != needed ||
        stat.comp_method != ZIP_CM_DEFLATE || stat.size != entries_[index].size ||
        ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) ||
        stat.comp_size > bytes_->size() || stat.size / kMostInflated > stat.comp_size)
        return std::nullopt;
    const FileOwner file(zip_fopen_index(archive, index, ZIP_FL_COMPRESSED));
    if (!file) return std::nullopt;
    std::string stored(static_cast<size_t>(stat.comp_size), '\0');
    if (readFully(file.get(), stored) != stored.size()) return std::nullopt;
    if (!handle_->decompressor) {
        handle_->decompressor.reset(libdeflate_alloc_decompressor());
        if (!handle_->decompressor) return std::nullopt;
    }
    std::string bytes(static_cast<size_t>(stat.size), '\0');
    // No room for more than the declared size, nor success with less.
    if (libdeflate_deflate_decompress(handle_->decompressor.get(), stored.data(), stored.size(), bytes.data(),
                                      bytes.size(), nullptr) != LIBDEFLATE_SUCCESS ||
        libdeflate_crc32(0, bytes.data(), bytes.size()) != stat.crc)
        return std::nullopt;
    return bytes;
}

std::string ZipArchive::read(std::size_t index, std::uint64_t limit) const {
    const ZipEntry& entry = entries_.at(index);
    const auto tooLarge = [&] {
        return PackageError(errors::Kind::TooLarge,
                            "part \"" + entry.name + "\" inflates to more than " + std::to_string(limit) +
                                " bytes: refused (a zip bomb?)",
                            {.limitMb = limit >> 20, .part = entry.name});
    };
    if (entry.size > limit) throw tooLarge();
    if (auto whole = inflatedWhole(index)) return std::move(*whole);
    const FileOwner file(zip_fopen_index(handle_->archive.get(), index, 0));
    if (!file)
        throw PackageError("part \"" + entry.name + "\" cannot be read: " + zip_strerror(handle_->archive.get()));
    std::string bytes;
    bytes.reserve(static_cast<size_t>(entry.size));
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
        if (got < 0)
            throw PackageError("part \"" + entry.name + "\" cannot be read: " + zip_file_strerror(file.get()));
        if (got == 0) break;
        if (bytes.size() + static_cast<size_t>(got) > limit) throw tooLarge();
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return bytes;
}

std::string ZipArchive::readHead(std::size_t index, std::size_t bytes) const {
    const ZipEntry& entry = entries_.at(index);
    const FileOwner file(zip_fopen_index(handle_->archive.get(), index, 0));
    if (!file)
        throw PackageError("part \"" + entry.name + "\" cannot be read: " + zip_strerror(handle_->archive.get()));
    std::string head(bytes, '\0');
    const auto got = readFully(file.get(), head);
    if (!got) throw PackageError("part \"" + entry.name + "\" cannot be read: " + zip_file_strerror(file.get()));
    head.resize(*got);
    return head;
}

std::variant<DeflatedBytes, std::string> ZipArchive::withHead(const std::string& name,
                                                             const HeadChange& change) const {
    zip_t* archive = handle_->archive.get();
    const zip_int64_t found = zip_name_locate(archive, name.c_str(), 0);
    if (found < 0) throw PackageError("the package has no part \"" + name + "\" stored");
    const auto index = static_cast<zip_uint64_t>(found);
    zip_stat_t stat;
    zip_stat_init(&stat);
    const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC;
    if (zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & needed) == needed &&
        stat.comp_method == ZIP_CM_DEFLATE &&
        (!(stat.valid & ZIP_STAT_ENCRYPTION_METHOD) || stat.encryption_method == ZIP_EM_NONE))
        if (const FileOwner file{zip_fopen_index(archive, index, ZIP_FL_COMPRESSED)}) {
            std::string stored(static_cast<size_t>(stat.comp_size), '\0');
            if (readFully(file.get(), stored) == stored.size())
                if (auto spliced = withHeadReplaced(stored, stat.size, stat.crc, change.head, change.length))
                    return std::move(*spliced);
        }
    // Not deflated, or too small to keep blocks of: made to be deflated whole.
    std::string bytes = read(static_cast<size_t>(index), change.limit);
    if (change.length > bytes.size()) throw PackageError("part \"" + name + "\" is shorter than the part replaced");
    bytes.replace(0, static_cast<size_t>(change.length), change.head);
    return bytes;
}

std::string ZipArchive::rewritten(const std::map<std::string, std::string>& written,
                                  const std::map<std::string, EntryMaker>& made,
                                  const std::vector<std::string>& deleted,
                                  const std::map<std::string, HeadChange>& heads) const {
    SourceOwner target;
    const platform::COwner<libdeflate_compressor, libdeflate_free_compressor> compressor(libdeflate_alloc_compressor(1));
    if (!compressor) throw PackageError("out of memory for the package");
    // Declared before the archive: discarding it frees their sources.
    std::vector<std::unique_ptr<DeflatedSource>> sources;
    ArchiveOwner owner = openArchive(*bytes_, 0, &target);
    zip_t* archive = owner.get();
    const auto fail = [&](const std::string& what) { return PackageError(errors::Kind::Io, what + ": " + zip_strerror(archive)); };
    for (const std::string& name : deleted) {
        const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
        if (index >= 0 && zip_delete(archive, static_cast<zip_uint64_t>(index)) < 0)
            throw fail("cannot remove part \"" + name + "\"");
    }
    const auto put = [&](const std::string& name, std::unique_ptr<DeflatedSource> deflated) {
        SourceOwner source(deflated->source(archive));
        if (!source) throw fail("cannot write part \"" + name + "\"");
        sources.push_back(std::move(deflated));
        zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
        const bool placed =
            index >= 0
                ? zip_file_replace(archive, static_cast<zip_uint64_t>(index), source.get(), ZIP_FL_ENC_UTF_8) == 0
                : (index = zip_file_add(archive, name.c_str(), source.get(), ZIP_FL_ENC_UTF_8)) >= 0;
        if (!placed) throw fail("cannot write part \"" + name + "\"");
        source.release();  // the archive's now
        // Deflated already: an entry of the default method takes the
        // source's own, which libzip then copies as it is.
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFAULT, 0) < 0)
            throw fail("cannot write part \"" + name + "\"");
    };
    libdeflate_compressor* fast = compressor.get();
    for (const auto& entry : written)
        put(entry.first, std::make_unique<DeflatedSource>([fast, &entry] { return deflated(fast, entry.second); }));
    for (const auto& entry : made)
        put(entry.first, std::make_unique<DeflatedSource>([fast, &entry] { return deflated(fast, entry.second()); }));
    for (const auto& entry : heads)
        put(entry.first, std::make_unique<DeflatedSource>([this, fast, &entry] {
                auto bytes = withHead(entry.first, entry.second);
                if (auto* spliced = std::get_if<DeflatedBytes>(&bytes)) return deflated(std::move(*spliced));
                return deflated(fast, std::get<std::string>(bytes));
            }));
    if (zip_close(archive) < 0) {
        for (const auto& source : sources)
            if (source->failure()) std::rethrow_exception(source->failure());
        throw fail("cannot write the package");
    }
    owner.release();  // a closed archive is freed
    return readSource(target.get());
}

}  // namespace cabledraw::sim::package
