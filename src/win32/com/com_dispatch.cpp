#include "win32/com/com_dispatch.h"

#include <windows.h>
#include <oleauto.h>

#include <chrono>
#include <deque>
#include <optional>
#include <utility>

#include "automation/automation_error.h"
#include "win32/com/com_error.h"
#include "win32/com/safe_array_block.h"
#include "win32/com/scoped_owners.h"
#include "win32/com/utf16.h"

namespace cabledraw::win32 {

namespace {

using automation::AutomationError;
using automation::InvokeKind;
using automation::NamedArgument;
using automation::Variant;

// The VARIANTs of one call, in COM's order. An argument by reference is a
// VT_BYREF into storage of its own here; clearing it leaves that storage
// alone, which is freed with the list.
class ArgumentList {
public:
    ArgumentList(std::size_t count, const ObjectBridge& bridge) : items_(count), bridge_(bridge) {
        for (auto& item : items_) VariantInit(&item);
    }
    ArgumentList(const ArgumentList&) = delete;
    ArgumentList& operator=(const ArgumentList&) = delete;
    ~ArgumentList() {
        for (auto& item : items_) VariantClear(&item);
    }

    void set(std::size_t i, const Variant& value) {
        if (value.type() != Variant::Type::Reference) return toComVariant(value, items_[i], bridge_);
        references_.push_back({i, value, ScopedVariant()});
        fill(references_.back());
    }
    // Before a retry: whatever a failed attempt left in the storage goes,
    // so that every attempt starts from the slots as the caller filled them.
    void refill() {
        for (auto& reference : references_) fill(reference);
    }
    // After the call has succeeded: each slot gets what the member left in
    // its storage, all of them or, when one cannot be read, none.
    void readBack() const {
        std::vector<Variant> values;
        for (const auto& reference : references_) values.push_back(fromComVariant(*reference.storage.get(), bridge_));
        for (std::size_t r = 0; r < references_.size(); ++r) references_[r].caller.referenced() = std::move(values[r]);
    }

    VARIANT* data() { return items_.empty() ? nullptr : items_.data(); }
    UINT size() const { return static_cast<UINT>(items_.size()); }

private:
    struct Reference {
        std::size_t item;
        Variant caller;
        ScopedVariant storage;
    };

    // The slot's value goes by reference as its own VARTYPE; nothing (Empty
    // or Null) as a VARIANT the member may fill with anything, and an empty
    // list as no array at all, as Basic passes an array never dimensioned.
    void fill(Reference& reference) {
        const Variant& value = reference.caller.referenced();
        VARIANT& storage = *reference.storage.reset();
        if (value.type() == Variant::Type::Array && value.asArray().dimensions == 1 && value.asArray().items.empty()) {
            storage.vt = VT_ARRAY | elementType(value.asArray().itemType);
            storage.parray = nullptr;
        } else {
            toComVariant(value, storage, bridge_);
        }
        VARIANT& argument = items_[reference.item];
        if (storage.vt == VT_EMPTY || storage.vt == VT_NULL) {
            argument.vt = VT_BYREF | VT_VARIANT;
            argument.pvarVal = &storage;
        } else {
            argument.vt = VT_BYREF | storage.vt;
            argument.byref = &storage.llVal;  // where the value of every type sits in a VARIANT
        }
    }

    std::vector<VARIANT> items_;
    std::deque<Reference> references_;  // grows without moving the storage pointed at
    const ObjectBridge& bridge_;
};

WORD invokeFlags(InvokeKind kind) {
    switch (kind) {
    case InvokeKind::Method: return DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    case InvokeKind::PropertyGet: return DISPATCH_PROPERTYGET;
    case InvokeKind::PropertyPut: return DISPATCH_PROPERTYPUT;
    }
    return DISPATCH_METHOD;
}

}  // namespace

automation::DispatchPtr ComContext::fromCom(IDispatch* object) const {
    if (!object) return nullptr;
    return std::make_shared<ComDispatch>(ComPtr<IDispatch>::share(object), shared_from_this());
}

ComPtr<IDispatch> ComContext::toCom(const automation::DispatchPtr& object) const {
    if (auto* com = dynamic_cast<ComDispatch*>(object.get())) return ComPtr<IDispatch>::share(com->raw());
    throw AutomationError(automation::hresult::kTypeMismatch, "cabledraw",
                          "Type mismatch: only objects of a running application can be passed to " + application_);
}

ComDispatch::ComDispatch(ComPtr<IDispatch> object, std::shared_ptr<const ComContext> context)
    : object_(std::move(object)), context_(std::move(context)) {}

template <class Attempt>
void ComDispatch::retryWhileTransient(Attempt attempt) const {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        std::optional<AutomationError> failure = attempt();
        if (!failure) return;
        if (!context_->retry().isTransient(failure->number())) throw *failure;
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        const auto wait = context_->retry().nextWait(elapsed);
        if (!wait) throw *failure;
        Sleep(static_cast<DWORD>(wait->count()));
    }
}

