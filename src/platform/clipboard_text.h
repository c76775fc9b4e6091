#pragma once
// The text on the system clipboard, which a run that copies between the
// applications takes and puts back, and the formats it holds.

#include <optional>
#include <string>
#include <vector>

#include "platform/clipboard_format.h"

namespace cabledraw::platform {

class ClipboardText {
public:
    virtual ~ClipboardText() = default;

    // The clipboard's text, UTF-8; nothing when it holds no text. Fails with
    // an errors::Error when the clipboard cannot be opened.
    virtual std::optional<std::string> text() = 0;
    // Replaces what the clipboard holds by the text, or empties it for
    // nothing. Fails as text() does.
    virtual void setText(const std::optional<std::string>& text) = 0;
    // The formats the clipboard holds, in the order it offers them. Fails
    // as text() does.
    virtual std::vector<ClipboardFormat> formats() = 0;
};

}  // namespace cabledraw::platform
