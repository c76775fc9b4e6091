#include "win32/dispatch_server.h"

#include <oleauto.h>

#include <cwctype>
#include <map>
#include <optional>
#include <utility>

#include "automation/automation_error.h"
#include "win32/com/scoped_owners.h"
#include "win32/com/utf16.h"
#include "win32/com/variant_conversion.h"

namespace cabledraw::win32::testing {

namespace {

// Asks a server object for itself, so that objects coming back as
// arguments are recognised as this server's own.
const IID kServerObject = {0x5d1f0b43, 0x8c2e, 0x4a57, {0x9b, 0x61, 0x0e, 0x3a, 0x7c, 0x44, 0x21, 0xd9}};

struct PendingException {
    HRESULT scode;
    std::wstring source;
    std::wstring description;
};

HRESULT STDAPICALLTYPE fillInException(EXCEPINFO* info) {
    auto* pending = static_cast<PendingException*>(info->pvReserved);
    if (!pending) return E_UNEXPECTED;
    info->scode = pending->scode;
    info->bstrSource = ScopedBstr(pending->source).release();
    info->bstrDescription = ScopedBstr(pending->description).release();
    info->pvReserved = nullptr;
    info->pfnDeferredFillIn = nullptr;
    delete pending;
    return S_OK;
}

bool transportFailure(HRESULT hr) {
    return hr == RPC_E_CALL_REJECTED || hr == RPC_E_SERVERCALL_RETRYLATER || hr == RPC_E_DISCONNECTED;
}

SAFEARRAY* arrayOf(const VARIANT& argument) {
    return (argument.vt & VT_BYREF) ? *argument.pparray : argument.parray;
}

// Puts `value` where a by-reference argument points, in the caller's own
// VARTYPE, freeing what was there; a VARIANT takes any value.
HRESULT writeBack(const automation::Variant& value, VARIANT& argument, const ObjectBridge& bridge) {
    ScopedVariant fresh;
    toComVariant(value, *fresh.get(), bridge);
    VARIANT& v = *fresh.get();
    if (argument.vt == (VT_BYREF | VT_VARIANT)) {
        VariantClear(argument.pvarVal);
        *argument.pvarVal = v;
    } else if (v.vt != (argument.vt & ~VT_BYREF)) {
        return DISP_E_TYPEMISMATCH;
    } else if (v.vt & VT_ARRAY) {
        if (*argument.pparray) SafeArrayDestroy(*argument.pparray);
        *argument.pparray = v.parray;
    } else {
        switch (v.vt) {
        case VT_BOOL: *argument.pboolVal = v.boolVal; break;
        case VT_I2: *argument.piVal = v.iVal; break;
        case VT_I4: *argument.plVal = v.lVal; break;
        case VT_R8: *argument.pdblVal = v.dblVal; break;
        case VT_ERROR: *argument.pscode = v.scode; break;
        case VT_BSTR:
            SysFreeString(*argument.pbstrVal);
            *argument.pbstrVal = v.bstrVal;
            break;
        case VT_DISPATCH:
            if (*argument.ppdispVal) (*argument.ppdispVal)->Release();
            *argument.ppdispVal = v.pdispVal;
            break;
        default: return DISP_E_TYPEMISMATCH;
        }
    }
    VariantInit(&v);  // handed over to the caller
    return S_OK;
}

}  // namespace

class ServerState final : public ObjectBridge, public std::enable_shared_from_this<ServerState> {
public:
    ServerState(std::shared_ptr<ServerLog> log, ExceptionRecord record) : log_(std::move(log)), record_(record) {}
    ExceptionRecord record() const { return record_; }

    DISPID idOf(std::wstring_view name) {
        std::wstring key(name);
        for (auto& c : key) c = static_cast<wchar_t>(std::towlower(c));
        auto [it, added] = ids_.emplace(key, static_cast<DISPID>(names_.size() + 1));
        if (added) names_.push_back(toUtf8(name));
        return it->second;
    }
    const std::string* nameOf(DISPID id) const {
        return id >= 1 && id <= static_cast<DISPID>(names_.size()) ? &names_[id - 1] : nullptr;
    }
    ServerLog& log() { return *log_; }

