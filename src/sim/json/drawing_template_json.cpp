/*
 * Reads a drawing template, checking everything before a result is returned, so a caller gets a
 * whole template or an error. The file is read under a size limit, parsed, and its keys checked in
 * turn; absent keys keep DrawingTemplate's defaults. Failures go through refuse with the file's
 * facts attached.
 */
#include "sim/json/drawing_template_json.h"

#include <nlohmann/json.hpp>

#include "platform/file_read.h"
#include "platform/utf8_path.h"
#include "sim/visio/formula.h"
#include "sim/visio/visio_errors.h"

namespace cabledraw::sim::json {

using visio::DrawingTemplate;
using visio::evaluateFormula;
using visio::FormulaError;
using visio::refuse;

namespace {

// Inclusive: 1000 pages pass and 1001 are refused.
constexpr int kMaxTemplatePages = 1000;
// A template names a page size and a page count: a file far larger is none.
constexpr std::uintmax_t kMaxTemplateBytes = std::uintmax_t{1} << 20;

// Facts gathered by the file reader are passed through; only the file and the noun are set over
// them.
errors::Facts templateFile(const std::filesystem::path& file, errors::Facts facts = {}) {
    facts.file = platform::utf8FromPath(file);
    facts.noun = errors::Facts::Noun::Template;
    return facts;
}

[[noreturn]] void notATemplate(const std::filesystem::path& file, const std::string& why,
                               errors::Kind kind = errors::Kind::BadFile, errors::Facts facts = {}) {
    refuse("File \"" + platform::utf8FromPath(file) + "\" is not a valid drawing template: " + why + ".", kind,
           templateFile(file, std::move(facts)));
}

// Evaluates the formula only to prove it valid, drops the result and returns the text itself, so
// the template keeps the formula as written.
std::string pageSize(const nlohmann::json& json, const char* key, std::string fallback,
                     const std::filesystem::path& file) {
    const auto it = json.find(key);
    if (it == json.end()) return fallback;
    if (!it->is_string()) notATemplate(file, std::string("\"") + key + "\" must be a formula text");
    try {
        evaluateFormula(it->get<std::string>());
    } catch (const FormulaError& e) {
        notATemplate(file, e.what());
    }
    return it->get<std::string>();
}

}  // namespace

DrawingTemplate readDrawingTemplate(const std::filesystem::path& file) {
    std::string text;
    try {
        text = platform::readFile(file, kMaxTemplateBytes);
    } catch (const platform::FileReadError& e) {
        using errors::Kind;
        // Each kind of failure gets its own wording, and whatever is neither absent nor too large
        // counts as a file that cannot be opened. None of these calls may return, or an empty text
        // would be parsed.
        if (e.kind() == Kind::Missing || e.kind() == Kind::NotAFile)
            refuse("File not found: \"" + platform::utf8FromPath(file) + "\".", e.kind(), templateFile(file, e.facts()));
        if (e.kind() == Kind::TooLarge)
            notATemplate(file, "it is larger than " + std::to_string(kMaxTemplateBytes >> 20) + " MB", e.kind(),
                         e.facts());
        refuse("The file \"" + platform::utf8FromPath(file) + "\" cannot be opened.", e.kind(),
               templateFile(file, e.facts()));
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        notATemplate(file, "it is not a JSON object");
    }
    if (!json.is_object()) notATemplate(file, "it is not a JSON object");
    DrawingTemplate result;
    result.pageWidth = pageSize(json, "pageWidth", result.pageWidth, file);
    result.pageHeight = pageSize(json, "pageHeight", result.pageHeight, file);
    if (const auto it = json.find("pages"); it != json.end()) {
        // The type test comes first, since the conversions need a number. 2.0 is refused because
        // JSON holds it as a fraction, and the range makes the later narrowing to int fit.
        if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > kMaxTemplatePages)
            notATemplate(file, "\"pages\" must be a whole number from 1 to " + std::to_string(kMaxTemplatePages));
        result.pages = it->get<int>();
    }
    return result;
}

}  // namespace cabledraw::sim::json
