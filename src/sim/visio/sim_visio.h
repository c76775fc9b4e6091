#pragma once
// The simulated Visio: the running drawing application as an object model
// by name over its open documents.

#include <filesystem>
#include <functional>
#include <memory>

#include "automation/dispatch.h"
#include "sim/clipboard.h"
#include "sim/visio/drawing_template.h"

namespace cabledraw::sim {

namespace visio {
struct Document;
struct VisioState;
}

class SimVisio {
public:
    // Running with the documents of `state` open, as a back end read them
    // (none: the documents come from files). Documents.Add takes template
    // packages only, as Visio does, until given a reader of JSON templates.
    static std::unique_ptr<SimVisio> withState(visio::VisioState state, std::shared_ptr<Clipboard> clipboard);
    virtual ~SimVisio() = default;

    // The documents as the application holds them.
    virtual visio::VisioState& state() = 0;
    virtual const visio::VisioState& state() const = 0;
    // Lets Documents.Add make drawings from template packages too.
    virtual void readTemplatePackagesWith(
        std::function<std::shared_ptr<visio::Document>(const std::filesystem::path&)> reader) = 0;
    // Lets Documents.OpenEx open stencil files.
    virtual void readStencilFilesWith(
        std::function<std::shared_ptr<visio::Document>(const std::filesystem::path&)> reader) = 0;
    // Lets Documents.Add make drawings from JSON templates too; none: it
    // takes template packages only, as Visio does, and a JSON template fails.
    virtual void readJsonTemplatesWith(visio::DrawingTemplateReader reader) = 0;
    // The Application object, root of every member chain.
    virtual automation::DispatchPtr application() = 0;
};

}  // namespace cabledraw::sim
