/*
 * Turns the operator's clicks, keys, wheel steps, spin buttons and sliders into parameter words.
 * Text goes through ApplyEditText, which parses it and converts it to a table index, while sliders
 * already hold a word and call ApplyParamValue directly. ApplyParamValue is the common end of
 * these paths: it limits the value, shows it, moves the matching slider, then writes or stores the
 * word and reports EQ changes. The focused field in EqFocusState is shared by keys, wheel and spin
 * buttons, so handlers set it before they apply a value. Two model flags, programmaticMove and
 * transmitSuppressed, separate moves made by code and mere display from real edits.
 */
#include "window/value_entry.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollBar>
#include <QWidget>
#include <cmath>

#include "eq/eq_texts.h"
#include "eq/value_to_index.h"
#include "params/control_descriptions.h"
#include "params/music_words.h"
#include "params/param_writer.h"
#include "params/parameter_model.h"
#include "params/value_kinds.h"
#include "widgets/accessible_names.h"
#include "widgets/band_type_images.h"
#include "widgets/bitmap_button.h"
#include "widgets/control_tips.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/picture.h"
#include "widgets/spin_buttons.h"
#include "widgets/status_pane.h"
#include "widgets/track_bar.h"
#include "widgets/translation.h"
#include "window/binding_table.h"
#include "window/control_looks.h"
#include "window/eq_focus_state.h"

namespace vantrel {

namespace {

constexpr int MusicPage = 0;
// Pixels per band column; one step of the band scroll bar moves the view by this much.
constexpr int BandColumnWidth = 72;

// This test and the next depend on the order of the kinds: a new kind put inside a range joins
// that group.
bool IsEqKind(int k) {
    return k >= kind::EqType && k <= kind::EqQ;
}
bool IsPaneKind(int k) {
    return k >= kind::HighPass && k < ValueKindCount;
}

// Kinds whose change moves the EQ graph (bands and pass filters).
bool RedrawsGraph(int k) {
    return (k >= kind::EqType && k <= kind::EffectLowPass) || k == kind::EffectHighPass ||
           k == kind::SubUserQ;
}

// True only for a Q word of a band whose type is not 0. Frequency and gain words give false even
// on a shelf band.
bool IsShelf(const ParameterModel& model, ParamAddress address) {
    const int slot = EqSlotOfAddress(address) & 0xFF;
    if (slot != SlotPeakQ && slot != SlotShelfQ) return false;
    return model.Mirror(static_cast<ParamAddress>(address - slot)) != 0;
}

}  // namespace

ValueEntry::ValueEntry(BindingTable& bindings, EqFocusState& focus, ControlLooks& looks,
                       ParameterModel& model)
    : bindings_(bindings), focus_(focus), looks_(looks), model_(model) {}

// Run it once for each set of widgets: Qt does not merge repeated lambda connections, so a second
// run over the same root would make every handler act twice.
void ValueEntry::ConnectHandlers(QWidget* root) {
    // By role, as the builders gave it: a control's name plays no part.
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const TaggedControl* tagged = AsTagged(widget);
        if (!tagged) continue;
        switch (tagged->role()) {
            case ControlRole::EqField: {
                auto* edit = qobject_cast<EditBox*>(widget);
                if (!edit) break;
                // The captured pointer stays valid because the connection ends with the box that
                // sends the signal; naming this as context also ends it with the ValueEntry.
                connect(edit, &EditBox::clicked, this, [this, edit] { EqFieldClick(edit); });
                // The answer returns through the pointer, so the handler has to run during the
                // emit, as it does within one thread.
                connect(edit, &EditBox::arrowKey, this,
                        [this, edit](int key, bool* taken) { *taken = EqFieldKeyDown(edit, key); });
                connect(edit, &EditBox::character, this,
                        [this, edit](const QString& t, bool* keep) {
                            *keep = EqFieldKeyPress(edit, t);
                        });
                connect(edit, &EditBox::left, this, [this, edit] { EqFieldExit(edit); });
                break;
            }
            case ControlRole::ValueSpin:
                if (auto* s = qobject_cast<SpinButtons*>(widget)) {
                    connect(s, &SpinButtons::downLeftClick, this, [this, s] { SpinDownClick(s); });
                    connect(s, &SpinButtons::upRightClick, this, [this, s] { SpinUpClick(s); });
                }
                break;
            case ControlRole::BandScroll:
                if (auto* bar = qobject_cast<TrackBar*>(widget))
                    connect(bar, &QSlider::valueChanged, this,
                            [this, bar] { MusPanScrollBarChange(bar); });
                break;
            case ControlRole::FieldSlider:
                if (auto* bar = qobject_cast<TrackBar*>(widget))
                    connect(bar, &QSlider::valueChanged, this, [this, bar] { EditBarChange(bar); });
                break;
            case ControlRole::PaneSlider:
                if (auto* bar = qobject_cast<TrackBar*>(widget))
                    connect(bar, &QSlider::valueChanged, this,
                            [this, bar] { MicHPFreBarChange(bar); });
                break;
            case ControlRole::TypeList:
                if (auto* list = qobject_cast<DropDownList*>(widget))
                    // activated: the operator's choice only; a list set from code stays quiet.
                    connect(list, &QComboBox::activated, this, [this, list] { ListChange(list); });
                break;
            case ControlRole::TypePicture:
                if (auto* picture = qobject_cast<Picture*>(widget))
                    connect(picture, &Picture::clicked, this,
                            [this, picture] { TypePictureClick(picture); });
                break;
            default:
                break;  // the volumes and the channel lists are the channel handlers'
        }
    }
    // Tested against root so that a later run on a subtree without this button does not connect it
    // again.
    if (MusEQAllpassBtn && root->isAncestorOf(MusEQAllpassBtn))
        connect(MusEQAllpassBtn, &QAbstractButton::clicked, this,
                [this] { MusEQAllpassBtnClick(); });
}

