#pragma once
// Row or column sizes by index, held once for every copy until one of them
// changes: a workbook file keeps the heights its part holds beside the
// sheet's without copying tens of thousands of them at each read and save,
// and tells the two apart at once while neither has changed.

#include <map>
#include <memory>

namespace cabledraw::sim::excel {

class SharedSizes {
public:
    using Map = std::map<int, double>;

    SharedSizes() = default;
    SharedSizes(Map sizes) : sizes_(sizes.empty() ? nullptr : std::make_shared<Map>(std::move(sizes))) {}

    const Map& all() const { return sizes_ ? *sizes_ : none(); }
    // The sizes to change, no longer those of any copy.
    Map& edit() {
        if (!sizes_)
            sizes_ = std::make_shared<Map>();
        else if (sizes_.use_count() > 1)
            sizes_ = std::make_shared<Map>(*sizes_);
        return *sizes_;
    }

    Map::const_iterator begin() const { return all().begin(); }
    Map::const_iterator end() const { return all().end(); }
    Map::const_iterator find(int index) const { return all().find(index); }
    Map::const_iterator lower_bound(int index) const { return all().lower_bound(index); }
    Map::size_type size() const { return all().size(); }
    bool empty() const { return all().empty(); }

    // Whether these are the very sizes of `other`: one copied from the
    // other and neither changed since.
    bool sameAs(const SharedSizes& other) const { return sizes_ == other.sizes_; }

    friend bool operator==(const SharedSizes& a, const SharedSizes& b) { return a.sameAs(b) || a.all() == b.all(); }

private:
    static const Map& none() {
        static const Map sizes;
        return sizes;
    }

    std::shared_ptr<Map> sizes_;  // none: no size set
};

}  // namespace cabledraw::sim::excel
