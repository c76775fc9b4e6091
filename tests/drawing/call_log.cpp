#include "drawing/call_log.h"

#include "automation/decorated_dispatch.h"

namespace cabledraw::drawing::testing {

using automation::DispatchPtr;
using automation::InvokeKind;
using automation::NamedArgument;
using automation::Variant;

namespace {

class RecordingDispatch final : public automation::DecoratedDispatch {
public:
    RecordingDispatch(DispatchPtr inner, std::shared_ptr<CallLog> log)
        : DecoratedDispatch(std::move(inner)), log_(std::move(log)) {}

protected:
    void beforeCall(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                    std::span<const NamedArgument>) override {
        log_->push_back(line(member, kind, args));
    }

    DispatchPtr decorate(DispatchPtr object) const override {
        return std::make_shared<RecordingDispatch>(std::move(object), log_);
    }

private:
    static std::string line(std::string_view member, InvokeKind kind, std::span<const Variant> args) {
        std::string text(member);
        const std::size_t indexCount = kind == InvokeKind::PropertyPut && !args.empty() ? args.size() - 1 : args.size();
        const bool brackets = kind == InvokeKind::PropertyPut;
        if (indexCount > 0 || !brackets) {
            text += brackets ? "[" : "(";
            for (std::size_t i = 0; i < indexCount; ++i) text += (i ? ", " : "") + args[i].describe();
            text += brackets ? "]" : ")";
        }
        if (brackets && !args.empty()) text += "=" + args.back().describe();
        return text;
    }

    std::shared_ptr<CallLog> log_;
};

}  // namespace

DispatchPtr recorded(DispatchPtr inner, std::shared_ptr<CallLog> log) {
    return std::make_shared<RecordingDispatch>(std::move(inner), std::move(log));
}

}  // namespace cabledraw::drawing::testing
