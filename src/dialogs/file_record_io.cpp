#include "dialogs/file_record_io.h"

#include <algorithm>
#include <cstring>

namespace cabledraw::dialogs {

namespace {

// Copies `bytes` and a NUL into the buffer if they fit; otherwise leaves the
// needed size in its first two bytes, as the system does.
DWORD writeFileBuffer(OPENFILENAMEA& record, std::string_view bytes) {
    if (record.lpstrFile == nullptr) return kBufferTooSmallError;
    const std::size_t needed = bytes.size() + 1;
    if (needed > record.nMaxFile) {
        if (record.nMaxFile >= 2) {
            const auto size = static_cast<WORD>(std::min<std::size_t>(needed, 0xFFFF));
            std::memcpy(record.lpstrFile, &size, sizeof size);
        }
        return kBufferTooSmallError;
    }
    std::memcpy(record.lpstrFile, bytes.data(), bytes.size());
    record.lpstrFile[bytes.size()] = '\0';
    return 0;
}

void writeFileTitle(OPENFILENAMEA& record, std::string_view title) {
    if (record.lpstrFileTitle == nullptr || record.nMaxFileTitle == 0) return;
    const std::size_t length = std::min<std::size_t>(title.size(), record.nMaxFileTitle - 1);
    std::memcpy(record.lpstrFileTitle, title.data(), length);
    record.lpstrFileTitle[length] = '\0';
}

}  // namespace

std::vector<FilterPair> filterPairs(const char* filter) {
    std::vector<FilterPair> pairs;
    if (filter == nullptr) return pairs;
    while (*filter != '\0') {
        FilterPair pair{filter, {}};
        filter += pair.description.size() + 1;
        if (*filter == '\0') break;
        pair.pattern = filter;
        filter += pair.pattern.size() + 1;
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

std::string recordText(const char* text) { return text == nullptr ? std::string() : std::string(text); }

std::string proposedName(const OPENFILENAMEA& record) {
    if (record.lpstrFile == nullptr) return {};
    const std::string_view buffer(record.lpstrFile, record.nMaxFile);
    return std::string(buffer.substr(0, buffer.find('\0')));
}

bool validFileRecordSize(const OPENFILENAMEA& record) {
    return record.lStructSize == kShortOpenFileNameSize || record.lStructSize == kLongOpenFileNameSize;
}

DWORD writeChosenFile(OPENFILENAMEA& record, std::string_view path, std::size_t nameOffset) {
    if (const DWORD error = writeFileBuffer(record, path)) return error;
    const std::string_view name = path.substr(std::min(nameOffset, path.size()));
    const std::size_t dot = name.rfind('.');
    record.nFileOffset = static_cast<WORD>(path.size() - name.size());
    record.nFileExtension = static_cast<WORD>(dot == std::string_view::npos ? path.size() : record.nFileOffset + dot + 1);
    writeFileTitle(record, name);
    return 0;
}

DWORD writeChosenFiles(OPENFILENAMEA& record, std::string_view folder, const std::vector<std::string>& names) {
    std::string buffer(folder);
    buffer += '\0';
    for (const auto& name : names) {
        buffer += name;
        buffer += '\0';
    }
    // The last NUL is the one writeFileBuffer adds.
    if (const DWORD error = writeFileBuffer(record, buffer)) return error;
    record.nFileOffset = static_cast<WORD>(folder.size() + 1);
    record.nFileExtension = 0;
    return 0;
}

DWORD reportedFilterIndex(DWORD requested, std::size_t filterCount) {
    if (filterCount == 0) return 0;
    return requested >= 1 && requested <= filterCount ? requested : 1;
}

}  // namespace cabledraw::dialogs
