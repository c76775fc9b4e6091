/*
 * Stores a JSON value behind the KeptEntry base and finds it again by a checked cast, which gives
 * null for a null pointer or another kind of entry.
 */
#include "sim/json/kept_json.h"

namespace cabledraw::sim::json {

namespace {

struct KeptJson final : KeptEntry {
    explicit KeptJson(nlohmann::json entry) : entry(std::move(entry)) {}
    nlohmann::json entry;
};

}  // namespace

std::shared_ptr<const KeptEntry> keep(nlohmann::json entry) {
    // empty() holds for null, {} and [], but not for an empty string or zero.
    if (entry.empty()) return nullptr;
    return std::make_shared<const KeptJson>(std::move(entry));
}

const nlohmann::json* kept(const std::shared_ptr<const KeptEntry>& entry) {
    const auto* held = dynamic_cast<const KeptJson*>(entry.get());
    return held ? &held->entry : nullptr;
}

}  // namespace cabledraw::sim::json
