/*
 * Ties the window's widgets to parameter addresses in both directions: the plane arrays lead from
 * a block and index to a widget, and the tag written into a widget leads back to the address. Bind
 * works in a fixed order: it indexes the named widgets, fills the planes from the binding rows,
 * looks up the tab, point label and radio buttons by name, then writes the tags from the filled
 * planes. The lookups return null for a widget that is absent, so readers test before use. The two
 * enable methods switch widgets through the same tables and need Bind to have run.
 */
#include "window/binding_table.h"

#include <QWidget>

#include "params/parameter_model.h"
#include "widgets/bitmap_button.h"
#include "widgets/containers.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/picture.h"
#include "widgets/spin_buttons.h"
#include "widgets/status_pane.h"
#include "widgets/track_bar.h"
#include "window/eq_focus_state.h"

namespace vantrel {

namespace {

template <typename T>
bool Is(const QWidget* w) {
    return qobject_cast<const T*>(w) != nullptr;
}

// Widgets that carry no tag are passed over silently.
void SetTag(QWidget* w, ParamAddress address) {
    if (TaggedControl* tagged = AsTagged(w)) tagged->setTag(address);
}

}  // namespace

// Returns a reference so that Bind can store through it. It checks no ranges: the caller tests
// block and index first. The extra argument counts for Plane::Extra alone, and a plane without its
// own case, None included, lands in primary_, whereas ControlAt answers null for None.
QWidget*& BindingTable::slot(Plane plane, int block, int index, int extra) {
    switch (plane) {
        case Plane::ValuePane:
            return valuePane_[block][index];
        case Plane::Spin:
            return spin_[block][index];
        case Plane::Extra:
            return extra_[block][index][extra];
        default:
            return primary_[block][index];
    }
}

void BindingTable::BuildBindings(QWidget* root, ParameterModel& model, EqFocusState& focus) {
    // While this flag is up, markBandInFocus does nothing and ValueEntry neither redraws the graph
    // nor moves the common editor.
    model.refreshInProgress = true;
    Bind(root);
    // Has to follow Bind, since the lookup goes through byName_. The focus starts as null if no
    // edit box has this name.
    focus.focusedEqField = FindAs<EditBox>(QStringLiteral("MusFreEdit1"));
    focus.previousEqField = nullptr;
    model.SetImage(Music, 0, 1);  // operating mode Manual
    model.refreshInProgress = false;
}

void BindingTable::Bind(QWidget* root) {
    // Cleared first, so a second run keeps no pointer from the first. When two widgets share a
    // name, the one inserted later replaces the earlier.
    byName_.clear();
    for (QWidget* w : root->findChildren<QWidget*>())
        if (!w->objectName().isEmpty()) byName_.insert(w->objectName(), w);

    // Emptied so that a cell which no row fills this time reads as null instead of keeping its
    // earlier widget.
    primary_ = {};
    valuePane_ = {};
    spin_ = {};
    extra_ = {};
    for (const BindingRow& row : BindingRows()) {
        const int block = BlockOf(row.address);
        const int index = IndexOf(row.address);
        // Index 80 is the last one a plane can hold; rows beyond it or with an invalid block are
        // skipped.
        if (!IsValidBlock(block) || index >= SlotsPerBlock) continue;
        slot(row.plane, block, index, row.slot) = Find(QString::fromStdString(row.name));
    }

    // The design names count from 1: TabButtons[0] is FormTabBtn1 and TabButtons[7] is
    // FormTabBtn8.
    for (int t = 0; t < int(TabButtons.size()); ++t)
        TabButtons[t] = FindAs<BitmapButton>(QStringLiteral("FormTabBtn%1").arg(t + 1));
    EqPointLabels = {};
    for (const EqAreaDesc& area : EqAreas()) {
        const int channel = EqChannelOfBlock(area.block);
        // Bands count from 0 here but from 1 in BandNames, so cell 0 asks for band 1. Bands past
        // MaxPointLabels get no label.
        for (int b = 0; b < EqBandCount(area.block) && b < MaxPointLabels; ++b)
            EqPointLabels[channel][b] =
                FindAs<TextLabel>(QString::fromStdString(BandNames(area, b + 1).pointLabel));
    }
    // The fourth cell stays null for this three-button group; FillRadioGroupButtons replaces all
    // four cells when another group is painted.
    RadioGroupButtons = {FindAs<BitmapButton>(QStringLiteral("SysMusInputLevel")),
                         FindAs<BitmapButton>(QStringLiteral("SysMusInputLevel2")),
                         FindAs<BitmapButton>(QStringLiteral("SysMusInputLevel3")), nullptr};
    // Tag pass, in address order: a control held at two words (a band's Q field) ends with
    // the later one.
    for (int k = 0; k < BlockCount; ++k) {
        for (int j = 0; j < ParamCount(k) && j < SlotsPerBlock; ++j) {
            const ParamAddress address = MakeAddress(k, j);
            if (QWidget* c = primary_[k][j]; c && (Is<DropDownList>(c) || Is<TrackBar>(c) ||
                                                   Is<BitmapButton>(c) || Is<EditBox>(c)))
                SetTag(c, address);
            if (QWidget* c = valuePane_[k][j];
                c && (Is<DropDownList>(c) || Is<StatusPane>(c) || Is<BitmapButton>(c)))
                SetTag(c, address);
            if (QWidget* c = spin_[k][j]; c && (Is<BitmapButton>(c) || Is<SpinButtons>(c)))
                SetTag(c, address);
            QWidget* first = extra_[k][j][0];
            // The first cell decides how the whole entry is read: as a set of pictures, or as one
            // slider whose other cells are ignored.
            if (first && Is<Picture>(first)) {
                for (int s = 0; s < ExtraSlots; ++s) {
                    auto* picture = qobject_cast<Picture*>(extra_[k][j][s]);
                    if (!picture) continue;
                    picture->setTag(address);
                    // Pictures of one band share an address, so the hint tells them apart;
                    // TypePictureClick uses it as the list index.
                    picture->setHint(QString::number(s));
                }
            } else if (first && Is<TrackBar>(first)) {
                SetTag(first, address);
            }
        }
    }
}

QWidget* BindingTable::ControlAt(Plane plane, ParamAddress address, int extraSlot) const {
    const int block = BlockOf(address);
    const int index = IndexOf(address);
    if (!IsValidBlock(block) || index >= SlotsPerBlock) return nullptr;
    switch (plane) {
        case Plane::Primary:
            return primary_[block][index];
        case Plane::ValuePane:
            return valuePane_[block][index];
        case Plane::Spin:
            return spin_[block][index];
        case Plane::Extra:
            return extraSlot >= 0 && extraSlot < ExtraSlots ? extra_[block][index][extraSlot]
                                                            : nullptr;
        case Plane::None:
            break;
    }
    return nullptr;
}

// Returns 0 for an object without a tag. The cast only satisfies AsTagged's parameter; nothing is
// changed through it.
ParamAddress BindingTable::AddressOf(const QObject* control) {
    const TaggedControl* tagged = AsTagged(const_cast<QObject*>(control));
    return tagged ? tagged->address() : 0;
}

void BindingTable::SetAdministratorControlsEnabled(bool enabled) {
    for (const char* name : {"SignRzGroup", "RzBmpButton138"})
        if (QWidget* w = Find(QString::fromLatin1(name))) w->setEnabled(enabled);
}

void BindingTable::SetSceneControlsEnabled(bool enabled) {
    // Qt passes the enabled state on to child widgets, but a child disabled by its own call stays
    // so until it is enabled by its own call. Both directions therefore run through the same set
    // of controls.
    if (QWidget* area = Find(QStringLiteral("MusScrollBox"))) area->setEnabled(enabled);
    for (const char* name : {"SingModeBtn", "DiscoModeBtn"})
        if (QWidget* w = Find(QString::fromLatin1(name))) w->setEnabled(enabled);
    for (int block : {Main, Sub, Center, Sur}) {
        const int last = Blocks[block].lastSceneWord;
        // The last scene word is included, and a negative value leaves the block untouched.
        for (int j = 0; j <= last; ++j) {
            if (QWidget* c = primary_[block][j];
                c && (Is<TrackBar>(c) || Is<BitmapButton>(c) || Is<DropDownList>(c)))
                c->setEnabled(enabled);
            if (QWidget* c = spin_[block][j]; c && Is<SpinButtons>(c)) c->setEnabled(enabled);
            if (QWidget* c = valuePane_[block][j]; c && Is<BitmapButton>(c)) c->setEnabled(enabled);
        }
    }
}

}  // namespace vantrel
