#pragma once
// Watches COM's task allocator while it lives: every block allocated
// meanwhile (SAFEARRAYs and their data) by address, so that a test can see
// what a call left allocated and what it freed twice. Strings do not count
// reliably: the runtime keeps freed BSTRs in a cache of its own.

#include <cstddef>

namespace cabledraw::win32::testing {

class MallocSpy;

class AllocationWatch {
public:
    AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;
    ~AllocationWatch();

    // False when another watch (or one whose blocks are still live) holds
    // the allocator.
    bool watching() const { return registered_; }
    std::size_t liveBlocks() const;
    int freedTwice() const;

private:
    MallocSpy* spy_;
    bool registered_;
};

}  // namespace cabledraw::win32::testing
