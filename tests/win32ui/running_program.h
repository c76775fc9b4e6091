#pragma once
// The built program copied alone into a folder of its own (its program
// folder) and started there with its window, its standard output kept.

#include <windows.h>

#include <string>
#include <vector>

#include "win32ui/temp_folder.h"

namespace cabledraw::win32::testing {

class RunningProgram {
public:
    // What the start waits for: the program's window, or nothing (a run that
    // cannot start shows no window).
    enum class Awaiting { Window, Nothing };

    // Starts the program with `args` and waits for its window; fails the
    // calling test when it does not appear.
    explicit RunningProgram(const std::vector<std::string>& args, Awaiting awaiting = Awaiting::Window);
    ~RunningProgram();  // ends a program still running
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    const TempFolder& folder() const { return folder_; }
    DWORD processId() const { return process_.dwProcessId; }
    HWND window() const { return window_; }
    // The control whose caption or text is `caption`, or null.
    HWND control(const std::string& caption) const;
    // The window that has the program's keyboard focus.
    HWND focus() const;

    // Waits for the program to end; its exit status, or -1 when it still
    // runs after `milliseconds`.
    int waitForExit(DWORD milliseconds);
    // What it printed on standard output (once it has ended).
    std::string output() const { return folder_.read("stdout.txt"); }

private:
    TempFolder folder_;
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

}  // namespace cabledraw::win32::testing
