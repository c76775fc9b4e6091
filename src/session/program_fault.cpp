/*
 * Words an internal fault for standard error in English and for the window in Russian, each ending
 * in the unchanged `what`.
 */
#include "session/program_fault.h"

namespace cabledraw::session {

std::string programFaultLine(std::string_view what) { return "cabledraw: internal error: " + std::string(what); }

std::string programFaultWindowText(std::string_view what) {
    return "Внутренняя ошибка программы, работа прервана; изменения, не сохранённые до неё, не записаны.\n\n" +
           std::string(what);
}

}  // namespace cabledraw::session
