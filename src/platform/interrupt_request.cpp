#include "platform/interrupt_request.h"

#include <csignal>

namespace cabledraw::platform {

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void askToStop(int) {
    interrupted = 1;
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace

InterruptRequest::InterruptRequest() {
    interrupted = 0;
    std::signal(SIGINT, askToStop);
}

InterruptRequest::~InterruptRequest() { std::signal(SIGINT, SIG_DFL); }

bool InterruptRequest::requested() const { return interrupted != 0; }

}  // namespace cabledraw::platform
