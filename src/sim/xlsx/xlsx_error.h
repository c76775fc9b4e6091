#pragma once
// A workbook file that cannot be read as one, with what is wrong.

#include <stdexcept>

namespace cabledraw::sim::xlsx {

class XlsxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cabledraw::sim::xlsx
