// The program's own failures read in Russian in the window; what is not the
// program's (an application's description, the file's name) stays.

#include "session/window_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "automation/dispatch.h"
#include "platform/file_commit.h"
#include "platform/file_read.h"
#include "platform/utf8_path.h"
#include "session/office_choice.h"
#include "session/session_error.h"
#include "support/fake_machine.h"
#include "support/file_bytes.h"
#ifdef CABLEDRAW_HAVE_VSDX
#include "sim/package/package.h"
#endif

namespace cabledraw::session {
namespace {

using errors::Error;
using errors::Facts;
using errors::Kind;

struct Case {
    Error failure;
    const char* shown;
};

// The window's words come from the failure's kind and facts; its English
// (here "...") is not read.
TEST(WindowText, TheProgramsOwnFailuresAreInRussian) {
    const Case cases[] = {
        {Error(Kind::ReadOnly, "...", {.file = "/j/journal.xlsx", .noun = Facts::Noun::Workbook}),
         "/j/journal.xlsx: файл журнала только для чтения. Разрешите запись в него или откройте его копию."},
        {Error(Kind::ReadOnly, "...", {.file = "/j/j.vsdx", .noun = Facts::Noun::Drawing}),
         "/j/j.vsdx: файл чертежа только для чтения. Разрешите запись в него."},
        {Error(Kind::ReadOnly, "...", {.file = "/ro/j.xlsx", .noun = Facts::Noun::Workbook, .folder = true}),
         "/ro/j.xlsx: папка только для чтения, файл нельзя было бы сохранить в ней. Перенесите его в папку, где "
         "можно писать."},
        {Error("/j/a.xlsx", Error(Kind::BadFile, "...", {.instead = Facts::Instead::Encrypted}), Facts::Noun::Workbook),
         "/j/a.xlsx: книга зашифрована: сохраните её без пароля и откройте снова"},
        {Error("/j/a.xlsx", Error(Kind::BadFile, "...", {.cause = "Not a zip archive", .instead = Facts::Instead::NotZip}),
               Facts::Noun::Workbook),
         "/j/a.xlsx: это не книга .xlsx (файл не zip-архив): Not a zip archive"},
        {Error("/j/j.vsdx", Error(Kind::BadFile, "...", {.cause = "Not a zip archive", .instead = Facts::Instead::NotZip}),
               Facts::Noun::Drawing),
         "/j/j.vsdx: это не чертёж .vsdx (файл не zip-архив): Not a zip archive. Замените его исправным чертежом "
         ".vsdx и нажмите «Нарисовать» снова."},
        {Error("/j/j.vsdx", Error(Kind::BadFile, "...", {.instead = Facts::Instead::Damaged}), Facts::Noun::Drawing),
         "/j/j.vsdx: файл чертежа повреждён, он не читается. Замените его исправным чертежом .vsdx и нажмите "
         "«Нарисовать» снова."},
        // A drawing the program could not write is not one it could not read.
        {Error(Kind::BadFile, "/j/j.vsdx: a block has no cells", {.file = "/j/j.vsdx", .noun = Facts::Noun::Drawing}),
         "/j/j.vsdx: a block has no cells"},
        {Error(Kind::InUse, "...", {.file = "/o"}),
         "папка офиса /o занята другим запуском cabledraw: дождитесь его конца и повторите"},
        {Error(Kind::Changed, "...", {.file = "/j/j.vsdx", .appeared = true}),
         "/j/j.vsdx: этот файл записала другая программа, пока шла работа, и он не записан поверх него. "
         "Переименуйте или перенесите тот файл и повторите."},
        {Error(Kind::TooLarge, "...", {.file = "/j/big.xlsx", .limitMb = 512}),
         "/j/big.xlsx: файл больше 512 МБ, такой не открывается"},
        {Error(Kind::Held, "...",
               {.file = "j.xlsx", .program = "LibreOffice", .holder = "Ирина Петрова", .user = "ipetrova",
                .host = "otherhost", .since = "18.12.2026 10:00", .lockFile = "/j/.~lock.j.xlsx#"}),
         "j.xlsx открыт в LibreOffice, его открыл(а) Ирина Петрова (ipetrova на otherhost с 18.12.2026 10:00). "
         "Закройте его там и повторите; если он не открыт ни в одной программе (блокировку оставила аварийно "
         "закрытая), удалите /j/.~lock.j.xlsx#"},
        {Error(Kind::Held, "...", {.file = "j.xlsx", .program = "Excel or Visio", .lockFile = "/j/~$j.xlsx"}),
         "j.xlsx открыт в Excel или Visio другим пользователем. Закройте его там и повторите; если он не открыт ни "
         "в одной программе (блокировку оставила аварийно закрытая), удалите /j/~$j.xlsx"},
        {Error(Kind::Held, "...", {.file = "j.xlsx", .lockFile = "/j/.~lock.j.xlsx#"}),
         "j.xlsx открыт в другой программе (её файл блокировки не читается). Закройте его там и повторите; если он "
         "не открыт ни в одной программе (блокировку оставила аварийно закрытая), удалите /j/.~lock.j.xlsx#"},
        // A page's failure, in the drawing saved and in its PDF (whose box names the PDF).
        {Error::onPage("2", Error(Kind::TooLarge, "...", {.limitCells = 100000})).about("/j/j.vsdx", Facts::Noun::Drawing),
         "/j/j.vsdx: страница «2»: вставленные на ней блоки больше 100000 ячеек, столько не рисуется. Уменьшите "
         "таблицы этой страницы и повторите."},
        {Error::onPage("2", Error(Kind::TooLarge, "...", {.limitCells = 100000})),
         "страница «2»: вставленные на ней блоки больше 100000 ячеек, столько не рисуется. Уменьшите таблицы этой "
         "страницы и повторите."},
        // What the window has no words for is shown as the program words it.
        {Error::onPage("2", Error(Kind::BadFile, "the shape has no cell \"PinX\"")),
         "page \"2\": the shape has no cell \"PinX\""},
        {Error(Kind::BadFile, "/j/a.xlsx: xl/workbook.xml: the workbook has no worksheet", {.file = "/j/a.xlsx"}),
         "/j/a.xlsx: xl/workbook.xml: the workbook has no worksheet"},
    };
    for (const Case& c : cases) EXPECT_EQ(windowText(c.failure), c.shown) << c.failure.what();
    EXPECT_EQ(workbookNotSaved(Error(Kind::Changed, "...", {.file = "/j/journal.xlsx"})),
              "Журнал не сохранён: /j/journal.xlsx: файл изменила другая программа после того, как он был прочитан, и "
              "он не записан поверх её изменений. Закройте его в той программе и откройте журнал снова.");
}

// The platform's own refusals carry their facts to the window.
TEST(WindowText, TheRealFailuresOfAFileReadOrWrittenReadInRussian) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() /
                            ("window-text-files-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    const fs::path big = folder / "big.xlsx";
    std::ofstream(big) << std::string((1 << 20) + 1, 'x');
    const fs::path kept = folder / "kept.vsdx";
    std::ofstream(kept) << "x";
    fs::permissions(kept, fs::perms::owner_read);
    const auto named = [](const fs::path& file) { return platform::utf8FromPath(file); };
    struct Refused {
        std::function<void()> attempt;
        std::string shown;
    };
    const Refused cases[] = {
        {[&] { platform::readFile(folder / "none.xlsx", 1 << 20); }, named(folder / "none.xlsx") + ": такого файла нет"},
        {[&] { platform::readFile(big, 1 << 20); }, named(big) + ": файл больше 1 МБ, такой не открывается"},
        {[&] { platform::FileCommit().stage(kept, "y"); }, named(kept) + ": файл только для чтения"},
    };
    for (const Refused& c : cases) {
        try {
            c.attempt();
            ADD_FAILURE() << "not refused: " << c.shown;
        } catch (const errors::Error& e) {
            EXPECT_EQ(windowText(e), c.shown) << e.what();
        }
    }
    fs::permissions(kept, fs::perms::owner_all);
    fs::remove_all(folder);
}

#ifdef CABLEDRAW_HAVE_XLSX
// The failures as the program's readers and writers raise them: each
// carries what the window needs to tell it in Russian.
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
            return windowText(e);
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
    } catch (const errors::Error& e) {
        const std::string shown = windowText(e);
        EXPECT_NE(shown.find("файл изменила другая программа"), std::string::npos) << shown;
    }
    fs::remove_all(folder);
}
#endif

