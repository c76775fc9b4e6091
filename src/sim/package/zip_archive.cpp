#include "sim/package/zip_archive.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <zip.h>

#include "sim/package/package_error.h"

namespace cabledraw::sim::package {

namespace {

std::string errorText(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Opens `bytes` as an archive; the source goes with the archive, or is
// kept alive by the caller when `keptSource` is given. An archive to be
// written gets a copy of the bytes that libzip owns: it replaces, and
// frees, the buffer it was given when it writes the new archive.
zip_t* openArchive(const std::string& bytes, int flags, zip_source_t** keptSource) {
    zip_error_t error;
    zip_error_init(&error);
    const bool owned = keptSource != nullptr;
    void* data = const_cast<char*>(bytes.data());
    if (owned) {
        data = std::malloc(std::max<size_t>(bytes.size(), 1));
        if (!data) throw PackageError("out of memory for the package");
        std::memcpy(data, bytes.data(), bytes.size());
    }
    zip_source_t* source = zip_source_buffer_create(data, bytes.size(), owned ? 1 : 0, &error);
    if (!source) {
        if (owned) std::free(data);
        throw PackageError("not a zip package: " + errorText(error));
    }
    zip_t* archive = zip_open_from_source(source, flags, &error);
    if (!archive) {
        zip_source_free(source);
        throw PackageError("not a zip package: " + errorText(error));
    }
    if (keptSource) {
        zip_source_keep(source);
        *keptSource = source;
    }
    zip_error_fini(&error);
    return archive;
}

std::string readSource(zip_source_t* source) {
    if (zip_source_open(source) < 0) throw PackageError("cannot read the new package back");
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t got = zip_source_read(source, buffer, sizeof buffer);
        if (got < 0) {
            zip_source_close(source);
            throw PackageError("cannot read the new package back");
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    zip_source_close(source);
    return bytes;
}

}  // namespace

struct ZipArchive::Handle {
    zip_t* archive = nullptr;
    ~Handle() {
        if (archive) zip_discard(archive);
    }
};

ZipArchive::ZipArchive(std::shared_ptr<const std::string> bytes)
    : bytes_(std::move(bytes)), handle_(std::make_unique<Handle>()) {
    handle_->archive = openArchive(*bytes_, ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
    const zip_int64_t count = zip_get_num_entries(handle_->archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(handle_->archive, static_cast<zip_uint64_t>(i), 0, &stat) < 0 ||
            !(stat.valid & ZIP_STAT_NAME) || !(stat.valid & ZIP_STAT_SIZE))
            throw PackageError("not a zip package: entry " + std::to_string(i) + " cannot be read");
        entries_.push_back({stat.name, stat.size});
    }
}

ZipArchive::~ZipArchive() = default;

std::string ZipArchive::read(std::size_t index, std::uint64_t limit) const {
    const ZipEntry& entry = entries_.at(index);
    const auto tooLarge = [&] {
        return PackageError("part \"" + entry.name + "\" inflates to more than " + std::to_string(limit) +
                            " bytes: refused (a zip bomb?)");
    };
    if (entry.size > limit) throw tooLarge();
    zip_file_t* file = zip_fopen_index(handle_->archive, index, 0);
    if (!file)
        throw PackageError("part \"" + entry.name + "\" cannot be read: " + zip_strerror(handle_->archive));
    std::string bytes;
    bytes.reserve(static_cast<size_t>(entry.size));
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
        if (got < 0) {
            std::string why = zip_file_strerror(file);
            zip_fclose(file);
            throw PackageError("part \"" + entry.name + "\" cannot be read: " + why);
        }
        if (got == 0) break;
        if (bytes.size() + static_cast<size_t>(got) > limit) {
            zip_fclose(file);
            throw tooLarge();
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
    zip_fclose(file);
    return bytes;
}

std::string ZipArchive::rewritten(const std::map<std::string, std::string>& written,
                                  const std::vector<std::string>& deleted) const {
    zip_source_t* target = nullptr;
    zip_t* archive = openArchive(*bytes_, 0, &target);
    const auto fail = [&](const std::string& what) {
        std::string why = what + ": " + zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(target);
        return PackageError(why);
    };
    for (const std::string& name : deleted) {
        const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
        if (index >= 0 && zip_delete(archive, static_cast<zip_uint64_t>(index)) < 0)
            throw fail("cannot remove part \"" + name + "\"");
    }
    for (const auto& [name, bytes] : written) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source) throw fail("cannot write part \"" + name + "\"");
        zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
        if (index >= 0) {
            if (zip_file_replace(archive, static_cast<zip_uint64_t>(index), source, ZIP_FL_ENC_UTF_8) < 0) {
                zip_source_free(source);
                throw fail("cannot write part \"" + name + "\"");
            }
        } else {
            index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
            if (index < 0) {
                zip_source_free(source);
                throw fail("cannot write part \"" + name + "\"");
            }
        }
        // Fast deflate: a changed sheet may be tens of megabytes of XML.
        // (ZIP_CM_DEFAULT is deflate; libzip drops the level asked for when
        // the method named is the entry's old one.)
        if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFAULT, 1) < 0)
            throw fail("cannot write part \"" + name + "\"");
    }
    if (zip_close(archive) < 0) throw fail("cannot write the package");
    std::string bytes = readSource(target);
    zip_source_free(target);
    return bytes;
}

}  // namespace cabledraw::sim::package
