#include "sim/visio/sim_visio.h"

#include "sim/visio/visio_objects.h"

namespace cabledraw::sim {

namespace {

class SimulatedVisio final : public SimVisio {
public:
    explicit SimulatedVisio(visio::VisioContextPtr context)
        : context_(std::move(context)), application_(visio::makeApplication(context_)) {}

    visio::VisioState& state() override { return context_->state; }
    const visio::VisioState& state() const override { return context_->state; }
    void readTemplatePackagesWith(visio::TemplatePackageReader reader) override {
        context_->readTemplatePackage = std::move(reader);
    }
    void readStencilFilesWith(visio::StencilFileReader reader) override {
        context_->readStencilFile = std::move(reader);
    }
    void readJsonTemplatesWith(visio::DrawingTemplateReader reader) override {
        context_->readJsonTemplate = std::move(reader);
    }
    automation::DispatchPtr application() override { return application_; }

private:
    visio::VisioContextPtr context_;
    automation::DispatchPtr application_;
};

}  // namespace

std::unique_ptr<SimVisio> SimVisio::withState(visio::VisioState state, std::shared_ptr<Clipboard> clipboard) {
    auto context = std::make_shared<visio::VisioContext>();
    context->state = std::move(state);
    context->clipboard = std::move(clipboard);
    return std::make_unique<SimulatedVisio>(std::move(context));
}

}  // namespace cabledraw::sim
