#include "drawing/stran.h"

#include <string>
#include <string_view>

#include "automation/automation_error.h"
#include "automation/shape_types.h"
#include "automation/stencil_names.h"
#include "commands/step_runner.h"
#include "drawing/block_placement.h"
#include "drawing/page_geometry.h"
#include "drawing/rows_overlap.h"
#include "drawing/stencil_masters.h"
#include "drawing/title_block.h"
#include "drawing/visio_surface.h"
#include "excel/address_text.h"
#include "excel/excel_surface.h"
#include "excel/page_cutting.h"
#include "platform/program_folder.h"

namespace cabledraw::drawing {

namespace {

using automation::kLinkedBlockType;

std::string pageText(int k) { return std::to_string(k); }

class PageLayout {
public:
    PageLayout(const LayoutParameters& parameters, const automation::DispatchPtr& excel,
               const automation::DispatchPtr& visio, platform::Platform& platform, commands::StepRunner& skipping)
        : parameters_(parameters),
          platform_(platform),
          excel_(excel),
          visio_(visio, platform::joinProgramFolder(platform.programFolder(), automation::kStencilFileName)),
          skipping_(skipping) {}

    // Runs every step in order; the first failure ends the run.
    void run() {
        const std::string templatePath = platform::joinProgramFolder(platform_.programFolder(), parameters_.templateName);

        excel::PageTable pages;
        platform_.showProgress("Разбивка таблицы на листы", 0, 0);
        steps_.run("разбивка таблицы на листы", [&] { pages = excel::cutPages(excel_, parameters_.cutting); });
        const int tablePages = static_cast<int>(pages.size());
        const int neededPages = tablePages + parameters_.reservedPages;

        // Title blocks dropped with nothing filled in, when the workbook's
        // properties cannot be read, are better than no drawing.
        skipping_.run("чтение свойств документа для основной надписи", [&] {
            titleBlocks_ = TitleBlockFiller(readTitleBlockValues(excel_, parameters_.cutting.firstPageLimit.locale()));
        });

        const LayoutMode mode = parameters_.mode;
        if (mode == LayoutMode::Create)
            steps_.run("создание чертежа по шаблону " + templatePath, [&] { visio_.addDocument(templatePath); });
        if (mode == LayoutMode::Update) {
            addMissingPages(neededPages);
            deleteEarlierBlocks(neededPages);
        } else {
            addNamedPages(neededPages);
            dropFramesAndTitleBlocks(neededPages);
        }

        pasteHeaderBlocks(tablePages);
        pasteBodyBlocks(pages);
        reportRowsOverTitleBlocks(pages);
        if (neededPages > tablePages) pasteClosingBlocks(neededPages);
        platform_.showMessage("операция завершена");
    }

private:
    // "Строки таблицы: лист 3 из 12", page `k` being done.
    void showProgress(const std::string& phase, int k, int pages) {
        platform_.showProgress(phase + ": лист " + pageText(k) + " из " + pageText(pages), k, pages);
    }

    // Update mode: each page added gets its number as its name, a frame and
    // the title block of a later page.
    void addMissingPages(int neededPages) {
        int existing = 0;
        steps_.run("подсчёт листов чертежа", [&] { existing = visio_.pageCount(); });
        for (; existing < neededPages; ++existing) {
            steps_.run("добавление листа " + pageText(existing + 1), [&] {
                const automation::DispatchPtr page = visio_.addPage();
                visio_.nameShownPage(pageText(visio_.pageCount()));
                dropFrameAnd(*page, kLaterTitleBlockMaster);
            });
        }
    }

    // Visited from the last shape down, so a deletion never shifts a shape
    // still to be visited.
    void deleteEarlierBlocks(int neededPages) {
        for (int k = 1; k <= neededPages; ++k) {
            steps_.run("удаление прежних блоков на листе " + pageText(k), [&] {
                visio_.showPage(k);
                for (int m = visio_.shapeCount(); m >= 1; --m)
                    if (visio_.shapeType(m) == kLinkedBlockType) visio_.deleteShape(m);
            });
        }
    }

    void addNamedPages(int neededPages) {
        for (int k = 2; k <= neededPages; ++k) {
            steps_.run("добавление листа " + pageText(k), [&] {
                visio_.addPage();
                visio_.nameShownPage(pageText(k));
            });
        }
    }

    // Dropped on each page without showing it: the pastes show the pages
    // afterwards.
    void dropFramesAndTitleBlocks(int neededPages) {
        for (int k = 1; k <= neededPages; ++k) {
            showProgress("Рамки и основные надписи", k, neededPages);
            steps_.run("рамка и основная надпись на листе " + pageText(k), [&] {
                dropFrameAnd(*visio_.page(k), k == 1 ? kFirstTitleBlockMaster : kLaterTitleBlockMaster);
            });
        }
    }

    // Both in one call, unless the title block is to be filled, which
    // needs its shape; a title block missing from the stencil still finds
    // the frame dropped, as two drops in turn would leave it.
    void dropFrameAnd(automation::Dispatch& page, std::string_view titleBlock) {
        const automation::DispatchPtr frame = visio_.master(kFrameMaster);
        automation::DispatchPtr title;
        try {
            title = visio_.master(titleBlock);
        } catch (const automation::AutomationError&) {
            VisioSurface::drop(page, frame);
            throw;
        }
        if (!titleBlocks_.fills(titleBlock)) {
            VisioSurface::dropMany(page, {frame, title});
            return;
        }
        VisioSurface::drop(page, frame);
        titleBlocks_.fill(*VisioSurface::drop(page, title), titleBlock);
    }

