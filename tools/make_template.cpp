// Builds the drawing template we ship (a .vstx package) from the JSON
// template the simulated office reads: its page size and its pages, named
// as a new drawing's pages are.
//   make_template TEMPLATE.json OUT.vstx

#include <fstream>
#include <iostream>

#include "automation/automation_error.h"
#include "platform/utf8_path.h"
#include "sim/json/drawing_template_json.h"
#include "sim/visio/visio_state.h"
#include "sim/vsdx/package_writer.h"

int main(int argc, char** argv) {
    using namespace cabledraw::sim;
    if (argc != 3) {
        std::cerr << "usage: make_template TEMPLATE.json OUT.vstx\n";
        // Wrong usage ends with 2, a failure while reading or building with 1, so a calling script
        // can tell them apart.
        return 2;
    }
    try {
        const visio::DrawingTemplate source = json::readDrawingTemplate(cabledraw::platform::pathFromUtf8(argv[1]));
        visio::Document document;
        // Only the last part of the path becomes the document's name: "out/basic.vstx" gives
        // "basic.vstx".
        document.name = cabledraw::platform::utf8FromPath(cabledraw::platform::pathFromUtf8(argv[2]).filename());
        document.pageWidth = source.pageWidth;
        document.pageHeight = source.pageHeight;
        // Numbers start at 1, so three pages become Page-1, Page-2 and Page-3; a count of zero
        // adds none.
        for (int number = 1; number <= source.pages; ++number) {
            auto page = std::make_shared<visio::Page>();
            page->name = "Page-" + std::to_string(number);
            document.pages.push_back(std::move(page));
        }
        // The package is complete in memory before the output is opened and emptied, so an error
        // up to here leaves an existing file untouched.
        const std::string bytes = vsdx::writePackage(document, vsdx::PackageKind::Template);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const cabledraw::automation::AutomationError& e) {
        // Handled apart from other exceptions because its text is taken from description().
        std::cerr << "make_template: " << argv[1] << ": " << e.description() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "make_template: " << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
