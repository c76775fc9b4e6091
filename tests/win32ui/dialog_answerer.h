#pragma once
// Answers the next common dialog of a process as a user would: waits on a
// thread of its own for the dialog window to appear, types a file name into
// it (for the file dialogs) and presses OK, or presses Cancel.

#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace cabledraw::win32::testing {

struct DialogAnswer {
    bool cancel = false;
    std::string fileName;  // UTF-8; empty: leave the proposed name
};

class DialogAnswerer {
public:
    explicit DialogAnswerer(DialogAnswer answer, DWORD processId = GetCurrentProcessId(),
                            std::chrono::milliseconds patience = std::chrono::seconds(20));
    ~DialogAnswerer();  // waits for the thread
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;

    // Waits until the dialog was answered or the patience ran out; true when
    // answered. The dialog's title, once found.
    bool wait();
    std::string title() const { return title_; }
    // A message box's text, once found.
    std::string text() const { return text_; }

private:
    void run();

    DialogAnswer answer_;
    DWORD processId_;
    std::chrono::milliseconds patience_;
    std::atomic<bool> answered_{false};
    std::string title_;
    std::string text_;
    std::thread thread_;
};

// The visible dialog window (class "#32770") of the process, or null.
HWND findDialog(DWORD processId);

}  // namespace cabledraw::win32::testing
