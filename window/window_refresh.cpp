#include "window/window_refresh.h"

#include <algorithm>
#include <utility>

#include "eq/eq_defaults.h"
#include "link/system_addresses.h"
#include "params/block_table.h"
#include "params/control_descriptions.h"
#include "params/music_words.h"
#include "params/param_writer.h"
#include "params/parameter_model.h"
#include "params/value_kinds.h"
#include "widgets/bitmap_button.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/picture.h"
#include "widgets/status_pane.h"
#include "widgets/track_bar.h"
#include "window/binding_table.h"
#include "window/button_roles.h"
#include "window/control_looks.h"
#include "window/eq_focus_state.h"
#include "window/value_entry.h"

namespace vantrel {

namespace {

bool IsEqFieldKind(int k) {
    return k >= kind::EqFrequency && k <= kind::EqQ;
}

}  // namespace

WindowRefresh::WindowRefresh(BindingTable& bindings, const ButtonRoles& roles, EqFocusState& focus,
                             ControlLooks& looks, ValueEntry& entry, ParameterModel& model)
    : bindings_(bindings),
      roles_(roles),
      focus_(focus),
      looks_(looks),
      entry_(entry),
      model_(model) {}

void WindowRefresh::ConnectHandlers(QWidget* root) {
    if (auto* reset = root->findChild<BitmapButton*>(QStringLiteral("EQResetBtn")))
        QObject::connect(reset, &QAbstractButton::clicked, reset, [this] { EQResetBtnClick(); });
}

int WindowRefresh::blockOnShow() const {
    const int tab = currentTabAddress ? currentTabAddress() : 0;
    return BlockOf(static_cast<ParamAddress>(tab));
}

void WindowRefresh::RefreshFromMirror(int selector, Cause cause) {
    const int block = blockOnShow();
    // Showing a value moves the keyboard's field; the operator's field stays where it was.
    const QPointer<EditBox> operatorsField = focus_.focusedEqField;
    {
        RefreshScope flags(model_);
        model_.RebuildMirror(model_.currentScene);
        model_.currentScene = model_.Mirror(SceneWord);
        if (selector == MicB) selector = MicA;

        // The design pauses 5 ms after each slider; nothing is drawn or sent in between,
        // so the pass runs straight through.
        for (int k = 0; k <= System; ++k)
            if (selector == k || selector == AllBlocks) refreshBlock(k);

        applyOperatingMode();

        entry_.PointPassButton(block);
        if (QWidget* group = bindings_.Find(QStringLiteral("SysUserMangerGrop")))
            group->setEnabled(false);
        applyAdminGate();
        if (rebuildModeList) rebuildModeList();
        looks_.FocusCommonEqEditor(commonEditorAddress());
        focus_.focusedEqField = operatorsField;
        model_.refreshInProgress = false;
        if (drawEqCurve) drawEqCurve(AllBlocks, block);
    }
    // A scene, group or EQ reset refresh after the operator enabled the lock must not lock
    // the window: the prompt belongs to the download that finds the lock on.
    if (cause == Cause::Download && showUnlockPanelIfDue) showUnlockPanelIfDue();
}

void WindowRefresh::ShowMirrorOnNewControls(const std::vector<QWidget*>& roots) {
    const auto isNew = [&roots](const QWidget* control) {
        return std::any_of(roots.begin(), roots.end(),
                           [control](const QWidget* root) { return root->isAncestorOf(control); });
    };
    const QPointer<EditBox> operatorsField = focus_.focusedEqField;
    {
        RefreshScope flags(model_);
        for (int k = 0; k <= System; ++k) refreshBlock(k, isNew);
        applyOperatingMode();
        // The table gave the pass button the Music block's word again.
        entry_.PointPassButton(blockOnShow());
        focus_.focusedEqField = operatorsField;
    }
}

void WindowRefresh::applyOperatingMode() {
    const bool manual = model_.Mirror(OperatingModeWord) != 0;
    BitmapButton* modeButton = bindings_.FindAs<BitmapButton>(
        manual ? QStringLiteral("ManulModeBtn") : QStringLiteral("AutoModeBtn"));
    if (modeButton && autoModeClick) autoModeClick(modeButton);
}

void WindowRefresh::refreshBlock(int k, const std::function<bool(const QWidget*)>& take) {
    for (int j = 0; j < ParamCount(k); ++j) {
        const ParamAddress address = MakeAddress(k, j);
        const int v = model_.Mirror(address);
        QWidget* c = bindings_.ControlAt(Plane::Primary, address);
        if (!c || (take && !take(c))) continue;
        if (auto* bar = qobject_cast<TrackBar*>(c)) {
            // An ordinary move: the slider's own change handler shows and stores the value.
            model_.programmaticMove = false;
            bar->setValue(v);
        } else if (auto* button = qobject_cast<BitmapButton*>(c)) {
            refreshButton(button, address, v);
        } else if (auto* list = qobject_cast<DropDownList*>(c)) {
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(v % 10);
            if (qobject_cast<Picture*>(bindings_.ControlAt(Plane::Extra, address, 0)))
                entry_.ListChange(list);
            // The music gain is also a radio group; both must show the same value.
            roles_.PaintRadioGroup(bindings_, looks_, address, v % 10);
        } else if (auto* edit = qobject_cast<EditBox*>(c); edit && IsEqFieldKind(edit->kind())) {
            entry_.ApplyParamValue(edit, EditStep::None, true, v);
        }
    }
}

void WindowRefresh::refreshButton(BitmapButton* button, ParamAddress address, int v) {
    if (address == OperatingModeWord) return;  // after the pass, with its scene controls
    if (address == SceneWord) {
        BitmapButton* chosen = bindings_.FindAs<BitmapButton>(
            v == 0 ? QStringLiteral("SingModeBtn") : QStringLiteral("DiscoModeBtn"));
        if (chosen) looks_.ApplyControlLook(chosen, lookcode::SingDisco);
        return;
    }
    const QVector<BitmapButton*> group = roles_.RadioGroup(address);
    if (!group.isEmpty() && group.first() == button) {
        const QString ownValue = button->hint();
        button->setHint(QString::number(v));
        if (radioGroupClick) radioGroupClick(button);
        // The click handler reads the value from the hint; the button keeps its own value,
        // or a later click on it would select the value shown now.
        button->setHint(ownValue);
        return;
    }
    // The opposite value: the click handler's toggle lands on v.
    button->setHint(v != 0 ? QStringLiteral("0") : QStringLiteral("1"));
    const ButtonRoles::Role role = roles_.RoleOf(button);
    if (role == ButtonRoles::Role::Phase && phaseClick) phaseClick(button);
    if (role == ButtonRoles::Role::Mute && muteClick) muteClick(button);
}

ParamAddress WindowRefresh::commonEditorAddress() const {
    if (IsBandValueSlot(EqSlotOfAddress(focus_.lastAddress) & 0xFF)) return focus_.lastAddress;
    // Nothing edited yet, or a band's type: the band the editor shows, now with the new
    // values. Its Q bar keeps the Q word that the band's type uses.
    const auto* bar = bindings_.FindAs<TrackBar>(QStringLiteral("ComEQQvalueBar"));
    return bar ? bar->address() : ParamAddress(0);
}

void WindowRefresh::applyAdminGate() {
    bindings_.SetAdministratorControlsEnabled(model_.Mirror(sysaddr::UserLevel) != 0);
}

void WindowRefresh::ResetEqBands(int selector) {
    ParamWriter* writer = entry_.writer();
    WriteDefaultEqBands(model_, selector, [this, writer](ParamAddress lastWordOfBand) {
        if (writer) writer->WriteEqBand(lastWordOfBand, model_.Mirror(lastWordOfBand));
    });
    RefreshFromMirror(selector);
}

void WindowRefresh::EQResetBtnClick() {
    if (entry_.musicInAuto()) return;
    int block = blockOnShow();
    if (block == MicA && model_.micGroup == 1) block = MicB;
    ResetEqBands(block);
    // The MIC tab draws group A's block whichever group was reset.
    if (drawEqCurve) drawEqCurve(focus_.focusedBand[EqChannelOfBlock(block)], blockOnShow());
}

}  // namespace vantrel
