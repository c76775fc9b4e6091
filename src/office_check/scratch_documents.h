#pragma once
// The workbook and the drawing the checks work in, made for the run and
// closed without saving at its end, also when a check throws; the user's
// active workbook, drawing, window and page are brought back after.

#include <optional>
#include <string>

#include "automation/dispatch.h"
#include "office_check/check_log.h"

namespace cabledraw::office_check {

class ScratchWorkbook {
public:
    // Remembers the user's active workbook (none when none is open), then
    // makes the scratch one with Workbooks.Add, a check of its own.
    ScratchWorkbook(automation::DispatchPtr exl, CheckLog& log);
    ScratchWorkbook(const ScratchWorkbook&) = delete;
    ScratchWorkbook& operator=(const ScratchWorkbook&) = delete;
    // Closes the scratch workbook without saving when close() has not.
    ~ScratchWorkbook();

    bool made() const { return scratch_ != nullptr; }
    // Close(SaveChanges:=False), then the user's workbook active again,
    // each a check.
    void close(CheckLog& log);

private:
    automation::DispatchPtr exl_;
    automation::DispatchPtr user_;
    std::string userName_;
    automation::DispatchPtr scratch_;
    int openBefore_ = 0;
};

class ScratchDrawing {
public:
    // Remembers the user's active window and its page (none when no
    // drawing is shown), then Documents.Add of the template, or of "" for
    // a blank drawing when there is no template or Visio refuses it; each
    // Add a check.
    ScratchDrawing(automation::DispatchPtr vis, const std::optional<std::string>& templatePath, CheckLog& log);
    ScratchDrawing(const ScratchDrawing&) = delete;
    ScratchDrawing& operator=(const ScratchDrawing&) = delete;
    ~ScratchDrawing();

    bool made() const { return scratch_ != nullptr; }
    // Saved = True and Close (Visio would otherwise ask about saving), then
    // the user's window active and showing its page again, each a check.
    void close(CheckLog& log);

private:
    bool add(const std::string& path, CheckLog& log, const std::string& expected);

    automation::DispatchPtr vis_;
    automation::DispatchPtr userWindow_;
    automation::DispatchPtr userPage_;
    std::string userDrawing_;
    std::string userPageName_;
    automation::DispatchPtr scratch_;
    int openBefore_ = 0;
};

}  // namespace cabledraw::office_check
