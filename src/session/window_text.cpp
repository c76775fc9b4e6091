#include "session/window_text.h"

#include <regex>
#include <vector>

namespace cabledraw::session {

namespace {

struct Phrase {
    std::regex english;
    const char* russian;  // $1 and so on: what the English carried
};

// The longer phrases before the shorter ones they contain.
const std::vector<Phrase>& phrases() {
    static const std::vector<Phrase> table = {
        {std::regex("the workbook was not saved: "), "Журнал не сохранён: "},
        {std::regex("the drawing was not saved: "), "Чертёж не сохранён: "},
        {std::regex(": the file changed since it was read \\(another program saved it\\?\\): not saved over it"),
         ": файл изменила другая программа после того, как он был прочитан, и он не записан поверх её "
         "изменений. Закройте его в той программе и откройте журнал снова."},
        {std::regex(": the file appeared since the run began \\(another program saved it\\?\\): not saved over it"),
         ": этот файл записала другая программа, пока шла работа, и он не записан поверх него. Переименуйте или "
         "перенесите тот файл и повторите."},
        {std::regex(": larger than ([0-9]+) MB: refused"), ": файл больше $1 МБ, такой не открывается"},
        {std::regex(": no such file"), ": такого файла нет"},
        {std::regex(": is not a file"), ": это не файл"},
        {std::regex(": cannot be read: "), ": файл не читается: "},
        {std::regex(": close it there, then run again; if no program has it open \\(one that crashed left its lock\\), "
                    "remove (.*)$"),
         ". Закройте его там и повторите; если он не открыт ни в одной программе (блокировку оставила "
         "аварийно закрытая), удалите $1"},
        {std::regex(" is open in another program \\(its lock file cannot be read\\)"),
         " открыт в другой программе (её файл блокировки не читается)"},
        {std::regex(" is open in (LibreOffice|Excel or Visio) by another user"), " открыт в $1 другим пользователем"},
        {std::regex(" is open in (LibreOffice|Excel or Visio) by "), " открыт в $1, его открыл(а) "},
        {std::regex("Excel or Visio"), "Excel или Visio"},
        {std::regex("\\(([^()]*) on ([^ ()]+)"), "($1 на $2"},
        {std::regex("\\(on ([^ ()]+)"), "(на $1"},
        {std::regex(" since ([0-9.]+ [0-9:]+)\\)"), " с $1)"},
        {std::regex("\\(since ([0-9.]+ [0-9:]+)\\)"), "(с $1)"},
        {std::regex(": its folder is read-only: the (workbook|drawing) could not be saved there"),
         ": папка только для чтения, файл нельзя было бы сохранить в ней. Перенесите его в папку, где можно писать."},
        {std::regex(": cannot be held for changes, no lock file can be made beside it: "),
         ": файл нельзя занять для изменений, рядом с ним не создаётся файл блокировки: "},
        {std::regex(": no lock file can be made beside it: "), ": рядом с ним не создаётся файл блокировки: "},
        {std::regex(": cannot write its lock file: "), ": не записывается его файл блокировки: "},
        {std::regex(": the workbook is read-only"),
         ": файл журнала только для чтения. Разрешите запись в него или откройте его копию."},
        {std::regex(": the drawing is read-only"), ": файл чертежа только для чтения. Разрешите запись в него."},
        {std::regex("it is read-only"), "файл только для чтения"},
        {std::regex("it is an encrypted workbook: save it without a password first"),
         "книга зашифрована: сохраните её без пароля и откройте снова"},
        {std::regex("it is a binary workbook \\(\\.xls\\), not a \\.xlsx: save it as \\.xlsx first"),
         "это книга .xls, а не .xlsx: сохраните её как .xlsx и откройте снова"},
        {std::regex("it is an OpenDocument file \\(\\.ods\\), not a \\.xlsx: save it as \\.xlsx first"),
         "это файл OpenDocument (.ods), а не .xlsx: сохраните его как .xlsx и откройте снова"},
        {std::regex("no workbook part: it is not a \\.xlsx workbook"), "в файле нет книги: это не книга .xlsx"},
        {std::regex("not a zip package: the file is empty"), "файл пуст: это не книга .xlsx"},
        {std::regex("not a zip package: "), "это не книга .xlsx (файл не zip-архив): "},
        {std::regex("the office (.*) is in use by another cabledraw run"),
         "папка офиса $1 занята другим запуском cabledraw: дождитесь его конца и повторите"},
        {std::regex("cannot lock (.*): it does not exist"), "$1: такого файла нет"},
    };
    return table;
}

}  // namespace

std::string windowText(std::string_view failure) {
    std::string text(failure);
    for (const Phrase& phrase : phrases()) text = std::regex_replace(text, phrase.english, phrase.russian);
    return text;
}

std::string journalNotOpened(std::string_view reason) { return "Журнал не открыт.\n\n" + windowText(reason); }

}  // namespace cabledraw::session
