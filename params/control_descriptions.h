#pragma once

#include <array>
#include <string>
#include <vector>

#include "params/control_role.h"
#include "params/param_address.h"

namespace vantrel {

// Descriptions of the window's repeated controls. One builder turns them into widgets and
// the same rows give the binding planes, so a slider or a button is one row here.

// Where a group sits: an editor page 0..7, or one of the two strips outside the pages.
constexpr int BottomStrip = 8;  // SingleDiscoGrop in the graph panel's bottom group
constexpr int TopStrip = 9;     // the tab strip's right end

// The translation context of the captions below (marked with VANTREL_TEXT where they differ
// between the languages).
constexpr const char* ControlTextContext = "controls";

enum class Plane { Primary, ValuePane, Spin, Extra, None };

struct SliderDesc {
    std::string bar;
    std::string pane;
    std::string spin;  // empty: no spin buttons
    ParamAddress address = 0;
    int maximum = 0;
    int kind = 0;  // the pane's value kind
    ControlRole role = ControlRole::PaneSlider;
    std::string volumeHint;  // volume sliders: "0" normal, "1" start, "2" limit
    std::string phase;       // phase button before the bar; empty: none
    ParamAddress phaseAddress = 0;
    std::string unit;        // fixed label after the pane
    std::string unitBefore;  // fixed label before the pane ("Atk x")
    std::string accessible;  // "Main output music level"
    bool vertical = false;
};

enum class ButtonRole { Phase, Mute, Radio, Mode, Action };

struct ButtonDesc {
    std::string name;
    std::string caption;
    std::string accessible;
    ParamAddress address = 0;  // the tag: the word for bound buttons, the form's tag otherwise
    ButtonRole role = ButtonRole::Action;
    int value = 0;              // radio buttons: the value it selects; the initial hint
    Plane plane = Plane::None;  // where the binding builder puts it
    bool alsoValuePane = false;
    // Radio and mode buttons: the name of the word the group sets ("Music gain"), which
    // every button's own name begins with; the button's caption is its value's text.
    std::string word;
    std::string tip;  // the tooltip of a button that sets no word
};

struct ListDesc {
    std::string name;
    std::vector<std::string> items;
    ParamAddress address = 0;
    std::string accessible;
    Plane plane = Plane::None;
    ControlRole role = ControlRole::ChannelList;
};

struct RowDesc {
    enum class Type { Slider, Buttons, List } type = Type::Slider;
    std::string caption;  // text at the start of the row
    SliderDesc slider;
    std::vector<ButtonDesc> buttons;
    ListDesc list;
};

struct GroupDesc {
    std::string name;
    std::string caption;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int captionWidth = 0;  // first column of every row
    int paneWidth = 50;
    int unitWidth = 26;
    int rowHeight = 22;
    int buttonWidth = 0;  // 0: the buttons share the row
    std::vector<RowDesc> rows;
};

// Every group of sliders, buttons and lists outside the EQ band areas, in page order.
const std::vector<GroupDesc>& ControlGroups();

// The EQ band areas: the prefixes of the band controls' names per block.
struct EqAreaDesc {
    int block = 0;
    int page = 0;
    std::string prefix;       // P of P`FreEdit`n
    std::string spinPrefix;   // S of S`FreUpDownBtn`n ("MIc" on the MIC tab)
    std::string labelPrefix;  // P of P`EQPointLabel`n
    std::string area;         // the band area's scroll box
    std::string tabName;      // "MIC" in "MIC EQ band 12 gain"
    int visibleBands = 0;     // columns on show at once
};
const std::vector<EqAreaDesc>& EqAreas();
const EqAreaDesc* EqAreaOfBlock(int block);

// The band-type list's items.
const std::vector<std::string>& BandTypeItems();

// One binding: the control named `name` sits in `plane` at `address` (slot for ExtraControls).
struct BindingRow {
    ParamAddress address;
    Plane plane;
    int slot;
    std::string name;
};

// All bindings of the window, in the order the builder fills them.
std::vector<BindingRow> BindingRows();

// The names of the controls of one EQ band (n counted from 1).
struct EqBandNames {
    std::string typeList, freqEdit, gainEdit, qEdit;
    std::string freqSpin, gainSpin, qSpin;
    std::string peqPicture, lsqPicture, hsqPicture;
    std::string gainBar, pointLabel;
};
EqBandNames BandNames(const EqAreaDesc& area, int band);

// The accessible names of one band's controls ("Music EQ band 3 type"), n counted from 1.
// The Q field shows the peak Q or, on a shelf band, the shelf Q: two words, one field.
struct EqBandTitles {
    std::string band;  // the point label: "Music EQ band 3"
    std::string type, frequency, gain, q, shelfQ, gainSlider;
    std::array<std::string, 3> pictures;  // by type: "Music EQ band 3 PEQ picture"
};
EqBandTitles BandTitles(const EqAreaDesc& area, int band);

// The EQ pass button's name while it points at the area's block: "Music EQ pass".
std::string EqPassTitle(const EqAreaDesc& area);

// The name of the phase button heading a slider row: "Main output music phase".
std::string PhaseTitle(const SliderDesc& slider);

}  // namespace vantrel
