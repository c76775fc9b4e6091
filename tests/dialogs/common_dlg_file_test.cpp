/*
 * Checks how CommonDlg shows the system's Open and Save dialogs, with RecordingLibrary in the
 * place of the system. A test sets public fields and calls ShowOpen or ShowSave; the library keeps
 * the record it was handed in seenFile, where the test checks the way in. For the way back,
 * fillFile writes into the record as a dialog would, and the fields are checked after the show. A
 * result of 0 makes the show end without a choice, with extendedError giving the cause. Text is
 * UTF-8 in the fields and Windows-1251 in the record.
 */
#include "dialogs/common_dlg.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "automation/automation_error.h"
#include "recording_library.h"

namespace cabledraw::dialogs {
namespace {

using testing::putFileBuffer;
using testing::RecordingLibrary;

using namespace std::string_literals;

const platform::Windows1251 kCodePage;

TEST(CommonDlgFields, StartAtTheirInitialValues) {
    RecordingLibrary library;
    const CommonDlg dlg(library, kCodePage);
    EXPECT_EQ(dlg.FileNameBufferSize, 20000);
    EXPECT_EQ(dlg.FileName, "");
    EXPECT_EQ(dlg.FilterIndex, 0);
    EXPECT_FALSE(dlg.CancelError);
    EXPECT_EQ(dlg.FontSize, 0.0f);
    EXPECT_TRUE(dlg.FileList().empty());
    EXPECT_EQ(dlg.CustomColors(), (std::array<std::int32_t, 16>{}));
}

struct FilterCase {
    const char* name;
    const char* filter;
    std::string expected;  // as the dialog gets it, the list's closing NUL included
};

// Each | becomes a NUL, and two more NULs close the list, even an empty one; spaces are trimmed at
// both ends of the filter. The s suffix keeps the NULs, at which a plain literal would be cut
// short.
const FilterCase kFilterCases[] = {
    {"settings", "Файлы настроек Visio (*.nnn)|*.nnn",
     "\xD4\xE0\xE9\xEB\xFB \xED\xE0\xF1\xF2\xF0\xEE\xE5\xEA Visio (*.nnn)\0*.nnn\0\0"s},
    {"spaces_trimmed", "  Text|*.txt   ", "Text\0*.txt\0\0"s},
    {"two_pairs", "A|*.a|B|*.b;*.c", "A\0*.a\0B\0*.b;*.c\0\0"s},
    {"empty", "", "\0\0"s},
};

class CommonDlgFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(CommonDlgFilter, ReachesTheDialogWithNuls) {
    RecordingLibrary library;
    CommonDlg dlg(library, kCodePage);
    dlg.Filter = GetParam().filter;
    dlg.ShowSave();
    ASSERT_TRUE(library.seenFile);
    EXPECT_EQ(library.seenFile->filter, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommonDlgFilter, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommonDlgFileRecord, CarriesTheCallersFields) {
    RecordingLibrary library;
    CommonDlg dlg(library, kCodePage);
    dlg.FileName = "default";
    dlg.InitDir = "C:\\Программа\\";
    dlg.DefaultExt = "nnn";
    dlg.OpenFlags = 0x4;
    dlg.Flags = 0x800;
    dlg.OpenFlagsEx = 1;
    dlg.FilterIndex = 2;
    dlg.CallBack = 0x1234;
    dlg.ShowSave();
    ASSERT_TRUE(library.seenFile);
    const auto& seen = *library.seenFile;
    EXPECT_EQ(seen.fileBuffer.size(), 20000u);
    // The literal with the s suffix is 8 bytes, its closing NUL included; the next line checks
    // that the other 19992 are NUL too.
    EXPECT_EQ(seen.fileBuffer.substr(0, 8), "default\0"s);
    EXPECT_EQ(seen.fileBuffer.find_first_not_of('\0', 8), std::string::npos);
    EXPECT_EQ(seen.customFilter, std::string(40, '\0'));
    EXPECT_EQ(seen.titleBufferSize, 1024u);
    EXPECT_EQ(seen.initialDir, std::optional<std::string>("C:\\\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0\\"));
    EXPECT_EQ(seen.defaultExt, std::optional<std::string>("nnn"));
    EXPECT_EQ(seen.title, std::nullopt) << "an empty DialogTitle leaves the system's title";
    // Flags and OpenFlags are joined: 0x4 | 0x800 is 0x804. The show adds 0x80000 itself.
    EXPECT_EQ(seen.flags, 0x80804u);
    EXPECT_EQ(seen.flagsEx, 1u);
    EXPECT_EQ(seen.filterIndex, 2u);
    EXPECT_EQ(seen.hook, 0u) << "no hook without the hook flag";
    EXPECT_EQ(library.saveCalls, 1);
    EXPECT_EQ(library.openCalls, 0);
}

TEST(CommonDlgFileRecord, HandsOverTheHookOnlyWithTheHookFlag) {
    RecordingLibrary library;
    CommonDlg dlg(library, kCodePage);
    dlg.CallBack = 0x1234;
    // 0x20 is the hook flag; set in Flags, it lets CallBack through as the hook. The test above
    // sets the same CallBack without it, and the record gets 0.
    dlg.Flags = 0x20;
    dlg.ShowOpen();
    ASSERT_TRUE(library.seenFile);
    EXPECT_EQ(library.seenFile->hook, 0x1234u);
    EXPECT_EQ(library.openCalls, 1);
}

TEST(CommonDlgFileRecord, CutsANameLongerThanTheBuffer) {
    RecordingLibrary library;
    CommonDlg dlg(library, kCodePage);
    dlg.FileNameBufferSize = 4;
    dlg.FileName = "default";
    dlg.ShowOpen();
    ASSERT_TRUE(library.seenFile);
    // All four bytes go to the name, with no closing NUL.
    EXPECT_EQ(library.seenFile->fileBuffer, "defa");
}

struct VersionCase {
    const char* name;
    testing::OsVersion version;
    DWORD expectedSize;
};

// Among these systems the long record goes to NT with major version 5 alone: 5.1 and 5.0 on
// kPlatformWin32Nt get it, 6.0 does not, and 5.0 on another platform does not either.
const VersionCase kVersionCases[] = {
    {"xp_long", {5, 1, kPlatformWin32Nt, false}, kLongOpenFileNameSize},
    {"w2000_long", {5, 0, kPlatformWin32Nt, false}, kLongOpenFileNameSize},
    {"basic_record_after_extended_fails", {5, 1, kPlatformWin32Nt, true}, kLongOpenFileNameSize},
    {"vista_short", {6, 0, kPlatformWin32Nt, false}, kShortOpenFileNameSize},
    {"nine_x_short", {4, 10, 1, false}, kShortOpenFileNameSize},
    {"major_5_not_nt_short", {5, 0, 1, false}, kShortOpenFileNameSize},
};

class CommonDlgRecordSize : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CommonDlgRecordSize, FollowsTheSystemVersion) {
    RecordingLibrary library;
    library.version = GetParam().version;
    CommonDlg dlg(library, kCodePage);
    dlg.ShowOpen();
    ASSERT_TRUE(library.seenFile);
    EXPECT_EQ(library.seenFile->structSize, GetParam().expectedSize);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommonDlgRecordSize, ::testing::ValuesIn(kVersionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the dialog leaves in the record, and what FileName and FileList have to be afterwards. The
// offsets are 0-based positions in the buffer's bytes, not in the UTF-8 text.
struct ChosenCase {
    const char* name;
    std::string buffer;  // what the dialog leaves in lpstrFile
    WORD fileOffset;
    WORD fileExtension;
    const char* title;
    std::string expectedFileName;
    bool wholeBuffer;  // FileName is the whole buffer: expectedFileName, then NULs
    std::vector<std::string> expectedList;
};

// In one_file the name starts at byte 7 and its extension at 9; the folder is what stands before
// the separator at 6. drive_root gives C: without its backslash. The Cyrillic folder takes one
// byte a letter, so its file name starts at 9. In two_files a NUL stands at 6 in place of the
// backslash, and each name after it becomes an entry of the list.
const ChosenCase kChosenCases[] = {
    {"one_file", "C:\\dir\\a.nnn", 7, 9, "a.nnn", "C:\\dir\\a.nnn", false, {"C:\\dir", "a.nnn"}},
    {"drive_root", "C:\\a.nnn", 3, 5, "a.nnn", "C:\\a.nnn", false, {"C:", "a.nnn"}},
    {"cyrillic", "C:\\\xCF\xE0\xEF\xEA\xE0\\\xF4.nnn", 9, 11, "\xF4.nnn", "C:\\Папка\\ф.nnn", false,
     {"C:\\Папка", "ф.nnn"}},
    {"two_files", "C:\\dir\0a.nnn\0b.nnn\0\0"s, 7, 0, "", "C:\\dir\0a.nnn\0b.nnn"s,
     true, {"C:\\dir", "a.nnn", "b.nnn"}},
    // The list of the show before stays.
    {"no_offset", "a.nnn", 0, 2, "a.nnn", "a.nnn", true, {"X:", "old"}},
};

class CommonDlgChosenFile : public ::testing::TestWithParam<ChosenCase> {};

TEST_P(CommonDlgChosenFile, IsReadFromTheRecord) {
    const auto& c = GetParam();
    RecordingLibrary library;
    CommonDlg dlg(library, kCodePage);
    // A first show fills the list with X: and old, so that no_offset can tell a list left alone
    // from one that was emptied.
    library.fillFile = [](OPENFILENAMEA& r) {
        putFileBuffer(r, "X:\\old");
        r.nFileOffset = 3;
    };
    dlg.ShowOpen();
    library.fillFile = [&](OPENFILENAMEA& r) {
        putFileBuffer(r, c.buffer);
        std::strcpy(r.lpstrFileTitle, c.title);
        r.nFileOffset = c.fileOffset;
        r.nFileExtension = c.fileExtension;
        r.nFilterIndex = 3;
        r.Flags = 0x80400;
        r.FlagsEx = 1;
    };
    dlg.ShowOpen();
    if (c.wholeBuffer) {
        ASSERT_EQ(dlg.FileName.size(), 20000u);
        EXPECT_EQ(dlg.FileName.substr(0, c.expectedFileName.size()), c.expectedFileName);
        EXPECT_EQ(dlg.FileName.find_first_not_of('\0', c.expectedFileName.size()), std::string::npos);
    } else {
        EXPECT_EQ(dlg.FileName, c.expectedFileName);
    }
    EXPECT_EQ(dlg.FileList(), c.expectedList);
    EXPECT_EQ(dlg.FileTitle, kCodePage.toUtf8(c.title));
    EXPECT_EQ(dlg.FileOffset(), c.fileOffset);
    EXPECT_EQ(dlg.FileExtOffset(), c.fileExtension);
    EXPECT_EQ(dlg.FilterIndex, 3);
    // The flags that come back go to both fields, so the next show starts from them.
    EXPECT_EQ(dlg.Flags, 0x80400);
    EXPECT_EQ(dlg.OpenFlags, 0x80400);
    EXPECT_EQ(dlg.OpenFlagsEx, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommonDlgChosenFile, ::testing::ValuesIn(kChosenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every public field, to tell whether a show changed any.
auto publicFields(const CommonDlg& d) {
    // make_tuple copies the values, the list too, so a later show cannot alter the snapshot. A
    // field missing from the tuple would change unnoticed.
    return std::make_tuple(d.FileNameBufferSize, d.DefaultExt, d.DialogTitle, d.FileName, d.FileTitle, d.Filter,
                           d.FilterIndex, d.InitDir, d.Color, d.hWndOwner, d.FontScript, d.FontStyle, d.Min, d.Max,
                           d.FontColor, d.Flags, d.FontFlags, d.ColorFlags, d.OpenFlags, d.OpenFlagsEx, d.CallBack,
                           d.FontName, d.CancelError, d.FontItalic, d.FontBold, d.FontWeight, d.FontSize,
                           d.FontStrikeThrough, d.FontUnderline, d.FileList(), d.FileOffset(), d.FileExtOffset());
}

// Moves fields away from their initial values, so that a failed show that cleared them would be
// noticed as well as one that filled them: FilterIndex is 1 and FontSize 12.5, where both start at
// 0.
void setEveryField(CommonDlg& d, bool cancelError) {
    d.DefaultExt = "nnn";
    d.DialogTitle = "Сохранить";
    d.FileName = "default";
    d.FileTitle = "title";
    d.Filter = "A|*.a";
    d.FilterIndex = 1;
    d.InitDir = "C:\\";
    d.Color = 0x102030;
    d.FontScript = 204;
    d.FontStyle = "Bold";
    d.Min = 6;
    d.Max = 72;
    d.FontColor = 0xFF;
    d.Flags = 0x4;
    d.FontFlags = 0x100;
    d.ColorFlags = 0x1;
    d.OpenFlags = 0x8;
    d.OpenFlagsEx = 1;
    d.FontName = "Arial";
    d.CancelError = cancelError;
    d.FontItalic = true;
    d.FontBold = true;
    d.FontWeight = 600;
    d.FontSize = 12.5f;
    d.FontUnderline = true;
}

struct FailureCase {
    const char* name;
    bool cancelError;
    DWORD extendedError;
    std::optional<std::int32_t> expectedNumber;  // nothing: the show returns normally
    const char* expectedDescription;
};

// An extended error of 0 means cancel, which is an error only with CancelError true. The other
// codes are errors even with it false, as 0x3003 and 0x3002 show: 0x3003 gets a number and text of
// its own, while 0x0001 and 0x3002 keep their code as the number.
const FailureCase kFailureCases[] = {
    {"cancel_without_cancel_error", false, 0, std::nullopt, ""},
    {"cancel_with_cancel_error", true, 0, 32755, "Cancel was selected."},
    {"buffer_too_small", false, 0x3003, 20476, "Filename buffer is too small for the selected files."},
    {"struct_size", true, 0x0001, 1, "Unexpected error."},
    {"invalid_file_name", false, 0x3002, 0x3002, "Unexpected error."},
};

class CommonDlgFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(CommonDlgFailure, ChangesNoField) {
    const auto& c = GetParam();
    // The library and the dialog are made anew for each method, so that nothing carries over from
    // ShowOpen to ShowSave.
    for (auto show : {&CommonDlg::ShowOpen, &CommonDlg::ShowSave}) {
        RecordingLibrary library;
        CommonDlg dlg(library, kCodePage);
        setEveryField(dlg, c.cancelError);
        const auto before = publicFields(dlg);
        library.result = 0;
        library.extendedError = c.extendedError;
        // A dialog that scribbles on its record before failing changes nothing either.
        library.fillFile = [](OPENFILENAMEA& r) {
            putFileBuffer(r, "C:\\x.nnn");
            r.nFileOffset = 3;
            r.Flags = 0xFFFF;
        };
        // Keeps a copy of the error past the catch, so that the field comparison at the end runs
        // for both outcomes.
        std::optional<automation::AutomationError> failure;
        try {
            (dlg.*show)();
        } catch (const automation::AutomationError& error) {
            failure = error;
        }
        if (c.expectedNumber) {
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->number(), *c.expectedNumber);
            EXPECT_EQ(failure->description(), c.expectedDescription);
            EXPECT_EQ(failure->source(), "CommonDlg");
        } else {
            EXPECT_FALSE(failure.has_value()) << failure->description();
        }
        EXPECT_EQ(publicFields(dlg), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommonDlgFailure, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cabledraw::dialogs
