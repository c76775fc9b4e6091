// The program's own failures read in Russian in the window; what is not the
// program's (an application's description, the file's name) stays.

#include "session/window_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cstdint>
#include <stdexcept>
#include <vector>
#include <tuple>
#include <sstream>

#include "automation/dispatch.h"
#include "platform/file_commit.h"
#include "platform/file_read.h"
#include "platform/utf8_path.h"
#include "session/office_choice.h"
#include "session/session_error.h"
#include "support/fake_machine.h"
#include "support/file_bytes.h"
#include "app/control_table.h"
#include "session/session.h"
#include "session/user_interface.h"
#include "sim/json/visio_state_json.h"
#ifdef CABLEDRAW_HAVE_VSDX
#include "sim/package/package.h"
#include "sim/vsdx/visio_files.h"
#endif
#ifdef CABLEDRAW_HAVE_RENDER
#include "render/render_drawing.h"
#endif

namespace cabledraw::session {
namespace {

using errors::Error;
using errors::Facts;
using errors::Kind;

// Checks the Russian text a failure gets in the window, first for errors built by hand, then for
// errors raised by real file access, by opening workbooks and drawings, by commands and by writing
// pages. The hand-built table fixes the wording that windowText makes from an error's kind and
// facts. The later tests show that those facts survive the way from the place of failure to the
// window. Tests that touch the disk work in a folder named from the clock and remove it at their
// end.
struct Case {
    Error failure;
    const char* shown;
};

// The window's words come from the failure's kind and facts; its English
// (here "...") is not read.
TEST(WindowText, TheProgramsOwnFailuresAreInRussian) {
    // Errors are built here in one piece, wrapped with a file and a noun around an inner error, or
    // wrapped with a page name. The wrapped ones show that inner facts are kept: NotZip inside a
    // Drawing still gives its cause, followed by the advice for drawings. A BadFile without an
    // `instead` fact comes out in the program's own English, even when its file and noun are
    // known.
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
    // The advice depends on the facts as well as the kind. The Changed error in the table has
    // `appeared` set and tells the user to move the other file away; this one tells them to close
    // it there and open the journal again.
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
    // One byte more than the limit of 1 << 20 = 1,048,576 bytes passed to readFile below, so this
    // is the smallest file that must be refused. The window gives that limit as 1 МБ.
    std::ofstream(big) << std::string((1 << 20) + 1, 'x');
    const fs::path kept = folder / "kept.vsdx";
    std::ofstream(kept) << "x";
    fs::permissions(kept, fs::perms::owner_read);
    const auto named = [](const fs::path& file) { return platform::utf8FromPath(file); };
    struct Refused {
        std::function<void()> attempt;
        std::string shown;
    };
    // These calls are given only a path, so the texts name the file and the reason but have no
    // advice about a journal or a drawing. Compare the read-only workbook in the table above,
    // whose text goes on to say what to do.
    const Refused cases[] = {
        {[&] { platform::readFile(folder / "none.xlsx", 1 << 20); }, named(folder / "none.xlsx") + ": такого файла нет"},
        {[&] { platform::readFile(big, 1 << 20); }, named(big) + ": файл больше 1 МБ, такой не открывается"},
        {[&] { platform::FileCommit().stage(kept, "y"); }, named(kept) + ": файл только для чтения"},
    };
    // An attempt that returns is reported and the loop goes on to the next. An exception of
    // another type is not caught here and fails the test, so the refusals must be errors::Error
    // for the window to have facts to read.
    for (const Refused& c : cases) {
        try {
            c.attempt();
            ADD_FAILURE() << "not refused: " << c.shown;
        } catch (const errors::Error& e) {
            EXPECT_EQ(windowText(e), c.shown) << e.what();
        }
    }
    // Given back before the clean-up, because some platforms do not delete a read-only file.
    fs::permissions(kept, fs::perms::owner_all);
    fs::remove_all(folder);
}

#if defined(CABLEDRAW_HAVE_XLSX) || defined(CABLEDRAW_HAVE_VSDX)
// `zip` with the inflated size its headers declare for `part` set to `size`
// (in its local header too, unless a descriptor after its data holds it).
std::string declaringSize(std::string zip, const std::string& part, std::uint32_t size) {
    // Writes the size over four bytes, lowest byte first, as zip headers store numbers. For 600 <<
    // 20 = 0x25800000 the bytes are 00 00 80 25. The text keeps its length, so the offsets stored
    // elsewhere in the zip stay right.
    const auto put = [&](size_t at) {
        for (int k = 0; k < 4; ++k) zip[at + k] = static_cast<char>((size >> (8 * k)) & 0xFF);
    };
    // Bit 3 of a local header's flags, which begin at byte 6, says that the sizes follow the data.
    // The size field in that header is then left as it is.
    constexpr char kDescriptorFollows = 0x08;
    // A part is described twice: in a local header, with its name at byte 30 and inflated size at
    // 22, and in the central directory, with them at 46 and 24. Both are searched by signature,
    // and a header is changed only where the part's name stands at the expected place. A size
    // offset of 24 marks the central entry, which takes the new size whatever the flags say.
    for (const auto& [signature, nameAt, sizeAt] : {std::tuple{std::string("PK\x03\x04", 4), 30, 22},
                                                    std::tuple{std::string("PK\x01\x02", 4), 46, 24}})
        for (size_t at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 4))
            if (zip.compare(at + nameAt, part.size(), part) == 0 && (sizeAt == 24 || !(zip[at + 6] & kDescriptorFollows)))
                put(at + sizeAt);
    return zip;
}
#endif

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
    // Opens the file as a run's workbook and returns the window's text for the refusal. "opened"
    // contains none of the expected phrases, so a file that is wrongly accepted fails the
    // comparison with a readable result. Only SessionError is caught, so a refusal of another type
    // fails the test too.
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
        // A phrase to be found in the text, not the whole of it; the rest, such as the path, is
        // left unchecked.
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
             // LibreOffice keeps its lock beside the document, under the document's name between
             // `.~lock.` and `#`. The workbook itself is a good copy, so this file is the only
             // reason to refuse it.
             std::ofstream(folder / ".~lock.held.xlsx#") << ",ipetrova,otherhost,18.12.2026 10:00,file:///x;";
         },
         "открыт в LibreOffice"},
        {"vast.xlsx",
         [&](const fs::path& f) {
             // Only the declared size is raised, to 600 MB against a limit of 512 MB, so no huge
             // file has to be written. The sample itself opens, so the refusal has to come from
             // what the headers claim.
             std::ofstream(f, std::ios::binary)
                 << declaringSize(cabledraw::testing::readFile(sample), "xl/worksheets/sheet1.xml", std::uint32_t{600} << 20);
         },
         "его часть «xl/worksheets/sheet1.xml» при распаковке больше 512 МБ, такой файл не открывается"},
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
    // Written after the choice has read the file and while a change of ours waits to be saved, so
    // the save is the step that must notice the difference.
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
        // Makes a real drawing for the cases below to spoil. The file does not exist yet;
        // saveDrawings writes it, and the block ends the choice before its bytes are read.
        OfficeChoice maker(options, machine);
        maker.applications().getActiveObject("Visio.Application")->object("Documents")->call("Add", {automation::Variant(std::string(""))});
        maker.saveDrawings();
    }
    const std::string good = cabledraw::testing::readFile(*options.drawing);
    // Most cases below are cut from these bytes, so there is no point in going on without them.
    ASSERT_FALSE(good.empty());
    // Unpacks the good drawing, lets the caller change its parts and packs it again. Each call
    // starts from the untouched bytes, so edits do not add up, and the result is still a proper
    // zip: the refusal is due to the changed part, not the archive.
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
    // Removing `_rels/.rels` takes away the package's pointer to its document, and the byte FF can
    // never occur in UTF-8. The text for the file that is no zip stops at the colon because the
    // zip library's own wording follows, and the check below compares only beginnings.
    const Refused cases[] = {
        {"empty.vsdx", "", ": файл пуст: это не чертёж .vsdx" + whatToDo},
        {"text.vsdx", "no zip", ": это не чертёж .vsdx (файл не zip-архив): "},
        {"no-document.vsdx", edited([](auto& p) { p.remove("_rels/.rels"); }),
         ": в файле нет чертежа: это не чертёж .vsdx" + whatToDo},
        {"bad-utf8.vsdx", edited([](auto& p) { p.write("visio/pages/page1.xml", "<PageContents>\xff</PageContents>"); }),
         ": файл чертежа повреждён, он не читается" + whatToDo},
        {"vast.vsdx", declaringSize(good, "visio/pages/page1.xml", std::uint32_t{600} << 20),
         ": его часть «visio/pages/page1.xml» при распаковке больше 512 МБ, такой файл не открывается (он повреждён "
         "или собран нарочно). Замените его чертежом меньшего размера и нажмите «Нарисовать» снова."},
    };
    for (const Refused& c : cases) {
        options.drawing = folder / c.name;
        std::ofstream(*options.drawing, std::ios::binary) << c.bytes;
        const std::string file = platform::utf8FromPath(*options.drawing);
        try {
            OfficeChoice(options, machine).openDrawing();
            ADD_FAILURE() << "opened " << c.name;
        } catch (const SessionError& e) {
            // rfind with a start of 0 can match only at the beginning, so this is a prefix test.
            // The English message gives the full path and then the bare file name in quotes; the
            // window's text gives the path alone.
            EXPECT_EQ(std::string(e.what()).rfind(file + ": \"" + c.name + "\": ", 0), 0u) << e.what();
            EXPECT_EQ(windowText(e).rfind(file + c.shown, 0), 0u) << windowText(e);
        }
    }
    fs::remove_all(folder);
}
#endif


