#include "app/settings_commands.h"

#include <stdexcept>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/control_table.h"
#include "app/settings_apply.h"
#include "app/settings_file.h"
#include "app/settings_text.h"
#include "automation/automation_error.h"
#include "dialogs/common_dlg.h"
#include "platform/file_commit.h"
#include "platform/program_folder.h"
#include "platform/utf8_path.h"

namespace cabledraw::app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSettingsExtension = "nnn";

// Writes `bytes` as the whole content of `target`, as every file the
// program writes is replaced (see platform::FileCommit). A new target needs
// `templateFile`, which a new settings file starts as a copy of, although
// its content is replaced at once. Fails with SettingsFileError, leaving
// the target as it was and no temporary file behind.
void replaceSettingsFile(const fs::path& target, const std::string& bytes, const fs::path& templateFile) {
    std::error_code error;
    if (!fs::exists(target, error)) {
        try {
            readSettingsBytes(templateFile);
        } catch (const SettingsFileError&) {
            throw SettingsFileError(errors::Kind::Io, "cannot copy " + platform::utf8FromPath(templateFile) + " to " +
                                    platform::utf8FromPath(target));
        }
    }
    try {
        platform::FileCommit commit;
        commit.stage(target, bytes);
        commit.commit();
    } catch (const platform::FileCommitError& failure) {
        throw SettingsFileError(failure);
    }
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
