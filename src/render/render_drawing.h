#pragma once
// The active drawing of a drawing application's state as files:
// DIR/drawing.pdf with all its pages, and DIR/page-K.png for page K (K
// from 1).

#include <filesystem>
#include <string>
#include <vector>

#include "sim/visio/visio_state.h"

namespace cabledraw::render {

// Returns what could not be drawn (a line for each kind of geometry row
// unknown to the renderer, by page). Fails with an errors::Error, saying
// why, when the state has no active drawing, is not valid, or DIR cannot be
// written.
std::vector<std::string> renderActiveDrawing(const sim::visio::VisioState& state, const std::filesystem::path& dir);

// The active drawing's pages as one PDF file, replacing `file` whole or not
// at all; fails as renderActiveDrawing does.
void renderActiveDrawingPdf(const sim::visio::VisioState& state, const std::filesystem::path& file);

}  // namespace cabledraw::render
