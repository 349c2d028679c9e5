/*
 * Draws the state of buttons, radio groups, tabs and band-type pictures, marks the EQ band in
 * focus, and points the common band editor at a band. ApplyControlLook dispatches on a code, and
 * most looks return the state or band they show, which callers then store or write. A control's
 * state is kept as text in its hint, so some looks toggle it while others just read it. Widgets
 * are reached through the BindingTable, values come from the model's mirror, and the model's
 * programmaticMove flag keeps slider moves made here from being taken for edits.
 */
#include "window/control_looks.h"

#include <QLabel>

#include "eq/eq_texts.h"
#include "params/format_float.h"
#include "params/parameter_model.h"
#include "params/value_kinds.h"
#include "params/value_tables.h"
#include "params/volume_limits.h"
#include "widgets/band_type_images.h"
#include "widgets/bitmap_button.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/palette.h"
#include "widgets/picture.h"
#include "widgets/spin_buttons.h"
#include "widgets/status_pane.h"
#include "widgets/track_bar.h"
#include "widgets/translation.h"
#include "window/binding_table.h"
#include "window/eq_focus_state.h"

namespace vantrel {

namespace {

constexpr int MicPage = 1;
constexpr int MicVisibleBands = 10;

// An empty or non-numeric hint reads as 0, so a button that has never been set counts as off.
int StateOf(const TaggedControl* control) {
    return control->hint().toInt();
}

// Uses the view's own length, so the text needs no terminating zero.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Clamps the index to the table: -1 gives the first entry and an index past the end gives the
// last. The table must not be empty.
template <typename Table>
QString Entry(const Table& table, int index) {
    return Q(table[std::clamp(index, 0, int(table.size()) - 1)]);
}

}  // namespace

int ApplyPairLook(BitmapButton* first, BitmapButton* second, const QObject* control) {
    // The null test matters when second is absent too: without it, null would equal null and the
    // second would count as chosen. Any control other than second chooses the first.
    const bool secondChosen = control != nullptr && control == second;
    if (first)
        first->setResting(secondChosen ? BitmapButton::Resting::Off : BitmapButton::Resting::Down);
    if (second)
        second->setResting(secondChosen ? BitmapButton::Resting::Down : BitmapButton::Resting::Off);
    return secondChosen ? 1 : 0;
}

int ControlLooks::ApplyControlLook(QObject* control, int code) {
    // Codes below EqChannelCount are themselves the channel number. This case, like the tab and
    // picture looks, comes before the cast to BitmapButton because edit boxes, lists and pictures
    // would fail it.
    if (code >= 0 && code < EqChannelCount) return markBandInFocus(control, code);
    if (code == lookcode::TabButtons) return applyTabLook(control);
    if (code == lookcode::BandTypePicture) return applyPictureLook(control);

    auto* button = qobject_cast<BitmapButton*>(control);
    if (!button) return 0;
    auto find = [this](const char* name) {
        return bindings_.FindAs<BitmapButton>(QString::fromLatin1(name));
    };
    switch (code) {
        case lookcode::TwoState: {
            // Flips the state instead of setting it: hint "1" becomes 0, anything else becomes 1.
            // To show a given state, a caller first stores the opposite in the hint, as
            // PointPassButton does.
            const int state = StateOf(button) == 1 ? 0 : 1;
            button->setHint(QString::number(state));
            button->setResting(state == 1 ? BitmapButton::Resting::Down
                                          : BitmapButton::Resting::Off);
            return state;
        }
        case lookcode::Phase: {
            // The same flip as TwoState, but shown in the caption: hint "1" turns into 0 and "-",
            // hint "0" into 1 and "+".
            const int state = StateOf(button) == 1 ? 0 : 1;
            button->setHint(QString::number(state));
            button->setText(state == 1 ? QStringLiteral("+") : QStringLiteral("-"));
            button->tellToggleState();
            return state;
        }
        case lookcode::AutoManual:
            return ApplyPairLook(find("AutoModeBtn"), find("ManulModeBtn"), button);
        case lookcode::SingDisco: {
            BitmapButton* sing = find("SingModeBtn");
            BitmapButton* disco = find("DiscoModeBtn");
            // Unlike ApplyPairLook, the button not chosen here is given the Latched face instead
            // of Off.
            const bool discoChosen = button == disco;
            if (sing)
                sing->setResting(discoChosen ? BitmapButton::Resting::Latched
                                             : BitmapButton::Resting::Down);
            if (disco)
                disco->setResting(discoChosen ? BitmapButton::Resting::Down
                                              : BitmapButton::Resting::Latched);
            return discoChosen ? 1 : 0;
        }
        case lookcode::RadioGroup:
            // RadioGroupButtons must already hold this button's group, because the look paints
            // whatever is in those cells.
            return applyRadioLook(button);
        case lookcode::MicGroup:
            return ApplyPairLook(find("MicABtn"), find("MicBBtn"), button);
        case lookcode::Connect:
            return ApplyConnectLook(find("LinkBtn"), find("UnLinkBtn"), button);
        default:
            return 0;
    }
}

// Records the band as its channel's focused one, recolours labels and frames, and scrolls the
// microphone page to it. Returns the band counted from 0; a refused call also returns 0.
int ControlLooks::markBandInFocus(QObject* control, int channel) {
    if (model_.refreshInProgress) return 0;
    auto* widget = qobject_cast<QWidget*>(control);
    const TaggedControl* tagged = AsTagged(control);
    // Only a band's own fields: the common editor's boxes point at a band but are not one.
    if (!widget || !tagged || bindings_.ControlAt(Plane::Primary, tagged->address()) != widget)
        return 0;
    if (!qobject_cast<EditBox*>(widget) && !qobject_cast<DropDownList*>(widget)) return 0;
    // The EQ slot number holds the band in its high byte and the word within the band in its low
    // byte: 0x0302 is band 3, word 2.
    const int band = EqSlotOfAddress(tagged->address()) >> 8;
    focus_.focusedBand[channel] = band;

    // Labels and frames are repainted only when the focused field has changed, so repeated steps
    // in one field skip this work.
    if (focus_.previousEqField != focus_.focusedEqField) {
        const int bands = EqChannelBands[channel];
        for (int i = 0; i < bands && i < BindingTable::MaxPointLabels; ++i) {
            TextLabel* label = bindings_.EqPointLabels[channel][i];
            if (!label) continue;
            label->setOpaque(i == band);
            label->setTextColour(look::PointLabel);
        }
        // Goes through the address to the band's own box, so a frame is never put on a common
        // editor box that merely points at the band.
        auto fieldAt = [this](EditBox* field) -> EditBox* {
            if (!field) return nullptr;
            return qobject_cast<EditBox*>(bindings_.ControlAt(Plane::Primary, field->address()));
        };
        if (EditBox* focused = fieldAt(focus_.focusedEqField))
            focused->setFrameColour(look::FocusFrame);
        if (EditBox* previous = fieldAt(focus_.previousEqField))
            previous->setFrameColour(look::PlainFrame);
        // Remembered last, because the frame of the old field had to be reset first.
        focus_.previousEqField = focus_.focusedEqField;
    }

    // Without the callback the tab counts as 0, which is not the microphone page, so nothing
    // scrolls.
    const int tab = currentTabAddress ? currentTabAddress() : 0;
    if ((tab & 0xFF) == MicPage) {
        if (auto* pan = bindings_.FindAs<TrackBar>(QStringLiteral("MicPanScrollBar"))) {
            // With p at 3, bands 3 to 12 are on show. Band 14 moves the bar to 5, showing 5 to 14;
            // band 1 moves it to 1. A band already on show leaves it alone.
            const int p = pan->value();
            // Keep the band among the ten columns on show (p .. p + 9).
            if (band > p + MicVisibleBands - 1)
                pan->setValue(band - (MicVisibleBands - 1));
            else if (band < p)
                pan->setValue(band);
        }
    }
    return band;
}

int ControlLooks::applyTabLook(QObject* control) {
    const TaggedControl* tagged = AsTagged(control);
    // A control without a tag is treated as tab 0.
    const int tab = tagged ? tagged->tag() : 0;
    for (BitmapButton* button : bindings_.TabButtons)
        if (button) button->setStayDown(button->tag() == tab);
    const int page = (tab >= 0 && tab < int(TabBlocks.size())) ? tab : 0;
    // The page goes in the low byte and its block in the high byte: page 2 with block 5 gives
    // 1282, or 0x0502. A tab outside TabBlocks falls back to page 0.
    return page + 256 * TabBlocks[page];
}

int ControlLooks::applyRadioLook(QObject* control) {
    const TaggedControl* tagged = AsTagged(control);
    const int state = StateOf(tagged);
    // The group's size follows from its address: three buttons at 0x0903, four at 0x0101, two
    // elsewhere. Cells beyond that size are left as they are.
    const int size = tagged->tag() == 0x0903 ? 3 : (tagged->tag() == 0x0101 ? 4 : 2);
    for (int i = 0; i < size; ++i)
        if (BitmapButton* button = bindings_.RadioGroupButtons[i]) button->setStayDown(i == state);
    return state;
}

// Redraws all pictures that share the clicked one's address and turns on the one whose position
// equals the clicked picture's hint. The return value carries no state.
int ControlLooks::applyPictureLook(QObject* control) {
    auto* picture = qobject_cast<Picture*>(control);
    if (!picture) return 0;
    const int state = StateOf(picture);
    for (int s = 0; s < BindingTable::ExtraSlots; ++s) {
        auto* p = qobject_cast<Picture*>(bindings_.ControlAt(Plane::Extra, picture->address(), s));
        if (!p) continue;
        p->setPixmap(BandTypeImage(s, s == state, p->size()));
        p->setProperty("bandTypeOn", s == state);
    }
    return 0;
}

ParamAddress ControlLooks::FocusCommonEqEditor(ParamAddress a) {
    const int slot = EqSlotOfAddress(a) & 0xFF;
    if (!IsBandValueSlot(slot)) return 0;
    // Subtracting the slot leads from any word of the band to its first, the type word. Zero there
    // selects the peak Q, anything else the shelf Q.
    const ParamAddress t = static_cast<ParamAddress>(a - slot);
    const ParamAddress f = t + SlotFrequency;
    const ParamAddress g = t + SlotGain;
    // The Q word the band's type uses: a shelf band shows its shelf Q, as its own box does,
    // also when its frequency or gain was edited or its type has just changed.
    const bool shelf = model_.Mirror(t) != 0;
    const ParamAddress q = t + (shelf ? SlotShelfQ : SlotPeakQ);

    // Keeps the slider moves below from reaching EditBarChange as edits. The flag is down on
    // return whatever it was on entry, so a caller that needs it up has to raise it again.
    model_.programmaticMove = true;
    auto tagAs = [this](const QString& name, ParamAddress address) {
        if (TaggedControl* c = AsTagged(bindings_.Find(name))) c->setTag(address);
    };
    // The boxes point at the band as well, so that typing into them reaches the band.
    for (const QString& name : {QStringLiteral("ComEQFreBar"), QStringLiteral("ComEQFreUpDownBtn"),
                                QStringLiteral("ComEQFreEdit")})
        tagAs(name, f);
    for (const QString& name :
         {QStringLiteral("ComEQGainBar"), QStringLiteral("ComEQGainUpDownBtn"),
          QStringLiteral("ComEQGainEdit")})
        tagAs(name, g);
    for (const QString& name :
         {QStringLiteral("ComEQQvalueBar"), QStringLiteral("ComEQQvalueUpDownBtn"),
          QStringLiteral("ComEQQvalueEdit")})
        tagAs(name, q);
    const int band = EqSlotOfAddress(a) >> 8;
    if (auto* label = bindings_.FindAs<QLabel>(QStringLiteral("COMEQlabel")))
        label->setText(Translated(eqtext::Context, eqtext::CommonEditorCaption).arg(band + 1));
    // A drag step calls this once or twice with the same band: most of these texts are the
    // ones already shown, and a line edit lays its text out again on every setText.
    if (auto* e = bindings_.FindAs<EditBox>(QStringLiteral("ComEQQvalueEdit")))
        e->showText(Entry(QTable, model_.Mirror(q)));
    // The stored word counts steps up from the gain floor, so word 0 shows GainFloorDb itself.
    if (auto* e = bindings_.FindAs<EditBox>(QStringLiteral("ComEQGainEdit")))
        e->showText(Q(FormatFloat(double(model_.Mirror(g)) / GainStepsPerDb + GainFloorDb, 1)) +
                    QStringLiteral("dB"));
    if (auto* e = bindings_.FindAs<EditBox>(QStringLiteral("ComEQFreEdit")))
        e->showText(Entry(FrequencyTable, model_.Mirror(f)));
    if (auto* bar = bindings_.FindAs<TrackBar>(QStringLiteral("ComEQFreBar")))
        bar->setValue(model_.Mirror(f));
    if (auto* bar = bindings_.FindAs<TrackBar>(QStringLiteral("ComEQGainBar")))
        bar->setValue(model_.Mirror(g));
    if (auto* bar = bindings_.FindAs<TrackBar>(QStringLiteral("ComEQQvalueBar")))
        bar->setValue(model_.Mirror(q));
    model_.programmaticMove = false;
    return a;
}

void ControlLooks::ApplyVolumeLimits(TrackBar* normalBar, TrackBar* startBar, TrackBar* limitBar,
                                     int changed, StatusPane* pane) {
    // All three sliders are needed for the rule; the pane is optional and is tested only after the
    // moves.
    if (!normalBar || !startBar || !limitBar) return;
    // Decided from all three positions before anything moves, since each move changes one of the
    // inputs. The limit slider itself is not moved here.
    const VolumeLimitDecision decision =
        ResolveVolumeLimits(normalBar->value(), startBar->value(), limitBar->value(), changed,
                            model_.transmitSuppressed);
    // Each move runs the moved slider's own change handler, which shows and writes it.
    if (decision.moveStartTo) startBar->setValue(*decision.moveStartTo);
    if (decision.moveNormalTo) normalBar->setValue(*decision.moveNormalTo);
    if (!pane) return;
    // The changed slider's position after the moves: the rule's text covers it.
    if (decision.paneText) pane->setValueText(QString::fromStdString(*decision.paneText));
}

}  // namespace vantrel
