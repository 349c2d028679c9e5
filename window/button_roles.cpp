/*
 * Sorts the described buttons into phase and mute roles and collects the radio groups by address,
 * each in value order. Build finds the buttons by name through the BindingTable, so it has to run
 * after Bind, and again if the widgets change. Painting a group loads it into the table's shared
 * RadioGroupButtons, from which ControlLooks then draws.
 */
#include "window/button_roles.h"

#include <algorithm>
#include <utility>

#include "params/control_descriptions.h"
#include "widgets/bitmap_button.h"
#include "window/binding_table.h"
#include "window/control_looks.h"

namespace vantrel {

void ButtonRoles::Build(const BindingTable& bindings) {
    roles_.clear();
    radioGroups_.clear();
    auto button = [&bindings](const std::string& name) {
        return bindings.FindAs<BitmapButton>(QString::fromStdString(name));
    };
    QHash<ParamAddress, QVector<std::pair<int, BitmapButton*>>> groups;
    for (const GroupDesc& group : ControlGroups()) {
        for (const RowDesc& row : group.rows) {
            if (BitmapButton* b = button(row.slider.phase)) roles_.insert(b, Role::Phase);
            for (const ButtonDesc& desc : row.buttons) {
                BitmapButton* b = button(desc.name);
                if (!b) continue;
                // Radio buttons get no entry in roles_, so RoleOf reports them as Other.
                if (desc.role == ButtonRole::Phase) roles_.insert(b, Role::Phase);
                if (desc.role == ButtonRole::Mute) roles_.insert(b, Role::Mute);
                if (desc.role == ButtonRole::Radio) groups[desc.address].append({desc.value, b});
            }
        }
    }
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        // PaintRadioGroup uses a value as a position, so order matters: values 2, 0, 1 are sorted
        // to 0, 1, 2, and value 2 then finds the third button.
        std::sort(it->begin(), it->end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        QVector<BitmapButton*>& members = radioGroups_[it.key()];
        for (const auto& entry : *it) members.append(entry.second);
    }
}

void ButtonRoles::FillRadioGroupButtons(BindingTable& bindings, ParamAddress address) const {
    const QVector<BitmapButton*> group = RadioGroup(address);
    // Cells past the group's end are cleared, so a group of two leaves no buttons of a larger one
    // in cells 2 and 3.
    for (int i = 0; i < int(bindings.RadioGroupButtons.size()); ++i)
        bindings.RadioGroupButtons[i] = i < group.size() ? group[i] : nullptr;
}

void ButtonRoles::PaintRadioGroup(BindingTable& bindings, ControlLooks& looks, ParamAddress address,
                                  int v) const {
    const QVector<BitmapButton*> group = RadioGroup(address);
    // An unknown address yields an empty group, so every v is turned away here.
    if (v < 0 || v >= group.size()) return;
    FillRadioGroupButtons(bindings, address);
    // The look reads the shared cells just filled, and takes the position to press from this
    // button's hint, not from v.
    looks.ApplyControlLook(group[v], lookcode::RadioGroup);
}

}  // namespace vantrel
