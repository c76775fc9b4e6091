#include "sim/package/package.h"

#include <algorithm>

#include "sim/package/xml_part.h"
#include "sim/package/zip_archive.h"

namespace cabledraw::sim::package {

namespace {

constexpr std::string_view kRelationshipsNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// "/xl/workbook.xml" as a content-type override names the part.
bool namesPart(std::string_view partName, std::string_view name) {
    if (!partName.empty() && partName.front() == '/') partName.remove_prefix(1);
    return sameName(partName, name);
}

std::string extensionOf(std::string_view name) {
    const size_t slash = name.rfind('/');
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return std::string(name.substr(dot + 1));
}

}  // namespace

std::string relationshipsPartOf(std::string_view source) {
    const size_t slash = source.rfind('/');
    if (slash == std::string_view::npos) return "_rels/" + std::string(source) + ".rels";
    return std::string(source.substr(0, slash + 1)) + "_rels/" + std::string(source.substr(slash + 1)) + ".rels";
}

std::optional<std::string> resolvePartName(std::string_view source, std::string_view target) {
    std::vector<std::string> parts;
    if (target.empty()) return std::nullopt;
    if (target.front() == '/') {
        target.remove_prefix(1);
    } else {
        std::string_view folder = source;
        const size_t slash = folder.rfind('/');
        folder = slash == std::string_view::npos ? std::string_view{} : folder.substr(0, slash);
        while (!folder.empty()) {
            const size_t next = folder.find('/');
            parts.emplace_back(folder.substr(0, next));
            folder = next == std::string_view::npos ? std::string_view{} : folder.substr(next + 1);
        }
    }
    while (!target.empty()) {
        const size_t next = target.find('/');
        const std::string_view piece = target.substr(0, next);
        target = next == std::string_view::npos ? std::string_view{} : target.substr(next + 1);
        if (piece == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.emplace_back(piece);
        }
    }
    if (parts.empty()) return std::nullopt;
    std::string name = parts.front();
    for (size_t i = 1; i < parts.size(); ++i) name += "/" + parts[i];
    return name;
}

Package::Package() = default;
Package::Package(Package&&) noexcept = default;
Package& Package::operator=(Package&&) noexcept = default;
Package::~Package() = default;

Package Package::fromBytes(std::string bytes, PackageLimits limits) {
    if (bytes.empty()) throw PackageError("not a zip package: the file is empty");
    Package package;
    package.bytes_ = std::make_shared<const std::string>(std::move(bytes));
    package.archive_ = std::make_unique<ZipArchive>(package.bytes_);
    package.limits_ = limits;
    const auto& entries = package.archive_->entries();
    if (entries.size() > limits.parts)
        throw PackageError("the package holds " + std::to_string(entries.size()) + " parts, more than " +
                           std::to_string(limits.parts) + ": refused");
    for (size_t i = 0; i < entries.size(); ++i) package.index_.emplace(entries[i].name, i);
    return package;
}

Package Package::unchanged() const {
    Package package;
    package.bytes_ = bytes_;
    package.archive_ = std::make_unique<ZipArchive>(bytes_);
    package.limits_ = limits_;
    package.index_ = index_;
    return package;
}

std::optional<std::string> Package::stored(std::string_view name) const {
    const std::string key(name);
    const bool deleted = std::find(deleted_.begin(), deleted_.end(), key) != deleted_.end();
    if (written_.contains(key) || (index_.contains(key) && !deleted)) return key;
    for (const auto& [other, bytes] : written_)
        if (sameName(other, name)) return other;
    for (const auto& [other, entry] : index_)
        if (sameName(other, name) && std::find(deleted_.begin(), deleted_.end(), other) == deleted_.end())
            return other;
    return std::nullopt;
}

std::vector<std::string> Package::partNames() const {
    std::vector<std::string> names;
    for (const auto& entry : archive_->entries())
        if (std::find(deleted_.begin(), deleted_.end(), entry.name) == deleted_.end()) names.push_back(entry.name);
    for (const auto& [name, bytes] : written_)
        if (!index_.contains(name)) names.push_back(name);
    return names;
}

bool Package::has(std::string_view name) const { return stored(name).has_value(); }

const std::string& Package::read(std::string_view name) const {
    const auto found = stored(name);
    if (!found) throw PackageError("the package has no part \"" + std::string(name) + "\"");
    if (auto it = written_.find(*found); it != written_.end()) return it->second;
    if (auto it = readCache_.find(*found); it != readCache_.end()) return it->second;
    const std::uint64_t left = limits_.totalBytes - std::min(inflated_, limits_.totalBytes);
    const std::uint64_t limit = std::min(limits_.partBytes, left);
    std::string bytes = archive_->read(index_.at(*found), limit);
    inflated_ += bytes.size();
    return readCache_.emplace(*found, std::move(bytes)).first->second;
}

void Package::write(std::string_view name, std::string bytes) {
    const std::string key = stored(name).value_or(std::string(name));
    readCache_.erase(key);
    std::erase(deleted_, key);
    written_[key] = std::move(bytes);
}

void Package::remove(std::string_view name) {
    const auto found = stored(name);
    if (!found) return;
    const std::string key = *found;
    removeOverride(key);
    removeRelationshipsTo(key);
    if (const std::string own = relationshipsPartOf(key); has(own)) remove(own);
    written_.erase(key);
    readCache_.erase(key);
    if (index_.contains(key)) deleted_.push_back(key);
}

void Package::discardChanges() {
    written_.clear();
    deleted_.clear();
}

std::string Package::contentType(std::string_view name) const {
    if (!has(kContentTypesPart)) return {};
    pugi::xml_document types;
    parseXmlPart(types, kContentTypesPart, read(kContentTypesPart));
    const std::string extension = extensionOf(name);
    std::string byDefault;
    for (const pugi::xml_node& node : types.document_element().children()) {
        if (localName(node) == "Override" && namesPart(node.attribute("PartName").value(), name))
            return node.attribute("ContentType").value();
        if (localName(node) == "Default" && sameName(node.attribute("Extension").value(), extension))
            byDefault = node.attribute("ContentType").value();
    }
    return byDefault;
}

void Package::setContentType(std::string_view name, std::string_view type) {
    pugi::xml_document types;
    parseXmlPart(types, kContentTypesPart, read(kContentTypesPart));
    pugi::xml_node root = types.document_element();
    pugi::xml_node override;
    for (const pugi::xml_node& node : root.children())
        if (localName(node) == "Override" && namesPart(node.attribute("PartName").value(), name)) override = node;
    if (!override) {
        override = root.append_child("Override");
        override.append_attribute("PartName") = ("/" + std::string(name)).c_str();
        override.append_attribute("ContentType");
    }
    override.attribute("ContentType") = std::string(type).c_str();
    write(kContentTypesPart, xmlPartBytes(types));
}

void Package::removeOverride(const std::string& name) {
    if (!has(kContentTypesPart)) return;
    pugi::xml_document types;
    parseXmlPart(types, kContentTypesPart, read(kContentTypesPart));
    bool removed = false;
    pugi::xml_node root = types.document_element();
    for (pugi::xml_node node = root.first_child(); node;) {
        const pugi::xml_node next = node.next_sibling();
        if (localName(node) == "Override" && namesPart(node.attribute("PartName").value(), name))
            removed = root.remove_child(node);
        node = next;
    }
    if (removed) write(kContentTypesPart, xmlPartBytes(types));
}

std::vector<Relationship> Package::relationships(std::string_view source) const {
    const std::string part = relationshipsPartOf(source);
    std::vector<Relationship> found;
    if (!has(part)) return found;
    pugi::xml_document rels;
    parseXmlPart(rels, part, read(part));
    for (const pugi::xml_node& node : rels.document_element().children()) {
        if (localName(node) != "Relationship") continue;
        found.push_back({node.attribute("Id").value(), node.attribute("Type").value(),
                         node.attribute("Target").value(),
                         sameName(node.attribute("TargetMode").value(), "External")});
    }
    return found;
}

std::optional<std::string> Package::targetPart(std::string_view source, const Relationship& relationship) const {
    if (relationship.external) return std::nullopt;
    return resolvePartName(source, relationship.target);
}

std::optional<std::string> Package::relatedPart(std::string_view source, std::string_view type) const {
    for (const Relationship& relationship : relationships(source))
        if (relationship.type == type) return targetPart(source, relationship);
    return std::nullopt;
}

std::string Package::addRelationship(std::string_view source, std::string_view type, std::string_view target) {
    const std::string part = relationshipsPartOf(source);
    pugi::xml_document rels;
    if (has(part)) {
        parseXmlPart(rels, part, read(part));
    } else {
        pugi::xml_node declaration = rels.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        declaration.append_attribute("standalone") = "yes";
        rels.append_child("Relationships").append_attribute("xmlns") = std::string(kRelationshipsNamespace).c_str();
    }
    pugi::xml_node root = rels.document_element();
    std::vector<std::string> ids;
    for (const pugi::xml_node& node : root.children()) ids.emplace_back(node.attribute("Id").value());
    std::string id;
    for (size_t n = ids.size() + 1;; ++n) {
        id = "rId" + std::to_string(n);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) break;
    }
    pugi::xml_node node = root.append_child("Relationship");
    node.append_attribute("Id") = id.c_str();
    node.append_attribute("Type") = std::string(type).c_str();
    node.append_attribute("Target") = std::string(target).c_str();
    write(part, xmlPartBytes(rels));
    return id;
}

void Package::removeRelationshipsTo(const std::string& name) {
    for (const std::string& part : partNames()) {
        if (extensionOf(part) != "rels" || part == name) continue;
        // "xl/_rels/workbook.xml.rels" speaks for "xl/workbook.xml".
        const size_t rels = part.rfind("_rels/");
        if (rels == std::string::npos) continue;
        const std::string source = part.substr(0, rels) + part.substr(rels + 6, part.size() - rels - 6 - 5);
        pugi::xml_document document;
        parseXmlPart(document, part, read(part));
        pugi::xml_node root = document.document_element();
        bool removed = false;
        for (pugi::xml_node node = root.first_child(); node;) {
            const pugi::xml_node next = node.next_sibling();
            const bool external = sameName(node.attribute("TargetMode").value(), "External");
            const auto target = external ? std::nullopt : resolvePartName(source, node.attribute("Target").value());
            if (localName(node) == "Relationship" && target && sameName(*target, name))
                removed = root.remove_child(node);
            node = next;
        }
        if (removed) write(part, xmlPartBytes(document));
    }
}

std::string Package::toBytes() const {
    return archive_->rewritten(written_, deleted_);
}

}  // namespace cabledraw::sim::package
