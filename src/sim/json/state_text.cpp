/*
 * Parses a state file's text with a callback that sees each bracket as it opens, so a file nested
 * too deep ends the parse there by an exception.
 */
#include "sim/json/state_text.h"

#include <string>

#include "sim/office_state_error.h"

namespace cabledraw::sim::json {

namespace {

template <class Input>
nlohmann::json parseBounded(Input&& input, std::string_view fileName) {
    using Event = nlohmann::json::parse_event_t;
    std::string topKey;
    const auto bound = [&](int depth, Event event, nlohmann::json& parsed) {
        if (event == Event::key && depth == 1) topKey = parsed.get<std::string>();
        // depth counts the lists and objects already open, so the outermost opens at 0: the 256th
        // level opens at 255 and passes, the 257th is refused.
        if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxStateDepth)
            throw OfficeStateError(std::string(fileName) + " nests lists and objects more than " +
                                   std::to_string(kMaxStateDepth) + " deep" +
                                   (topKey.empty() ? std::string() : " under the key \"" + topKey + "\""));
        // Returning false would drop the value from the result.
        return true;
    };
    try {
        return nlohmann::json::parse(std::forward<Input>(input), bound);
    } catch (const nlohmann::json::exception& e) {
        throw OfficeStateError(std::string(fileName) + " is not valid JSON: " + e.what());
    }
}

}  // namespace

nlohmann::json parseStateText(std::string_view text, std::string_view fileName) {
    return parseBounded(text, fileName);
}

}  // namespace cabledraw::sim::json
