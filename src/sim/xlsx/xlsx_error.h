#pragma once
// A workbook file that cannot be read as one, with what is wrong.

#include <string>
#include <utility>

#include "errors/error.h"

namespace cabledraw::sim::xlsx {

// Of the kind BadFile, or the kind of the failure to read or save it.
class XlsxError : public errors::Error {
public:
    explicit XlsxError(const std::string& what) : Error(errors::Kind::BadFile, what) {}
    XlsxError(errors::Kind kind, const std::string& what, errors::Facts facts = {})
        : Error(kind, what, std::move(facts)) {}
    explicit XlsxError(const errors::Error& cause) : Error(cause) {}
    // `cause` told of the workbook file `file`.
    XlsxError(const std::string& file, const errors::Error& cause) : Error(file, cause, errors::Facts::Noun::Workbook) {}
};

}  // namespace cabledraw::sim::xlsx
