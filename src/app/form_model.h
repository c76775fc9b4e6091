#pragma once
// The state of every control of Form1, and the window's own reactions.
// Views observe it; the user's input, loaded settings and the commands all
// change it through the same setters, so the reactions run alike for each.

#include <map>
#include <string>
#include <string_view>

#include "app/change_listeners.h"
#include "app/control_table.h"

namespace cabledraw::app {

struct ControlState {
    std::string text;       // text boxes and combo boxes
    int check = 0;          // check boxes: 0 not ticked, 1 ticked, 2 greyed
    bool selected = false;  // option buttons
    bool enabled = true;
};

class FormModel {
public:
    // Every control with the initial values of the control table.
    FormModel();

    // Each accessor fails with std::out_of_range for an unknown control
    // and std::invalid_argument for a control of another kind.
    const std::string& text(std::string_view control) const;
    void setText(std::string_view control, std::string text);

    int check(std::string_view control) const;
    // Values other than 0, 1 and 2 fail with std::invalid_argument.
    void setCheck(std::string_view control, int value);
    // The user's click: it ticks an unticked or greyed box and unticks a
    // ticked one (only the program greys a box).
    void clickCheck(std::string_view control);

    bool selected(std::string_view control) const;
    // Selecting one Option1 button clears the other two; clearing one
    // never selects another.
    void setSelected(std::string_view control, bool selected);

    bool enabled(std::string_view control) const;
    void setEnabled(std::string_view control, bool enabled);

    // Called with the control's name after every change of its state, for
    // as long as the returned subscription lives; the model must outlive
    // it. A copy of the model has no listeners.
    using Listener = ChangeListeners::Listener;
    using Subscription = ChangeListeners::Subscription;
    [[nodiscard]] Subscription subscribe(Listener listener);

private:
    ControlState& state(std::string_view control, ControlKind expected);
    const ControlState& state(std::string_view control, ControlKind expected) const;
    void changed(std::string_view control);

    // Runs on every change of Check1's value, never on a set to the same value.
    void Check1_Click();

    std::map<std::string, ControlState, std::less<>> states_;
    ChangeListeners listeners_;
};

}  // namespace cabledraw::app
