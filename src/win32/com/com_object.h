#pragma once
// The IUnknown of a COM object of ours: references counted from 1 (the
// creator holds the first), the object deleted at the last Release, and
// QueryInterface answering IUnknown, `Interface` and any further IIDs the
// object names.

#include <windows.h>
#include <unknwn.h>

#include <atomic>

namespace cabledraw::win32 {

template <class Interface>
class ComObject : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, interfaceId_) || answersTo(iid)) {
            *object = static_cast<Interface*>(this);
            this->AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    explicit ComObject(REFIID interfaceId) : interfaceId_(interfaceId) {}
    // Only Release deletes.
    virtual ~ComObject() = default;
    // Further interfaces the object is reached by, all as `Interface`.
    virtual bool answersTo(REFIID) const { return false; }

private:
    const IID interfaceId_;
    std::atomic<ULONG> references_{1};
};

}  // namespace cabledraw::win32
