#include "app/settings_commands.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "app/control_table.h"
#include "app/settings_apply.h"
#include "app/settings_file.h"
#include "app/settings_text.h"
#include "automation/automation_error.h"
#include "dialogs/common_dlg.h"
#include "platform/program_folder.h"
#include "platform/utf8_path.h"

namespace cabledraw::app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSettingsExtension = "nnn";

// A file beside the target that only this save uses, removed again unless
// it has replaced the target.
class TemporaryFile {
public:
    // Creates it, as a copy of `templateFile` when one is given; fails with
    // SettingsFileError.
    TemporaryFile(const fs::path& target, const fs::path* templateFile) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            fs::path candidate = target;
            candidate += ".~" + std::to_string(attempt) + ".tmp";
            if (tryCreate(candidate, templateFile)) {
                path_ = std::move(candidate);
                return;
            }
        }
        throw SettingsFileError("no free temporary name beside " + platform::utf8FromPath(target));
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (path_.empty()) return;
        std::error_code ignored;  // nothing more can be done about a file that will not go
        fs::remove(path_, ignored);
    }

    const fs::path& path() const { return path_; }

    // Moves it over `target`, which it then is.
    void replace(const fs::path& target) {
        std::error_code error;
        fs::rename(path_, target, error);
        if (error)
            throw SettingsFileError("cannot replace " + platform::utf8FromPath(target) + ": " + error.message());
        path_.clear();
    }

private:
    // False when the name is taken.
    static bool tryCreate(const fs::path& candidate, const fs::path* templateFile) {
        if (templateFile) {
            std::error_code error;
            if (fs::copy_file(*templateFile, candidate, error)) return true;
            if (error == std::errc::file_exists) return false;
            throw SettingsFileError("cannot copy " + platform::utf8FromPath(*templateFile) + " to " +
                                    platform::utf8FromPath(candidate) + ": " + error.message());
        }
        if (std::FILE* file = platform::createNewFile(candidate)) {
            std::fclose(file);
            return true;
        }
        if (errno == EEXIST) return false;
        throw SettingsFileError("cannot create " + platform::utf8FromPath(candidate) + ": " +
                                std::generic_category().message(errno));
    }

    fs::path path_;
};

void writeWhole(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw SettingsFileError("cannot open " + platform::utf8FromPath(path));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    out.close();
    if (!out) throw SettingsFileError("cannot write " + platform::utf8FromPath(path));
}

// Writes `bytes` as the whole content of `target`. A new target is made from
// `templateFile` first. Fails with SettingsFileError, leaving the target as
// it was and no temporary file behind.
void replaceSettingsFile(const fs::path& target, const std::string& bytes, const fs::path& templateFile) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    const bool exists = status.type() != fs::file_type::not_found;
    if (error && exists)
        throw SettingsFileError("cannot look at " + platform::utf8FromPath(target) + ": " + error.message());
    if (exists) {
        if (!fs::is_regular_file(status)) throw SettingsFileError(platform::utf8FromPath(target) + " is not a file");
        // A file the user may not write is not replaced behind their back.
        if (!std::ofstream(target, std::ios::binary | std::ios::app))
            throw SettingsFileError("cannot open " + platform::utf8FromPath(target));
    }

    TemporaryFile temporary(target, exists ? nullptr : &templateFile);
    writeWhole(temporary.path(), bytes);
    if (exists) {
        fs::permissions(temporary.path(), status.permissions(), error);
        if (error) throw SettingsFileError("cannot set the permissions of " + platform::utf8FromPath(temporary.path()));
    }
    temporary.replace(target);
}

// A settings file that cannot be read or written, and a dialog that failed
// or was cancelled, are what the settings commands expect and report; any
// other exception is a fault of the program and passes on.
std::string failureOf(const char* button, const std::runtime_error& failure) {
    return controlEntry(button).caption + ": " + failure.what();
}

}  // namespace

void Command4_Click(Form1& form, platform::Platform& platform) {
    dialogs::CommonDlg dialog(platform.dialogLibrary(), platform.ansiCodePage());
    dialog.Filter = "Файлы настроек Visio (*.nnn)|*.nnn";
    dialog.DefaultExt = kSettingsExtension;
    dialog.CancelError = true;
    try {
        const std::string folder = platform.programFolder();
        dialog.InitDir = platform::joinProgramFolder(folder, "");
        dialog.FileName = "default";
        dialog.ShowSave();
        const fs::path target = platform::pathFromUtf8(dialog.FileName);
        const std::string bytes = encodeSettingsText(settingsText(form.controls), platform.ansiCodePage());
        replaceSettingsFile(target, bytes,
                            platform::pathFromUtf8(platform::joinProgramFolder(folder, kSettingsTemplateFile)));
    } catch (const SettingsFileError& failure) {
        platform.reportFailure(failureOf("Command4", failure), platform::FailureDisplay::Silent);
        platform.showMessage(kSettingsNotSaved);
    } catch (const automation::AutomationError& failure) {
        platform.reportFailure(failureOf("Command4", failure), platform::FailureDisplay::Silent);
        platform.showMessage(kSettingsNotSaved);
    }
}

void Command5_Click(Form1& form, platform::Platform& platform) {
    dialogs::CommonDlg dialog(platform.dialogLibrary(), platform.ansiCodePage());
    dialog.Filter = "Файл настроек Visio (*.nnn)|*.nnn";
    dialog.DefaultExt = kSettingsExtension;
    dialog.CancelError = true;
    const std::string folder = platform::joinProgramFolder(platform.programFolder(), "");
    try {
        dialog.InitDir = folder;
        dialog.ShowOpen();
        const SettingsLines lines = readSettingsFile(platform::pathFromUtf8(dialog.FileName), platform.ansiCodePage());
        const ApplyResult applied =
            applySettingsLines(lines, form.controls, platform.numberLocale(), ApplyPolicy::StopAtFirstUnappliable);
        if (!applied.complete())
            platform.reportFailure(controlEntry("Command5").caption + ": setting " + std::to_string(applied.unapplied.front()) +
                                       " cannot be applied; it and the later ones were not loaded",
                                   platform::FailureDisplay::Silent);
    } catch (const SettingsFileError& failure) {
        platform.reportFailure(failureOf("Command5", failure), platform::FailureDisplay::Silent);
    } catch (const automation::AutomationError& failure) {
        platform.reportFailure(failureOf("Command5", failure), platform::FailureDisplay::Silent);
    }
}

}  // namespace cabledraw::app
