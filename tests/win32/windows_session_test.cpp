// The Windows program's session: the running applications through COM
// unless --office names a simulated office, and a program folder whose
// name the ANSI code page cannot hold.

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/form_model.h"
#include "app/settings_text.h"
#include "automation/automation_error.h"
#include "frontends/headless/command_line.h"
#include "session/session.h"
#include "win32/com/utf16.h"
#include "win32/dispatch_server.h"
#include "win32/platform/system_ansi_code_page.h"
#include "win32/platform/windows_services.h"
#include "win32/probe_object.h"
#include "win32/running_application.h"

namespace cabledraw::win32::testing {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the temporary folder, its name given in UTF-16.
class Folder {
public:
    explicit Folder(const std::wstring& name)
        : path_(fs::temp_directory_path() / (name + L"-" + std::to_wstring(GetCurrentProcessId()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const fs::path& path() const { return path_; }
    std::string text() const { return toUtf8(path_.wstring()); }

private:
    fs::path path_;
};

struct SessionRun {
    std::string attached;  // Excel's Name, or the error attaching it
    std::string out;
};

SessionRun runSession(WindowsServices& machine, std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    SessionRun run;
    {
        const std::vector<std::string_view> views(args.begin(), args.end());
        session::Session session(headless::parseCommandLine(views), machine, out, err);
        try {
            run.attached = session.attach("Excel.Application")->get("Name").asText();
        } catch (const automation::AutomationError& error) {
            run.attached = error.description();
        }
        EXPECT_EQ(session.finish(), 0) << err.str();
    }
    run.out = out.str();
    return run;
}

// COM starts with the machine's services, before an application can be put
// in the Running Object Table.
TEST(WindowsSession, WithoutAnOfficeAttachesToTheRunningApplicationThroughCom) {
    WindowsServices machine;
    auto log = std::make_shared<ServerLog>();
    const RunningApplication excel(L"Excel.Application", kTestExcelClsid,
                                   DispatchServer::root(std::make_shared<ProbeObject>("excel"), log));
    const SessionRun run = runSession(machine, {"--headless", "--stats"});
    EXPECT_EQ(run.attached, "excel");
    EXPECT_EQ(run.out, "calls: excel=1 visio=0\n");
}

TEST(WindowsSession, WithoutAnOfficeAndNoRunningApplicationSaysToStartIt) {
    WindowsServices machine;
    const ProgIdRegistration registered(L"Excel.Application", kTestExcelClsid);
    EXPECT_EQ(runSession(machine, {"--headless"}).attached,
              "Excel is not running: start it first (\"Excel.Application\" is attached to, never started)");
}

TEST(WindowsSession, AnOfficeStandsInForTheRunningApplications) {
    WindowsServices machine;
    auto log = std::make_shared<ServerLog>();
    const RunningApplication excel(L"Excel.Application", kTestExcelClsid,
                                   DispatchServer::root(std::make_shared<ProbeObject>("excel"), log));
    const Folder office(L"cabledraw-office");  // no excel.json: the simulated Excel does not run
    EXPECT_EQ(runSession(machine, {"--headless", "--office", office.text()}).attached,
              "Operation unavailable: no running instance of Excel.Application.");
}

// The program copied into a folder with a Russian name reads its settings
// from there, and prints them to the file its standard output goes to.
TEST(WindowsProgram, RunsFromAFolderWithACyrillicName) {
    const Folder folder(L"cabledraw-\u041F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u0430");
    fs::copy_file(toUtf16(CABLEDRAW_BINARY), folder.path() / L"cabledraw.exe");
    app::FormModel saved;
    saved.setText("Text2", "tab9");
    std::ofstream(folder.path() / L"default.nnn", std::ios::binary)
        << SystemAnsiCodePage().fromUtf8(app::settingsText(saved)).value();

    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const fs::path outFile = folder.path() / L"stdout.txt";
    HANDLE out = CreateFileW(outFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = out;
    const fs::path program = folder.path() / L"cabledraw.exe";
    std::wstring commandLine = L"\"" + program.wstring() + L"\" --headless --print-settings";
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        folder.path().c_str(), &startup, &process);
    CloseHandle(out);
    ASSERT_TRUE(started) << GetLastError();
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    std::ifstream in(outFile, std::ios::binary);
    std::stringstream printed;
    printed << in.rdbuf();
    EXPECT_EQ(status, 0u) << printed.str();
    EXPECT_NE(printed.str().find("Text2=tab9"), std::string::npos) << printed.str();
}

}  // namespace
}  // namespace cabledraw::win32::testing