#if defined(CABLEDRAW_HAVE_XLSX) && defined(CABLEDRAW_HAVE_VSDX)
// What a window shows of a failure: the Russian an `error:` line's English
// stands for.
class ShownFailures final : public UserInterface {
public:
    void showMessage(std::string_view) override {}
    // Failures are the only calls recorded, so a list with one element proves that the window was
    // told once and only once.
    void showFailure(std::string_view text) override { shown.emplace_back(text); }
    void showProgress(std::string_view, int, int) override {}
    void showSavedDrawing(const std::filesystem::path&) override {}
    void closeWindow() override {}
    // A logic_error counts as a fault of the program, which the button table passes on. A command
    // that asked for a dialog would therefore break the test, not add a line to the shown
    // failures.
    dialogs::DialogLibrary& dialogLibrary() override { throw std::logic_error("no dialogs here"); }

    std::vector<std::string> shown;
};

// A command's failure in the window, as the window's run meets it: a
// stencil or template that cannot be opened, a number that cannot be read;
// the `error:` line as it always was.
TEST(WindowText, TheRealFailuresOfTheCommandsAndTheirFilesReadInRussian) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() /
                            ("window-text-commands-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    const fs::path program = folder / "program";
    // The stencil and the template stand beside the built program. Each case works on copies of
    // them, so spoiling one leaves the build as it was.
    const fs::path built = fs::path(CABLEDRAW_BINARY).parent_path();
    const std::string programFolder = platform::utf8FromPath(program);
    const std::string stencil = programFolder + "/orvanta.vssx";
    const std::string stencilWhatToDo =
        ". Верните на место трафарет, установленный с программой, или положите туда исправный и повторите.";
    const std::string templateWhatToDo =
        ". Впишите в поле шаблона (над «создать») имя шаблона из папки программы, например velmora.vstx, или "
        "положите туда исправный шаблон и нажмите «Нарисовать» снова.";
    struct Refused {
        const char* what;
        std::function<void()> spoil;  // the program's files made bad
        // Control names with the text to put in them before the button is pressed, as a user would
        // type it.
        std::vector<std::pair<const char*, const char*>> set;
        std::string_view button;
        // The English line for the error stream. It is searched for there, while the Russian text
        // after it must match in full.
        std::string line;
        std::string shown;
    };
    // A failed drawing names the step it had reached, while other buttons name the command, and
    // both then give the cause and what to do. In the column letter case the letter is a Cyrillic
    // А that looks like the Latin one, so "А4" is no cell address. In the case of a column before
    // the first, 0 is a readable number but lies off the sheet, so the text gives the row, the
    // column and the allowed ranges.
    const Refused cases[] = {
        {"no stencil", [&] { fs::remove(program / "orvanta.vssx"); }, {}, app::kDrawButton,
         "error: Чертёж не завершён: рамка и основная надпись на листе 1: The file is not a valid stencil: " + stencil +
             ": no such file.",
         "Чертёж не завершён (шаг «рамка и основная надпись на листе 1»).\n\n" + stencil +
             ": такого файла нет, трафарет не открыт" + stencilWhatToDo},
        {"no template", [] {}, {{"Text5", "velmora (2).vstx"}}, app::kDrawButton,
         "error: Чертёж не завершён: создание чертежа по шаблону " + programFolder +
             "/velmora (2).vstx: File not found: \"" + programFolder + "/velmora (2).vstx\".",
         "Чертёж не завершён (шаг «создание чертежа по шаблону " + programFolder + "/velmora (2).vstx»).\n\n" +
             programFolder + "/velmora (2).vstx: такого файла нет, шаблон чертежа не открыт" + templateWhatToDo},
        {"a template that is none", [&] { std::ofstream(program / "velmora.vstx") << "no zip"; },
         {{"Text5", "velmora.vstx"}}, app::kDrawButton,
         "error: Чертёж не завершён: создание чертежа по шаблону " + programFolder + "/velmora.vstx: File \"" +
             programFolder + "/velmora.vstx\" is not a valid drawing template: it is not a JSON object.",
         "Чертёж не завершён (шаг «создание чертежа по шаблону " + programFolder + "/velmora.vstx»).\n\n" +
             programFolder + "/velmora.vstx: это не шаблон чертежа" + templateWhatToDo},
        {"a template package without a drawing",
         [&] {
             // Without its root relationships the file is still a good zip but leads to no
             // document. That sets it apart from the plain text in the case before, and the window
             // adds that no Visio document is in it. The bytes are read in full before the same
             // file is opened for writing, which empties it.
             auto package = sim::package::Package::fromBytes(cabledraw::testing::readFile(program / "velmora.vstx"));
             package.remove("_rels/.rels");
             std::ofstream(program / "velmora.vstx", std::ios::binary) << package.toBytes();
         },
         {{"Text5", "velmora.vstx"}}, app::kDrawButton,
         "error: Чертёж не завершён: создание чертежа по шаблону " + programFolder +
             "/velmora.vstx: The file is not a valid drawing template: " + programFolder +
             "/velmora.vstx: \"velmora.vstx\": it has no document part (visio/document.xml).",
         "Чертёж не завершён (шаг «создание чертежа по шаблону " + programFolder + "/velmora.vstx»).\n\n" +
             programFolder + "/velmora.vstx: это не шаблон чертежа (в нём нет документа Visio)" + templateWhatToDo},
        {"a width that is no number", [] {}, {{"Text1", "199.68"}}, "Command10",
         "error: подбор: Type mismatch: \"199.68\" is not a number",
         "Команда «подбор» не выполнена до конца.\n\n«199.68» — не число. Впишите число, дробную часть через запятую "
         "(например 199,68), и нажмите кнопку снова."},
        {"a column past any number", [] {}, {{"Text6", "99999999999"}}, "Command6", "error: Старт: Overflow",
         "Команда «Старт» не выполнена до конца.\n\n«99999999999» — слишком большое число здесь. Впишите меньшее и "
         "нажмите кнопку снова."},
        {"a column letter not a Latin one", [] {}, {{"Combo5", "А"}}, app::kDrawButton,
         "error: Чертёж не завершён: разбивка таблицы на листы: Method 'Range' of object '_Application' failed",
         "Чертёж не завершён (шаг «разбивка таблицы на листы»).\n\nАдрес ячеек «А4» недопустим: столбцы в нём пишутся "
         "латинскими буквами (A … XFD), строки — номерами от 1 до 1048576. Исправьте поле окна, из которого он "
         "составлен, и нажмите кнопку снова."},
        {"a column before the first", [] {}, {{"Text6", "0"}}, "Command6",
         "error: Старт: Application-defined or object-defined error",
         "Команда «Старт» не выполнена до конца.\n\nЯчейка в строке 4, столбце 0 — за краем листа: строки на нём от 1 "
         "до 1048576, столбцы от 1 до 16384. Исправьте номер в поле окна, из которого он взят, и нажмите кнопку снова."},
        {"a sheet the journal lacks", [] {}, {{"Text9", "кабели"}}, "Command3",
         "error: Группировать: Subscript out of range",
         "Команда «Группировать» не выполнена до конца.\n\nВ журнале «journal.xlsx» нет листа «кабели». Впишите имя "
         "листа, который в нём есть, и нажмите кнопку снова."},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have removed or overwritten the stencil or the template, so each one
        // starts with fresh copies.
        fs::remove_all(folder);
        fs::create_directories(program);
        for (const char* file : {"orvanta.vssx", "velmora.vstx"}) fs::copy_file(built / file, program / file);
        fs::copy_file(fs::path(CABLEDRAW_SOURCE_DIR) / "samples/office/velmora.vst", program / "velmora.vst");
        fs::copy_file(fs::path(CABLEDRAW_SOURCE_DIR) / "samples/office/journal.xlsx", folder / "journal.xlsx");
        // Comes after the copies and before the session is made, so the session starts with the
        // bad files already in place.
        c.spoil();
        testing::FakeMachine machine;
        // The session takes its program folder from the machine, which is why the expected texts
        // can give full paths into this temporary folder.
        machine.folder = programFolder;
        Options options;
        options.workbook = folder / "journal.xlsx";
        std::ostringstream out, err;
        Session session(options, machine, out, err);
        ShownFailures window;
        // Has to stay alive through the press, or the failure would only be printed. Being
        // declared after the window, it detaches before the window is destroyed.
        const UserInterfaceAttachment attached = session.attachUserInterface(window);
        for (const auto& [control, value] : c.set) session.form().controls.setText(control, value);
        session.press(c.button);
        // The newline added to the expected text makes sure that nothing follows it on its line;
        // other lines may stand around it.
        EXPECT_NE(err.str().find(c.line + "\n"), std::string::npos) << err.str();
        EXPECT_EQ(window.shown, std::vector<std::string>{c.shown});
    }

    // A stencil that is none stops the run before the window opens.
    std::ofstream(program / "orvanta.vssx") << "no zip";
    // The last case's files are still in the program folder and that case spoiled none of them, so
    // the stencil just overwritten is the only bad one.
    testing::FakeMachine machine;
    machine.folder = programFolder;
    Options options;
    options.workbook = folder / "journal.xlsx";
    std::ostringstream out, err;
    try {
        // The constructor itself must refuse. A missing stencil, as in the first case above, lets
        // the session start and fails only the draw command, but one that is there and cannot be
        // read stops the run here.
        Session session(options, machine, out, err);
        ADD_FAILURE() << "started";
    } catch (const SessionError& e) {
        EXPECT_EQ(std::string(e.what()), stencil + ": \"orvanta.vss\": it is not a drawing package: not a zip package: "
                                                   "Not a zip archive");
        // No command was running, so the text opens by saying that work has not begun and names no
        // step. The cause and the advice about the stencil are put together as for a failed
        // command.
        EXPECT_EQ(workNotStarted(e), "Работа не начата.\n\n" + stencil +
                                         ": это не трафарет (файл не zip-архив: Not a zip archive)" + stencilWhatToDo);
    }
    fs::remove_all(folder);
}

