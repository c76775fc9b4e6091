#pragma once
// Elements of a worksheet created where the format wants them: the
// worksheet's children in their fixed order, and names in the prefix the
// producer gave its elements.

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace cabledraw::sim::xlsx {

class WorksheetElements {
public:
    explicit WorksheetElements(pugi::xml_node worksheet);

    pugi::xml_node worksheet() const { return worksheet_; }
    // `name` with the worksheet's prefix ("row", or "x:row").
    std::string qualified(std::string_view name) const { return prefix_ + std::string(name); }
    // The worksheet's child `name`, inserted in its place when absent.
    pugi::xml_node child(std::string_view name) const;
    // Removes the worksheet's child `name`, if any.
    void remove(std::string_view name) const;

private:
    pugi::xml_node worksheet_;
    std::string prefix_;
};

}  // namespace cabledraw::sim::xlsx
