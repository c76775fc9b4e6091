// CommonDlg over the system's own dialogs, each answered as a user would:
// a typed name, the proposed one, a cancel, a buffer too small for the
// chosen path; and the functions around the dialogs.

#include <gtest/gtest.h>

#include <optional>

#include "automation/automation_error.h"
#include "dialogs/common_dlg.h"
#include "win32/dialogs/comdlg_library.h"
#include "win32/platform/system_ansi_code_page.h"
#include "win32ui/dialog_answerer.h"
#include "win32ui/temp_folder.h"

namespace cabledraw::win32::testing {
namespace {

struct FileCase {
    const char* name;
    bool save;
    DialogAnswer answer;
    std::int32_t bufferSize;
    const char* expectedName;      // in the folder; "" when the show fails
    std::int32_t expectedError;    // 0 when it succeeds
};

const FileCase kFileCases[] = {
    {"SaveTypedName", true, {false, "chosen"}, 20000, "chosen.nnn", 0},
    {"SaveProposedName", true, {false, ""}, 20000, "default.nnn", 0},
    {"SaveCancelled", true, {true, ""}, 20000, "", dialogs::kCancelSelected},
    {"SaveBufferTooSmall", true, {false, "a-rather-long-name"}, 8, "", dialogs::kFileNameBufferTooSmall},
    {"OpenExistingFile", false, {false, "present.nnn"}, 20000, "present.nnn", 0},
    {"OpenCancelled", false, {true, ""}, 20000, "", dialogs::kCancelSelected},
};

class SystemFileDialogs : public ::testing::TestWithParam<FileCase> {
protected:
    TempFolder folder;
    ComdlgLibrary library;
    SystemAnsiCodePage codePage;
};

TEST_P(SystemFileDialogs, ShowGivesTheChosenPathOrFailsWithItsError) {
    const FileCase& c = GetParam();
    folder.write("present.nnn", "\"\r\n");
    dialogs::CommonDlg dialog(library, codePage);
    dialog.Filter = "Файлы настроек Visio (*.nnn)|*.nnn";
    dialog.DefaultExt = "nnn";
    dialog.CancelError = true;
    dialog.InitDir = folder.text();
    dialog.FileNameBufferSize = c.bufferSize;
    if (c.save) dialog.FileName = "default";

    DialogAnswerer answerer(c.answer);
    std::optional<std::int32_t> error;
    try {
        c.save ? dialog.ShowSave() : dialog.ShowOpen();
    } catch (const automation::AutomationError& e) {
        error = e.number();
    }
    ASSERT_TRUE(answerer.wait()) << "no dialog appeared";
    if (c.expectedError) {
        EXPECT_EQ(error.value_or(0), c.expectedError);
        EXPECT_EQ(dialog.FileName, c.save ? "default" : "") << "a failed show changes no field";
        return;
    }
    ASSERT_FALSE(error.has_value()) << "error " << *error;
    EXPECT_EQ(dialog.FileName, folder.text() + "\\" + c.expectedName);
    EXPECT_EQ(dialog.FileTitle, c.expectedName);
    EXPECT_EQ(dialog.FileList(), (std::vector<std::string>{folder.text(), c.expectedName}));
}

INSTANTIATE_TEST_SUITE_P(CommonDlg, SystemFileDialogs, ::testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SystemColorDialog, OkGivesTheColourItStartedWithAndCancelFails) {
    ComdlgLibrary library;
    SystemAnsiCodePage codePage;
    dialogs::CommonDlg dialog(library, codePage);
    dialog.ColorFlags = 1;  // kColorRgbInit: start from Color
    dialog.Color = 0x00336699;
    dialog.CancelError = true;
    {
        DialogAnswerer ok(DialogAnswer{false, ""});
        dialog.ShowColor();
        ASSERT_TRUE(ok.wait());
    }
    EXPECT_EQ(dialog.Color, 0x00336699);
    DialogAnswerer cancel(DialogAnswer{true, ""});
    try {
        dialog.ShowColor();
        ADD_FAILURE() << "a cancelled Color dialog must fail";
    } catch (const automation::AutomationError& e) {
        EXPECT_EQ(e.number(), dialogs::kCancelSelected);
    }
    ASSERT_TRUE(cancel.wait());
}

TEST(SystemFunctions, ForwardToTheSystem) {
    ComdlgLibrary library;
    EXPECT_EQ(library.MulDiv(10, 3, 4), MulDiv(10, 3, 4));
    EXPECT_EQ(library.MulDiv(-5, 1, 2), -3) << "halves away from zero";
    EXPECT_EQ(library.MulDiv(1, 1, 0), -1);
    dialogs::HDC screen = library.GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(library.GetDeviceCaps(screen, 90), GetDeviceCaps(static_cast<HDC>(screen), LOGPIXELSY));
    EXPECT_EQ(library.ReleaseDC(nullptr, screen), 1);

    dialogs::OSVERSIONINFOEXA extended{};
    extended.dwOSVersionInfoSize = sizeof extended;
    ASSERT_TRUE(library.GetVersionExA(&extended));
    EXPECT_EQ(extended.dwPlatformId, 2u);
    dialogs::OSVERSIONINFOA basic{};
    basic.dwOSVersionInfoSize = 1;
    EXPECT_FALSE(library.GetVersionExA(&basic)) << "a size that is neither form is refused";
}

}  // namespace
}  // namespace cabledraw::win32::testing
