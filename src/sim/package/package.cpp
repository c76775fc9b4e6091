#include "sim/package/package.h"

#include <algorithm>
#include <set>

#include "sim/package/xml_part.h"
#include "sim/package/zip_archive.h"

namespace cabledraw::sim::package {

namespace {

constexpr std::string_view kRelationshipsNamespace = "http://schemas.openxmlformats.org/package/2006/relationships";

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string folded(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = lowerAscii(c);
    return lower;
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// "/xl/workbook.xml" as a content-type override names the part.
bool namesPart(std::string_view partName, std::string_view name) {
    if (!partName.empty() && partName.front() == '/') partName.remove_prefix(1);
    return sameName(partName, name);
}

// What an override is found by: the part it names, as folded() gives it.
std::string overrideKey(const pugi::xml_node& node) {
    std::string_view partName = node.attribute("PartName").value();
    if (!partName.empty() && partName.front() == '/') partName.remove_prefix(1);
    return folded(partName);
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
    if (bytes.empty()) throw PackageError(errors::Kind::BadFile, "not a zip package: the file is empty", {.instead = errors::Facts::Instead::Empty});
    Package package;
    package.bytes_ = std::make_shared<const std::string>(std::move(bytes));
    package.archive_ = std::make_unique<ZipArchive>(package.bytes_);
    package.limits_ = limits;
    const auto& entries = package.archive_->entries();
    if (entries.size() > limits.parts)
        throw PackageError("the package holds " + std::to_string(entries.size()) + " parts, more than " +
                           std::to_string(limits.parts) + ": refused");
    for (size_t i = 0; i < entries.size(); ++i) {
        package.index_.emplace(entries[i].name, i);
        package.noteName(entries[i].name);
    }
    return package;
}

Package Package::unchanged() const {
    Package package;
    package.bytes_ = bytes_;
    package.archive_ = std::make_unique<ZipArchive>(bytes_);
    package.limits_ = limits_;
    package.index_ = index_;
    for (const auto& [name, entry] : index_) package.noteName(name);
    return package;
}

std::optional<std::string> Package::stored(std::string_view name) const {
    const auto live = [&](const std::string& key) {
        return written_.contains(key) || later_.contains(key) || heads_.contains(key) ||
               (index_.contains(key) && std::find(deleted_.begin(), deleted_.end(), key) == deleted_.end());
    };
    std::string key(name);
    if (live(key)) return key;
    if (auto it = folded_.find(folded(name)); it != folded_.end() && live(it->second)) return it->second;
    return std::nullopt;
}

void Package::noteName(const std::string& name) { folded_.emplace(folded(name), name); }

Package::EditedPart& Package::edit(const std::string& name) {
    if (auto it = editing_.find(name); it != editing_.end()) return it->second;
    const std::string* bytes = has(name) ? &read(name) : nullptr;
    EditedPart& part = editing_[name];
    if (bytes) parseXmlPart(part.document, name, *bytes);
    readCache_.erase(name);
    later_.erase(name);
    std::erase(deleted_, name);
    written_[name];  // its bytes made from the document
    noteName(name);
    return part;
}

const pugi::xml_document& Package::parsed(const std::string& name, pugi::xml_document& parsed) const {
    if (auto it = editing_.find(name); it != editing_.end()) return it->second.document;
    parseXmlPart(parsed, name, read(name));
    return parsed;
}

void Package::serialiseEdits() const {
    for (const auto& [name, part] : editing_) written_[name] = xmlPartBytes(part.document);
    editing_.clear();
}

std::vector<std::string> Package::partNames() const {
    std::vector<std::string> names;
    for (const auto& entry : archive_->entries())
        if (std::find(deleted_.begin(), deleted_.end(), entry.name) == deleted_.end()) names.push_back(entry.name);
    for (const auto& [name, bytes] : written_)
        if (!index_.contains(name)) names.push_back(name);
    for (const auto& [name, make] : later_)
        if (!index_.contains(name)) names.push_back(name);
    return names;
}

bool Package::has(std::string_view name) const { return stored(name).has_value(); }

const std::string& Package::read(std::string_view name) const {
    const auto found = stored(name);
    if (!found) throw PackageError("the package has no part \"" + std::string(name) + "\"");
    if (auto it = editing_.find(*found); it != editing_.end()) {
        written_[*found] = xmlPartBytes(it->second.document);
        editing_.erase(it);
    }
    if (auto it = written_.find(*found); it != written_.end()) return it->second;
    if (auto it = readCache_.find(*found); it != readCache_.end()) return it->second;
    if (auto it = heads_.find(*found); it != heads_.end()) {
        std::string bytes = storedBytes(*found);
        if (it->second.length > bytes.size())
            throw PackageError("part \"" + *found + "\" is shorter than the part replaced");
        bytes.replace(0, static_cast<size_t>(it->second.length), it->second.head);
        heads_.erase(it);
        return written_.emplace(*found, std::move(bytes)).first->second;
    }
    if (auto it = later_.find(*found); it != later_.end()) {
        // Made now, it is written as read.
        std::string bytes = it->second();
        later_.erase(it);
        return written_.emplace(*found, std::move(bytes)).first->second;
    }
    return readCache_.emplace(*found, inflate(*found)).first->second;
}

std::string Package::readOnce(std::string_view name) const {
    const auto found = stored(name);
    if (found && !editing_.contains(*found) && !written_.contains(*found) && !later_.contains(*found) &&
        !heads_.contains(*found)) {
        if (auto it = readCache_.find(*found); it != readCache_.end()) return std::move(readCache_.extract(it).mapped());
        return inflate(*found);
    }
    return read(name);
}

std::string Package::storedName(std::string_view name) const {
    std::string key(name);
    if (!index_.contains(key))
        if (auto it = folded_.find(folded(name)); it != folded_.end()) key = it->second;
    if (!index_.contains(key)) throw PackageError("the package has no part \"" + std::string(name) + "\" stored");
    return key;
}

std::string Package::storedBytes(std::string_view name) const {
    const std::string key = storedName(name);
    if (auto it = readCache_.find(key); it != readCache_.end()) return it->second;
    return inflate(key);
}

std::string Package::storedHead(std::string_view name, std::size_t bytes) const {
    const std::string key = storedName(name);
    if (auto it = readCache_.find(key); it != readCache_.end()) return it->second.substr(0, bytes);
    return archive_->readHead(index_.at(key), bytes);
}

void Package::writeHead(std::string_view name, std::string head, std::uint64_t length) {
    const std::string key = storedName(name);
    heads_[replaced(key)] = {std::move(head), length, limits_.partBytes};
}

std::string Package::inflate(const std::string& name) const {
    // A part read again (one not kept) counts once towards the total.
    std::uint64_t& counted = inflatedSizes_[name];
    const std::uint64_t others = inflated_ - counted;
    const std::uint64_t left = limits_.totalBytes - std::min(others, limits_.totalBytes);
    std::string bytes = archive_->read(index_.at(name), std::min(limits_.partBytes, left));
    counted = bytes.size();
    inflated_ = others + counted;
    return bytes;
}

std::string Package::replaced(std::string_view name) {
    std::string key = stored(name).value_or(std::string(name));
    readCache_.erase(key);
    written_.erase(key);
    later_.erase(key);
    heads_.erase(key);
    editing_.erase(key);
    std::erase(deleted_, key);
    noteName(key);
    return key;
}

void Package::write(std::string_view name, std::string bytes) { written_[replaced(name)] = std::move(bytes); }

void Package::writeLater(std::string_view name, std::function<std::string()> make) {
    later_[replaced(name)] = std::move(make);
}

void Package::remove(std::string_view name) {
    const auto found = stored(name);
    if (!found) return;
    const std::string key = *found;
    removeOverride(key);
    removeRelationshipsTo(key);
    if (const std::string own = relationshipsPartOf(key); has(own)) remove(own);
    written_.erase(key);
    later_.erase(key);
    heads_.erase(key);
    editing_.erase(key);
    readCache_.erase(key);
    if (index_.contains(key)) deleted_.push_back(key);
    if (auto it = folded_.find(folded(key)); it != folded_.end() && it->second == key) {
        folded_.erase(it);
        // Another part of the same name but for case is still found.
        for (const std::string& other : partNames())
            if (sameName(other, key)) noteName(other);
    }
}

void Package::discardChanges() {
    written_.clear();
    later_.clear();
    heads_.clear();
    editing_.clear();
    deleted_.clear();
    folded_.clear();
    for (const auto& [name, entry] : index_) noteName(name);
}

std::string Package::contentType(std::string_view name) const {
    const std::string part = stored(kContentTypesPart).value_or("");
    if (part.empty()) return {};
    pugi::xml_document document;
    const pugi::xml_document& types = parsed(part, document);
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
    const auto part = stored(kContentTypesPart);
    if (!part) throw PackageError("the package has no part \"" + std::string(kContentTypesPart) + "\"");
    EditedPart& types = edit(*part);
    pugi::xml_node root = types.document.document_element();
    if (!types.overrides) {
        // The last override of a part is the one that holds.
        types.overrides.emplace();
        for (const pugi::xml_node& node : root.children())
            if (localName(node) == "Override") (*types.overrides)[overrideKey(node)] = node;
    }
    pugi::xml_node& override = (*types.overrides)[folded(name)];
    if (!override) {
        override = root.append_child("Override");
        override.append_attribute("PartName") = ("/" + std::string(name)).c_str();
        override.append_attribute("ContentType");
    }
    override.attribute("ContentType") = std::string(type).c_str();
}

void Package::removeOverride(const std::string& name) {
    const auto part = stored(kContentTypesPart);
    if (!part) return;
    const auto overrides = [&](const pugi::xml_node& node) {
        return localName(node) == "Override" && namesPart(node.attribute("PartName").value(), name);
    };
    pugi::xml_document document;
    const pugi::xml_node types = parsed(*part, document).document_element();
    if (std::none_of(types.begin(), types.end(), overrides)) return;  // the part keeps its bytes
    EditedPart& edited = edit(*part);
    pugi::xml_node root = edited.document.document_element();
    for (pugi::xml_node node = root.first_child(); node;) {
        const pugi::xml_node next = node.next_sibling();
        if (overrides(node)) root.remove_child(node);
        node = next;
    }
    if (edited.overrides) edited.overrides->erase(folded(name));
}

std::vector<Relationship> Package::relationships(std::string_view source) const {
    const auto part = stored(relationshipsPartOf(source));
    std::vector<Relationship> found;
    if (!part) return found;
    pugi::xml_document document;
    const pugi::xml_document& rels = parsed(*part, document);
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
    const std::string part = stored(relationshipsPartOf(source)).value_or(relationshipsPartOf(source));
    EditedPart& rels = edit(part);
    if (!rels.document.document_element()) {
        addXmlDeclaration(rels.document);
        rels.document.append_child("Relationships").append_attribute("xmlns") =
            std::string(kRelationshipsNamespace).c_str();
    }
    pugi::xml_node root = rels.document.document_element();
    if (!rels.ids) {
        rels.ids.emplace();
        for (const pugi::xml_node& node : root.children()) rels.ids->emplace(node.attribute("Id").value());
    }
    std::string id;
    for (size_t n = rels.ids->size() + 1;; ++n) {
        id = "rId" + std::to_string(n);
        if (!rels.ids->contains(id)) break;
    }
    rels.ids->insert(id);
    pugi::xml_node node = root.append_child("Relationship");
    node.append_attribute("Id") = id.c_str();
    node.append_attribute("Type") = std::string(type).c_str();
    node.append_attribute("Target") = std::string(target).c_str();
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
    serialiseEdits();
    return archive_->rewritten(written_, later_, deleted_, heads_);
}

}  // namespace cabledraw::sim::package
