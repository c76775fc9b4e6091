#include "dialogs/common_dlg.h"

#include <algorithm>
#include <cstring>

#include "automation/automation_error.h"
#include "dialogs/ansi_text.h"

namespace cabledraw::dialogs {

namespace {

constexpr DWORD kCustomFilterSize = 40;
constexpr DWORD kFileTitleSize = 1024;

[[noreturn]] void fail(std::int32_t number, const char* description) {
    throw automation::AutomationError(number, "CommonDlg", description);
}

std::string trimSpaces(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A text field of a record: null for an empty text, which leaves the
// dialog its own default (its title, the current folder, no extension).
const char* optionalText(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

// The record of the Open and Save As dialogs with the buffers it points into.
struct CommonDlg::FileRecord {
    OPENFILENAMEA ofn{};
    std::string filter;
    std::string customFilter;
    std::string file;
    std::string fileTitle;
    std::string initialDir;
    std::string title;
    std::string defaultExt;
};

CommonDlg::CommonDlg(DialogLibrary& library, const platform::AnsiCodePage& codePage)
    : library_(library), codePage_(codePage) {
    Class_Initialize();
}

void CommonDlg::CustomColors(const std::vector<std::int32_t>& colors) {
    std::copy_n(colors.begin(), std::min(colors.size(), customColors_.size()), customColors_.begin());
}

void CommonDlg::ShowOpen() { ShowFileDialog(&DialogLibrary::GetOpenFileNameA); }

void CommonDlg::ShowSave() { ShowFileDialog(&DialogLibrary::GetSaveFileNameA); }

void CommonDlg::ShowFileDialog(BOOL (DialogLibrary::*dialog)(OPENFILENAMEA*)) {
    FileRecord record;
    BuildFileRecord(record);
    if ((library_.*dialog)(&record.ofn) != 0) {
        ReadFileRecord(record);
        return;
    }
    const DWORD code = library_.CommDlgExtendedError();
    if (code == 0) {
        if (CancelError) fail(kCancelSelected, "Cancel was selected.");
        return;
    }
    if (code == kBufferTooSmallError) fail(kFileNameBufferTooSmall, "Filename buffer is too small for the selected files.");
    fail(static_cast<std::int32_t>(code), "Unexpected error.");
}

void CommonDlg::BuildFileRecord(FileRecord& record) const {
    record.filter = toAnsi(trimSpaces(Filter));
    std::replace(record.filter.begin(), record.filter.end(), '|', '\0');
    record.filter += '\0';  // with the string's own NUL, the list's end
    record.customFilter.assign(kCustomFilterSize, '\0');

    // One more NUL than the dialog is told of: a name that fills the buffer
    // still ends.
    const auto size = static_cast<std::size_t>(std::max(FileNameBufferSize, 0));
    record.file.assign(size + 1, '\0');
    const std::string name = toAnsi(FileName);
    std::memcpy(record.file.data(), name.data(), std::min(name.size(), size));

    record.fileTitle.assign(kFileTitleSize, '\0');
    record.initialDir = toAnsi(InitDir);
    record.title = toAnsi(DialogTitle);
    record.defaultExt = toAnsi(DefaultExt);

    OPENFILENAMEA& ofn = record.ofn;
    ofn.lStructSize = LongFileRecord ? kLongOpenFileNameSize : kShortOpenFileNameSize;
    ofn.hwndOwner = reinterpret_cast<HWND>(static_cast<std::intptr_t>(hWndOwner));
    ofn.lpstrFilter = record.filter.c_str();
    ofn.lpstrCustomFilter = record.customFilter.data();
    ofn.nMaxCustFilter = kCustomFilterSize;
    ofn.nFilterIndex = static_cast<DWORD>(FilterIndex);
    ofn.lpstrFile = record.file.data();
    ofn.nMaxFile = static_cast<DWORD>(size);
    ofn.lpstrFileTitle = record.fileTitle.data();
    ofn.nMaxFileTitle = kFileTitleSize;
    ofn.lpstrInitialDir = optionalText(record.initialDir);
    ofn.lpstrTitle = optionalText(record.title);
    ofn.Flags = static_cast<DWORD>(OpenFlags) | static_cast<DWORD>(Flags) | kOpenExplorer;
    ofn.lpstrDefExt = optionalText(record.defaultExt);
    if (ofn.Flags & kOpenEnableHook) ofn.lpfnHook = static_cast<HOOKPROC_ADDRESS>(static_cast<std::uint32_t>(CallBack));
    ofn.FlagsEx = static_cast<DWORD>(OpenFlagsEx);
}

void CommonDlg::ReadFileRecord(const FileRecord& record) {
    // Everything is worked out first and assigned last, so nothing is half
    // taken if a step throws.
    const OPENFILENAMEA& ofn = record.ofn;
    const std::string_view buffer(record.file.data(), ofn.nMaxFile);
    std::string fileName = fromAnsi(buffer);
    const auto fileOffset = static_cast<std::int16_t>(ofn.nFileOffset);
    const auto fileExtOffset = static_cast<std::int16_t>(ofn.nFileExtension);
    std::vector<std::string> fileList = fileList_;

    if (fileOffset > 0) {
        const auto offset = static_cast<std::size_t>(fileOffset);
        const bool oneFile = offset > buffer.size() || buffer[offset - 1] != '\0';
        if (oneFile) {
            const std::string_view folder = buffer.substr(0, std::min(offset - 1, buffer.size()));
            const std::string_view name = buffer.substr(std::min(offset, buffer.size()));
            fileList = {fromAnsi(folder), TrimAtNull(fromAnsi(name))};
            fileName = TrimAtNull(fileName);
        } else {
            std::string_view names = buffer.substr(0, buffer.find(std::string_view("\0\0", 2)));
            fileList.clear();
            for (std::size_t end; (end = names.find('\0')) != std::string_view::npos; names.remove_prefix(end + 1))
                fileList.push_back(fromAnsi(names.substr(0, end)));
            fileList.push_back(fromAnsi(names));
        }
    }

    std::string fileTitle = TrimAtNull(fromAnsi(record.fileTitle));

    FileName = std::move(fileName);
    OpenFlags = static_cast<std::int32_t>(ofn.Flags);
    Flags = static_cast<std::int32_t>(ofn.Flags);
    OpenFlagsEx = static_cast<std::int32_t>(ofn.FlagsEx);
    FileTitle = std::move(fileTitle);
    FilterIndex = static_cast<std::int32_t>(ofn.nFilterIndex);
    fileExtOffset_ = fileExtOffset;
    fileOffset_ = fileOffset;
    fileList_ = std::move(fileList);
}

void CommonDlg::Class_Initialize() {
    OSVERSIONINFOEXA extended{};
    extended.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    OSVERSIONINFOA version{};
    if (library_.GetVersionExA(&extended) != 0) {
        version = extended;
    } else {
        version.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
        library_.GetVersionExA(&version);
    }
    LongFileRecord = version.dwMajorVersion == 5 && version.dwPlatformId == kPlatformWin32Nt;
    FileNameBufferSize = 20000;
}

std::string CommonDlg::TrimAtNull(const std::string& text) { return std::string(beforeNul(text)); }

std::string CommonDlg::toAnsi(const std::string& utf8) const { return toAnsiReplacing(codePage_, utf8); }

std::string CommonDlg::fromAnsi(std::string_view ansi) const { return codePage_.toUtf8(ansi); }

}  // namespace cabledraw::dialogs
