#include "dialogs/scripted_dialog_library.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

#include "dialogs/ansi_text.h"
#include "dialogs/file_record_io.h"
#include "platform/ascii_case.h"
#include "platform/utf8_path.h"

namespace cabledraw::dialogs {

namespace {

namespace fs = std::filesystem;

// What ends a folder in a path here: Windows takes both slashes.
#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\";
#else
constexpr std::string_view kSeparators = "/";
#endif

// The names of an answer typed as "a" "b" ...; nothing when it is not one.
std::vector<std::string> quotedNames(const std::string& answer) {
    std::vector<std::string> names;
    std::size_t pos = answer.find_first_not_of(' ');
    if (pos == std::string::npos || answer[pos] != '"') return names;
    while (pos != std::string::npos && answer[pos] == '"') {
        const std::size_t close = answer.find('"', pos + 1);
        if (close == std::string::npos) return {};
        names.push_back(answer.substr(pos + 1, close - pos - 1));
        pos = answer.find_first_not_of(' ', close + 1);
    }
    if (pos != std::string::npos) return {};
    return names;
}

// `name` with the default extension when its last part has none.
std::string withDefaultExtension(std::string name, const std::string& defaultExt) {
    const std::size_t nameStart = name.find_last_of(kSeparators) + 1;
    if (!defaultExt.empty() && name.find('.', nameStart) == std::string::npos) name += "." + defaultExt;
    return name;
}

std::string extensionOf(std::string_view path) {
    const std::size_t nameStart = path.find_last_of(kSeparators) + 1;
    const std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos || dot < nameStart ? std::string() : std::string(path.substr(dot + 1));
}

}  // namespace

ScriptedDialogLibrary::ScriptedDialogLibrary(std::deque<std::string>& answers, std::ostream& out,
                                             const platform::AnsiCodePage& codePage)
    : answers_(answers), out_(out), codePage_(codePage) {}

BOOL ScriptedDialogLibrary::GetOpenFileNameA(OPENFILENAMEA* record) { return showFileDialog(record, "open"); }

BOOL ScriptedDialogLibrary::GetSaveFileNameA(OPENFILENAMEA* record) { return showFileDialog(record, "save"); }

BOOL ScriptedDialogLibrary::ChooseColorA(CHOOSECOLORA* record) {
    setExtendedError(record == nullptr || record->lStructSize != kColorRecordSize ? kStructSizeError : 0);
    return 0;
}

BOOL ScriptedDialogLibrary::ChooseFontA(CHOOSEFONTA* record) {
    setExtendedError(record == nullptr || record->lStructSize != kFontRecordSize ? kStructSizeError : 0);
    return 0;
}

BOOL ScriptedDialogLibrary::showFileDialog(OPENFILENAMEA* record, const char* kind) {
    setExtendedError(0);
    if (record == nullptr || !validFileRecordSize(*record)) {
        setExtendedError(kStructSizeError);
        return 0;
    }
    out_ << "dialog: " << kind << std::endl;
    if (answers_.empty()) return 0;
    const std::string answer = answers_.front();
    answers_.pop_front();
    if (answer == "cancel") return 0;
    return choose(*record, answer) ? 1 : 0;
}

bool ScriptedDialogLibrary::choose(OPENFILENAMEA& record, const std::string& answer) {
    std::string folder = codePage_.toUtf8(recordText(record.lpstrInitialDir));
    if (folder.empty()) folder = platform::utf8FromPath(fs::current_path());
    const std::string defaultExt = codePage_.toUtf8(recordText(record.lpstrDefExt));

    std::vector<std::string> names;
    if (answer == "accept") names = {codePage_.toUtf8(proposedName(record))};
    else if (record.Flags & kOpenAllowMultiSelect) names = quotedNames(answer);
    if (names.empty()) names = {answer};
    if (std::any_of(names.begin(), names.end(), [](const std::string& name) { return name.empty(); })) return false;

    std::vector<std::string> paths;
    for (const auto& name : names)
        paths.push_back(withDefaultExtension(
            platform::utf8FromPath((platform::pathFromUtf8(folder) / platform::pathFromUtf8(name)).lexically_normal()),
            defaultExt));

    record.nFilterIndex = reportedFilterIndex(record.nFilterIndex, filterPairs(record.lpstrFilter).size());
    const bool differentExtension = !defaultExt.empty() && !platform::equalsIgnoringAsciiCase(extensionOf(paths.front()), defaultExt);
    record.Flags = differentExtension ? record.Flags | kOpenExtensionDifferent : record.Flags & ~kOpenExtensionDifferent;

    DWORD error = 0;
    if (paths.size() == 1) {
        const std::string path = toAnsiReplacing(codePage_, paths.front());
        error = writeChosenFile(record, path, path.find_last_of(kSeparators) + 1);
    } else {
        std::vector<std::string> chosenNames;
        for (const auto& path : paths)
            chosenNames.push_back(
                toAnsiReplacing(codePage_, platform::utf8FromPath(platform::pathFromUtf8(path).filename())));
        const std::string chosenFolder =
            toAnsiReplacing(codePage_, platform::utf8FromPath(platform::pathFromUtf8(paths.front()).parent_path()));
        error = writeChosenFiles(record, chosenFolder, chosenNames);
    }
    setExtendedError(error);
    return error == 0;
}

}  // namespace cabledraw::dialogs
