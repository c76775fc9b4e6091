// The lock files other programs keep beside a document: LibreOffice's line
// of fields and the owner file of Excel and Visio. A line that reads as a
// lock is written back by us as one with the same fields; every name read
// is UTF-8.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/document_lock.h"
#include "platform/utf8_text.h"

using namespace cabledraw::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto owner = parseLibreOfficeLock(bytes)) {
        const auto again = parseLibreOfficeLock(libreOfficeLockText(*owner));
        if (!again || again->fullName != owner->fullName || again->user != owner->user ||
            again->host != owner->host || again->since != owner->since || again->profile != owner->profile)
            std::abort();
    }
    const std::string name = officeOwnerName(bytes);
    if (invalidUtf8At(name) != name.size()) std::abort();
    return 0;
}