// With displayOnly the value is shown but not sent, and EQ kinds are still stored in the model.
// Controls without a kind, or with one that does not suit their type, are ignored.
void ValueEntry::ApplyParamValue(QObject* control, EditStep step, bool displayOnly, double x) {
    auto* edit = qobject_cast<EditBox*>(control);
    auto* pane = qobject_cast<StatusPane*>(control);
    auto* list = qobject_cast<DropDownList*>(control);
    if (!edit && !pane && !list) return;
    const TaggedControl* tagged = AsTagged(control);
    const ValueKind k = tagged->kind();
    if (k == kind::None) return;
    // Panes accept pane kinds only; edit boxes and lists accept EQ kinds only.
    if (pane ? !IsPaneKind(k) : !IsEqKind(k)) return;

    // A band's Q field serves two words but carries a single tag, so the address is resolved by
    // the model first. Everything below uses addr, not the tag.
    const ParamAddress addr = model_.EffectiveQAddress(tagged->address());
    const bool shelf = IsShelf(model_, addr);
    switch (k) {
        case kind::EqType:
            x = ClampToKind(k, x);
            break;
        case kind::EqFrequency:
        case kind::EqGain:
            // A value that is only shown is capped at the kind's maximum; an entered one goes
            // through EnteredWord, which also receives the step.
            if (displayOnly)
                x = std::min(x, double(ValueKindOf(k).max));
            else
                x = EnteredWord(k, x, step, shelf);
            // The focus goes to the band's own box even when the caller passed another control.
            if (auto* field = qobject_cast<EditBox*>(bindings_.ControlAt(Plane::Primary, addr)))
                focus_.focusedEqField = field;
            break;
        case kind::EqQ:
            if (displayOnly) {
                // The caller's x is not used here: the stored word is shown, capped at PeakQMax.
                x = std::min(model_.Mirror(addr), PeakQMax);
            } else {
                x = EnteredWord(k, x, step, shelf);
            }
            break;
        default:
            x = ClampToKind(k, x);
            break;
    }

    const QString text = QString::fromStdString(FormatKindValue(k, x));
    if (list)
        list->setCurrentIndex(int(std::trunc(x)));
    else if (edit)
        edit->setText(text);
    else
        pane->setValueText(text);
    // The channel number serves as the look code and leads to markBandInFocus. It has to follow
    // the focus assignment above, because the frame colours are taken from the focused field.
    if (IsEqKind(k)) looks_.ApplyControlLook(control, EqChannelOfAddress(addr));

    const int v = int(std::trunc(x));
    auto* bar = qobject_cast<TrackBar*>(bindings_.ControlAt(Plane::Primary, addr));
    // When the primary cell holds an edit box, its slider sits in the first extra cell.
    if (!bar) bar = qobject_cast<TrackBar*>(bindings_.ControlAt(Plane::Extra, addr, 0));
    if (bar) {
        // Stops the slider's change handler from calling back into this method. The old value is
        // restored, not cleared, because a caller may already have raised the flag.
        const bool saved = model_.programmaticMove;
        model_.programmaticMove = true;
        bar->setValue(int(std::lround(x)));
        model_.programmaticMove = saved;
    }

    // Stored once: the write path stores what it writes; a word only shown is stored here.
    if (!displayOnly && writer_) {
        if (IsEqKind(k))
            writer_->WriteEqBand(addr, v);
        else
            writer_->WriteParam(addr, v);
    } else if (IsEqKind(k)) {
        // Reached when the value is only shown or no writer is set. Pane kinds are not stored in
        // that case.
        model_.StoreParameter(addr, v);
    }
    // During a refresh the last edited word stays as it was, so loading many values does not look
    // like a series of edits.
    if (RedrawsGraph(k) && !model_.refreshInProgress) {
        focus_.lastAddress = addr;
        focus_.lastValue = v;
        if (onEqEdit) onEqEdit();
    }
    // The common editor follows the band being edited, so its sliders never jump.
    if (IsEqKind(k) && !model_.refreshInProgress) looks_.FocusCommonEqEditor(addr);
}

