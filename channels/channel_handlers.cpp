/*
 * Turns the operator's moves of volume sliders, buttons and drop-down lists into parameter writes,
 * and keeps the looks, hints and EQ curves that depend on them in step. ConnectHandlers wires the
 * controls under a root widget to the handlers and lends four of these to the window refresh as
 * callbacks. A handler typically settles the value and the look first, then writes the word if a
 * writer exists, and lastly updates what depends on it. Handlers share the hint texts, which hold
 * current values, and the model's scene, microphone group and transmit flag.
 */
#include "channels/channel_handlers.h"

#include <QWidget>

#include "eq/band_set.h"
#include "eq/eq_defaults.h"
#include "eq_view/eq_graph.h"
#include "link/system_addresses.h"
#include "params/music_words.h"
#include "params/param_writer.h"
#include "params/parameter_model.h"
#include "widgets/bitmap_button.h"
#include "widgets/drop_down_list.h"
#include "widgets/status_pane.h"
#include "widgets/track_bar.h"
#include "window/binding_table.h"
#include "window/button_roles.h"
#include "window/control_looks.h"
#include "window/eq_focus_state.h"
#include "window/value_entry.h"
#include "window/window_refresh.h"

namespace vantrel {

namespace {

// This word is shown twice, by a radio group and by a drop-down list, so a change through either
// one has to update the other.
constexpr ParamAddress MusicGainWord = MakeAddress(System, 3);
// Page numbers as they stand in the low byte of the tab address.
constexpr int MicPage = 1;
constexpr int SubPage = 5;
constexpr int FirstUserFilterType = 3;  // "USER 12dB"; the types below have a fixed Q

// Each source's normal, start and limit volume words.
struct VolumeTriple {
    ParamAddress normal, start, limit;
};
// A move of any of the three sliders finds its row here and so its two partners: word 0x09 is in
// the second row, which gives normal 0x21 and start 0x08.
constexpr VolumeTriple VolumeTriples[] = {
    {MakeAddress(System, 0x20), MakeAddress(System, 0x06), MakeAddress(System, 0x07)},
    {MakeAddress(System, 0x21), MakeAddress(System, 0x08), MakeAddress(System, 0x09)},
    {MakeAddress(System, 0x22), MakeAddress(System, 0x0A), MakeAddress(System, 0x0B)},
};

}  // namespace

// The low byte is the page and the bits above it the block to draw, so 0x0305 is page 5 of block
// 3. With no callback set the result is 0, which reads as page 0 of block 0.
int ChannelHandlers::tabAddress() const {
    return currentTabAddress ? currentTabAddress() : 0;
}

// Call it once for each newly built root: a second call with the same root would connect its
// controls twice, and one click would then run its handler twice. The connections end with their
// control, but they hold this object's pointer, so it must outlive the controls.
void ChannelHandlers::ConnectHandlers(QWidget* root) {
    for (TrackBar* bar : root->findChildren<TrackBar*>()) {
        if (bar->role() != ControlRole::VolumeSlider) continue;
        QObject::connect(bar, &QSlider::valueChanged, bar,
                         [this, bar] { SysMusNormalVolBarChange(bar); });
    }
    // Only the buttons under root: the window's pages may come in more than one pass.
    for (auto it = p_.roles.roles().begin(); it != p_.roles.roles().end(); ++it) {
        // The role table has const keys, while the handlers change the button's hint and look.
        auto* button = const_cast<BitmapButton*>(it.key());
        if (!root->isAncestorOf(button)) continue;
        if (it.value() == ButtonRoles::Role::Phase)
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [this, button] { EchoEffPhaseBtnClick(button); });
        if (it.value() == ButtonRoles::Role::Mute)
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [this, button] { MainLmuteBtnClick(button); });
    }
    for (const QVector<BitmapButton*>& group : p_.roles.radioGroups())
        for (BitmapButton* button : group)
            if (root->isAncestorOf(button))
                QObject::connect(button, &QAbstractButton::clicked, button,
                                 [this, button] { SysMusInputLevelClick(button); });
    // Looks both buttons up by object name and gives them one member function as handler; a name
    // not found, or found outside root, is skipped.
    auto connectPair = [this, root](const char* first, const char* second, auto handler) {
        for (const char* name : {first, second})
            if (auto* b = p_.bindings.FindAs<BitmapButton>(QString::fromLatin1(name));
                b && root->isAncestorOf(b))
                QObject::connect(b, &QAbstractButton::clicked, b,
                                 [this, b, handler] { (this->*handler)(b); });
    };
    connectPair("AutoModeBtn", "ManulModeBtn", &ChannelHandlers::AutoModeBtnClick);
    connectPair("SingModeBtn", "DiscoModeBtn", &ChannelHandlers::SingModeBtnClick);
    connectPair("MicABtn", "MicBBtn", &ChannelHandlers::MicABtnClick);
    for (DropDownList* list : root->findChildren<DropDownList*>())
        if (list->role() == ControlRole::ChannelList)
            // activated: the operator's choice only; a list set from code stays quiet.
            QObject::connect(list, &QComboBox::activated, list,
                             [this, list] { SubMusHPTypeChange(list); });

    // The refresh gets the same handlers as a click. Setting them again on a later pass only
    // replaces them with equal ones.
    p_.refresh.phaseClick = [this](BitmapButton* b) { EchoEffPhaseBtnClick(b); };
    p_.refresh.muteClick = [this](BitmapButton* b) { MainLmuteBtnClick(b); };
    p_.refresh.radioGroupClick = [this](BitmapButton* b) { SysMusInputLevelClick(b); };
    p_.refresh.autoModeClick = [this](BitmapButton* b) { AutoModeBtnClick(b); };
    // The group is the editor's own, never downloaded: show group A chosen from the start.
    if (auto* a = p_.bindings.FindAs<BitmapButton>(QStringLiteral("MicABtn"));
        a && root->isAncestorOf(a))
        p_.looks.ApplyControlLook(a, lookcode::MicGroup);
}

