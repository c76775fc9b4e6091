#pragma once
// A package (a zip of parts) that cannot be read, or a part that is not
// what its package says it is.

#include <string>
#include <utility>

#include "errors/error.h"

namespace cabledraw::sim::package {

// Of the kind BadFile, or TooLarge for a part that inflates beyond its
// bound (the part and the bound among its facts), or Io for a package that
// cannot be written.
class PackageError : public errors::Error {
public:
    explicit PackageError(const std::string& what) : Error(errors::Kind::BadFile, what) {}
    PackageError(errors::Kind kind, const std::string& what, errors::Facts facts = {})
        : Error(kind, what, std::move(facts)) {}
};

}  // namespace cabledraw::sim::package
