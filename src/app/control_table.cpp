#include "app/control_table.h"

#include <algorithm>
#include <stdexcept>

namespace cabledraw::app {

namespace {

std::vector<std::string> numbers(int from, int to) {
    std::vector<std::string> list;
    for (int n = from; n <= to; ++n) list.push_back(std::to_string(n));
    return list;
}

std::vector<ControlEntry> buildTable() {
    using K = ControlKind;
    const auto columnEntries = numbers(-3, 25);
    return {
        {"Label1", K::Label, "", "строк заголовка", {120, 120, 1335, 255}, 2, {}},
        {"Combo1", K::ComboBox, "", "2", {1680, 120, 495, 315}, 3, {"1", "2", "3", "4"}},
        {"Label2", K::Label, "", "таблица со строки", {120, 480, 1455, 255}, 4, {}},
        {"Combo2", K::ComboBox, "", "4", {1680, 480, 495, 315}, 5, {"2", "3", "4", "5", "6"}},
        {"Label12", K::Label, "", "Длинна по столбцу:", {120, 840, 1575, 255}, 49, {}},
        {"Combo5", K::ComboBox, "", "A", {1680, 840, 495, 315}, 48, {"A", "B", "C", "D", "E", "F", "G", "H"}},
        {"Check2", K::CheckBox, "", "подбирать ширину", {120, 1200, 2055, 375}, 34, {}},
        {"Text5", K::TextBox, "", "velmora.vst", {2280, 120, 1575, 375}, 18, {}},
        {"Option1(0)", K::OptionButton, "", "создать", {2280, 600, 1095, 255}, 15, {}},
        {"Option1(2)", K::OptionButton, "", "обновить", {2280, 840, 1095, 255}, 17, {}},
        {"Option1(1)", K::OptionButton, "", "вставить", {2280, 1080, 1095, 255}, 16, {}},
        {"Frame4", K::Frame, "", "Группировка данных", {120, 1680, 3735, 1575}, 40, {}},
        {"Label9", K::Label, "Frame4", "лист с данными", {120, 360, 1335, 255}, 42, {}},
        {"Text9", K::TextBox, "Frame4", "cab", {1560, 360, 1455, 285}, 43, {}},
        {"Label10", K::Label, "Frame4", "лист для вставки", {120, 720, 1335, 255}, 44, {}},
        {"Text10", K::TextBox, "Frame4", "tab", {1560, 720, 1455, 285}, 45, {}},
        {"Label11", K::Label, "Frame4", "строк заголовка", {120, 1080, 1335, 255}, 46, {}},
        {"Text11", K::TextBox, "Frame4", "0", {1560, 1080, 375, 285}, 47, {}},
        {"Command3", K::Button, "Frame4", "Группировать", {2400, 1080, 1215, 375}, 41, {}},
        {"Frame3", K::Frame, "", "", {120, 3360, 2535, 615}, 19, {}},
        {"Label7", K::Label, "Frame3", "Объеденять в столбце", {120, 120, 975, 375}, 21, {}},
        {"Text6", K::TextBox, "Frame3", "2", {1200, 240, 375, 285}, 20, {}},
        {"Command6", K::Button, "Frame3", "Старт", {1680, 180, 735, 375}, 22, {}},
        {"Frame2", K::Frame, "", "параметры листа", {3960, 0, 3375, 2055}, 6, {}},
        {"Label4", K::Label, "Frame2", "Ширина", {120, 240, 735, 255}, 7, {}},
        {"Text1", K::TextBox, "Frame2", "199,68", {840, 240, 735, 285}, 8, {}},
        {"Command7", K::Button, "Frame2", "считать", {1680, 240, 735, 255}, 23, {}},
        {"Command10", K::Button, "Frame2", "подбор", {2520, 240, 735, 255}, 33, {}},
        {"Frame1", K::Frame, "Frame2", "подбор ширины ячеек", {120, 600, 3135, 615}, 27, {}},
        {"Combo3(0)", K::ComboBox, "Frame1", "2", {120, 240, 495, 315}, 32, columnEntries},
        {"Combo3(1)", K::ComboBox, "Frame1", "7", {720, 240, 495, 315}, 31, columnEntries},
        {"Combo3(2)", K::ComboBox, "Frame1", "8", {1320, 240, 495, 315}, 30, columnEntries},
        {"Combo3(3)", K::ComboBox, "Frame1", "-2", {1920, 240, 495, 315}, 29, columnEntries},
        {"Combo3(4)", K::ComboBox, "Frame1", "-1", {2520, 240, 495, 315}, 28, columnEntries},
        {"Label5", K::Label, "Frame2", "первый лист", {120, 1320, 1095, 255}, 9, {}},
        {"Text3", K::TextBox, "Frame2", "659", {1200, 1320, 615, 285}, 11, {}},
        {"Label6", K::Label, "Frame2", "другие листы", {120, 1680, 1095, 255}, 10, {}},
        {"Text4", K::TextBox, "Frame2", "708,75", {1200, 1680, 615, 285}, 12, {}},
        {"Label3", K::Label, "Frame2", "Кол-во столбцов", {1920, 1320, 1335, 255}, 26, {}},
        {"Combo4", K::ComboBox, "Frame2", "19", {1920, 1680, 615, 315}, 25, numbers(3, 25)},
        {"Check1", K::CheckBox, "Frame2", "авто", {2560, 1635, 735, 375}, 24, {}},
        {"Label8", K::Label, "", "Имя листа для вставки", {3960, 2160, 1815, 255}, 35, {}},
        {"Text2", K::TextBox, "", "cab", {5880, 2160, 1455, 285}, 36, {}},
        {"Check3", K::CheckBox, "", "вставлять из листов в конец", {3960, 2520, 2535, 255}, 37, {}},
        {"Text7", K::TextBox, "", "tab1", {4440, 2880, 1335, 285}, 38, {}},
        {"Text8", K::TextBox, "", "tab2", {5880, 2880, 1455, 285}, 39, {}},
        {std::string(kDrawButton), K::Button, "", "Нарисовать", {2760, 3480, 1095, 495}, 1, {}},
        {"Command5", K::Button, "", "Загр. настр.", {3960, 3480, 1095, 495}, 14, {}},
        {"Command4", K::Button, "", "Сохр. настр.", {5160, 3480, 1095, 495}, 13, {}},
        {"Command1", K::Button, "", "Закрыть", {6360, 3480, 975, 495}, 0, {}},
    };
}

}  // namespace

const std::vector<ControlEntry>& controlTable() {
    static const std::vector<ControlEntry> table = buildTable();
    return table;
}

const ControlEntry& controlEntry(std::string_view name) {
    for (const auto& tableRow : controlTable())
        if (tableRow.name == name) return tableRow;
    throw std::out_of_range("no control named " + std::string(name));
}

bool takesFocus(ControlKind kind) { return kind != ControlKind::Label && kind != ControlKind::Frame; }

std::vector<const ControlEntry*> focusOrder() {
    std::vector<const ControlEntry*> order;
    for (const auto& tableRow : controlTable())
        if (takesFocus(tableRow.kind)) order.push_back(&tableRow);
    std::sort(order.begin(), order.end(),
              [](const ControlEntry* a, const ControlEntry* b) { return a->tabIndex < b->tabIndex; });
    return order;
}

}  // namespace cabledraw::app
