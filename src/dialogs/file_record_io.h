#pragma once
// Reading the caller's side of an Open or Save As record and filling in the
// results the way the system's dialogs do. Texts are ANSI bytes.

#include <string>
#include <string_view>
#include <vector>

#include "dialogs/records.h"

namespace cabledraw::dialogs {

struct FilterPair {
    std::string description;
    std::string pattern;  // patterns separated by ";"
};

// The pairs of lpstrFilter, which ends at an empty string; a description
// without its pattern is dropped. Empty for a null filter.
std::vector<FilterPair> filterPairs(const char* filter);

// A text field of the record; empty for a null pointer.
std::string recordText(const char* text);

// The name the dialog proposes: lpstrFile up to its first NUL, within nMaxFile.
std::string proposedName(const OPENFILENAMEA& record);

// Whether the record's size is one the dialogs accept.
bool validFileRecordSize(const OPENFILENAMEA& record);

// Writes one chosen path (its name starting at `nameOffset`) into lpstrFile,
// with nFileOffset, nFileExtension (the end of the path when the name has no
// extension) and lpstrFileTitle. Returns the extended error: 0, or
// kBufferTooSmallError when the path and its NUL do not fit in nMaxFile
// (the first two bytes of lpstrFile then hold the size needed).
DWORD writeChosenFile(OPENFILENAMEA& record, std::string_view path, std::size_t nameOffset);

// Writes a multiple selection: the folder, a NUL, each name and a NUL, and
// one more NUL; nFileOffset is the first name's position, nFileExtension 0,
// lpstrFileTitle untouched.
// Returns the extended error as writeChosenFile does.
DWORD writeChosenFiles(OPENFILENAMEA& record, std::string_view folder, const std::vector<std::string>& names);

// The number of the filter the dialog reports for `requested`: `requested`
// when it names one of `filterCount` pairs, otherwise 1 (0 without filters).
DWORD reportedFilterIndex(DWORD requested, std::size_t filterCount);

}  // namespace cabledraw::dialogs
