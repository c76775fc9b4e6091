// cabledraw: the window, or with --headless the same run without one.

#include <exception>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "errors/error.h"
#include "frontends/headless/command_line.h"
#include "frontends/headless/office_check_run.h"
#include "frontends/headless/run_headless.h"
#include "session/program_fault.h"
#include "session/session.h"
#ifdef CABLEDRAW_HAVE_QT
#include "frontends/qt/display_check.h"
#include "frontends/qt/run_window.h"
#include "frontends/qt/start_failure.h"
#endif
#ifdef _WIN32
#include <string>

#include "win32/platform/parent_console.h"
#include "win32/platform/utf8_command_line.h"
#include "win32/platform/windows_services.h"
#include "win32/window/run_window.h"
#include "win32/window/start_failure.h"
#else
#include "platform/posix_services.h"
#endif

namespace {

constexpr std::string_view kUsage =
    "usage: cabledraw [--headless] [--office DIR] [--set NAME=VALUE] [--click NAME] [--answer VALUE]\n"
    "                 [--print-settings] [--stats] [--fail-at N] [--render DIR] [--locale NAME]\n"
    "                 [--workbook FILE.xlsx | FILE.xlsx] [--drawing FILE.vsdx] [--stencil FILE.vssx]\n"
    "       cabledraw --check-office [--report FILE] [--office DIR] [--locale NAME]\n";

// COM, when it is the machine's, starts on this thread: the window's.
std::unique_ptr<cabledraw::platform::MachineServices> thisMachine() {
#ifdef _WIN32
    return std::make_unique<cabledraw::win32::WindowsServices>();
#else
    return std::make_unique<cabledraw::platform::PosixServices>();
#endif
}

}  // namespace

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
    using namespace cabledraw::headless;
    using cabledraw::session::Options;
    using cabledraw::session::Session;
    using cabledraw::session::SessionError;
#ifdef _WIN32
    cabledraw::win32::useParentConsole();
    cabledraw::win32::useUtf8Console();
    const std::vector<std::string> utf8 = cabledraw::win32::utf8Arguments();
    const std::vector<std::string_view> args(utf8.begin() + (utf8.empty() ? 0 : 1), utf8.end());
#else
    const std::vector<std::string_view> args(argv + 1, argv + argc);
#endif
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    [[maybe_unused]] bool windowed = false;
    try {
        Options options = parseCommandLine(args);
        windowed = !options.headless && !options.checkOffice;
#if !defined(CABLEDRAW_HAVE_QT) && !defined(_WIN32)
        if (windowed) throw UsageError("this build has no window; run it with --headless");
#elif defined(CABLEDRAW_HAVE_QT)
        if (windowed) cabledraw::qt::requireDisplay(argc, argv);
#endif
        const std::unique_ptr<cabledraw::platform::MachineServices> machine = thisMachine();
#ifdef CABLEDRAW_HAVE_QT
        if (windowed) return cabledraw::qt::runWindow(std::move(options), *machine, std::cout, std::cerr, argc, argv);
#endif
        Session session(std::move(options), *machine, std::cout, std::cerr);
        if (session.options().checkOffice) return runOfficeCheck(session);
#ifdef _WIN32
        if (!session.options().headless) return cabledraw::win32::runWindow(session);
#endif
        return runHeadless(session);
    } catch (const UsageError& e) {
        std::cerr << "cabledraw: " << e.what() << '\n' << kUsage;
        return 2;
    } catch (const SessionError& e) {
        std::cerr << "cabledraw: " << e.what() << '\n';
#ifdef CABLEDRAW_HAVE_QT
        // The display was checked before the session opened anything.
        if (windowed) cabledraw::qt::showStartFailure(argc, argv, e);
#elif defined(_WIN32)
        if (windowed) cabledraw::win32::showStartFailure(e);
#endif
        return 2;
    } catch (const cabledraw::errors::Error& e) {
        // The machine's services could not start, or there is no display.
        std::cerr << "cabledraw: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << cabledraw::session::programFaultLine(e.what()) << std::endl;
        return cabledraw::session::kProgramFaultStatus;
    }
}