    automation::DispatchPtr fromCom(IDispatch* object) const override {
        if (!object) return nullptr;
        ComPtr<DispatchServer> own;
        if (FAILED(object->QueryInterface(kServerObject, reinterpret_cast<void**>(own.put()))))
            throw automation::AutomationError(automation::hresult::kTypeMismatch, "server", "a foreign object");
        return own->inner();
    }
    ComPtr<IDispatch> toCom(const automation::DispatchPtr& object) const override {
        auto self = std::const_pointer_cast<ServerState>(shared_from_this());
        return ComPtr<IDispatch>::adopt(new DispatchServer(object, self));
    }

private:
    std::shared_ptr<ServerLog> log_;
    ExceptionRecord record_;
    std::map<std::wstring, DISPID> ids_;
    std::vector<std::string> names_;
};

ComPtr<IDispatch> DispatchServer::root(automation::DispatchPtr inner, std::shared_ptr<ServerLog> log,
                                       ExceptionRecord record) {
    return ComPtr<IDispatch>::adopt(
        new DispatchServer(std::move(inner), std::make_shared<ServerState>(std::move(log), record)));
}

DispatchServer::DispatchServer(automation::DispatchPtr inner, std::shared_ptr<ServerState> state)
    : ComObject(IID_IDispatch), inner_(std::move(inner)), state_(std::move(state)) {}

// Asked for by ServerState, to tell this server's own objects.
bool DispatchServer::answersTo(REFIID iid) const { return IsEqualIID(iid, kServerObject) != FALSE; }

HRESULT STDMETHODCALLTYPE DispatchServer::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DispatchServer::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    *info = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT STDMETHODCALLTYPE DispatchServer::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    std::vector<std::string> lookup;
    for (UINT i = 0; i < count; ++i) {
        ids[i] = state_->idOf(names[i]);
        lookup.push_back(toUtf8(names[i]));
    }
    state_->log().nameLookups.push_back(std::move(lookup));
    return S_OK;
}

HRESULT STDMETHODCALLTYPE DispatchServer::Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS* params,
                                                 VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    const std::string* member = state_->nameOf(id);
    if (!member) return DISP_E_MEMBERNOTFOUND;

    InvokeRecord record{*member, flags, locale, {}, {}, {}};
    for (UINT i = 0; i < params->cArgs; ++i) {
        const VARIANT& arg = params->rgvarg[i];
        record.types.push_back(arg.vt);
        SAFEARRAY* array = (arg.vt & VT_ARRAY) ? arrayOf(arg) : nullptr;
        if (array)
            for (UINT d = 1; d <= SafeArrayGetDim(array); ++d) {
                LONG low = 0, high = 0;
                SafeArrayGetLBound(array, d, &low);
                SafeArrayGetUBound(array, d, &high);
                record.arrayBounds.insert(record.arrayBounds.end(), {low, high});
            }
    }
    for (UINT i = 0; i < params->cNamedArgs; ++i) {
        const DISPID named = params->rgdispidNamedArgs[i];
        const std::string* name = state_->nameOf(named);
        record.namedArguments.push_back(named == DISPID_PROPERTYPUT ? "<put>" : name ? *name : "?");
    }
    state_->log().invokes.push_back(record);

    try {
        automation::InvokeKind kind = automation::InvokeKind::PropertyGet;
        if (flags & DISPATCH_METHOD) kind = automation::InvokeKind::Method;
        if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) kind = automation::InvokeKind::PropertyPut;

        // A VT_BYREF argument reaches the inner object as a reference, with
        // the rgvarg index it is written back into.
        std::vector<std::pair<UINT, automation::Variant>> references;
        const auto argument = [&](UINT i) {
            automation::Variant value = fromComVariant(params->rgvarg[i], *state_);
            if (!(params->rgvarg[i].vt & VT_BYREF)) return value;
            references.emplace_back(i, automation::Variant::reference(std::move(value)));
            return references.back().second;
        };
        std::vector<automation::Variant> positional;
        for (UINT i = params->cArgs; i > params->cNamedArgs; --i) positional.push_back(argument(i - 1));
        std::vector<automation::NamedArgument> named;
        for (UINT i = 0; i < params->cNamedArgs; ++i) {
            const automation::Variant value = argument(i);
            if (params->rgdispidNamedArgs[i] == DISPID_PROPERTYPUT)
                positional.push_back(value);  // a put's value comes last
            else
                named.push_back({record.namedArguments[i], value});
        }
        automation::Variant answer;
        std::optional<automation::AutomationError> failure;
        try {
            answer = inner_->invoke(*member, kind, positional, named);
        } catch (const automation::AutomationError& error) {
            failure = error;
        }
        // What the member wrote stays written even when it then fails, as
        // it does in a caller's memory that it was handed.
        for (const auto& [i, reference] : references) {
            const HRESULT written = writeBack(reference.referenced(), params->rgvarg[i], *state_);
            if (FAILED(written) && !failure) {
                if (argumentError) *argumentError = i;
                return written;
            }
        }
        if (failure) throw *failure;
        if (result) toComVariant(answer, *result, *state_);
        return S_OK;
    } catch (const automation::AutomationError& error) {
        if (transportFailure(error.number())) return error.number();
        if (argumentError) *argumentError = 0;
        if (exception) {
            *exception = EXCEPINFO{};
            exception->pvReserved =
                new PendingException{error.number(), toUtf16(error.source()), toUtf16(error.description())};
            exception->pfnDeferredFillIn = fillInException;
            if (state_->record() == ExceptionRecord::Filled) fillInException(exception);
        }
        return DISP_E_EXCEPTION;
    }
}

}  // namespace cabledraw::win32::testing
