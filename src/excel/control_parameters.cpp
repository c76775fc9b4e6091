#include "excel/control_parameters.h"

#include <utility>

namespace cabledraw::excel {

HeaderScanParameters headerScanParameters(const app::FormModel& controls, const platform::NumberLocale& locale) {
    return {{controls.text("Combo2"), locale}, controls.check("Check1") == 1, {controls.text("Combo4"), locale}};
}

WidthFittingParameters widthFittingParameters(const app::FormModel& controls, const platform::NumberLocale& locale) {
    auto entry = [&](int i) { return platform::NumberText(controls.text("Combo3(" + std::to_string(i) + ")"), locale); };
    return {{controls.text("Text1"), locale}, {entry(0), entry(1), entry(2), entry(3), entry(4)}};
}

PageCuttingParameters pageCuttingParameters(const app::FormModel& controls, const platform::NumberLocale& locale,
                                            std::string lengthColumn) {
    return {std::move(lengthColumn),
            {controls.text("Combo2"), locale},
            {controls.text("Text3"), locale},
            {controls.text("Text4"), locale}};
}

HeaderScan scanTableHeader(ExcelSurface& excel, app::FormModel& controls, const platform::NumberLocale& locale,
                           commands::StepRunner& steps, WidthSum sum) {
    const HeaderScan scan = scanHeader(excel, headerScanParameters(controls, locale), steps, sum);
    controls.setText("Combo4", scan.columnCount ? std::to_string(*scan.columnCount) : std::string());
    return scan;
}

}  // namespace cabledraw::excel
