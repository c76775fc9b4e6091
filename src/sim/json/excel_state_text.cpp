/*
 * Builds the JSON text by walking a skeleton from writeExcelState in which each sheet's cell texts
 * are left null. The emit functions follow it from workbook to sheet to texts, all appending to
 * one string and passing down the depth at which they write. Where the skeleton holds a null for
 * texts, the Sheet's own are written instead. Skeleton and state are read side by side by index,
 * so sheets and other workbooks must stand in the same order in both.
 */
#include "sim/json/excel_state_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/json/excel_state_json.h"

namespace cabledraw::sim::json {

namespace {

using nlohmann::json;
using excel::Sheet;
using excel::Workbook;

// Used for the line breaks written here as well as for dump, so that both kinds of text line up.
constexpr int kIndent = 2;

void newline(std::string& out, int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(depth * kIndent), ' ');
}

// `value` as dump(2) writes it when it stands `depth` levels deep.
void emitValue(std::string& out, const json& value, int depth) {
    // dump starts from column zero, so the outer depth is added after each line break: at depth 2,
    // a member that dump indents by 2 ends up at column 6. Line breaks inside strings come out of
    // dump escaped and are not touched.
    for (const char c : value.dump(kIndent)) {
        out += c;
        if (c == '\n') out.append(static_cast<std::size_t>(depth * kIndent), ' ');
    }
}

void emitKey(std::string& out, const std::string& key, int depth) {
    newline(out, depth);
    // Dumped as a JSON string so that quotes and backslashes in a kept key are escaped.
    out += json(key).dump();
    out += ": ";
}

// An object as dump(2) writes it, each member's value written by `member`.
template <class Member>
void emitObject(std::string& out, const json& object, int depth, Member member) {
    // dump writes an empty object on one line, even when indenting.
    if (object.empty()) {
        out += "{}";
        return;
    }
    out += '{';
    bool first = true;
    for (const auto& [key, value] : object.items()) {
        if (!first) out += ',';
        first = false;
        emitKey(out, key, depth + 1);
        member(key, value, depth + 1);
    }
    newline(out, depth);
    out += '}';
}

// The texts of cells as the object of their addresses, keys in the order
// dump(2) gives them, without that object ever being built.
void emitTexts(std::string& out, const Sheet::CellTexts& texts, int depth) {
    if (texts.empty()) {
        out += "{}";
        return;
    }
    struct Member {
        std::array<char, 16> address;  // the sheet's last cell, the longest address, and its end
        const std::string* text;
    };
    // Holds pointers to the texts, not copies, so `texts` must stay unchanged until the loop below
    // is done.
    std::vector<Member> members;
    members.reserve(texts.size());
    for (const auto& [cell, text] : texts) {
        Member member{{}, &text};
        const std::string address = cellAddress(cell);
        // The extra byte is the closing zero that strcmp and the append below rely on: "B12"
        // copies 4 bytes. The minimum keeps the copy inside the array.
        std::memcpy(member.address.data(), address.c_str(), std::min(address.size() + 1, member.address.size()));
        members.push_back(member);
    }
    // Keys are ordered as text, as the JSON object would order them, not by row and column: A10
    // comes before A2.
    std::sort(members.begin(), members.end(), [](const Member& a, const Member& b) {
        return std::strcmp(a.address.data(), b.address.data()) < 0;
    });
    out += '{';
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (i > 0) out += ',';
        newline(out, depth + 1);
        out += '"';
        out += members[i].address.data();  // letters and digits: nothing to escape
        out += "\": ";
        // dump throws type_error on a text that is not UTF-8; FolderStore::save turns that into
        // OfficeStateError.
        out += json(*members[i].text).dump();
    }
    newline(out, depth);
    out += '}';
}

void emitSheet(std::string& out, const json& skeleton, const Sheet& sheet, int depth) {
    emitObject(out, skeleton, depth, [&](const std::string& key, const json& value, int at) {
        if (key == "cells") emitTexts(out, sheet.cells, at);
        else if (key == "arrays") emitTexts(out, sheet.arrays, at);
        else if (key == "values") emitTexts(out, sheet.values, at);
        else emitValue(out, value, at);
    });
}

void emitWorkbook(std::string& out, const json& skeleton, const Workbook& workbook, int depth) {
    emitObject(out, skeleton, depth, [&](const std::string& key, const json& value, int at) {
        // Keys other than "sheets" are already complete in the skeleton and go out as they are.
        if (key != "sheets") return emitValue(out, value, at);
        out += '[';
        for (std::size_t i = 0; i < workbook.sheets.size(); ++i) {
            if (i > 0) out += ',';
            newline(out, at + 1);
            emitSheet(out, value[i], *workbook.sheets[i], at + 1);
        }
        newline(out, at);
        out += ']';
    });
}

}  // namespace

std::string writeExcelStateText(const excel::ExcelState& state) {
    const json skeleton = writeExcelState(state, WrittenTexts::Left);
    // The other workbooks are collected in the order of state.workbooks, because value[i] and
    // others[i] below must be the same workbook.
    std::vector<const Workbook*> others;
    for (const auto& workbook : state.workbooks)
        if (workbook != state.workbook) others.push_back(workbook.get());
    std::string out;
    emitObject(out, skeleton, 0, [&](const std::string& key, const json& value, int at) {
        if (key == "workbook" && state.workbook) return emitWorkbook(out, value, *state.workbook, at);
        if (key != "otherWorkbooks" || others.empty()) return emitValue(out, value, at);
        out += '[';
        for (std::size_t i = 0; i < others.size(); ++i) {
            if (i > 0) out += ',';
            newline(out, at + 1);
            emitWorkbook(out, value[i], *others[i], at + 1);
        }
        newline(out, at);
        out += ']';
    });
    return out;
}

}  // namespace cabledraw::sim::json
