#pragma once
// A package of parts in a zip (the container of office documents): parts
// by name, their content types, the relationships between them, and a new
// package written with only the parts changed here differing from the one
// read. Every part not changed keeps its stored bytes.
//
// Part names are the zip's entry names ("xl/workbook.xml", no leading
// slash), found without regard to ASCII case as the format wants. The
// relationships of a part live in the part "<folder>/_rels/<name>.rels",
// those of the package in "_rels/.rels"; "" names the package itself.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "sim/package/package_error.h"
#include "sim/package/zip_archive.h"

namespace cabledraw::sim::package {


// Bounds on what reading inflates, against zip bombs.
struct PackageLimits {
    std::uint64_t partBytes = std::uint64_t{512} << 20;
    std::uint64_t totalBytes = std::uint64_t{2} << 30;
    std::size_t parts = 20000;
};

struct Relationship {
    std::string id;
    std::string type;
    std::string target;  // as written, relative to the source's folder
    bool external = false;
};

inline constexpr std::string_view kContentTypesPart = "[Content_Types].xml";

class Package {
public:
    // Fails with PackageError when `bytes` is no zip, or holds more parts
    // than the limits allow.
    static Package fromBytes(std::string bytes, PackageLimits limits = {});
    Package(Package&&) noexcept;
    Package& operator=(Package&&) noexcept;
    ~Package();

    // Every part, in stored order, added ones last.
    std::vector<std::string> partNames() const;
    bool has(std::string_view name) const;
    // The part's bytes, inflated. Fails with PackageError when it is absent,
    // cannot be read, or inflates past a limit (of its own or in total).
    const std::string& read(std::string_view name) const;
    // The same bytes, without a copy kept here: for a large part that its
    // reader holds parsed, which would otherwise be held twice.
    std::string readOnce(std::string_view name) const;
    // The part's bytes as the package was read with them, whatever was
    // written here since. Fails as read() does, and for a part added here.
    std::string storedBytes(std::string_view name) const;
    // Its first `bytes` bytes as stored (fewer for a shorter part).
    std::string storedHead(std::string_view name, std::size_t bytes) const;

    // Replaces the part's bytes, or adds the part.
    void write(std::string_view name, std::string bytes);
    // Gives the stored part `head` in place of its first `length` bytes,
    // the rest kept: its blocks are copied into the package written as
    // they are stored, not inflated and deflated again. Fails with
    // PackageError for a part not stored.
    void writeHead(std::string_view name, std::string head, std::uint64_t length);
    // The same with bytes that `make` gives only when the package is
    // written (or the part read), so that many large parts are not all held
    // at once. An exception out of `make` comes out of that toBytes().
    void writeLater(std::string_view name, std::function<std::string()> make);
    // Removes the part, its content-type override, its own relationships
    // and every relationship of another part that targets it.
    void remove(std::string_view name);
    bool changed() const { return !written_.empty() || !later_.empty() || !heads_.empty() || !deleted_.empty(); }
    // Forgets every change made here: each part reads as stored again.
    void discardChanges();
    // Another package over the same stored bytes, without the changes made
    // here: what a writer changes there leaves this one as it is.
    Package unchanged() const;

    // The part's content type: its override, else its extension's default;
    // "" when neither is given.
    std::string contentType(std::string_view name) const;
    // Gives the part an override of its own.
    void setContentType(std::string_view name, std::string_view type);

    // The relationships of `source` ("" for the package), in file order;
    // none when it has no relationships part.
    std::vector<Relationship> relationships(std::string_view source) const;
    // The part a relationship of `source` points to; nothing for an
    // external one or a target outside the package.
    std::optional<std::string> targetPart(std::string_view source, const Relationship& relationship) const;
    // The first relationship of `source` with that type, and its part.
    std::optional<std::string> relatedPart(std::string_view source, std::string_view type) const;
    // Adds a relationship of `source` to `target` (written relative to the
    // source's folder); returns its new id.
    std::string addRelationship(std::string_view source, std::string_view type, std::string_view target);

    // The package with the changes made here.
    std::string toBytes() const;

private:
    // A part being changed, with what its changes look up in it kept up to
    // date as they are made, so that a page added does not walk every
    // override or relationship added before it.
    struct EditedPart {
        pugi::xml_document document;
        // Lower-case part name (no leading slash) -> its last override.
        std::optional<std::map<std::string, pugi::xml_node>> overrides;
        std::optional<std::set<std::string, std::less<>>> ids;  // of the relationships
    };

    Package();
    std::optional<std::string> stored(std::string_view name) const;  // the stored name matching
    std::string storedName(std::string_view name) const;  // of a part as read; fails for another
    // The XML part to change, parsed once however many changes it takes
    // (a drawing adds a relationship and a content type for each page);
    // "" when it is to be made. Its bytes are made again when it is read or
    // the package written, and what is kept of it then forgotten.
    EditedPart& edit(const std::string& name);
    // The part's document: the one being edited, else `parsed` filled.
    const pugi::xml_document& parsed(const std::string& name, pugi::xml_document& parsed) const;
    void serialiseEdits() const;
    std::string inflate(const std::string& name) const;  // a stored part, within the limits
    void noteName(const std::string& name);
    // The stored name of the part `name` given new contents, its old ones
    // (read, written, made later, edited or removed) forgotten.
    std::string replaced(std::string_view name);
    void removeRelationshipsTo(const std::string& name);
    void removeOverride(const std::string& name);

    std::shared_ptr<const std::string> bytes_;
    std::unique_ptr<ZipArchive> archive_;
    PackageLimits limits_;
    std::map<std::string, std::size_t> index_;  // stored name -> entry
    // A part of later_ that is read moves to written_ as made.
    mutable std::map<std::string, std::string> written_;
    mutable std::map<std::string, std::function<std::string()>> later_;
    mutable std::map<std::string, HeadChange> heads_;  // a part of it that is read moves to written_
    std::vector<std::string> deleted_;
    mutable std::map<std::string, std::string> readCache_;
    mutable std::map<std::string, EditedPart> editing_;  // each also in written_
    std::map<std::string, std::string> folded_;  // lower-case name -> a stored or written one
    mutable std::uint64_t inflated_ = 0;
    mutable std::map<std::string, std::uint64_t> inflatedSizes_;  // of each part inflated
};

// The relationships part of `source`: "xl/_rels/workbook.xml.rels" for
// "xl/workbook.xml", "_rels/.rels" for "".
std::string relationshipsPartOf(std::string_view source);
// `target` taken from the folder of `source`: "worksheets/sheet1.xml" from
// "xl/workbook.xml" is "xl/worksheets/sheet1.xml"; "/x" is "x"; ".." goes
// up. Nothing when it leaves the package.
std::optional<std::string> resolvePartName(std::string_view source, std::string_view target);

}  // namespace cabledraw::sim::package
