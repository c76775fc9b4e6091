#include "app/settings_record.h"

#include <array>

namespace cabledraw::app {

namespace {

using enum SettingKind;

constexpr std::array<SettingEntry, kSettingCount> kRecord = {{
    {"Combo1", Text},     {"Combo2", Text},     {"Combo3(0)", Text},  {"Combo3(1)", Text},
    {"Combo3(2)", Text},  {"Combo3(3)", Text},  {"Combo3(4)", Text},  {"Combo4", Text},
    {"Check1", Check},    {"Text1", Text},      {"Text3", Text},      {"Text4", Text},
    {"Option1(0)", Selected}, {"Option1(1)", Selected}, {"Option1(2)", Selected},
    {"Text5", Text},      {"Text2", Text},      {"Check2", Check},    {"Check3", Check},
    {"Text6", Text},      {"Text7", Text},      {"Text8", Text},      {"Text9", Text},
    {"Text10", Text},     {"Text11", Text},     {"Combo5", Text},
}};

}  // namespace

std::span<const SettingEntry, kSettingCount> settingsRecord() { return kRecord; }

}  // namespace cabledraw::app