// Puts back the text alone; nothing is written or stored.
void ValueEntry::restoreLastGood() {
    if (EditBox* field = focus_.focusedEqField) field->setText(focus_.lastGoodText);
}

// Reads the focused field, not the box that raised the event, and applies its number moved by the
// given step. Text that is not a number is silently replaced by the last good text; a field
// without a kind also shows a message.
void ValueEntry::ApplyEditText(EditStep step) {
    EditBox* field = focus_.focusedEqField;
    if (!field || field == NoEqField) return;
    // A band whose area is locked (Music in Auto) is shown, never edited; the common editor,
    // the wheel and the keys all arrive here.
    if (!field->isEnabled() && !model_.transmitSuppressed) return;
    const std::optional<double> number = ParseTypedNumber(field->text().toStdString());
    if (!number) {
        restoreLastGood();
        return;
    }
    const ValueKind k = field->kind();
    if (k == kind::None) {
        if (showMessage) showMessage(Translated(eqtext::Context, eqtext::EntryError));
        restoreLastGood();
        return;
    }
    // The typed number is in the unit on display, so it is first converted to the index that the
    // word holds.
    ApplyParamValue(field, step, false, ValueToIndex(k, *number));
    // Read back after applying, because the field now shows the limited and formatted value, not
    // what was typed.
    focus_.lastGoodText = field->text();
}

void ValueEntry::EqFieldClick(EditBox* edit) {
    // A click on a common editor box leads through its address to the band's own field, which
    // takes the focus. If the address has no field, the click does nothing.
    auto* field = qobject_cast<EditBox*>(bindings_.ControlAt(Plane::Primary, edit->address()));
    if (!field) return;
    // Until the first such click FormMouseWheel ignores the wheel.
    focus_.wheelEnabled = true;
    focus_.focusedEqField = field;
    field->setFocus();
    focus_.lastGoodText = field->text();
    const bool saved = model_.transmitSuppressed;
    // Raising this flag also lets a locked band pass the enabled test in ApplyEditText, so it can
    // be brought into focus although it cannot be edited.
    model_.transmitSuppressed = true;
    // Re-shown and re-stored but not sent: the click only brings the band into focus.
    ApplyEditText(EditStep::None);
    model_.transmitSuppressed = saved;
}

// Returns true when the key was used as a step. Left and Down lower the value, Up and Right raise
// it; other keys are left to the box.
bool ValueEntry::EqFieldKeyDown(EditBox*, int key) {
    if (!focus_.focusedEqField || focus_.focusedEqField == NoEqField) return false;
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            ApplyEditText(EditStep::Down);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Right:
            ApplyEditText(EditStep::Up);
            return true;
        default:
            return false;
    }
}

