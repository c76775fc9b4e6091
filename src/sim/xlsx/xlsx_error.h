#pragma once
// A workbook file that cannot be read as one, with what is wrong.

#include <string>

#include "errors/error.h"

namespace cabledraw::sim::xlsx {

// Of the kind BadFile, or the kind of the failure to read or save it.
class XlsxError : public errors::Error {
public:
    explicit XlsxError(const std::string& what) : Error(errors::Kind::BadFile, what) {}
    XlsxError(errors::Kind kind, const std::string& what) : Error(kind, what) {}
};

}  // namespace cabledraw::sim::xlsx
