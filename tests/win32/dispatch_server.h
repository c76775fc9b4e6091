#pragma once
// A real IDispatch over any automation::Dispatch, as a test stands in for
// a running application: names get DISPIDs from one table per server (so
// argument names resolve the same on every object), objects cross as
// further servers, a VT_BYREF argument as a reference whose slot is
// written back in the caller's own VARTYPE (DISP_E_TYPEMISMATCH when it
// cannot be), and a failure of the inner object comes back as
// DISP_E_EXCEPTION with an exception record filled in late, the way the
// applications report theirs. Every GetIDsOfNames and Invoke is recorded
// as it arrived on the wire.

#include <windows.h>
#include <oaidl.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/dispatch.h"
#include "win32/com/com_object.h"
#include "win32/com/com_ptr.h"

namespace cabledraw::win32::testing {

// One Invoke as the server received it.
struct InvokeRecord {
    std::string member;
    WORD flags = 0;
    LCID locale = 0;
    std::vector<VARTYPE> types;              // rgvarg in COM's order (last argument first)
    std::vector<std::string> namedArguments; // "<put>" for DISPID_PROPERTYPUT
    std::vector<LONG> arrayBounds;           // per array argument: lower and upper bound of each dimension
};

struct ServerLog {
    std::vector<std::vector<std::string>> nameLookups;  // each GetIDsOfNames: its names
    std::vector<InvokeRecord> invokes;
};

class ServerState;

// How a failure's exception record is given: filled in late, as the
// applications fill theirs in, or filled in at once, for a caller in
// another process under Wine, whose stub hands the late fill-in across
// without calling it.
enum class ExceptionRecord { Deferred, Filled };

class DispatchServer final : public ComObject<IDispatch> {
public:
    // The root object of a server with a fresh name table and log.
    static ComPtr<IDispatch> root(automation::DispatchPtr inner, std::shared_ptr<ServerLog> log,
                                  ExceptionRecord record = ExceptionRecord::Deferred);

    DispatchServer(automation::DispatchPtr inner, std::shared_ptr<ServerState> state);

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argumentError) override;

    const automation::DispatchPtr& inner() const { return inner_; }

private:
    ~DispatchServer() override = default;
    bool answersTo(REFIID iid) const override;

    automation::DispatchPtr inner_;
    std::shared_ptr<ServerState> state_;
};

}  // namespace cabledraw::win32::testing