const std::vector<DISPID>& ComDispatch::dispIds(std::string_view member, std::span<const NamedArgument> named) {
    std::string key(member);
    for (const auto& argument : named) key += '\n' + argument.name;
    if (auto found = dispIds_.find(key); found != dispIds_.end()) return found->second;

    std::vector<std::wstring> names{toUtf16(member)};
    for (const auto& argument : named) names.push_back(toUtf16(argument.name));
    std::vector<LPOLESTR> pointers;
    for (auto& name : names) pointers.push_back(name.data());
    std::vector<DISPID> ids(names.size(), DISPID_UNKNOWN);

    retryWhileTransient([&]() -> std::optional<AutomationError> {
        const HRESULT hr = object_->GetIDsOfNames(IID_NULL, pointers.data(), static_cast<UINT>(pointers.size()),
                                                  kAutomationLocale, ids.data());
        if (SUCCEEDED(hr)) return std::nullopt;
        // Name the argument that the application does not know, when it is one.
        std::string unknown(member);
        for (std::size_t i = 1; i < ids.size() && ids[0] != DISPID_UNKNOWN; ++i)
            if (ids[i] == DISPID_UNKNOWN) {
                unknown += "(" + named[i - 1].name + ":=)";
                break;
            }
        return callError(hr, context_->application(), unknown);
    });
    return dispIds_.emplace(std::move(key), std::move(ids)).first->second;
}

Variant ComDispatch::invoke(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                            std::span<const NamedArgument> named) {
    const bool put = kind == InvokeKind::PropertyPut;
    if (put && args.empty())
        throw callError(DISP_E_BADPARAMCOUNT, context_->application(), member);
    const std::vector<DISPID>& ids = dispIds(member, named);

    // COM takes the arguments last to first, the named ones ahead of the
    // positional ones; a put's value is the first named one.
    ArgumentList argv(args.size() + named.size(), *context_);
    std::vector<DISPID> namedIds;
    std::size_t slot = 0;
    if (put) {
        argv.set(slot++, args.back());
        namedIds.push_back(DISPID_PROPERTYPUT);
    }
    for (std::size_t i = 0; i < named.size(); ++i) {
        argv.set(slot++, named[i].value);
        namedIds.push_back(ids[i + 1]);
    }
    const auto positional = put ? args.first(args.size() - 1) : args;
    for (auto it = positional.rbegin(); it != positional.rend(); ++it) argv.set(slot++, *it);

    DISPPARAMS params{argv.data(), namedIds.empty() ? nullptr : namedIds.data(), argv.size(),
                      static_cast<UINT>(namedIds.size())};
    ScopedVariant result;
    bool retrying = false;
    retryWhileTransient([&]() -> std::optional<AutomationError> {
        if (std::exchange(retrying, true)) argv.refill();
        EXCEPINFO info{};
        UINT argumentError = 0;
        const HRESULT hr = object_->Invoke(ids[0], IID_NULL, kAutomationLocale, invokeFlags(kind), &params,
                                           put ? nullptr : result.reset(), &info, &argumentError);
        if (SUCCEEDED(hr)) {
            clearExcepInfo(info);
            return std::nullopt;
        }
        return callError(hr, context_->application(), member, &info, argumentError, argv.size());
    });
    argv.readBack();
    return fromComVariant(*result.get(), *context_);
}

}  // namespace cabledraw::win32
