// The package layer on zips written by Python's zipfile
// (fixtures/make_fixtures.py), and its rewrites checked by zipfile too.

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "sim/package/package.h"
#include "sim/package/xml_part.h"
#include "support/file_bytes.h"
#include "support/shell_command.h"

namespace cabledraw::sim::package {
namespace {

// Built from the source folder, so the tests find their fixtures from whatever folder they are run
// in.
const std::filesystem::path kHere = std::filesystem::path(CABLEDRAW_SOURCE_DIR) / "tests" / "package";

std::string fixture(const std::string& name) { return cabledraw::testing::readFile(kHere / "fixtures" / name); }

// Each entry of `bytes` as zipfile sees it: compression, CRC and a digest
// of the stored bytes, by name; fails the test on a damaged zip.
std::map<std::string, std::string> entriesSeenByZipfile(const std::string& bytes) {
    // The process id keeps test processes running side by side from writing the same file. Calls
    // within one process share the name, and each removes its file before it returns.
    const auto file = std::filesystem::temp_directory_path() / ("package-test-" + std::to_string(::getpid()) + ".zip");
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before Python opens the file.
    std::ofstream(file, std::ios::binary) << bytes;
    const std::string command = "/usr/bin/python3 " + (kHere / "zip_entries.py").string() + " " + file.string();
    const auto [status, out] = cabledraw::testing::runCommand(command);
    // EXPECT and not ASSERT: ASSERT returns without a value, which this function cannot do, and
    // the file still has to be removed.
    EXPECT_EQ(status, 0) << out;
    std::filesystem::remove(file);
    std::map<std::string, std::string> entries;
    std::istringstream lines(out);
    // The name ends at the first blank, so entry names must hold none. The rest of the line keeps
    // its leading blank, which does no harm as both sides of a comparison are read alike.
    for (std::string name, rest; lines >> name && std::getline(lines, rest);) entries[name] = rest;
    return entries;
}

// A text appended as text must read as pugixml writes it in an element, for
// every byte, a NUL ending it.
TEST(Package, TextAppendedAsAnElementOfTheDocumentWritesIt) {
    for (int byte = 0; byte < 256; ++byte) {
        const std::string text = std::string("a") + static_cast<char>(byte) + "b&<>\"'";
        pugi::xml_document document;
        pugi::xml_node element = document.append_child("v");
        element.text() = text.c_str();
        std::string appended = "<v>";
        appendXmlText(appended, text);
        appended += "</v>";
        EXPECT_EQ(appended, xmlNodeBytes(element)) << byte;
        EXPECT_EQ(xmlTextAsIs(text), appended == "<v>" + text + "</v>") << byte;
    }
}

TEST(Package, ReadsPartsContentTypesAndRelationships) {
    const Package package = Package::fromBytes(fixture("parts.zip"));
    // Comparing vectors makes the order of the names count, not just the set.
    EXPECT_EQ(package.partNames(),
              (std::vector<std::string>{"[Content_Types].xml", "_rels/.rels", "doc/main.xml",
                                        "doc/_rels/main.xml.rels", "doc/data.xml", "doc/_rels/data.xml.rels",
                                        "media/pic.png"}));
    EXPECT_EQ(package.read("doc/main.xml"), "<?xml version=\"1.0\"?>\n<main>one <b> </b></main>");
    // Part names are matched without regard to case.
    EXPECT_EQ(package.read("DOC/Main.XML"), package.read("doc/main.xml"));
    EXPECT_EQ(package.read("media/pic.png").size(), 256u);

    EXPECT_EQ(package.contentType("doc/main.xml"), "application/x-main+xml");
    EXPECT_EQ(package.contentType("media/pic.png"), "image/png");  // by the extension, in any case
    EXPECT_EQ(package.contentType("_rels/.rels"), "application/vnd.openxmlformats-package.relationships+xml");
    // A part that neither an override nor an extension covers has an empty type, not an error.
    EXPECT_EQ(package.contentType("doc/other.bin"), "");

    // The empty source name stands for the package itself, whose relationships are in _rels/.rels.
    EXPECT_EQ(package.relatedPart("", "urn:main"), "doc/main.xml");
    const auto relationships = package.relationships("doc/main.xml");
    // ASSERT, because the lines below index the list.
    ASSERT_EQ(relationships.size(), 3u);
    EXPECT_EQ(package.targetPart("doc/main.xml", relationships[1]), "media/pic.png");
    EXPECT_TRUE(relationships[2].external);
    // An external target lies outside the package, so there is no part to name.
    EXPECT_EQ(package.targetPart("doc/main.xml", relationships[2]), std::nullopt);
    EXPECT_TRUE(package.relationships("media/pic.png").empty());
}

TEST(Package, ResolvesTargetsFromTheSourceFolder) {
    // A target is resolved from its source's folder, or from the root if it starts with a slash.
    // "./a/../b.xml" beside xl/workbook.xml enters xl/a and leaves it again, giving xl/b.xml.
    // "../../outside.xml" reaches the root with its first step and would climb above it with the
    // second, so it names no part.
    const struct {
        const char* source;
        const char* target;
        std::optional<std::string> part;
    } cases[] = {
        {"xl/workbook.xml", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
        {"xl/workbook.xml", "/xl/styles.xml", "xl/styles.xml"},
        {"visio/pages/page1.xml", "../media/image1.png", "visio/media/image1.png"},
        {"", "xl/workbook.xml", "xl/workbook.xml"},
        {"xl/workbook.xml", "./a/../b.xml", "xl/b.xml"},
        {"xl/workbook.xml", "../../outside.xml", std::nullopt},
        {"xl/workbook.xml", "", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(resolvePartName(c.source, c.target), c.part) << c.source << " " << c.target;
    EXPECT_EQ(relationshipsPartOf("xl/workbook.xml"), "xl/_rels/workbook.xml.rels");
    EXPECT_EQ(relationshipsPartOf(""), "_rels/.rels");
}

TEST(Package, RefusesWhatIsNoZip) {
    const std::string zip = fixture("parts.zip");
    // Half a zip has lost its end, where the central directory lies, so its entries cannot be
    // listed although it begins like a zip.
    for (const std::string& bytes : {std::string("<workbook/>"), std::string(), zip.substr(0, zip.size() / 2),
                                     std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0')}) {
        try {
            Package::fromBytes(bytes);
            // Reached when fromBytes does not throw. An exception of another type is not caught
            // here and fails the test as well.
            ADD_FAILURE() << "opened " << bytes.size() << " bytes";
        } catch (const PackageError& e) {
            EXPECT_NE(std::string(e.what()).find("not a zip package"), std::string::npos) << e.what();
        }
    }
}

TEST(Package, NamesAnEntryGivenTwice) {
    try {
        Package::fromBytes(fixture("twice.zip"));
        ADD_FAILURE() << "opened";
    } catch (const PackageError& e) {
        EXPECT_EQ(std::string(e.what()), "not a zip package: the entry \"doc/main.xml\" is in it twice");
    }
}

TEST(Package, RefusesAnXmlPartThatIsNotUtf8NamingItAndWhere) {
    pugi::xml_document xml;
    const std::string utf16 = std::string("\xFF\xFE<\0m\0/\0>\0", 10);
    EXPECT_NO_THROW(parseXmlPart(xml, "utf16.xml", utf16));
    EXPECT_NO_THROW(parseXmlPart(xml, "bom.xml", "\xEF\xBB\xBF<m>Привет</m>"));
    for (const auto& [bytes, at] : {std::pair{std::string("<m>ok \xFF\xFE</m>"), 6}, std::pair{std::string("<m a=\"\xC0\xAF\"/>"), 6},
                                    std::pair{std::string("<m>\xED\xA0\x80</m>"), 3}, std::pair{std::string("<m>\xD0</m>"), 3}}) {
        try {
            parseXmlPart(xml, "doc/main.xml", bytes);
            ADD_FAILURE() << "parsed " << bytes;
        } catch (const PackageError& e) {
            EXPECT_EQ(std::string(e.what()), "part \"doc/main.xml\" is not valid UTF-8 at byte " + std::to_string(at));
        }
    }
}

TEST(Package, BoundsWhatReadingInflates) {
    // Turns the outcome into text, so that a refusal, a missing part and a successful read can be
    // compared in one way.
    const auto refusal = [](const Package& package, const char* part) {
        try {
            package.read(part);
        } catch (const PackageError& e) {
            return std::string(e.what());
        }
        return std::string("read");
    };
    // Each part inflates to 4096 bytes from a few stored ones.
    const Package perPart = Package::fromBytes(fixture("zeros.zip"), {.partBytes = 4000});
    // 4096 bytes are more than the 4000 allowed for one part, though the zip itself opens.
    EXPECT_EQ(refusal(perPart, "a.bin"), "part \"a.bin\" inflates to more than 4000 bytes: refused (a zip bomb?)");

    const Package inTotal = Package::fromBytes(fixture("zeros.zip"), {.totalBytes = 6000});
    EXPECT_EQ(refusal(inTotal, "a.bin"), "read");
    // A part counts once towards the total: two readings at 4096 bytes would pass 6000 and be
    // refused.
    EXPECT_EQ(refusal(inTotal, "a.bin"), "read");  // read once, kept
    // What is left after a.bin is 6000 - 4096 = 1904, and the message names that remainder as the
    // limit.
    EXPECT_EQ(refusal(inTotal, "b.bin"), "part \"b.bin\" inflates to more than 1904 bytes: refused (a zip bomb?)");

    // The number of parts is checked on opening, before anything is read.
    EXPECT_THROW(Package::fromBytes(fixture("zeros.zip"), {.parts = 1}), PackageError);
    EXPECT_EQ(refusal(perPart, "c.bin"), "the package has no part \"c.bin\"");
}

// `bytes` with a 4-byte field of entry `name` set to `value` in both its
// local header and its central directory entry, which must agree.
std::string withField(std::string bytes, const std::string& name, size_t local, size_t central, std::uint32_t value) {
    const auto put = [&](size_t at) {
        for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
    };
    for (size_t at = bytes.find(std::string("PK\x03\x04", 4)); at != std::string::npos; at = bytes.find(std::string("PK\x03\x04", 4), at + 4))
        if (bytes.compare(at + 30, name.size(), name) == 0) put(at + local);
    for (size_t at = bytes.find(std::string("PK\x01\x02", 4)); at != std::string::npos;
         at = bytes.find(std::string("PK\x01\x02", 4), at + 4))
        if (bytes.compare(at + 46, name.size(), name) == 0) put(at + central);
    return bytes;
}

TEST(Package, ReadsAPartOnlyAsItsHeadersDeclareIt) {
    // a.bin is 4096 zeros; its headers are made to say otherwise. What the
    // headers declare only ever speeds a read up: the bytes read and the
    // refusals are the stored data's.
    constexpr size_t kCrcLocal = 14, kCrcCentral = 16, kSizeLocal = 22, kSizeCentral = 24;
    const std::string zeros = fixture("zeros.zip");
    struct Case {
        const char* what;
        std::string bytes;
        std::uint64_t limit;
        std::string refusal;
    };
    const std::string tooSmall = withField(zeros, "a.bin", kSizeLocal, kSizeCentral, 100);
    const Case cases[] = {
        {"a size too small, past the bound", tooSmall, 4000,
         "part \"a.bin\" inflates to more than 4000 bytes: refused (a zip bomb?)"},
        {"a size too small", tooSmall, 1 << 20, "read 4096"},
        {"a size too large", withField(zeros, "a.bin", kSizeLocal, kSizeCentral, 8192), 1 << 20, "read 4096"},
        {"a size its stored bytes cannot hold", withField(zeros, "a.bin", kSizeLocal, kSizeCentral, 1 << 20), 1 << 20,
         "read 4096"},
        {"a wrong CRC", withField(zeros, "a.bin", kCrcLocal, kCrcCentral, 12345), 1 << 20,
         "part \"a.bin\" cannot be read: CRC error"},
    };
    for (const Case& c : cases) {
        std::string got = "read";
        try {
            const std::string read = Package::fromBytes(c.bytes, {.partBytes = c.limit}).read("a.bin");
            got = "read " + std::to_string(read.size());
        } catch (const PackageError& e) {
            got = e.what();
        }
        EXPECT_EQ(got, c.refusal) << c.what;
    }
}

TEST(Package, RewritesOnlyWhatChangedAndLeavesNoReferenceToARemovedPart) {
    const std::string original = fixture("parts.zip");
    Package package = Package::fromBytes(original);
    EXPECT_FALSE(package.changed());
    // With no change made, saving gives back the very same bytes.
    EXPECT_EQ(package.toBytes(), original);

    package.write("doc/main.xml", "<main>two</main>");
    package.remove("doc/data.xml");
    package.write("doc/added.xml", "<added/>");
    package.setContentType("doc/added.xml", "application/x-added+xml");
    // The package picks the id, so the test keeps it for the comparison below instead of assuming
    // one.
    const std::string id = package.addRelationship("doc/main.xml", "urn:added", "added.xml");
    EXPECT_TRUE(package.changed());
    const std::string rewritten = package.toBytes();

    const auto before = entriesSeenByZipfile(original);
    const auto after = entriesSeenByZipfile(rewritten);
    // zipfile's line includes a digest of the stored bytes, so equality shows that untouched parts
    // are carried over as they were, not compressed anew.
    for (const char* kept : {"_rels/.rels", "media/pic.png"}) EXPECT_EQ(after.at(kept), before.at(kept)) << kept;
    // Removing a part takes its own relationships part with it, which would otherwise describe a
    // part that is gone.
    for (const char* gone : {"doc/data.xml", "doc/_rels/data.xml.rels"}) EXPECT_FALSE(after.contains(gone)) << gone;
    EXPECT_TRUE(after.contains("doc/added.xml"));

    const Package reread = Package::fromBytes(rewritten);
    EXPECT_EQ(reread.read("doc/main.xml"), "<main>two</main>");
    EXPECT_EQ(reread.read("media/pic.png"), package.read("media/pic.png"));
    // Without its override the name falls back to the type set for the xml extension.
    EXPECT_EQ(reread.contentType("doc/data.xml"), "application/xml");  // its override went with it
    EXPECT_EQ(reread.contentType("doc/added.xml"), "application/x-added+xml");
    std::vector<std::string> relationships;
    for (const auto& relationship : reread.relationships("doc/main.xml"))
        relationships.push_back(relationship.id + " " + relationship.target);
    // The relationship to the removed part is gone, the others keep their ids, and the new one
    // comes last.
    EXPECT_EQ(relationships, (std::vector<std::string>{"rId2 ../media/pic.png", "rId3 http://example.invalid/",
                                                       id + " added.xml"}));

    // A package written by us is rewritten as well (each save starts from
    // the last).
    Package again = Package::fromBytes(rewritten);
    again.write("doc/main.xml", "<main>three</main>");
    EXPECT_EQ(Package::fromBytes(again.toBytes()).read("doc/main.xml"), "<main>three</main>");
}

// A package saved here, opened and saved again (a drawing or workbook
// updated a second time): libzip may hand the old buffer's bytes over to
// the new one, which must not free what it does not own.
TEST(Package, RewritesAPackageItWroteItself) {
    Package first = Package::fromBytes(fixture("parts.zip"));
    first.write("doc/main.xml", "<main>two</main>");
    // The bytes are a temporary that is gone after this statement, so the package must hold for
    // itself what it needs to save later.
    Package second = Package::fromBytes(first.toBytes());
    second.write("doc/added.xml", "<added/>");
    const Package third = Package::fromBytes(second.toBytes());
    // Each save must carry the earlier change along: main.xml comes from the first, added.xml from
    // the second.
    EXPECT_EQ(third.read("doc/main.xml"), "<main>two</main>");
    EXPECT_EQ(third.read("doc/added.xml"), "<added/>");
}

// A drawing's pages: made one at a time as the zip is written, each with a
// relationship and a content type added among many.
TEST(Package, PartsMadeAsThePackageIsWritten) {
    Package package = Package::fromBytes(fixture("parts.zip"));
    int made = 0;
    for (int k = 1; k <= 50; ++k) {
        const std::string name = "doc/page" + std::to_string(k) + ".xml";
        package.writeLater(name, [&made, k] {
            ++made;
            return "<page>" + std::to_string(k) + "</page>";
        });
        package.setContentType(name, "application/x-page+xml");
        package.addRelationship("doc/main.xml", "urn:page", "page" + std::to_string(k) + ".xml");
    }
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(package.has("DOC/PAGE50.XML"));
    EXPECT_EQ(package.relationships("doc/main.xml").size(), 53u);  // seen before they are written
    EXPECT_EQ(package.contentType("doc/page7.xml"), "application/x-page+xml");
    EXPECT_EQ(package.read("doc/page2.xml"), "<page>2</page>");  // a part read is made then, once
    const auto entries = entriesSeenByZipfile(package.toBytes());
    EXPECT_EQ(made, 50);
    EXPECT_TRUE(entries.contains("doc/page50.xml"));

    const Package reread = Package::fromBytes(package.toBytes());
    EXPECT_EQ(reread.read("doc/page50.xml"), "<page>50</page>");
    EXPECT_EQ(reread.read("doc/page2.xml"), "<page>2</page>");
    EXPECT_EQ(reread.contentType("doc/page50.xml"), "application/x-page+xml");
    EXPECT_EQ(reread.relationships("doc/main.xml").back().target, "page50.xml");

    // A part that cannot be made fails the write with its own reason.
    package.writeLater("doc/bad.xml", []() -> std::string { throw std::runtime_error("page \"3\": no such master"); });
    try {
        package.toBytes();
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "page \"3\": no such master");
    }
}

// Pages dropped and added again, and a content type given again under
// another case, while the content types and relationships are being
// changed: each part keeps one override, the last type given, and every
// relationship a distinct id.
TEST(Package, APartDroppedAndAddedAgainKeepsOneOverrideAndDistinctIds) {
    Package package = Package::fromBytes(fixture("parts.zip"));
    const auto addPage = [&](int k, const std::string& type) {
        const std::string name = "doc/page" + std::to_string(k) + ".xml";
        package.write(name, "<page/>");
        package.setContentType(name, type);
        return package.addRelationship("doc/main.xml", "urn:page", "page" + std::to_string(k) + ".xml");
    };
    for (int k = 1; k <= 3; ++k) addPage(k, "application/x-page+xml");
    package.remove("doc/page2.xml");
    package.remove("doc/page3.xml");
    addPage(3, "application/x-again+xml");
    addPage(2, "application/x-again+xml");
    package.setContentType("DOC/Page1.XML", "application/x-renamed+xml");

    const Package reread = Package::fromBytes(package.toBytes());
    pugi::xml_document types;
    parseXmlPart(types, kContentTypesPart, reread.read(kContentTypesPart));
    std::map<std::string, std::vector<std::string>> overrides;
    for (const pugi::xml_node& node : types.document_element().children("Override"))
        overrides[node.attribute("PartName").value()].push_back(node.attribute("ContentType").value());
    EXPECT_EQ(overrides["/doc/page1.xml"], std::vector<std::string>{"application/x-renamed+xml"});
    for (const char* again : {"/doc/page2.xml", "/doc/page3.xml"})
        EXPECT_EQ(overrides[again], std::vector<std::string>{"application/x-again+xml"}) << again;

    std::set<std::string> ids;
    std::vector<std::string> pages;
    for (const auto& relationship : reread.relationships("doc/main.xml")) {
        EXPECT_TRUE(ids.insert(relationship.id).second) << relationship.id << " given twice";
        if (relationship.type == "urn:page") pages.push_back(relationship.target);
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"page1.xml", "page3.xml", "page2.xml"}));
}

// A large part given a new start (a sheet whose views alone changed): read
// as it is now before and after the package is written, which copies the
// rest of its stored blocks; zipfile checks what it reads.
TEST(Package, APartGivenANewStartReadsAsItIsNow) {
    std::string rows;
    for (int r = 1; r <= 30000; ++r) rows += "<row r=\"" + std::to_string(r) + "\">" + std::to_string(r * 7919 % 10007) + "</row>";
    Package writer = Package::fromBytes(fixture("parts.zip"));
    writer.write("doc/big.xml", "<big>" + rows + "</big>");
    Package package = Package::fromBytes(writer.toBytes());
    package.writeHead("doc/big.xml", "<large kind=\"rows\">", 5);
    const std::string expected = "<large kind=\"rows\">" + rows + "</big>";
    EXPECT_TRUE(package.changed());
    const std::string written = package.toBytes();
    entriesSeenByZipfile(written);
    EXPECT_EQ(Package::fromBytes(written).read("doc/big.xml"), expected);
    EXPECT_EQ(package.read("doc/big.xml"), expected);
    EXPECT_THROW(package.writeHead("doc/none.xml", "<x/>", 0), PackageError);
}

// Removing a part without an override of its own leaves the content
// types as stored.
TEST(Package, ARemovedPartWithoutAnOverrideKeepsTheContentTypesBytes) {
    const std::string original = fixture("parts.zip");
    Package package = Package::fromBytes(original);
    package.remove("media/pic.png");
    const auto before = entriesSeenByZipfile(original);
    const auto after = entriesSeenByZipfile(package.toBytes());
    EXPECT_EQ(after.at("[Content_Types].xml"), before.at("[Content_Types].xml"));
}

}  // namespace
}  // namespace cabledraw::sim::package
