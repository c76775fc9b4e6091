#pragma once
// Ctrl+C during a run that must put things back before it ends: while a
// request is watched the interrupt only asks, and the run looks when it
// can stop. A second Ctrl+C ends the program as usual.

namespace cabledraw::platform {

class InterruptRequest {
public:
    InterruptRequest();
    InterruptRequest(const InterruptRequest&) = delete;
    InterruptRequest& operator=(const InterruptRequest&) = delete;
    ~InterruptRequest();

    // Whether Ctrl+C was pressed since the watch began.
    bool requested() const;
};

}  // namespace cabledraw::platform
