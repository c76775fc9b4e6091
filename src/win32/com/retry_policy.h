#pragma once
// Calls that an application turned away without carrying them out, and
// that may well go through a moment later: a busy application (a dialog
// box open, a cell being edited) and the clipboard still held by another
// program right after a Copy, when PasteSpecial or the next Copy comes.
// Such a call is tried again at an interval until a time budget, counted
// from its first attempt, is spent; then it fails with its last error.
// The message filter and the Dispatch share one policy, so the budget is
// not spent twice over.

#include <windows.h>

#include <chrono>
#include <optional>
#include <vector>

namespace cabledraw::win32 {

struct RetryPolicy {
    std::chrono::milliseconds budget{10000};
    std::chrono::milliseconds interval{250};
    std::vector<HRESULT> transient = {
        static_cast<HRESULT>(0x80010001),  // RPC_E_CALL_REJECTED
        static_cast<HRESULT>(0x8001010A),  // RPC_E_SERVERCALL_RETRYLATER
        static_cast<HRESULT>(0x800AC472),  // Excel's own "busy": a cell being edited, a dialog open
        static_cast<HRESULT>(0x800401D0),  // CLIPBRD_E_CANT_OPEN
        static_cast<HRESULT>(0x800401D1),  // CLIPBRD_E_CANT_EMPTY
        static_cast<HRESULT>(0x800401D2),  // CLIPBRD_E_CANT_SET
        static_cast<HRESULT>(0x800401D4),  // CLIPBRD_E_CANT_CLOSE
    };

    bool isTransient(HRESULT code) const;

    // The wait before the next attempt when `elapsed` since the first one
    // leaves room for it; nothing when the call has to fail now.
    std::optional<std::chrono::milliseconds> nextWait(std::chrono::milliseconds elapsed) const;
};

}  // namespace cabledraw::win32
