// Registered clipboard formats, as Windows numbers them: one number per
// name in any letter case, distinct names distinct numbers, all in the
// registered range.

#include <gtest/gtest.h>

#include "platform/clipboard_format.h"

namespace cabledraw::platform {
namespace {

TEST(ClipboardFormat, OneNumberPerNameInAnyCaseAndInTheRegisteredRange) {
    const std::uint32_t link = registeredClipboardFormat(kLinkSourceFormat);
    EXPECT_GE(link, 0xC000u);
    EXPECT_LE(link, 0xFFFFu);
    EXPECT_EQ(registeredClipboardFormat("LINK SOURCE"), link);
    const std::uint32_t other = registeredClipboardFormat("cabledraw test format Ё");
    EXPECT_NE(other, link);
    EXPECT_GE(other, 0xC000u);
    EXPECT_EQ(registeredClipboardFormat("cabledraw test format Ё"), other);
}

}  // namespace
}  // namespace cabledraw::platform
