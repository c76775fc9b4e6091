/*
 * Checks by arithmetic alone, without asking Visio, whether each page's rows reach into its title
 * block. Row heights and limits are in points and page positions in millimetres, so values are
 * converted on the way in and again for the suggested limits. One pass over the pages gathers the
 * overlapping numbers, the deepest overlap and the tallest opening row, from which the message is
 * put together.
 */
#include "drawing/rows_overlap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/length_units.h"
#include "drawing/page_geometry.h"

namespace cabledraw::drawing {

namespace {

using platform::kMmPerPoint;
// Below the rounding of a sum of row heights, far below what shows.
constexpr double kToleranceMm = 0.01;

// "1, 3–5, 8"
std::string pageList(const std::vector<int>& pages) {
    std::string text;
    for (size_t i = 0; i < pages.size();) {
        size_t last = i;
        while (last + 1 < pages.size() && pages[last + 1] == pages[last] + 1) ++last;
        if (!text.empty()) text += ", ";
        text += std::to_string(pages[i]);
        // A run of two is written "1, 2"; the dash is kept for three pages or more.
        if (last > i) text += (last == i + 1 ? ", " : "–") + std::to_string(pages[last]);
        i = last + 1;
    }
    return text;
}

// Points that fit in `mm`, down to a hundredth.
double pointsWithin(double mm) { return std::floor(mm / kMmPerPoint * 100 + 1e-6) / 100; }

}  // namespace

std::optional<std::string> rowsOverTitleBlocks(const excel::PageTable& pages, double headerMm,
                                               const platform::NumberText& firstPageLimit,
                                               const platform::NumberText& laterPageLimit) {
    // With a header 30 mm high the rows start at 292 - 30 + 0.6 = 262.6 mm.
    const double rowsTopMm = kBlockTopMm - headerMm + kRowsOverlapHeaderMm;
    std::vector<int> overlapping;
    double deepestMm = 0;
    bool firstOverlaps = false, laterOverlap = false;
    double tallestOpener = 0;
    for (size_t i = 0; i < pages.size(); ++i) {
        const excel::Page& page = pages[i];
        // Taken before the skip below, so pages that fit count too: a new limit may move any row
        // to the top of a page.
        tallestOpener = std::max(tallestOpener, page.openerHeight);
        const double titleTopMm = i == 0 ? kFirstTitleBlockTopMm : kLaterTitleBlockTopMm;
        // Rows 250 mm high under that header end at 12.6 mm, which on a later page is 7.4 mm below
        // the title block's top at 20 mm.
        const double belowMm = titleTopMm - (rowsTopMm - page.rowsHeight * kMmPerPoint);
        if (page.empty() || belowMm <= kToleranceMm) continue;
        overlapping.push_back(static_cast<int>(i) + 1);
        deepestMm = std::max(deepestMm, belowMm);
        (i == 0 ? firstOverlaps : laterOverlap) = true;
    }
    if (overlapping.empty()) return std::nullopt;

    const platform::NumberLocale& locale = firstPageLimit.locale();
    const std::string first =
        firstOverlaps ? locale.format(pointsWithin(rowsTopMm - kFirstTitleBlockTopMm)) : firstPageLimit.text();
    // For the same header 242.6 mm are free, 687.68 points when rounded down; a tallest opening
    // row of 15 points leaves a limit of 672.68. The floor of zero keeps a very tall opener from
    // giving a negative limit.
    const std::string later =
        laterOverlap ? locale.format(std::max(0.0, pointsWithin(rowsTopMm - kLaterTitleBlockTopMm) - tallestOpener))
                     : laterPageLimit.text();
    const std::string which = overlapping.size() == 1 ? "листа " : "листов ";
    // Rounded up to a tenth, so 7.42 mm is reported as 7.5 and the depth is not understated.
    return "Нарисовать: строки " + which + pageList(overlapping) + " заходят на основную надпись, до " +
           locale.format(std::ceil(deepestMm * 10) / 10) + " мм; уместятся при «первый лист» (Text3) " + first +
           " и «другие листы» (Text4) " + later;
}

}  // namespace cabledraw::drawing
