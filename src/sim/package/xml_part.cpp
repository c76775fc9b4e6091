/*
 * Turns the bytes of an XML part into a pugixml document and back. Both parsing functions pass the
 * same steps: bytes that do not look like UTF-16 must be valid UTF-8, pugixml parses them, and the
 * result is checked before the declaration is made to say UTF-8. Documents and nodes are written
 * out through StringWriter, while appendXmlText produces the same escaping for a text that has no
 * node, so the two must stay in step. The lookups by name compare what follows the namespace
 * prefix.
 */
#include "sim/package/xml_part.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/utf8_text.h"
#include "sim/package/package_error.h"

namespace cabledraw::sim::package {

namespace {

// A carriage return in a text is written as a reference: a literal one is
// read back as a line feed by every XML reader, and a text another
// producer wrote with "&#13;" would change though no one changed it.
// (Attribute values come escaped already; nothing else can hold one.)
class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    // Copies up to the next carriage return, writes the reference in its place and goes on behind
    // it. With none left, `cr` is the size and `start` lands one past it, which ends the loop. The
    // character is a single byte, so it does not matter where pugixml cuts its chunks.
    void write(const void* data, size_t size) override {
        const std::string_view text(static_cast<const char*>(data), size);
        for (size_t start = 0; start < text.size();) {
            const size_t cr = std::min(text.find('\r', start), text.size());
            out_.append(text.substr(start, cr - start));
            if (cr < text.size()) out_ += "&#13;";
            start = cr + 1;
        }
    }

private:
    std::string& out_;
};

// A part in UTF-16 starts so: with its byte order mark, or with "<" as two
// bytes. Any other is UTF-8, and bytes that are not would be passed on
// into the texts and the files written from them.
bool utf16(const std::string& bytes) {
    // Too short to show either sign, so an empty part goes on to the UTF-8 check.
    if (bytes.size() < 2) return false;
    const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
    return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF) || (b0 == '<' && b1 == 0) || (b0 == 0 && b1 == '<');
}

// Has to run before the parse, as pugixml does not validate UTF-8 itself. A position equal to the
// size means that no invalid byte was found.
void refuseInvalidUtf8(std::string_view partName, const std::string& bytes) {
    if (utf16(bytes)) return;
    const size_t at = platform::invalidUtf8At(bytes);
    if (at < bytes.size())
        throw PackageError("part \"" + std::string(partName) + "\" is not valid UTF-8 at byte " + std::to_string(at));
}

// With `Texts`, whitespace survives where it is the sole content of its element, so a cell holding
// " " keeps it while line breaks between rows are dropped.
unsigned parseFlags(XmlNodes nodes) {
    return pugi::parse_default | pugi::parse_declaration |
           (nodes == XmlNodes::Everything ? pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi
                                          : pugi::parse_ws_pcdata_single);
}

void checkParsed(pugi::xml_document& document, std::string_view partName, const pugi::xml_parse_result& result) {
    if (!result)
        throw PackageError("part \"" + std::string(partName) + "\" is not well-formed XML: " + result.description() +
                           " at byte " + std::to_string(result.offset));
    if (!document.document_element())
        throw PackageError("part \"" + std::string(partName) + "\" holds no XML element");
    // The document is held, and written back, in UTF-8 whatever the part
    // was encoded in: its declaration must not say otherwise.
    const pugi::xml_node declaration = document.first_child();
    // Changes an encoding the declaration already names; a part without a declaration, or without
    // that attribute, gets none added.
    if (declaration.type() == pugi::node_declaration)
        if (pugi::xml_attribute encoding = declaration.attribute("encoding")) encoding = "UTF-8";
}

}  // namespace

// load_buffer parses a copy of its own, so `bytes` may go as soon as this returns.
void parseXmlPart(pugi::xml_document& document, std::string_view partName, const std::string& bytes,
                  XmlNodes nodes) {
    refuseInvalidUtf8(partName, bytes);
    checkParsed(document, partName,
                document.load_buffer(bytes.data(), bytes.size(), parseFlags(nodes), pugi::encoding_auto));
}