bool ValueEntry::EqFieldKeyPress(EditBox* edit, const QString& text) {
    auto* field = qobject_cast<EditBox*>(bindings_.ControlAt(Plane::Primary, edit->address()));
    // Comes down to the band's own field if there is one, otherwise the box being typed in.
    focus_.focusedEqField = field == edit ? edit : (field ? field : edit);
    if (text == QStringLiteral("\r")) {
        // Enter applies the text just as leaving the field does.
        EqFieldExit(edit);
        return true;
    }
    if (text == QStringLiteral("\b")) return true;
    const QChar c = text.isEmpty() ? QChar() : text.at(0);
    // Admits one digit, minus or point at a time and does not look at their order; whether the
    // text is a number is decided when it is parsed.
    return text.size() == 1 && (c.isDigit() || c == u'-' || c == u'.');
}

void ValueEntry::EqFieldExit(EditBox*) {
    EditBox* field = focus_.focusedEqField;
    if (!field || field == NoEqField) return;
    // An empty field is restored without being parsed.
    if (!field->text().isEmpty())
        ApplyEditText(EditStep::None);
    else
        restoreLastGood();
}

void ValueEntry::spin(SpinButtons* spinButtons, EditStep step) {
    // The spin button's tag leads to what it steps: an edit box is stepped through its text, a
    // slider by one position.
    QWidget* target = bindings_.ControlAt(Plane::Primary, spinButtons->address());
    if (auto* field = qobject_cast<EditBox*>(target)) {
        if (!field->isEnabled()) return;  // a locked band (Music in Auto)
        focus_.focusedEqField = field;
        field->setFocus();
        ApplyEditText(step);
    } else if (auto* bar = qobject_cast<TrackBar*>(target)) {
        // The bar's change handler shows and writes the new position.
        bar->setValue(bar->value() + (step == EditStep::Up ? 1 : -1));
    }
}

void ValueEntry::SpinDownClick(SpinButtons* s) {
    spin(s, EditStep::Down);
}
void ValueEntry::SpinUpClick(SpinButtons* s) {
    spin(s, EditStep::Up);
}

void ValueEntry::EditBarChange(TrackBar* bar) {
    // ApplyParamValue moves this same slider to match the value; without this test that move would
    // come back as a new edit.
    if (model_.programmaticMove) return;
    auto* field = qobject_cast<EditBox*>(bindings_.ControlAt(Plane::Primary, bar->address()));
    if (!field) return;
    if (!field->isEnabled()) {
        // The common editor's slider on a locked band (Music in Auto): back where it was.
        looks_.FocusCommonEqEditor(bar->address());
        return;
    }
    focus_.focusedEqField = field;
    // The slider's position is already the word, so no conversion from displayed units is needed.
    ApplyParamValue(field, EditStep::None, false, bar->value());
}

void ValueEntry::MicHPFreBarChange(TrackBar* bar) {
    if (model_.programmaticMove) return;
    if (auto* pane = qobject_cast<StatusPane*>(bindings_.ControlAt(Plane::ValuePane, bar->address())))
        ApplyParamValue(pane, EditStep::None, false, bar->value());
    // Takes the focus off the EQ, so later wheel and arrow steps do not change the band edited
    // before.
    focus_.focusedEqField = NoEqField;
}

void ValueEntry::MusPanScrollBarChange(TrackBar* bar) {
    // Bar position 3 scrolls to pixel 216, the left edge of the fourth column.
    if (auto* box = bindings_.FindAs<QAbstractScrollArea>(QStringLiteral("MicScrollBox")))
        box->horizontalScrollBar()->setValue(bar->value() * BandColumnWidth);
}

// Each event counts as one step whatever the size of delta. False means the wheel was not used.
bool ValueEntry::FormMouseWheel(int delta) {
    if (!focus_.wheelEnabled || delta == 0) return false;
    ApplyEditText(delta > 0 ? EditStep::Up : EditStep::Down);
    return true;
}

