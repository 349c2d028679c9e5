/*
 * Keeps the mode list, the name field and the current-mode label in step with the unit's texts and
 * image, and turns the two buttons into a parameter write or a mode save. RebuildModeList and
 * ShowItems both go through fill, which draws the items or, without a list box, remembers them
 * until setControls repeats the call. Mode indexes count from 0 in the code, while the label and
 * the save question add 1.
 */
#include "presets_view/mode_list.h"

#include <QAbstractButton>
#include <QLabel>

#include "link/connection.h"
#include "link/link_texts.h"
#include "params/device_texts.h"
#include "params/parameter_model.h"
#include "presets/mode_name_check.h"
#include "presets/preset_texts.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/translation.h"

namespace vantrel {

namespace {

// Holds the current mode counted from 0; CallModeClick writes it and RebuildModeList reads it from
// the image.
constexpr ParamAddress CurrentModeWord = MakeAddress(System, 2);

QString Text(const char* source) {
    return Translated(presettext::Context, source);
}

}  // namespace

// Index 8 with "9-Live" drops two characters, index 9 with "10-Live" drops three, and both give
// "Live". A bare "10-" or an empty text gives an empty name.
QString ModeNameOfItem(int index, const QString& text) {
    // The number and its "-": two characters for items 1..9, three for 10..15.
    const int prefix = index < 9 ? 2 : 3;
    return text.size() > prefix ? text.mid(prefix) : QString();
}

void ModeList::setControls(const ModeControls& controls) {
    c_ = controls;
    if (!waiting_) return;
    // Cleared before fill, which sets it again if the list box is still missing.
    waiting_ = false;
    fill(items_, selected_);
    if (QLabel* label = c_.CurrentModeLabel; label && !modeLabel_.isNull())
        label->setText(modeLabel_);
}

void ModeList::ConnectHandlers() {
    // activated fires for the operator's choice only, not for setCurrentIndex, so fill calls
    // SysModeBoxChange itself.
    if (c_.SysModeBox)
        QObject::connect(c_.SysModeBox, &QComboBox::activated, c_.SysModeBox,
                         [this] { SysModeBoxChange(); });
    if (QAbstractButton* call = c_.CallModeButton)
        QObject::connect(call, &QAbstractButton::clicked, call, [this] { CallModeClick(); });
    if (QAbstractButton* save = c_.SaveModeButton)
        QObject::connect(save, &QAbstractButton::clicked, save, [this] { SaveModeClick(); });
}

void ModeList::CallModeClick() {
    DropDownList* box = c_.SysModeBox;
    if (!box || !c_.PresetModeEdit || box->currentIndex() < 0) return;
    const int index = box->currentIndex();
    // An unset ask counts as no, and nothing is written.
    if (ask && ask(Text(presettext::CallQuestion).arg(box->currentText())) && writeParam)
        writeParam(CurrentModeWord, index);
}

void ModeList::SaveModeClick() {
    DropDownList* box = c_.SysModeBox;
    EditBox* name = c_.PresetModeEdit;
    if (!box || !name || box->currentIndex() < 0) return;
    const int index = box->currentIndex();
    // Asked at each click, so a changed level applies at once. Without userLevel the save is
    // refused.
    if (!userLevel || userLevel() != 1) {
        if (inform) inform(Text(presettext::UserCannotSave));
        return;
    }
    if (const auto fault = ModeNameFault(name->text().toStdString())) {
        if (inform) inform(QString::fromStdString(*fault));
        return;
    }
    // Both values go into one arg call, so a "%1" typed in the name is not itself replaced. Index
    // 4 is shown as 5.
    const QString question =
        Text(presettext::SaveQuestion).arg(QString::number(index + 1), name->text());
    // The list's item still carries the name the unit stores there.
    const QString replaced = Text(presettext::SaveReplaces).arg(box->itemText(index));
    const bool yes = askToReplace ? askToReplace(question, replaced) : ask && ask(question);
    if (!yes) return;
    // Printable ASCII only, as checked above: the bytes are the characters.
    if (saveMode && !saveMode(index, name->text().toStdString()) && inform)
        inform(Translated(linktext::Context, linktext::NotConnected));
}

void ModeList::fill(const std::vector<std::string>& items, int selected) {
    DropDownList* box = c_.SysModeBox;
    if (!box) {
        waiting_ = true;
        items_ = items;
        selected_ = selected;
        return;
    }
    {
        // Clearing and adding would otherwise announce passing selections, since a combo box
        // selects the first item added to an empty list.
        const QSignalBlocker quiet(box);
        box->clear();
        for (const std::string& item : items) box->addItem(QString::fromStdString(item));
        box->setCurrentIndex(selected);
    }
    SysModeBoxChange();
}

void ModeList::ShowItems(const std::vector<std::string>& items) {
    // The box's choice wins; without a box, the selection remembered by fill is kept.
    int selected = selected_;
    if (c_.SysModeBox) selected = c_.SysModeBox->currentIndex();
    fill(items, selected);
}

void ModeList::RebuildModeList(const DeviceTexts& texts, const ParameterModel& model) {
    const int mode = model.Image(BlockOf(CurrentModeWord), IndexOf(CurrentModeWord));
    // A mode number the unit should never send selects nothing rather than a wrong mode.
    fill(ModeListItems(texts), mode >= 0 && mode < ModeCount ? mode : -1);
    // The label shows even a number outside the list: 20 reads as 21 while no item is selected.
    const QString shown = Text(presettext::CurrentMode).arg(mode + 1);
    if (QLabel* label = c_.CurrentModeLabel)
        label->setText(shown);
    else
        modeLabel_ = shown;
}

void ModeList::SysModeBoxChange() {
    DropDownList* box = c_.SysModeBox;
    EditBox* name = c_.PresetModeEdit;
    if (!box || !name) return;
    name->setText(ModeNameOfItem(box->currentIndex(), box->currentText()));
}

}  // namespace vantrel