void parseOwnedXmlPart(pugi::xml_document& document, std::string_view partName, std::string bytes,
                       XmlNodes nodes) {
    refuseInvalidUtf8(partName, bytes);
    // Allocating zero bytes may yield null, which would pass for a lack of memory; this way an
    // empty part fails with PackageError like other bad XML.
    if (bytes.empty()) return parseXmlPart(document, partName, bytes, nodes);
    // The document frees what it owns with pugixml's own deallocation.
    void* owned = pugi::get_memory_allocation_function()(bytes.size());
    if (!owned) throw std::bad_alloc();
    std::memcpy(owned, bytes.data(), bytes.size());
    const size_t size = bytes.size();
    // Releases the string before the parse, so that one copy is held while the nodes are built.
    // The size is saved first because the swap leaves `bytes` empty.
    std::string().swap(bytes);
    // The document owns the buffer from here on, even when the parse fails, so nothing in this
    // function frees it.
    checkParsed(document, partName,
                document.load_buffer_inplace_own(owned, size, parseFlags(nodes) | pugi::parse_embed_pcdata,
                                                 pugi::encoding_auto));
}

// Appends behind whatever the document holds, so it has to be called before the root element is
// added.
void addXmlDeclaration(pugi::xml_document& document) {
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    declaration.append_attribute("standalone") = "yes";
}

std::string xmlPartBytes(const pugi::xml_document& document, size_t expectedBytes) {
    std::string bytes;
    bytes.reserve(expectedBytes);
    StringWriter writer(bytes);
    // The flag keeps pugixml from putting a default declaration before a document that has none; a
    // declaration node in the document is still written.
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return bytes;
}

std::string xmlNodeBytes(const pugi::xml_node& node) {
    std::string bytes;
    appendXmlNode(bytes, node);
    return bytes;
}

void appendXmlNode(std::string& bytes, const pugi::xml_node& node) {
    StringWriter writer(bytes);
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
}

namespace {

// Bytes from 128 up are plain, so multi-byte UTF-8 characters pass unchanged.
bool plainInText(unsigned char c) { return c >= 32 ? c != '&' && c != '<' && c != '>' : c == '\t' || c == '\n'; }

}  // namespace

// True for an empty text. A NUL is not plain, so a text that appendXmlText would cut short gives
// false.
bool xmlTextAsIs(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return plainInText(static_cast<unsigned char>(c)); });
}

// Appends runs of plain bytes in one piece and escapes the byte that ends each run: "a<b" gives
// "a", then "&lt;", then "b".
void appendXmlText(std::string& bytes, std::string_view text) {
    text = text.substr(0, text.find('\0'));
    size_t i = 0;
    while (i < text.size()) {
        size_t run = i;
        while (run < text.size() && plainInText(static_cast<unsigned char>(text[run]))) ++run;
        bytes.append(text, i, run - i);
        if (run == text.size()) break;
        const unsigned char c = static_cast<unsigned char>(text[run]);
        if (c == '&') {
            bytes += "&amp;";
        } else if (c == '<') {
            bytes += "&lt;";
        } else if (c == '>') {
            bytes += "&gt;";
        } else if (c == '\r') {
            bytes += "&#13;";  // as StringWriter writes it
        } else {
            // What gets here is a control character below 32, so two digits are enough: 1 becomes
            // "&#01;" and 27 becomes "&#27;".
            const char reference[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
            bytes.append(reference, sizeof reference);
        }
        i = run + 1;
    }
}

// The view points into the name held by the document, so it must not outlive the node or a change
// of its name.
std::string_view localName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The type is checked because declarations and processing instructions carry names too.
pugi::xml_node childNamed(const pugi::xml_node& node, std::string_view name) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && localName(child) == name) return child;
    return {};
}

// Prefixed and plain names match alike, so of "r:id" and "id" on one element the earlier is
// returned.
pugi::xml_attribute attributeNamed(const pugi::xml_node& node, std::string_view name) {
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        std::string_view full = attribute.name();
        const size_t colon = full.find(':');
        if ((colon == std::string_view::npos ? full : full.substr(colon + 1)) == name) return attribute;
    }
    return {};
}

}  // namespace cabledraw::sim::package
