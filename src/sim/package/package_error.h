#pragma once
// A package (a zip of parts) that cannot be read, or a part that is not
// what its package says it is.

#include <stdexcept>

namespace cabledraw::sim::package {

class PackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cabledraw::sim::package
