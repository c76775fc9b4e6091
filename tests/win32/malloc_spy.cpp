#include "win32/malloc_spy.h"

#include <windows.h>
#include <objidl.h>

#include <set>

#include "win32/com/com_object.h"

namespace cabledraw::win32::testing {

class MallocSpy final : public ComObject<IMallocSpy> {
public:
    MallocSpy() : ComObject(IID_IMallocSpy) {}

    std::set<void*> live;
    std::set<void*> freed;
    int freedTwice = 0;

    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override { return size; }
    void* STDMETHODCALLTYPE PostAlloc(void* actual) override {
        if (actual) {
            live.insert(actual);
            freed.erase(actual);
        }
        return actual;
    }
    void* STDMETHODCALLTYPE PreFree(void* request, BOOL) override {
        forget(request);
        return request;
    }
    void STDMETHODCALLTYPE PostFree(BOOL) override {}
    SIZE_T STDMETHODCALLTYPE PreRealloc(void* request, SIZE_T size, void** newRequest, BOOL) override {
        forget(request);
        *newRequest = request;
        return size;
    }
    void* STDMETHODCALLTYPE PostRealloc(void* actual, BOOL) override { return PostAlloc(actual); }
    void* STDMETHODCALLTYPE PreGetSize(void* request, BOOL) override { return request; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
    void* STDMETHODCALLTYPE PreDidAlloc(void* request, BOOL) override { return request; }
    int STDMETHODCALLTYPE PostDidAlloc(void*, BOOL, int actual) override { return actual; }
    void STDMETHODCALLTYPE PreHeapMinimize() override {}
    void STDMETHODCALLTYPE PostHeapMinimize() override {}

private:
    ~MallocSpy() override = default;

    // The allocator no longer calls a block it has freed spied, so a second
    // free is told by the spy's own record.
    void forget(void* block) {
        if (!block) return;
        if (live.erase(block)) freed.insert(block);
        else if (freed.count(block)) ++freedTwice;
    }
};

AllocationWatch::AllocationWatch() : spy_(new MallocSpy()), registered_(SUCCEEDED(CoRegisterMallocSpy(spy_))) {}

// While a block it saw is live the allocator keeps the spy (and its own
// reference to it), revoking it only once the block is freed.
AllocationWatch::~AllocationWatch() {
    if (registered_) CoRevokeMallocSpy();
    spy_->Release();
}

std::size_t AllocationWatch::liveBlocks() const { return spy_->live.size(); }
int AllocationWatch::freedTwice() const { return spy_->freedTwice; }

}  // namespace cabledraw::win32::testing