void ChannelHandlers::SysMusNormalVolBarChange(TrackBar* bar) {
    const auto a = bar->address();
    auto* pane = qobject_cast<StatusPane*>(p_.bindings.ControlAt(Plane::ValuePane, a));
    const VolumeTriple* triple = nullptr;
    for (const VolumeTriple& t : VolumeTriples)
        if (a == t.normal || a == t.start || a == t.limit) triple = &t;
    if (!triple || !pane) return;
    // The pane's hint holds the last accepted position. An empty hint reads as 0, so the first
    // rise by hand stops at 1.
    const int last = pane->hint().toInt();
    // The normal volume rises one step per change, so a drag cannot jump it up; a refresh
    // shows the unit's value as it is.
    if (a == triple->normal && !p_.model.transmitSuppressed && bar->value() > last + 1) {
        // With 10 accepted and the slider dragged to 50, this sets 11; the nested call passes the
        // test, stores and writes 11, and the return keeps the outer call from writing again.
        // Downward moves are not held back.
        bar->setValue(last + 1);  // runs this handler again for the new position
        return;
    }
    auto barAt = [this](ParamAddress w) {
        return qobject_cast<TrackBar*>(p_.bindings.ControlAt(Plane::Primary, w));
    };
    // Kept for comparison, because applying the limits can move this very slider and run the
    // handler again inside the call.
    const int position = bar->value();
    p_.looks.ApplyVolumeLimits(barAt(triple->normal), barAt(triple->start), barAt(triple->limit),
                               bar->hint().toInt(), pane);
    if (bar->value() != position) return;  // the rule moved this slider; that move wrote it
    // Stored only once the position has stood, since the next change is measured from it.
    pane->setHint(QString::number(bar->value()));
    if (ParamWriter* writer = p_.entry.writer()) writer->WriteParam(a, bar->value());
}

// The look call returns the button's value, and that is what gets written, so it has to come
// first.
void ChannelHandlers::EchoEffPhaseBtnClick(BitmapButton* button) {
    const int v = p_.looks.ApplyControlLook(button, lookcode::Phase);
    if (ParamWriter* writer = p_.entry.writer()) writer->WriteParam(button->address(), v);
}

void ChannelHandlers::MainLmuteBtnClick(BitmapButton* button) {
    const int v = p_.looks.ApplyControlLook(button, lookcode::TwoState);
    if (ParamWriter* writer = p_.entry.writer()) writer->WriteParam(button->address(), v);
}

// Level 0 disables the administrator controls and any other level enables them. The level comes
// from the model's mirror, not from a button.
void ChannelHandlers::applyAdminGate() {
    p_.bindings.SetAdministratorControlsEnabled(p_.model.Mirror(sysaddr::UserLevel) != 0);
}

