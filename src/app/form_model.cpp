#include "app/form_model.h"

#include <stdexcept>
#include <utility>

namespace cabledraw::app {

FormModel::FormModel() {
    for (const auto& tableRow : controlTable()) {
        ControlState s;
        if (tableRow.kind == ControlKind::TextBox || tableRow.kind == ControlKind::ComboBox) s.text = tableRow.caption;
        states_.emplace(tableRow.name, std::move(s));
    }
    states_.find("Check1")->second.check = 1;
    states_.find("Check2")->second.check = 1;
    states_.find("Option1(0)")->second.selected = true;
}

ControlState& FormModel::state(std::string_view control, ControlKind expected) {
    return const_cast<ControlState&>(std::as_const(*this).state(control, expected));
}

const ControlState& FormModel::state(std::string_view control, ControlKind expected) const {
    const ControlEntry& tableRow = controlEntry(control);
    const bool textual = expected == ControlKind::TextBox &&
                         (tableRow.kind == ControlKind::TextBox || tableRow.kind == ControlKind::ComboBox);
    if (!textual && tableRow.kind != expected)
        throw std::invalid_argument(std::string(control) + " has no such value");
    return states_.find(control)->second;
}

const std::string& FormModel::text(std::string_view control) const {
    return state(control, ControlKind::TextBox).text;
}

void FormModel::setText(std::string_view control, std::string text) {
    ControlState& s = state(control, ControlKind::TextBox);
    if (s.text == text) return;
    s.text = std::move(text);
    changed(control);
}

int FormModel::check(std::string_view control) const { return state(control, ControlKind::CheckBox).check; }

void FormModel::setCheck(std::string_view control, int value) {
    if (value < 0 || value > 2) throw std::invalid_argument("check value out of range");
    ControlState& s = state(control, ControlKind::CheckBox);
    if (s.check == value) return;
    s.check = value;
    changed(control);
    if (control == "Check1") Check1_Click();
}

void FormModel::clickCheck(std::string_view control) { setCheck(control, check(control) == 1 ? 0 : 1); }

bool FormModel::selected(std::string_view control) const {
    return state(control, ControlKind::OptionButton).selected;
}

void FormModel::setSelected(std::string_view control, bool selected) {
    ControlState& s = state(control, ControlKind::OptionButton);
    if (selected) {
        for (auto& tableRow : controlTable()) {
            if (tableRow.kind != ControlKind::OptionButton || tableRow.name == control) continue;
            ControlState& other = states_.find(tableRow.name)->second;
            if (other.selected) {
                other.selected = false;
                changed(tableRow.name);
            }
        }
    }
    if (s.selected == selected) return;
    s.selected = selected;
    changed(control);
}

bool FormModel::enabled(std::string_view control) const {
    controlEntry(control);
    return states_.find(control)->second.enabled;
}

void FormModel::setEnabled(std::string_view control, bool enabled) {
    controlEntry(control);
    ControlState& s = states_.find(control)->second;
    if (s.enabled == enabled) return;
    s.enabled = enabled;
    changed(control);
}

FormModel::Subscription FormModel::subscribe(Listener listener) { return listeners_.add(std::move(listener)); }

void FormModel::changed(std::string_view control) { listeners_.notify(control); }

void FormModel::Check1_Click() { setEnabled("Combo4", check("Check1") != 1); }

}  // namespace cabledraw::app
