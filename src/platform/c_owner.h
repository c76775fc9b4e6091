#pragma once
// Move-only owners of what a C library hands out, each freed by the
// library's own function on every path, errors included:
// COwner<zip_t, zip_discard>.

#include <memory>

namespace cabledraw::platform {

template <auto Free>
struct FreedBy {
    template <class T>
    void operator()(T* object) const {
        Free(object);
    }
};

template <class T, auto Free>
using COwner = std::unique_ptr<T, FreedBy<Free>>;

}  // namespace cabledraw::platform
