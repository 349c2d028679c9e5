/*
 * Looks up the buttons named in the control groups and records which are phase or mute buttons and
 * which share a radio address. Build must run again when the bindings' buttons change, as it keeps
 * plain pointers to them.
 */
#include "params/button_roles.h"

#include <algorithm>
#include <utility>

#include "params/binding_table.h"
#include "params/control_specs.h"
#include "widgets/bitmap_button.h"

namespace vantrel {

void ButtonRoles::Build(const BindingTable& bindings) {
    roles_.clear();
    radioGroups_.clear();
    auto button = [&bindings](const std::string& name) {
        return bindings.FindAs<BitmapButton>(QString::fromStdString(name));
    };
    QHash<ParamAddress, QVector<std::pair<int, BitmapButton*>>> groups;
    for (const GroupSpec& group : ControlGroups()) {
        for (const RowSpec& row : group.rows) {
            if (BitmapButton* b = button(row.slider.phase)) roles_.insert(b, Role::Phase);
            for (const ButtonSpec& spec : row.buttons) {
                BitmapButton* b = button(spec.name);
                if (!b) continue;
                if (spec.role == ButtonRole::Phase) roles_.insert(b, Role::Phase);
                if (spec.role == ButtonRole::Mute) roles_.insert(b, Role::Mute);
                // Collected with its value first, because the table's order need not be the order
                // of the values.
                if (spec.role == ButtonRole::Radio) groups[spec.address].append({spec.value, b});
            }
        }
    }
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        // Sorted by value, so values 0, 1 and 2 land at positions 0, 1 and 2.
        std::sort(it->begin(), it->end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        QVector<BitmapButton*>& members = radioGroups_[it.key()];
        for (const auto& entry : *it) members.append(entry.second);
    }
}

void ButtonRoles::FillRadioGroupButtons(BindingTable& bindings, ParamAddress address) const {
    const QVector<BitmapButton*> group = RadioGroup(address);
    // Slots past the group's end are set to null, so no button of a former group stays; members
    // beyond the array are left out.
    for (int i = 0; i < int(bindings.RadioGroupButtons.size()); ++i)
        bindings.RadioGroupButtons[i] = i < group.size() ? group[i] : nullptr;
}

}  // namespace vantrel
