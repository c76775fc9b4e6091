#pragma once
// A drawing package (.vsdx), stencil (.vssx) or template (.vstx) as a
// document of the simulated Visio: its pages in order with their names and
// shapes, its masters with their drawings. Our pasted blocks come back as
// the linked blocks they stand for (foreign objects, with their link);
// every shape keeps its XML, so writing the document back keeps what the
// program did not change.

#include <memory>
#include <string>
#include <utility>

#include "errors/error.h"
#include "sim/visio/visio_state.h"

namespace cabledraw::sim::vsdx {

// A package that is no drawing package, or one whose parts are broken
// (BadFile); a drawing file that cannot be read or written, with the kind
// of its failure.
class DrawingFileError : public errors::Error {
public:
    explicit DrawingFileError(const std::string& what) : Error(errors::Kind::BadFile, what) {}
    DrawingFileError(errors::Kind kind, const std::string& what, errors::Facts facts = {})
        : Error(kind, what, std::move(facts)) {}
    explicit DrawingFileError(const errors::Error& cause) : Error(cause) {}
    // `cause` told of the file `file`, a `noun` to the program.
    DrawingFileError(const std::string& file, const errors::Error& cause,
                     errors::Facts::Noun noun = errors::Facts::Noun::Unnamed)
        : Error(file, cause, noun) {}
};

// `name` is the document's name in the application. Fails with
// DrawingFileError naming the part at fault: not a zip, no document part,
// no masters part in a stencil, a part that is not well-formed XML, a
// relationship to a part that is not there.
std::shared_ptr<visio::Document> readPackage(std::string bytes, const std::string& name, visio::Document::Kind kind);

}  // namespace cabledraw::sim::vsdx
