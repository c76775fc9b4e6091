#pragma once
// The simulated Visio: the running drawing application as an object model
// by name over the state of visio.json.

#include <filesystem>
#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "automation/dispatch.h"
#include "sim/clipboard.h"

namespace cabledraw::sim {

namespace visio {
struct Document;
struct VisioState;
}

class SimVisio {
public:
    // Fails with OfficeStateError when `state` is not a valid visio.json.
    static std::unique_ptr<SimVisio> fromJson(const nlohmann::json& state, std::shared_ptr<Clipboard> clipboard);
    // Running with no document open.
    static std::unique_ptr<SimVisio> empty(std::shared_ptr<Clipboard> clipboard);
    virtual ~SimVisio() = default;

    // The whole state, in the form of visio.json (what --render draws from).
    virtual nlohmann::json toJson() const = 0;
    // The documents as the application holds them.
    virtual visio::VisioState& state() = 0;
    // Lets Documents.Add make drawings from template packages too.
    virtual void readTemplatePackagesWith(
        std::function<std::shared_ptr<visio::Document>(const std::filesystem::path&)> reader) = 0;
    // Lets Documents.OpenEx open stencil files.
    virtual void readStencilFilesWith(
        std::function<std::shared_ptr<visio::Document>(const std::filesystem::path&)> reader) = 0;
    // Documents.Add takes template packages only, as Visio does: a JSON
    // template fails.
    virtual void refuseJsonTemplates() = 0;
    // The Application object, root of every member chain.
    virtual automation::DispatchPtr application() = 0;
};

}  // namespace cabledraw::sim
