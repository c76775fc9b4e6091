#pragma once
// A drawing that cannot be rendered, or files of it that cannot be written.

#include <string>
#include <utility>

#include "errors/error.h"

namespace cabledraw::render {

class RenderError : public errors::Error {
public:
    RenderError(errors::Kind kind, const std::string& what, errors::Facts facts = {}) : Error(kind, what, std::move(facts)) {}
    explicit RenderError(const errors::Error& cause) : Error(cause) {}
};

}  // namespace cabledraw::render
