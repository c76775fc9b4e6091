#include "sim/visio/sim_visio.h"

#include "sim/visio/visio_objects.h"

namespace cabledraw::sim {

namespace {

class SimVisioImpl final : public SimVisio {
public:
    SimVisioImpl(visio::VisioState state, std::shared_ptr<Clipboard> clipboard)
        : context_(std::make_shared<visio::VisioContext>(visio::VisioContext{std::move(state), std::move(clipboard), {}, {}, {}})),
          application_(visio::makeApplication(context_)) {}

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
    void refuseJsonTemplates() override { context_->readJsonTemplate = nullptr; }
    automation::DispatchPtr application() override { return application_; }

private:
    visio::VisioContextPtr context_;
    automation::DispatchPtr application_;
};

}  // namespace

std::unique_ptr<SimVisio> SimVisio::withState(visio::VisioState state, std::shared_ptr<Clipboard> clipboard) {
    return std::make_unique<SimVisioImpl>(std::move(state), std::move(clipboard));
}

std::unique_ptr<SimVisio> SimVisio::empty(std::shared_ptr<Clipboard> clipboard) {
    return std::make_unique<SimVisioImpl>(visio::VisioState{}, std::move(clipboard));
}

}  // namespace cabledraw::sim
