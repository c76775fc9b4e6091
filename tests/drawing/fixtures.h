#pragma once
// Small office states for the drawing tests, the platform they run on, and
// a reading of a drawing that prints well in a failed assertion.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/form1.h"
#include "support/fake_platform.h"

namespace cabledraw::drawing::testing {

using cabledraw::testing::CallRecorder;
using cabledraw::testing::FakePlatform;

// The sheet "cab": a title in A1, headers "h1".."hN" in row 3 and table rows
// from row 4 numbered in column A, every row 15 points high.
struct Journal {
    int columns = 3;
    int rows = 6;
    nlohmann::json columnWidths = nlohmann::json::object();  // {"B": 12}
    nlohmann::json rowHeights = nlohmann::json::object();    // {"2": 27.75}
    nlohmann::json cells = nlohmann::json::object();         // extra or replaced cells
    nlohmann::json laterSheets = nlohmann::json::array();    // after "cab", as excel.json lists sheets

    nlohmann::json excel() const;
};

// Visio with the stencil open (or not) and, unless `drawingPages` is 0, an
// active drawing "Drawing1" whose pages were made by an earlier run: each a
// frame, a title block and two pasted blocks of type 4, linked to "Y1:Y2"
// and "Z1:Zk" on page k.
// Its pages are named `pageNamePrefix` followed by their number.
nlohmann::json visio(int drawingPages, bool stencilOpen = true, const std::string& pageNamePrefix = "");

// Form1 with limits that cut a Journal into pages of two rows ("30" points
// for page 1, "15" for the others), no width fitting, no sheets named for
// the reserved page (Text7 and Text8 empty), and the mode button `option`
// ("Option1(0)" create, "Option1(1)" insert, "Option1(2)" update).
app::Form1 layoutForm(const std::string& option);

// The active drawing of a visio.json state, one line per page:
// "name: shape, shape, ..." where a shape reads as its master's name, or
// "block RANGE" for a pasted block.
std::vector<std::string> drawingPages(const nlohmann::json& visio);

// The pasted block shapes of page `page` (from 1) of the active drawing.
std::vector<nlohmann::json> pastedBlocks(const nlohmann::json& visio, int page);

}  // namespace cabledraw::drawing::testing