// A drawing whose file or PDF cannot be made, as the writer and the
// renderer refuse it: a master no open document has, a shape on a page
// without the cell it is placed by.
TEST(WindowText, TheRealFailuresOfAPageReadInRussian) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() /
                            ("window-text-page-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    // Puts the given shape on page "2", the active one, behind an empty page "1". A message that
    // names page "2" has therefore found the shape's own page and not just the first.
    const auto drawing = [](const char* shape) {
        return sim::json::readVisioState(nlohmann::json::parse(
            std::string(R"({"documents": [{"name": "Drawing1", "kind": "drawing", "pageWidth": "297 mm", "pageHeight": "210 mm",
              "pages": [{"name": "1", "shapes": []}, {"name": "2", "shapes": [)") + shape + R"(]}]}],
              "activeDocument": "Drawing1", "activePage": "2"})"));
    };
    const std::string file = platform::utf8FromPath(folder / "d.vsdx");
    try {
        auto state = drawing(R"({"type": 3, "master": "Рамка", "cells": {"PinX": "0 mm", "PinY": "0 mm",
            "Width": "297 mm", "Height": "210 mm", "LocPinX": "0 mm", "LocPinY": "0 mm"}})");
        // The lookup handed to the writer finds nothing for any name, so the shape's master cannot
        // be resolved and the save must fail.
        sim::vsdx::saveDocumentFile(*state.activeDocument, folder / "d.vsdx", [](const std::string&) { return nullptr; });
        ADD_FAILURE() << "saved";
    } catch (const errors::Error& e) {
        EXPECT_EQ(std::string(e.what()), "no open document has the master \"Рамка\"");
        // The English message does not mention the file, yet the window's text starts with it, so
        // the path must travel as a fact of the error.
        EXPECT_EQ(windowText(e), file + ": фигуры-образца «Рамка» нет ни в одном открытом трафарете или чертеже. "
                                        "Нарисуйте чертёж снова с трафаретом, в котором она есть.");
    }
#ifdef CABLEDRAW_HAVE_RENDER
    try {
        // All the cells the shape in the first case had are given except PinX, so the missing cell
        // named in the message is the only cause.
        render::renderActiveDrawingPdf(drawing(R"({"type": 3, "cells": {"PinY": "0 mm", "Width": "10 mm",
            "Height": "10 mm", "LocPinX": "0 mm", "LocPinY": "0 mm"}})"), folder / "d.pdf");
        ADD_FAILURE() << "rendered";
    } catch (const errors::Error& e) {
        EXPECT_EQ(std::string(e.what()), "page \"2\": the shape has no cell \"PinX\"");
        // Here the text starts with the page and leaves out the PDF's path.
        EXPECT_EQ(windowText(e), "страница «2»: ячейка «PinX» фигуры на ней не вычисляется этой программой. Замените "
                                 "формулу числом в шаблоне или трафарете, откуда фигура, и нарисуйте чертёж снова.");
    }
#endif
    fs::remove_all(folder);
}
#endif

}  // namespace
}  // namespace cabledraw::session
