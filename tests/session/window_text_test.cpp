// The program's own failures read in Russian in the window; what is not the
// program's (an application's description, the file's name) stays.

#include "session/window_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "automation/dispatch.h"
#include "session/office_choice.h"
#include "session/session_error.h"
#include "support/fake_machine.h"

namespace cabledraw::session {
namespace {

struct Case {
    const char* failure;
    const char* shown;
};

TEST(WindowText, TheProgramsOwnPhrasesAreInRussian) {
    const Case cases[] = {
        {"the workbook was not saved: /j/journal.xlsx: the file changed since it was read (another program saved "
         "it?): not saved over it",
         "Журнал не сохранён: /j/journal.xlsx: файл изменила другая программа после того, как он был прочитан, и он "
         "не записан поверх её изменений. Закройте его в той программе и откройте журнал снова."},
        {"/j/journal.xlsx: the workbook is read-only",
         "/j/journal.xlsx: файл журнала только для чтения. Разрешите запись в него или откройте его копию."},
        {"/j/a.xlsx: it is an encrypted workbook: save it without a password first",
         "/j/a.xlsx: книга зашифрована: сохраните её без пароля и откройте снова"},
        {"/j/a.xlsx: not a zip package: Not a zip archive", "/j/a.xlsx: это не книга .xlsx (файл не zip-архив): Not a zip archive"},
        {"the office /o is in use by another cabledraw run",
         "папка офиса /o занята другим запуском cabledraw: дождитесь его конца и повторите"},
        {"the drawing was not saved: /j/j.vsdx: the drawing is read-only",
         "Чертёж не сохранён: /j/j.vsdx: файл чертежа только для чтения. Разрешите запись в него."},
        {"the drawing was not saved: /j/j.vsdx: the file appeared since the run began (another program saved it?): "
         "not saved over it",
         "Чертёж не сохранён: /j/j.vsdx: этот файл записала другая программа, пока шла работа, и он не записан "
         "поверх него. Переименуйте или перенесите тот файл и повторите."},
        {"/j/big.xlsx: larger than 512 MB: refused", "/j/big.xlsx: файл больше 512 МБ, такой не открывается"},
        {"j.xlsx is open in LibreOffice by Ирина Петрова (ipetrova on otherhost since 18.12.2026 10:00): close it "
         "there, then run again; if no program has it open (one that crashed left its lock), remove "
         "/j/.~lock.j.xlsx#",
         "j.xlsx открыт в LibreOffice, его открыл(а) Ирина Петрова (ipetrova на otherhost с 18.12.2026 10:00). "
         "Закройте его там и повторите; если он не открыт ни в одной программе (блокировку оставила аварийно "
         "закрытая), удалите /j/.~lock.j.xlsx#"},
        {"j.xlsx is open in Excel or Visio by another user: close it there, then run again; if no program has it "
         "open (one that crashed left its lock), remove /j/~$j.xlsx",
         "j.xlsx открыт в Excel или Visio другим пользователем. Закройте его там и повторите; если он не открыт ни "
         "в одной программе (блокировку оставила аварийно закрытая), удалите /j/~$j.xlsx"},
        {"/ro/j.xlsx: its folder is read-only: the workbook could not be saved there",
         "/ro/j.xlsx: папка только для чтения, файл нельзя было бы сохранить в ней. Перенесите его в папку, где "
         "можно писать."},
        // An application's own description of its failure stays as it came.
        {"Нарисовать: Type mismatch (Excel.Application, 0x80020005)",
         "Нарисовать: Type mismatch (Excel.Application, 0x80020005)"},
    };
    for (const Case& c : cases) EXPECT_EQ(windowText(c.failure), c.shown) << c.failure;
}

#ifdef CABLEDRAW_HAVE_XLSX
// The failures as the program's readers and writers word them now: a
// phrase worded otherwise since would reach the window in English.
TEST(WindowText, TheRealFailuresOfAJournalReadInRussian) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() /
                            ("window-text-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    const fs::path sample = fs::path(CABLEDRAW_SOURCE_DIR) / "samples/office/journal.xlsx";
    testing::FakeMachine machine;
    const auto refusal = [&](const fs::path& file) {
        Options options;
        options.workbook = file;
        try {
            OfficeChoice choice(options, machine);
        } catch (const SessionError& e) {
            return windowText(e.what());
        }
        return std::string("opened");
    };
    struct Refused {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* russian;
    };
    const Refused cases[] = {
        {"read-only.xlsx", [&](const fs::path& f) { fs::copy_file(sample, f); fs::permissions(f, fs::perms::owner_read); },
         "файл журнала только для чтения"},
        {"binary.xlsx", [](const fs::path& f) { std::ofstream(f) << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8); },
         "это книга .xls"},
        {"empty.xlsx", [](const fs::path& f) { std::ofstream{f}; }, "файл пуст"},
        {"text.xlsx", [](const fs::path& f) { std::ofstream(f) << "no zip"; }, "это не книга .xlsx"},
        {"held.xlsx",
         [&](const fs::path& f) {
             fs::copy_file(sample, f);
             std::ofstream(folder / ".~lock.held.xlsx#") << ",ipetrova,otherhost,18.12.2026 10:00,file:///x;";
         },
         "открыт в LibreOffice"},
    };
    for (const Refused& c : cases) {
        c.make(folder / c.name);
        const std::string shown = refusal(folder / c.name);
        EXPECT_NE(shown.find(c.russian), std::string::npos) << c.name << ": " << shown;
    }

    // Saved over by another program after it was read.
    const fs::path changed = folder / "changed.xlsx";
    fs::copy_file(sample, changed);
    Options options;
    options.workbook = changed;
    OfficeChoice choice(options, machine);
    choice.applications().getActiveObject("Excel.Application")
        ->object("Range", {automation::Variant(std::string("A200"))})
        ->put("Formula", automation::Variant(std::string("ours")));
    std::ofstream(changed, std::ios::app) << "theirs";
    try {
        choice.saveWorkbook();
        ADD_FAILURE() << "saved over another program's file";
    } catch (const std::exception& e) {
        const std::string shown = windowText(e.what());
        EXPECT_NE(shown.find("файл изменила другая программа"), std::string::npos) << shown;
    }
    fs::remove_all(folder);
}
#endif

}  // namespace
}  // namespace cabledraw::session
