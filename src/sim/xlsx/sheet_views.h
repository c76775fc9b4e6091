#pragma once
// A sheet's view as the file holds it: which selection is the sheet's own.

#include <pugixml.hpp>

namespace cabledraw::sim::xlsx {

// The selection of the pane that has the focus in `view` (a sheetView):
// the one of its active pane, or the first when the view is not split;
// null when there is none.
pugi::xml_node focusedSelection(pugi::xml_node view);

}  // namespace cabledraw::sim::xlsx