void ValueEntry::ListChange(DropDownList* list) {
    const ParamAddress addr = list->address();
    const int k = list->currentIndex();
    // The pictures follow the list even while transmission is suppressed; the write and the graph
    // update below do not.
    for (int s = 0; s < BindingTable::ExtraSlots; ++s)
        if (auto* p = qobject_cast<Picture*>(bindings_.ControlAt(Plane::Extra, addr, s))) {
            p->setHint(QString::number(s));
            p->setPixmap(BandTypeImage(s, s == k, p->size()));
            p->setProperty("bandTypeOn", s == k);
        }
    if (model_.transmitSuppressed) return;
    // The type is written before the Q is shown, because the common editor reads the stored type
    // to choose between the two Q words.
    if (writer_) writer_->WriteEqBand(addr, k);
    const ParamAddress q = addr + (k == 0 ? SlotPeakQ : SlotShelfQ);
    if (auto* field = qobject_cast<EditBox*>(bindings_.ControlAt(Plane::Primary, q))) {
        focus_.focusedEqField = field;
        // The Q word itself has not changed, so it is shown without being sent.
        ApplyParamValue(field, EditStep::None, true, model_.Mirror(q));
    }
    // Set after ApplyParamValue, which may have recorded the Q word, so that the type word stands
    // as the last edit.
    focus_.lastAddress = addr;
    focus_.lastValue = k;
    if (onEqEdit) onEqEdit();
}

void ValueEntry::TypePictureClick(Picture* picture) {
    auto* list = qobject_cast<DropDownList*>(bindings_.ControlAt(Plane::Primary, picture->address()));
    if (!list) return;
    // Setting the index from code does not emit activated, so ListChange has to be called here.
    list->setCurrentIndex(picture->hint().toInt());
    ListChange(list);
}

bool ValueEntry::musicInAuto() const {
    // Without the callback the tab counts as 0, which is the music page. A mode word of 0 means
    // Auto.
    const int tab = currentTabAddress ? currentTabAddress() : 0;
    return (tab & 0xFF) == MusicPage && model_.Mirror(OperatingModeWord) == 0;
}

void ValueEntry::MusEQAllpassBtnClick() {
    // Leaves before the look is applied: applying it flips the hint, and the button would then
    // disagree with the stored word.
    if (!MusEQAllpassBtn || musicInAuto()) return;
    const ParamAddress addr = MusEQAllpassBtn->address();
    // The look returns the new state, which is used for the flag, the written word and the label
    // alike.
    const int v = looks_.ApplyControlLook(MusEQAllpassBtn, lookcode::TwoState);
    focus_.passFlag[BlockOf(addr)] = v;
    if (writer_) writer_->WriteParam(addr, v);
    if (EQPassLabel) EQPassLabel->setVisible(v != 0);
}

// Shows the given block's pass state on the shared button without writing anything.
void ValueEntry::PointPassButton(int block) {
    if (!MusEQAllpassBtn) return;
    // Blocks without an equaliser (System) count as "not bypassed" and keep the tag.
    const bool hasEq = EqBandCount(block) > 0;
    if (hasEq) {
        // The click handler takes its address from this tag, so from here on a click edits this
        // block's pass word.
        MusEQAllpassBtn->setTag(EqPassAddress(block));
        // The button is named after the pass word it edits now: "Music EQ pass".
        if (const EqAreaDesc* area = EqAreaOfBlock(block)) {
            SetAccessibleName(MusEQAllpassBtn, QString::fromStdString(EqPassTitle(*area)));
            MusEQAllpassBtn->setToolTip(WordToolTip(EqPassAddress(block)));
        }
    }
    const bool bypassed = hasEq && model_.Mirror(EqPassAddress(block)) != 0;
    // Holds the opposite of the state to show, since the TwoState look flips it: a bypassed block
    // stores "0", and the look turns that into 1 and the down face.
    MusEQAllpassBtn->setHint(bypassed ? QStringLiteral("0") : QStringLiteral("1"));
    const int state = looks_.ApplyControlLook(MusEQAllpassBtn, lookcode::TwoState);
    // The flag array has one cell per valid block, so an invalid block is shown but not recorded.
    if (IsValidBlock(block)) focus_.passFlag[block] = state;
    if (EQPassLabel) EQPassLabel->setVisible(state == 1);
}

}  // namespace vantrel
