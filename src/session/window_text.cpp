/*
 * Words a failure in Russian for the window, from the facts it carries rather than from its
 * message. windowText() asks ownWords(), which picks a sentence builder first by the facts that
 * are set and then by the failure's kind. An empty string from ownWords() means that the window
 * has no words for the case, and windowText() then shows what() instead. The order of the checks
 * in ownWords() matters, because one failure can carry both a file and something more exact, such
 * as a sheet. The functions at the end put a heading before the finished text.
 */
#include "session/window_text.h"

#include "automation/sheet_limits.h"

namespace cabledraw::session {

namespace {

using errors::Facts;
using errors::Kind;

// "ipetrova на otherhost с 18.12.2026 10:00", as much as the lock names.
std::string whereHeld(const Facts& facts) {
    std::string where = facts.user;
    // The space goes in only when something stands before the word. With the user and the time
    // empty and the host "otherhost" the result is " (на otherhost)"; with all three empty it
    // stays empty, without brackets.
    const auto add = [&where](const char* word, const std::string& value) {
        if (!value.empty()) where += (where.empty() ? "" : " ") + std::string(word) + value;
    };
    add("на ", facts.host);
    add("с ", facts.since);
    return where.empty() ? where : " (" + where + ")";
}

// Only the joined name holds an English word to translate; any other program name is passed
// through unchanged.
std::string programName(const std::string& program) { return program == "Excel or Visio" ? "Excel или Visio" : program; }

std::string held(const Facts& facts) {
    const std::string whatToDo =
        ". Закройте его там и повторите; если он не открыт ни в одной программе (блокировку оставила аварийно "
        "закрытая), удалите " +
        facts.lockFile;
    // Without a program name the lock told nothing, so the holder, host and time are left out, but
    // the advice naming the lock file still follows.
    if (facts.program.empty()) return facts.file + " открыт в другой программе (её файл блокировки не читается)" + whatToDo;
    // Each phrase brings its own space or comma, since it is joined straight onto the program
    // name: "открыт в Excel другим пользователем", or "открыт в Excel, его открыл(а) NAME" when
    // the holder is known.
    const std::string by = facts.holder.empty() ? " другим пользователем" : ", его открыл(а) " + facts.holder;
    return facts.file + " открыт в " + programName(facts.program) + by + whereHeld(facts) + whatToDo;
}

std::string readOnly(const Facts& facts) {
    // Asked before the noun, so that a workbook in a read-only folder gets the advice to move it,
    // not the advice to allow writing to the file.
    if (facts.folder)
        return facts.file + ": папка только для чтения, файл нельзя было бы сохранить в ней. Перенесите его в папку, где "
                            "можно писать.";
    if (facts.noun == Facts::Noun::Workbook)
        return facts.file + ": файл журнала только для чтения. Разрешите запись в него или откройте его копию.";
    if (facts.noun == Facts::Noun::Drawing) return facts.file + ": файл чертежа только для чтения. Разрешите запись в него.";
    return facts.file + ": файл только для чтения";
}

std::string changed(const Facts& facts) {
    // A file that turned up during the work has to be moved out of the way, while one changed
    // since it was read calls for opening the journal again; hence the two pieces of advice.
    if (facts.appeared)
        return facts.file + ": этот файл записала другая программа, пока шла работа, и он не записан поверх него. "
                            "Переименуйте или перенесите тот файл и повторите.";
    return facts.file + ": файл изменила другая программа после того, как он был прочитан, и он не записан поверх её "
                        "изменений. Закройте его в той программе и откройте журнал снова.";
}

// Empty when the window has no words of its own for it.
std::string unreadable(const Facts& facts) {
    switch (facts.refused) {
    case Facts::Refused::Reading: return facts.file + ": файл не читается: " + facts.cause;
    case Facts::Refused::HoldingForChanges:
        return facts.file + ": файл нельзя занять для изменений, рядом с ним не создаётся файл блокировки: " +
               facts.cause;
    case Facts::Refused::WritingTheLockFile: return facts.file + ": не записывается его файл блокировки: " + facts.cause;
    // Leaves the switch for the empty return, which ownWords() passes on, so the window shows the
    // failure's own message.
    case Facts::Refused::Other: break;
    }
    return {};
}

// What the file is instead of a workbook; empty when the window cannot say.
std::string notAWorkbook(const Facts& facts) {
    switch (facts.instead) {
    case Facts::Instead::Encrypted: return "книга зашифрована: сохраните её без пароля и откройте снова";
    case Facts::Instead::BinaryWorkbook: return "это книга .xls, а не .xlsx: сохраните её как .xlsx и откройте снова";
    case Facts::Instead::OpenDocument:
        return "это файл OpenDocument (.ods), а не .xlsx: сохраните его как .xlsx и откройте снова";
    case Facts::Instead::NoWorkbook: return "в файле нет книги: это не книга .xlsx";
    case Facts::Instead::Empty: return "файл пуст: это не книга .xlsx";
    case Facts::Instead::NotZip: return "это не книга .xlsx (файл не zip-архив): " + facts.cause;
    // These three have no wording for a workbook: a damaged one, for example, is told by what().
    case Facts::Instead::NoDrawing:
    case Facts::Instead::Damaged:
    case Facts::Instead::Unknown: break;
    }
    return {};
}

// What is wrong with a file that should be a drawing, as read; empty when
// the window cannot say. The window draws onto it once it is mended.
std::string notADrawing(const Facts& facts) {
    // Begins with the full stop that closes the sentence before it, so the wordings below end
    // without one. The default case must return without this advice, or ownWords() would no longer
    // see an empty text.
    const std::string whatToDo = ". Замените его исправным чертежом .vsdx и нажмите «Нарисовать» снова.";
    switch (facts.instead) {
    case Facts::Instead::NotZip: return "это не чертёж .vsdx (файл не zip-архив): " + facts.cause + whatToDo;
    case Facts::Instead::Empty: return "файл пуст: это не чертёж .vsdx" + whatToDo;
    case Facts::Instead::NoDrawing: return "в файле нет чертежа: это не чертёж .vsdx" + whatToDo;
    case Facts::Instead::Damaged: return "файл чертежа повреждён, он не читается" + whatToDo;
    default: return {};
    }
}

// What the file is instead of a stencil or a template, as read; empty when
// the window cannot say.
std::string insteadOf(const Facts& facts) {
    // The result only fills the brackets in notOpenedForDrawing(), which adds the advice itself;
    // so these phrases carry neither advice nor a full stop.
    switch (facts.instead) {
    case Facts::Instead::NotZip: return "файл не zip-архив: " + facts.cause;
    case Facts::Instead::Empty: return "файл пуст";
    case Facts::Instead::NoDrawing: return "в нём нет документа Visio";
    case Facts::Instead::Damaged: return "его части повреждены, он не читается";
    default: return {};
    }
}

// A stencil or a template that "Нарисовать" could not open; empty when the
// window has no words of its own for it.
std::string notOpenedForDrawing(Kind kind, const Facts& facts) {
    // ownWords() calls this for a stencil or a template only, so whatever is not a stencil is
    // worded as a template.
    const bool stencil = facts.noun == Facts::Noun::Stencil;
    const std::string whatToDo =
        stencil ? ". Верните на место трафарет, установленный с программой, или положите туда исправный и "
                  "повторите."
                : ". Впишите в поле шаблона (над «создать») имя шаблона из папки программы, например "
                  "velmora.vstx, или положите туда исправный шаблон и нажмите «Нарисовать» снова.";
    const std::string what = stencil ? "трафарет" : "шаблон чертежа";
    switch (kind) {
    case Kind::Missing: return facts.file + ": такого файла нет, " + what + " не открыт" + whatToDo;
    case Kind::NotAFile: return facts.file + ": это не файл, " + what + " не открыт" + whatToDo;
    case Kind::BadFile: {
        // An unknown reason drops just the brackets, so a bad stencil or template always gets a
        // text here, while a bad workbook or drawing without a known reason falls back to what().
        const std::string instead = insteadOf(facts);
        return facts.file + ": это не " + what + (instead.empty() ? "" : " (" + instead + ")") + whatToDo;
    }
    default: return {};
    }
}

// A package one of whose parts inflates past the bound the program reads
// up to: no broken file, but one larger than the program opens.
std::string partTooLarge(const Facts& facts) {
    std::string whatToDo;
    // Only the advice depends on the noun; an unnamed file gets the sentence without any. Each
    // piece starts with a space because the sentence it follows has already ended.
    switch (facts.noun) {
    case Facts::Noun::Workbook: whatToDo = " Откройте журнал меньшего размера."; break;
    case Facts::Noun::Drawing: whatToDo = " Замените его чертежом меньшего размера и нажмите «Нарисовать» снова."; break;
    case Facts::Noun::Stencil: whatToDo = " Верните на его место трафарет, установленный с программой, и повторите."; break;
    case Facts::Noun::Template: whatToDo = " Впишите в поле шаблона другой шаблон из папки программы."; break;
    case Facts::Noun::Unnamed: break;
    }
    return facts.file + ": его часть «" + facts.part + "» при распаковке больше " + std::to_string(facts.limitMb) +
           " МБ, такой файл не открывается (он повреждён или собран нарочно)." + whatToDo;
}

// A text given to the program that it cannot take as a number.
std::string notANumber(Kind kind, const Facts& facts) {
    // Usage means that the text is no number at all; any other kind is worded as a number too
    // large. With the value "12abc" and a comma as separator the user reads "«12abc» — не число.
    // Впишите число, дробную часть через запятую (например 199,68), и нажмите кнопку снова." With
    // a separator that is neither comma nor point the hint is dropped together with its commas.
    if (kind == Kind::Usage)
        return "«" + facts.value + "» — не число. Впишите число" +
               (facts.decimalSeparator == ','   ? std::string(", дробную часть через запятую (например 199,68),")
                : facts.decimalSeparator == '.' ? std::string(", дробную часть через точку (например 199.68),")
                                                : std::string()) +
               " и нажмите кнопку снова.";
    return "«" + facts.value + "» — слишком большое число здесь. Впишите меньшее и нажмите кнопку снова.";
}

// A cell, row or column asked for by a number that lies off the sheet.
std::string offSheet(const Facts& facts) {
    const auto number = [](std::int64_t n) { return std::to_string(n); };
    // The row and the column are tested for being given, not for their value, so row 0 alone still
    // reads "Строка 0". The last branch reads the column unchecked: the caller must have made sure
    // that at least one of the two is set.
    const std::string what = facts.row && facts.column
                                 ? "Ячейка в строке " + number(*facts.row) + ", столбце " + number(*facts.column)
                             : facts.row ? "Строка " + number(*facts.row)
                                         : "Столбец " + number(*facts.column);
    return what + " — за краем листа: строки на нём от 1 до " + std::to_string(automation::kSheetRows) +
           ", столбцы от 1 до " + std::to_string(automation::kSheetColumns) +
           ". Исправьте номер в поле окна, из которого он взят, и нажмите кнопку снова.";
}

// A drawing's shape that cannot be written or drawn, on its page where it
// is on one; empty when the window has no words of its own for it.
std::string drawnShape(const errors::Error& failure) {
    const Facts& facts = failure.facts();
    std::string what;
    // The first match wins: too many cells, then a missing master, then a cell that cannot be
    // computed. The first needs a page, because "на ней" in its text refers to the page named in
    // the prefix.
    if (failure.kind() == Kind::TooLarge && facts.limitCells && !facts.page.empty())
        what = "вставленные на ней блоки больше " + std::to_string(facts.limitCells) +
               " ячеек, столько не рисуется. Уменьшите таблицы этой страницы и повторите.";
    else if (!facts.master.empty())
        what = "фигуры-образца «" + facts.master +
               "» нет ни в одном открытом трафарете или чертеже. Нарисуйте чертёж снова с трафаретом, в котором она есть.";
    else if (!facts.cell.empty())
        what = "ячейка «" + facts.cell + "» фигуры" + (facts.page.empty() ? "" : " на ней") +
               (facts.formula.empty() ? std::string() : " (формула «" + facts.formula + "»)") +
               " не вычисляется этой программой. Замените формулу числом в шаблоне или трафарете, откуда фигура, и "
               "нарисуйте чертёж снова.";
    // Must come before the prefix is added: a file and page name alone would not be empty, and
    // would hide the message that what() still has.
    if (what.empty()) return {};
    // With the file "a.vsdx", the page "P1" and the cell "Width" the text begins "a.vsdx: страница
    // «P1»: ячейка «Width» фигуры на ней"; a missing file or page drops its own part only.
    return (facts.file.empty() ? "" : facts.file + ": ") + (facts.page.empty() ? "" : "страница «" + facts.page + "»: ") +
           what;
}

std::string ownWords(const errors::Error& failure) {
    const Facts& facts = failure.facts();
    // This answer is final: when drawnShape() returns nothing, the checks below are not tried.
    if (!facts.page.empty() || !facts.master.empty() || !facts.cell.empty()) return drawnShape(failure);
    if (!facts.value.empty()) return notANumber(failure.kind(), facts);
    if (failure.kind() == Kind::Usage && !facts.address.empty())
        return "Адрес ячеек «" + facts.address +
               "» недопустим: столбцы в нём пишутся латинскими буквами (A … XFD), строки — номерами от 1 до " +
               std::to_string(automation::kSheetRows) +
               ". Исправьте поле окна, из которого он составлен, и нажмите кнопку снова.";
    if (failure.kind() == Kind::Usage && (facts.row || facts.column)) return offSheet(facts);
    // Has to precede the general Missing case, which would say that the workbook itself does not
    // exist, though only the sheet in it was not found.
    if (failure.kind() == Kind::Missing && !facts.sheet.empty())
        return "В журнале «" + facts.file + "» нет листа «" + facts.sheet +
               "». Впишите имя листа, который в нём есть, и нажмите кнопку снова.";
    // The wordings below all name the file, so without one there is nothing to build.
    if (facts.file.empty()) return {};
    // Taken before the switch, whose TooLarge case speaks of the size of the whole file and not of
    // one unpacked part.
    if (failure.kind() == Kind::TooLarge && !facts.part.empty() && facts.limitMb) return partTooLarge(facts);
    // Only a text that is not empty ends the search. A stencil that is held or cannot be read, for
    // example, goes on to the switch and gets the same words as other files.
    if (facts.noun == Facts::Noun::Stencil || facts.noun == Facts::Noun::Template)
        if (std::string text = notOpenedForDrawing(failure.kind(), facts); !text.empty()) return text;
    switch (failure.kind()) {
    case Kind::Missing:
        return facts.file + (facts.folder ? ": нет папки, в которой он должен быть" : ": такого файла нет");
    case Kind::NotAFile: return facts.file + ": это не файл";
    case Kind::TooLarge:
        // Without a limit in megabytes the sentence cannot be completed, so the case is left to
        // what().
        return facts.limitMb ? facts.file + ": файл больше " + std::to_string(facts.limitMb) + " МБ, такой не открывается"
                             : std::string();
    case Kind::Io: return unreadable(facts);
    case Kind::ReadOnly: return readOnly(facts);
    case Kind::Held: return held(facts);
    // Here facts.file names the office folder, not a file.
    case Kind::InUse:
        return "папка офиса " + facts.file + " занята другим запуском cabledraw: дождитесь его конца и повторите";
    case Kind::Changed: return changed(facts);
    case Kind::BadFile:
        if (facts.noun == Facts::Noun::Drawing) {
            const std::string instead = notADrawing(facts);
            // An empty result is returned as it is; with the file name put before it, it would
            // pass for a finished text.
            return instead.empty() ? instead : facts.file + ": " + instead;
        }
        if (facts.noun != Facts::Noun::Workbook) return {};
        if (const std::string instead = notAWorkbook(facts); !instead.empty()) return facts.file + ": " + instead;
        return {};
    default: return {};
    }
}

}  // namespace

std::string windowText(const errors::Error& failure) {
    std::string text = ownWords(failure);
    return text.empty() ? failure.what() : text;
}

// This heading and the next stand in a paragraph of their own above the reason; the three after
// them run on into it after a colon.
std::string workNotStarted(const errors::Error& reason) { return "Работа не начата.\n\n" + windowText(reason); }

std::string journalNotOpened(const errors::Error& reason) { return "Журнал не открыт.\n\n" + windowText(reason); }

std::string workbookNotSaved(const errors::Error& reason) { return "Журнал не сохранён: " + windowText(reason); }

std::string drawingNotSaved(const errors::Error& reason) { return "Чертёж не сохранён: " + windowText(reason); }

std::string drawingNotOpened(const errors::Error& reason) { return "Чертёж не открыт: " + windowText(reason); }

}  // namespace cabledraw::session
