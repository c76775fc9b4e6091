#pragma once
// Children of a part's root element (a worksheet, a workbook) created where
// the format wants them: in the root's fixed order of children, and named
// in the prefix the producer gave its elements.

#include <span>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace cabledraw::sim::xlsx {

// The orders the format gives a worksheet's and a workbook's children.
extern const std::span<const std::string_view> kWorksheetOrder;
extern const std::span<const std::string_view> kWorkbookOrder;

class OrderedElements {
public:
    // `order` outlives the object.
    OrderedElements(pugi::xml_node root, std::span<const std::string_view> order);

    pugi::xml_node root() const { return root_; }
    // `name` with the root's prefix ("row", or "x:row").
    std::string qualified(std::string_view name) const { return prefix_ + std::string(name); }
    // The root's child `name`, inserted in its place when absent.
    pugi::xml_node child(std::string_view name) const;
    // Removes the root's child `name`, if any.
    void remove(std::string_view name) const;

private:
    size_t rank(std::string_view name) const;

    pugi::xml_node root_;
    std::span<const std::string_view> order_;
    std::string prefix_;
};

}  // namespace cabledraw::sim::xlsx