#ifdef CABLEDRAW_HAVE_VSDX
// A --drawing that "Нарисовать" cannot draw onto, as its reader refuses it.
TEST(WindowText, TheRealFailuresOfADrawingReadInRussian) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("window-text-drawing-" +
                                                         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    testing::FakeMachine machine;
    Options options;
    options.drawing = folder / "made.vsdx";
    {
        OfficeChoice maker(options, machine);
        maker.applications().getActiveObject("Visio.Application")->object("Documents")->call("Add", {automation::Variant(std::string(""))});
        maker.saveDrawings();
    }
    const std::string good = cabledraw::testing::readFile(*options.drawing);
    ASSERT_FALSE(good.empty());
    const auto edited = [&good](const std::function<void(sim::package::Package&)>& edit) {
        auto package = sim::package::Package::fromBytes(good);
        edit(package);
        return package.toBytes();
    };
    struct Refused {
        const char* name;
        std::string bytes;
        std::string shown;  // after the file's name
    };
    const std::string whatToDo = ". Замените его исправным чертежом .vsdx и нажмите «Нарисовать» снова.";
    const Refused cases[] = {
        {"empty.vsdx", "", ": файл пуст: это не чертёж .vsdx" + whatToDo},
        {"text.vsdx", "no zip", ": это не чертёж .vsdx (файл не zip-архив): "},
        {"no-document.vsdx", edited([](auto& p) { p.remove("_rels/.rels"); }),
         ": в файле нет чертежа: это не чертёж .vsdx" + whatToDo},
        {"bad-utf8.vsdx", edited([](auto& p) { p.write("visio/pages/page1.xml", "<PageContents>\xff</PageContents>"); }),
         ": файл чертежа повреждён, он не читается" + whatToDo},
    };
    for (const Refused& c : cases) {
        options.drawing = folder / c.name;
        std::ofstream(*options.drawing, std::ios::binary) << c.bytes;
        const std::string file = platform::utf8FromPath(*options.drawing);
        try {
            OfficeChoice(options, machine).openDrawing();
            ADD_FAILURE() << "opened " << c.name;
        } catch (const SessionError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(file + ": \"" + c.name + "\": ", 0), 0u) << e.what();
            EXPECT_EQ(windowText(e).rfind(file + c.shown, 0), 0u) << windowText(e);
        }
    }
    fs::remove_all(folder);
}
#endif

}  // namespace
}  // namespace cabledraw::session
