#pragma once

#include <QHash>
#include <QVector>

#include "params/param_address.h"

namespace vantrel {

class BindingTable;
class ControlLooks;
class BitmapButton;

// Which of the window's bound buttons are phase or mute buttons, and the members of each
// radio group in value order, read from the window's descriptions.
class ButtonRoles {
  public:
    enum class Role { Other, Phase, Mute };

    void Build(const BindingTable& bindings);

    Role RoleOf(const BitmapButton* button) const { return roles_.value(button, Role::Other); }
    QVector<BitmapButton*> RadioGroup(ParamAddress address) const {
        return radioGroups_.value(address);
    }
    bool built() const { return !roles_.isEmpty(); }
    const QHash<const BitmapButton*, Role>& roles() const { return roles_; }
    const QHash<ParamAddress, QVector<BitmapButton*>>& radioGroups() const { return radioGroups_; }

    // Puts the group's buttons into the bindings' RadioGroupButtons, which the radio look paints.
    void FillRadioGroupButtons(BindingTable& bindings, ParamAddress address) const;
    // Shows value v on the group at address without writing it (a word also shown elsewhere).
    void PaintRadioGroup(BindingTable& bindings, ControlLooks& looks, ParamAddress address,
                         int v) const;

  private:
    QHash<const BitmapButton*, Role> roles_;
    QHash<ParamAddress, QVector<BitmapButton*>> radioGroups_;
};

}  // namespace vantrel