void ChannelHandlers::SysMusInputLevelClick(BitmapButton* button) {
    const auto a = button->address();
    // Read before anything else, because the steps below can overwrite the hint. For the user
    // level each button's hint becomes its index, so a clicked first button carrying 2 would
    // otherwise be taken as 0.
    const int v = button->hint().toInt();
    p_.roles.FillRadioGroupButtons(p_.bindings, a);
    if (a == sysaddr::UserLevel) {
        const QVector<BitmapButton*> group = p_.roles.RadioGroup(a);
        for (int i = 0; i < group.size(); ++i) group[i]->setHint(QString::number(i));
        // The user level changes once per entry of the system password.
        if (QWidget* box = p_.bindings.Find(QStringLiteral("SysUserMangerGrop")))
            box->setEnabled(false);
    }
    // The look reads the value from the clicked button's hint (the refresh passes it there).
    button->setHint(QString::number(v));
    p_.looks.ApplyControlLook(button, lookcode::RadioGroup);
    if (ParamWriter* writer = p_.entry.writer()) writer->WriteParam(a, v);
    if (a == MusicGainWord)
        if (auto* list = qobject_cast<DropDownList*>(p_.bindings.ControlAt(Plane::Primary, a))) {
            // The gain list shows the same word.
            const QSignalBlocker quiet(list);
            // The word's value is used directly as the list index, so the list's entries must stay
            // in value order.
            list->setCurrentIndex(v);
        }
    // Runs after the write and for every radio group, not just the user level.
    applyAdminGate();
    // The slopes change the high-pass part of the outputs' curves.
    if (a >= MakeAddress(Main, 0) && a < MakeAddress(System, 0))
        p_.graph.DrawEqCurve(WholeGroup, tabAddress() >> 8);
}

void ChannelHandlers::AutoModeBtnClick(BitmapButton* button) {
    const int v = p_.looks.ApplyControlLook(button, lookcode::AutoManual);
    if (ParamWriter* writer = p_.entry.writer()) writer->WriteParam(OperatingModeWord, v);
    p_.bindings.SetSceneControlsEnabled(v != 0);
    // The user Q sliders follow their types again; the types are stored, not sent.
    const RefreshScope quiet(p_.model);
    // Reuses the list handler with each list's present index, which also redraws the filter's
    // curve if the Sub page is open.
    for (const char* name : {"SubMusHPType", "SubMusLPType"})
        if (auto* list = p_.bindings.FindAs<DropDownList>(QString::fromLatin1(name)))
            SubMusHPTypeChange(list);
}

// The value comes from which button was clicked, not from its hint. The scene is set in the model
// before the refresh, so whatever the refresh runs already sees the new one.
void ChannelHandlers::SingModeBtnClick(BitmapButton* button) {
    const int v = button->objectName() == QLatin1String("DiscoModeBtn") ? 1 : 0;
    p_.looks.ApplyControlLook(button, lookcode::SingDisco);
    if (ParamWriter* writer = p_.entry.writer()) writer->WriteParam(SceneWord, v);
    p_.model.currentScene = v;
    p_.refresh.RefreshFromMirror(AllBlocks);
    redrawOpenTab();
}

// Nothing is written to the unit here: the choice lives in the model, and the MicA block is shown
// afresh for it. The curve colour is chosen before the redraw, and differs only for group B with
// the microphone page open.
void ChannelHandlers::MicABtnClick(BitmapButton* button) {
    const int v = button->objectName() == QLatin1String("MicBBtn") ? 1 : 0;
    p_.looks.ApplyControlLook(button, lookcode::MicGroup);
    p_.model.micGroup = v;
    const int tab = tabAddress();
    p_.graph.ChooseCurveColour(v == 1 && (tab & 0xFF) == MicPage, tab >> 8);
    p_.refresh.RefreshFromMirror(MicA);
    redrawOpenTab();
}

void ChannelHandlers::SubMusHPTypeChange(DropDownList* list) {
    const auto a = list->address();
    const int i = list->currentIndex();
    if (ParamWriter* writer = p_.entry.writer()) writer->WriteParam(a, i);
    const QString name = list->objectName();
    int slot = 0;
    QString qBar;
    if (name == QLatin1String("SubMusHPType")) {
        slot = 3;
        qBar = QStringLiteral("SubMusHPuserQBar");
    } else if (name == QLatin1String("SubMusLPType")) {
        slot = 4;
        qBar = QStringLiteral("SubMusLPuserQBar");
    } else {
        // The music gain: its buttons show the same word.
        p_.roles.PaintRadioGroup(p_.bindings, p_.looks, a, i);
        return;
    }
    // Index 2 leaves the Q slider disabled and index 3 enables it.
    if (QWidget* bar = p_.bindings.Find(qBar)) bar->setEnabled(i >= FirstUserFilterType);
    if ((tabAddress() & 0xFF) == SubPage) p_.graph.DrawEqCurve(slot, Sub);
}

// Pages from EqChannelCount up have no curve to redraw here, and the test also keeps the index
// into focusedBand in range. The whole group is drawn first, then the focused band.
void ChannelHandlers::redrawOpenTab() {
    const int tab = tabAddress();
    const int page = tab & 0xFF;
    if (page >= EqChannelCount) return;
    p_.graph.DrawEqCurve(WholeGroup, tab >> 8);
    p_.graph.DrawEqCurve(p_.focus.focusedBand[page], tab >> 8);
}

}  // namespace vantrel
