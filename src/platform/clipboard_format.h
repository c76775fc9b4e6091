#pragma once
// Clipboard formats by name. A registered format's number is the session's
// own (the order names were first registered in it), so it is looked up
// at run time, never written down.

#include <cstdint>
#include <string>
#include <string_view>

namespace cabledraw::platform {

// The OLE format of a link to the copied data: what a linked paste takes.
inline constexpr std::string_view kLinkSourceFormat = "Link Source";

// A format on the clipboard: its number, and its registered name or, for
// a standard one, the name Windows' headers give it ("CF_UNICODETEXT").
struct ClipboardFormat {
    std::uint32_t number = 0;
    std::string name;
};

// The number of the clipboard format registered as `name` (registering it
// when it is new): on Windows RegisterClipboardFormatW; elsewhere the
// process's own table, numbered as Windows numbers them (from 0xC000, a
// name in any letter case being one format). Fails with an errors::Error
// when the system registers none.
std::uint32_t registeredClipboardFormat(std::string_view name);

}  // namespace cabledraw::platform
