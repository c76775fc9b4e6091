#pragma once
// The JSON of a state file, read with its nesting bounded: a hostile or
// broken file nested thousands deep is refused while it is parsed, before
// anything that deep is built, copied or written back.

#include <string_view>

#include <nlohmann/json.hpp>

namespace cabledraw::sim::json {

inline constexpr int kMaxStateDepth = 256;

// Fails with OfficeStateError naming `fileName` when `text` is not valid
// JSON, or nests lists and objects more than kMaxStateDepth deep (naming
// the top-level key it happens under).
nlohmann::json parseStateText(std::string_view text, std::string_view fileName);

}  // namespace cabledraw::sim::json
