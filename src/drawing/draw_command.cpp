#include "drawing/draw_command.h"

#include <string>
#include <string_view>
#include <vector>

#include "commands/step_runner.h"
#include "drawing/stran.h"
#include "excel/control_parameters.h"
#include "excel/excel_surface.h"

namespace cabledraw::drawing {

namespace {

LayoutMode chosenMode(const app::FormModel& controls) {
    if (controls.selected("Option1(0)")) return LayoutMode::Create;
    if (controls.selected("Option1(2)")) return LayoutMode::Update;
    return LayoutMode::Insert;
}

// Check3 at 1 fills its page from the sheets named beside it; at 2, which
// only a settings file can set, it reserves two empty pages.
std::vector<std::string> closingSheets(const app::FormModel& controls) {
    if (controls.check("Check3") != 1) return {};
    return {controls.text("Text7"), controls.text("Text8")};
}

// Taken after the header scan, which writes the column count into Combo4.
LayoutParameters layoutParameters(const app::FormModel& controls, const platform::NumberLocale& locale) {
    return {excel::pageCuttingParameters(controls, locale, controls.text("Combo5")),
            chosenMode(controls),
            controls.text("Text5"),
            controls.check("Check3"),
            {controls.text("Combo1"), locale},
            {controls.text("Combo4"), locale},
            closingSheets(controls)};
}

}  // namespace

bool drawsOnActiveDrawing(const app::FormModel& controls) { return chosenMode(controls) != LayoutMode::Create; }

void Command2_Click(app::Form1& form, platform::Platform& platform) {
    auto steps = commands::StepRunner::skipAndGoOn([&](std::string_view step, const errors::Error& failure) {
        platform.reportFailure("Нарисовать: пропущен шаг «" + std::string(step) + "»: " + failure.what(),
                               platform::FailureDisplay::Silent);
    });
    app::FormModel& controls = form.controls;

    steps.run("подключение к Visio", [&] { form.vis = platform.attach("Visio.Application"); });
    steps.run("подключение к Excel", [&] { form.exl = platform.attach("Excel.Application"); });

    excel::ExcelSurface excel(form.exl);
    steps.run("выбор листа " + controls.text("Text2"), [&] { excel.selectSheet(controls.text("Text2")); });
    steps.run("выбор ячейки A1", [&] { excel.selectRange("A1"); });

    const platform::NumberLocale& locale = platform.numberLocale();
    const excel::HeaderScan scan = excel::scanTableHeader(excel, controls, locale, steps);
    if (controls.check("Check2") == 1)
        excel::fitWidths(excel, excel::widthFittingParameters(controls, locale), steps, scan);

    try {
        stran(layoutParameters(controls, locale), form.exl, form.vis, platform, steps);
    } catch (const commands::StepFailure& failure) {
        platform.reportFailure("Чертёж не завершён: " + failure.step() + ": " + failure.what(),
                               "Чертёж не завершён (шаг «" + failure.step() + "»).\n\n", failure);
    }
}

}  // namespace cabledraw::drawing
