#pragma once
// The commands' side of the algorithms: their parameters taken from the
// window's controls, as texts the algorithms convert when they need the
// numbers.

#include <string>

#include "app/form_model.h"
#include "excel/excel_surface.h"
#include "excel/header_scan.h"
#include "excel/page_cutting.h"
#include "commands/step_runner.h"
#include "excel/width_fitting.h"
#include "platform/number_locale.h"

namespace cabledraw::excel {

// Combo2, Check1 (ticked: 35 looks) and Combo4.
HeaderScanParameters headerScanParameters(const app::FormModel& controls, const platform::NumberLocale& locale);
// Text1 and Combo3(0) to Combo3(4).
WidthFittingParameters widthFittingParameters(const app::FormModel& controls, const platform::NumberLocale& locale);
// Combo2, Text3 and Text4, with the length column the command chooses.
PageCuttingParameters pageCuttingParameters(const app::FormModel& controls, const platform::NumberLocale& locale,
                                            std::string lengthColumn);

// The header scan over the controls, its column count then written into
// Combo4 (emptied when no count was reached).
HeaderScan scanTableHeader(ExcelSurface& excel, app::FormModel& controls, const platform::NumberLocale& locale,
                           commands::StepRunner& steps, WidthSum sum = WidthSum::Measure);

}  // namespace cabledraw::excel
