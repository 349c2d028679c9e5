#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <vector>

#include "params/block_table.h"
#include "params/control_descriptions.h"
#include "params/param_address.h"

class QObject;
class QWidget;

namespace vantrel {

class BitmapButton;
class EditBox;
class ParameterModel;
class TextLabel;
struct EqFocusState;

// The four binding planes: from a parameter's address to its controls. The controls carry
// the address back in their tags.
class BindingTable {
  public:
    static constexpr int SlotsPerBlock = 81;
    static constexpr int ExtraSlots = 3;
    static constexpr int MaxPointLabels = 22;

    // Fills the planes and tables from the window's controls under root and writes the tags.
    // Running it again gives the same state.
    void BuildBindings(QWidget* root, ParameterModel& model, EqFocusState& focus);
    // The table and the controls' tags alone, for controls added after the first showing.
    void Bind(QWidget* root);

    QWidget* ControlAt(Plane plane, ParamAddress address, int slot = 0) const;
    static ParamAddress AddressOf(const QObject* control);

    // Manual mode enables, Auto mode disables the controls of the scene-doubled words.
    void SetSceneControlsEnabled(bool enabled);
    // The music gain group and "Save Equipment Mode" are for Administrators only.
    void SetAdministratorControlsEnabled(bool enabled);

    // A control of the window by its design name (nullptr when there is none).
    QWidget* Find(const QString& name) const { return byName_.value(name, nullptr); }
    template <typename T>
    T* FindAs(const QString& name) const {
        return qobject_cast<T*>(Find(name));
    }

    std::array<BitmapButton*, 8> TabButtons{};
    std::array<std::array<TextLabel*, MaxPointLabels>, EqChannelCount> EqPointLabels{};
    std::array<BitmapButton*, 4> RadioGroupButtons{};

  private:
    QWidget*& slot(Plane plane, int block, int index, int extra);

    QHash<QString, QWidget*> byName_;
    using PlaneArray = std::array<std::array<QWidget*, SlotsPerBlock>, BlockCount>;
    PlaneArray primary_{};
    PlaneArray valuePane_{};
    PlaneArray spin_{};
    std::array<std::array<std::array<QWidget*, ExtraSlots>, SlotsPerBlock>, BlockCount> extra_{};
};

}  // namespace vantrel