    // The header block is copied once and pasted on every table page; the
    // height of the last one pasted places the body blocks, so only that
    // one is read, within its page's step.
    void pasteHeaderBlocks(int tablePages) {
        steps_.run("копирование шапки таблицы", [&] {
            excel_.selectFromA1({parameters_.headerRows.int32(), parameters_.columnCount.int32()});
            excel_.copySelection();
        });
        for (int k = 1; k <= tablePages; ++k) {
            showProgress("Шапка таблицы", k, tablePages);
            steps_.run("вставка шапки таблицы на лист " + pageText(k), [&] {
                visio_.showPage(k);
                // What one copy pastes as is known from its first paste.
                const automation::DispatchPtr header =
                    pasteAndPlace(headerPlacement(), k == 1);
                if (k == tablePages) headerHeight_ = VisioSurface::readCell(*header, "height");
            });
        }
    }

    void pasteBodyBlocks(const excel::PageTable& pages) {
        for (int k = 1; k <= static_cast<int>(pages.size()); ++k) {
            showProgress("Строки таблицы", k, static_cast<int>(pages.size()));
            steps_.run("вставка строк таблицы на лист " + pageText(k), [&] {
                const excel::Page& page = pages[static_cast<std::size_t>(k - 1)];
                visio_.showPage(k);
                copyRows(page, parameters_.columnCount.int32(), k == static_cast<int>(pages.size()));
                pasteAndPlace(bodyPlacement(headerHeight_.formula));
            });
        }
    }

    // The rows stay where the user's limits put them; the user is told
    // which pages they run into the title block on, to change the limits.
    void reportRowsOverTitleBlocks(const excel::PageTable& pages) {
        const auto overlap = rowsOverTitleBlocks(pages, headerHeight_.millimetres, parameters_.cutting.firstPageLimit,
                                                 parameters_.cutting.laterPageLimit);
        if (overlap) platform_.reportFailure(*overlap, platform::FailureDisplay::Shown);
    }

    // The used ranges of the closing sheets on the last page, the first with
    // its top-left corner where a header block's is, each further one the
    // closing gap below the one before. A block is placed as it is, even when it runs
    // into the title block; the user is told, to shorten the sheet.
    void pasteClosingBlocks(int page) {
        std::string top = millimetresFormula(kBlockTopMm);
        double topMillimetres = kBlockTopMm;
        for (const std::string& sheet : parameters_.closingSheets) {
            if (sheet.empty()) continue;
            skipping_.run("вставка листа " + sheet + " на лист " + pageText(page), [&] {
                if (!excel_.copyUsedRange(sheet))
                    throw commands::StepRefusal("the sheet " + sheet + " has nothing on it");
                visio_.showPage(page);
                const automation::DispatchPtr block = pasteAndPlace(hangingFrom(top));
                const CellReading height = VisioSurface::readCell(*block, "height");
                topMillimetres -= height.millimetres;
                if (topMillimetres < kLaterTitleBlockTopMm)
                    platform_.reportFailure("Нарисовать: блок листа " + sheet + " на листе " + pageText(page) +
                                                " заходит на основную надпись",
                                            platform::FailureDisplay::Silent);
                top = nextClosingTop(top, height.formula);
                topMillimetres -= kClosingGapMm;
            });
        }
    }

    // The page's rows copied by their address, one call fewer than by
    // corner cells, and selected only on the last page, where the
    // selection is left; corners off the sheet go by their cells, which
    // Excel refuses.
    void copyRows(const excel::Page& page, std::int32_t columns, bool lastPage) {
        const excel::CellRef first{page.firstRow, 1};
        const excel::CellRef last{page.lastRow, columns};
        if (excel::onSheet(first) && excel::onSheet(last)) {
            if (lastPage) excel_.selectAndCopyRange(excel::blockAddress(first, last));
            else excel_.copyRange(excel::blockAddress(first, last));
        } else {
            excel_.selectBlock(first, last);
            excel_.copySelection();
        }
    }

    automation::DispatchPtr pasteAndPlace(const Placement& placement, bool checkType = true) {
        visio_.pasteLinkedBlock();
        const auto shape = visio_.selectedShape();
        if (checkType) expectLinkedBlock(*shape);
        VisioSurface::place(*shape, placement);
        return shape;
    }

    // A paste that made anything else (a picture, text) would be placed and
    // later kept as if it were a linked block; the step fails instead.
    static void expectLinkedBlock(automation::Dispatch& shape) {
        const int type = VisioSurface::shapeType(shape);
        if (type != kLinkedBlockType)
            throw commands::StepRefusal("the pasted cells are not a linked block: the pasted shape is of type " +
                                        std::to_string(type) + ", not " + std::to_string(kLinkedBlockType));
    }

    const LayoutParameters& parameters_;
    platform::Platform& platform_;
    excel::ExcelSurface excel_;
    VisioSurface visio_;
    commands::StepRunner steps_ = commands::StepRunner::stopAtFirst();
    commands::StepRunner& skipping_;
    CellReading headerHeight_;
    TitleBlockFiller titleBlocks_;
};

}  // namespace

void stran(const LayoutParameters& parameters, const automation::DispatchPtr& excel,
           const automation::DispatchPtr& visio, platform::Platform& platform, commands::StepRunner& skipping) {
    PageLayout(parameters, excel, visio, platform, skipping).run();
}

}  // namespace cabledraw::drawing
