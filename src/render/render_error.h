#pragma once
// A drawing that cannot be rendered, or files of it that cannot be written.

#include <string>

#include "errors/error.h"

namespace cabledraw::render {

class RenderError : public errors::Error {
public:
    RenderError(errors::Kind kind, const std::string& what) : Error(kind, what) {}
};

}  // namespace cabledraw::render
