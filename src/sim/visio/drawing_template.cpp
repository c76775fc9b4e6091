#include "sim/visio/drawing_template.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/utf8_path.h"
#include "sim/visio/formula.h"
#include "sim/visio/visio_errors.h"

namespace cabledraw::sim::visio {

namespace {

constexpr int kMaxTemplatePages = 1000;

[[noreturn]] void notATemplate(const std::filesystem::path& file, const std::string& why) {
    refuse("File \"" + platform::utf8FromPath(file) + "\" is not a valid drawing template: " + why + ".");
}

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
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) refuse("File not found: \"" + platform::utf8FromPath(file) + "\".");
    std::ifstream in(file, std::ios::binary);
    if (!in) refuse("The file \"" + platform::utf8FromPath(file) + "\" cannot be opened.");
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception&) {
        notATemplate(file, "it is not a JSON object");
    }
    if (!json.is_object()) notATemplate(file, "it is not a JSON object");
    DrawingTemplate result;
    result.pageWidth = pageSize(json, "pageWidth", result.pageWidth, file);
    result.pageHeight = pageSize(json, "pageHeight", result.pageHeight, file);
    if (const auto it = json.find("pages"); it != json.end()) {
        if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > kMaxTemplatePages)
            notATemplate(file, "\"pages\" must be a whole number from 1 to " + std::to_string(kMaxTemplatePages));
        result.pages = it->get<int>();
    }
    return result;
}

}  // namespace cabledraw::sim::visio
