#include "sim/xlsx/sheet_views.h"

#include <string>

#include "sim/package/xml_part.h"

namespace cabledraw::sim::xlsx {

pugi::xml_node focusedSelection(pugi::xml_node view) {
    const pugi::xml_node pane = package::childNamed(view, "pane");
    const std::string activePane = pane ? pane.attribute("activePane").as_string("topLeft") : "";
    pugi::xml_node chosen;
    for (pugi::xml_node selection : view.children()) {
        if (package::localName(selection) != "selection") continue;
        if (selection.attribute("pane").as_string("topLeft") == activePane || (!pane && !chosen)) chosen = selection;
    }
    return chosen;
}

}  // namespace cabledraw::sim::xlsx
