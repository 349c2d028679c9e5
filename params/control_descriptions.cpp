/*
 * Describes the editor's controls as data: the groups with their rows, captions, places and unit
 * words, and the EQ areas with their band names. Small helpers build sliders, buttons and lists,
 * the Add functions put them together tab by tab, and MakeGroups gathers the groups. ControlGroups
 * and EqAreas build their tables on the first call and hand out the same one afterwards.
 * BindingRows then flattens both tables into rows that tie a control's name to an address, a plane
 * and a slot. A word or name changed here therefore changes the binding as well.
 */
#include "params/control_descriptions.h"

#include "params/block_table.h"
#include "params/text_mark.h"

namespace vantrel {

namespace {

constexpr ParamAddress A(int block, int index) {
    return MakeAddress(block, index);
}

// Fills in the pane's name if the caller gave none: the last three letters of the bar's name are
// cut off unseen, so MainMusLevelBar gives MainMusLevelPane. A bar whose name does not end in Bar
// needs its pane set by hand.
RowDesc Slider(const std::string& caption, SliderDesc desc) {
    RowDesc row;
    row.type = RowDesc::Type::Slider;
    row.caption = caption;
    if (desc.pane.empty()) {
        // BarName -> PaneName: the design names panes after their bars.
        desc.pane = desc.bar.substr(0, desc.bar.size() - 3) + "Pane";
    }
    row.slider = std::move(desc);
    return row;
}

RowDesc Buttons(const std::string& caption, std::vector<ButtonDesc> buttons) {
    RowDesc row;
    row.type = RowDesc::Type::Buttons;
    row.caption = caption;
    row.buttons = std::move(buttons);
    return row;
}

RowDesc List(const std::string& caption, ListDesc list) {
    RowDesc row;
    row.type = RowDesc::Type::List;
    row.caption = caption;
    row.list = std::move(list);
    return row;
}

// Sets the part that the sliders have in common; spin, phase, pane, role and the rest keep their
// defaults until WithSpin, WithPhase or the caller sets them. An empty unit means that no unit
// text follows the value.
SliderDesc Bar(const std::string& bar, ParamAddress address, int maximum, int kind,
               const std::string& unit, const std::string& accessible) {
    SliderDesc s;
    s.bar = bar;
    s.address = address;
    s.maximum = maximum;
    s.kind = kind;
    s.unit = unit;
    s.accessible = accessible;
    return s;
}

// Works on its own copy and returns it, so the calls can be nested around Bar.
SliderDesc WithSpin(SliderDesc s, const std::string& spin) {
    s.spin = spin;
    return s;
}

// The phase button has a word of its own, apart from the slider's: the Main music level is word 0
// and its phase word 2.
SliderDesc WithPhase(SliderDesc s, const std::string& phase, ParamAddress address) {
    s.phase = phase;
    s.phaseAddress = address;
    return s;
}

// A button that sets `word` to `value`; its name is the word's followed by the spoken value.
ButtonDesc Choice(ButtonRole role, const std::string& name, const std::string& caption,
                  const std::string& word, const std::string& spoken, ParamAddress address,
                  int value, Plane plane, bool alsoValuePane = false) {
    // Filled by position, so the order must follow the members of ButtonDesc. The accessible name
    // is put together here: "Music gain" and "3 dB" give "Music gain 3 dB", while the bare word is
    // kept beside it.
    return {name,  caption, word + " " + spoken, address, role,
            value, plane,   alsoValuePane,       word,    ""};
}

// The default Plane::None gives the button no binding row of its own. In a radio group one or two
// buttons carry a plane for the shared address, and the others are described by address and value
// alone.
ButtonDesc Radio(const std::string& name, const std::string& caption, const std::string& word,
                 const std::string& spoken, ParamAddress address, int value,
                 Plane plane = Plane::None, bool alsoValuePane = false) {
    return Choice(ButtonRole::Radio, name, caption, word, spoken, address, value, plane,
                  alsoValuePane);
}

ButtonDesc Mute(const std::string& name, const std::string& caption, const std::string& accessible,
                ParamAddress address) {
    // The spoken name is passed whole, not put together as in Choice, since a mute has no value to
    // name.
    return {name, caption, accessible, address, ButtonRole::Mute, 0, Plane::Primary, false, "", ""};
}

// Built while the program starts. ControlGroups copies from these lists, so it must not be called
// from a static initialiser in another file, which might run before them.
const std::vector<std::string> FilterTypes{"Besell 24dB", "Butterworth 24dB", "Link Riley 24dB",
                                           "USER 12dB", "USER 24dB"};
// In the order of the values 0, 1 and 2 that the Music gain radio buttons give the same word.
const std::vector<std::string> GainItems{"0dB", "3dB", "6dB"};

// The level, high-pass and limiter rows of Main, Center and Sur: the same shape with the
// block's own prefix and word positions.
struct OutputShape {
    std::string prefix;  // Main, Center, Sur
    std::string label;   // Main output, Center output, SUR output
    int block;
    // The tab's number, which differs from the block's: Center is block 7 on page 4, Sur block 8
    // on page 6.
    int page;
    // The release, limit and ratio follow in the next three words, and the delays and mutes from
    // the fifth on.
    int limiterStart;  // word of the attack time
    // Whether the block has a slope at word 18. Sur must keep this false, because its word 18 is
    // the attack time.
    bool slope;
};

// Names the even words alone: block_table.h counts words 0..19 (0..17 for Sur) as scene pairs, so
// the music level takes words 0 and 1, its phase 2 and 3, the MIC level 4 and 5. A row given an
// odd word here would address the second half of a pair.
std::vector<RowDesc> OutputLevelRows(const OutputShape& o) {
    const std::string& p = o.prefix;
    const int b = o.block;
    std::vector<RowDesc> rows{
        Slider("Music",
               WithPhase(Bar(p + "MusLevelBar", A(b, 0), 100, 9, "%", o.label + " music level"),
                         p + "MusPhaseBtn", A(b, 2))),
        Slider("MIC",
               WithPhase(Bar(p + "MicLevelBar", A(b, 4), 100, 9, "%", o.label + " MIC level"),
                         p + "MicPhaseBtn", A(b, 6))),
        Slider("Echo",
               WithPhase(Bar(p + "EchoLevelBar", A(b, 8), 100, 9, "%", o.label + " echo level"),
                         p + "EchoPhaseBtn", A(b, 10))),
        Slider("Reverb",
               WithPhase(Bar(p + "RvbLevelBar", A(b, 12), 100, 9, "%", o.label + " reverb level"),
                         p + "RvbPhaseBtn", A(b, 14))),
        Slider("HPF", WithSpin(Bar(p + "MusHPFreBar", A(b, 16), 143, 6, "",
                                   o.label + " music high-pass frequency"),
                               p + "HPFreUpDownBtn")),
    };
    // The two buttons share word 18, so they are bound through two planes: 12dB as Primary, 24dB
    // as ValuePane.
    if (o.slope) {
        const std::string slope = o.label + " high-pass slope";
        rows.push_back(Buttons(
            VANTREL_TEXT("controls", "Filter Slope："),
            {Radio(p + "MusHPslope", "12dB", slope, "12 dB", A(b, 18), 0, Plane::Primary),
             Radio(p + "MusHPslope2", "24dB", slope, "24 dB", A(b, 18), 1, Plane::ValuePane)}));
    }
    return rows;
}

// Takes four words in a row from first, without scene pairs: with first = 20 the attack is 20, the
// release 21, the limit 22 and the ratio 23. Main, Center, Sur and Sub use it with their own
// prefix, so the order of these words must be the same in the four blocks.
std::vector<RowDesc> LimiterRows(const std::string& p, const std::string& label, int b, int first) {
    SliderDesc release =
        Bar(p + "RmsReleaseBar", A(b, first + 1), 7, 16, "", label + " limiter release");
    // This text goes in front of the number, so the unit after it stays empty.
    release.unitBefore = "Atk x";
    return {
        Slider("Attack",
               Bar(p + "RmsAttackBar", A(b, first), 15, 17, "ms", label + " limiter attack")),
        Slider("Release", release),
        Slider("Limit",
               Bar(p + "RmsLevelBar", A(b, first + 2), 34, 14, "dBu", label + " limit level")),
        Slider("Ratio",
               Bar(p + "RmsRatioBar", A(b, first + 3), 40, 15, "", label + " limiter ratio")),
    };
}

// The numbers after the caption are page, x, y, width, height and caption width; being plain ints,
// swapped ones still compile. Row height, pane width and unit width keep their defaults, and
// callers set them on groups.back() straight after the push, before another group takes that
// place.
GroupDesc Group(const std::string& name, const std::string& caption, int page, int x, int y,
                int width, int height, int captionWidth, std::vector<RowDesc> rows) {
    GroupDesc g;
    g.name = name;
    g.caption = caption;
    g.page = page;
    g.x = x;
    g.y = y;
    g.width = width;
    g.height = height;
    g.captionWidth = captionWidth;
    g.rows = std::move(rows);
    return g;
}

// The Music tab: its gain and its input port.
void AddMusicGroups(std::vector<GroupDesc>& groups) {
    // The gain is word 3 of block 9, the System block, although it stands on the Music tab. Three
    // radio buttons and a list show the same word; the list alone carries a plane, so it gives the
    // word its one binding row.
    groups.push_back(Group(
        "SignRzGroup", VANTREL_TEXT("controls", "Music Gain："), 0, 582, 4, 369, 80, 0,
        {Buttons("", {Radio("SysMusInputLevel", "0dB", "Music gain", "0 dB", A(9, 3), 0),
                      Radio("SysMusInputLevel2", "3dB", "Music gain", "3 dB", A(9, 3), 1),
                      Radio("SysMusInputLevel3", "6dB", "Music gain", "6 dB", A(9, 3), 2)}),
         List("Gain", {"SysMusInputLevelBox", GainItems, A(9, 3), "Music gain", Plane::Primary})}));
    groups.back().rowHeight = 26;
    // SysInput is bound twice, as Primary and as ValuePane, and SysInput2 not at all; both still
    // name word 14 with their own value.
    groups.push_back(Group(
        "MusPortGrop", VANTREL_TEXT("controls", "Music Port："), 0, 582, 90, 369, 56, 0,
        {Buttons(
            "", {Radio("SysInput", "1", "Music input port", "1", A(9, 14), 0, Plane::Primary, true),
                 Radio("SysInput2", "2", "Music input port", "2", A(9, 14), 1)})}));
    groups.back().rowHeight = 26;
}

// The MIC tab: high-pass, feedback eliminator, the group shown.
void AddMicGroups(std::vector<GroupDesc>& groups) {
    // Block 1 is MicA. The MIC tab's descriptions name MicA's words alone, here and in EqAreas, so
    // BindingRows gives no rows for MicB.
    groups.push_back(Group(
        "MicHPFGrop", "MIC HPF", 1, 800, 4, 151, 52, 0,
        {Slider("", WithSpin(Bar("MicHPFreBar", A(1, 0), 143, 6, "", "MIC high-pass frequency"),
                             "MicHPFreUpDownBtn"))}));
    // The frequency has no unit text, so its column is closed and the narrow group has more room
    // for the bar.
    groups.back().unitWidth = 0;
    groups.back().paneWidth = 54;
    // Four choices for one word, with the values 0 to 3; OFF carries the Primary plane for the
    // group.
    groups.push_back(Group(
        "MicFBEGrop", VANTREL_TEXT("controls", "MIC FBE："), 1, 800, 64, 151, 56, 0,
        {Buttons("", {Radio("MicFBERadioBtn1", "OFF", "MIC FBE", "off", A(1, 1), 0, Plane::Primary),
                      Radio("MicFBERadioBtn2", "1", "MIC FBE", "1", A(1, 1), 1),
                      Radio("MicFBERadioBtn3", "2", "MIC FBE", "2", A(1, 1), 2),
                      Radio("MicFBERadioBtn4", "3", "MIC FBE", "3", A(1, 1), 3)})}));
    groups.back().rowHeight = 26;
    // Plane::None keeps these two out of BindingRows, so their address 0 binds nothing. The value
    // tells the groups apart: 0 for A, 1 for B.
    groups.push_back(Group(
        "MicGroupGrop", VANTREL_TEXT("controls", "MIC(Group choose)："), 1, 800, 124, 151, 92, 0,
        // The group is the editor's own choice, not a word of the unit.
        {Buttons("", {{"MicABtn", "MIC A group", "MIC A group", 0, ButtonRole::Mode, 0, Plane::None,
                       false, "", "Show and edit MIC group A"}}),
         Buttons("", {{"MicBBtn", "MIC B group", "MIC B group", 0, ButtonRole::Mode, 1, Plane::None,
                       false, "", "Show and edit MIC group B"}})}));
    groups.back().rowHeight = 32;
}

// The Effect tab: echo and reverb.
void AddEffectGroups(std::vector<GroupDesc>& groups) {
    // Here the phase comes before its level, the other way round from the output blocks: phase 0
    // and level 1, then phase 2 and level 3. Echo has no scene pairs, so the words run on without
    // gaps up to 10, and word 11 is already the EQ command word in block_table.h.
    groups.push_back(Group(
        "EchoGrop", "Echo", 2, 294, 4, 345, 233, 72,
        {Slider("Echo Level",
                WithPhase(Bar("EchoEffLevelBar", A(3, 1), 100, 8, "%", "Echo MIC echo level"),
                          "EchoEffPhaseBtn", A(3, 0))),
         Slider("Direct",
                WithPhase(Bar("EchoDirectLevelBar", A(3, 3), 100, 8, "%", "Echo MIC direct level"),
                          "EchoDirectPhaseBtn", A(3, 2))),
         Slider("HPF",
                WithSpin(Bar("EchoHPFreBar", A(3, 4), 241, 13, "", "Echo high-pass frequency"),
                         "EchoHPFreUpDownBtn")),
         Slider("LPF", WithSpin(Bar("EchoLPFreBar", A(3, 5), 194, 7, "", "Echo low-pass frequency"),
                                "EchoLPFreUpDownBtn")),
         Slider("Pre Delay", Bar("EchoPreDelayBar", A(3, 6), 125, 11, "ms", "Echo pre-delay")),
         Slider("Delay Time", Bar("EchoTimeBar", A(3, 7), 250, 11, "ms", "Echo delay time")),
         Slider("Repeat", Bar("EchoRepeatBar", A(3, 8), 90, 8, "%", "Echo repeat")),
         Slider("R Delay",
                Bar("EchoRTimeBar", A(3, 9), 100, 10, "%", "Echo right channel delay time")),
         Slider("R Pre Delay",
                Bar("EchoRPreDelayBar", A(3, 10), 50, 8, "%", "Echo right channel pre-delay"))}));
    groups.back().paneWidth = 74;
    // Built like the echo group, with the phases at 0 and 2. Words 0 to 7 are used, which is the
    // whole block of 8 words.
    groups.push_back(Group(
        "RvbGrop", "Reverb", 2, 645, 4, 306, 164, 72,
        {Slider("Rvb Level",
                WithPhase(Bar("RvbEffLevelBar", A(4, 1), 100, 8, "%", "Reverb MIC reverb level"),
                          "RvbEffPhaseBtn", A(4, 0))),
         Slider("Direct",
                WithPhase(Bar("RvbDirectLevelBar", A(4, 3), 100, 8, "%", "Reverb MIC direct level"),
                          "RvbDirectPhaseBtn", A(4, 2))),
         Slider("Rvb Time", Bar("RvbTimeBar", A(4, 4), 80, 12, "ms", "Reverb time")),
         Slider("Pre Delay", Bar("RvbPreDelayBar", A(4, 5), 100, 11, "ms", "Reverb pre-delay")),
         Slider("HPF",
                WithSpin(Bar("RvbHPFreBar", A(4, 6), 241, 13, "", "Reverb high-pass frequency"),
                         "RvbHPFreUpDownBtn")),
         Slider("LPF",
                WithSpin(Bar("RvbLPFreBar", A(4, 7), 194, 7, "", "Reverb low-pass frequency"),
                         "RvbLPFreUpDownBtn"))}));
    groups.back().paneWidth = 74;
}

// The Main, Center and SUR tabs: level, limiter and delay.
void AddOutputGroups(std::vector<GroupDesc>& groups) {
    // The columns are prefix, label, block, page, first limiter word and slope. Sur starts its
    // limiter at 18, two words earlier than the others, because it has no slope pair.
    const OutputShape outputs[] = {{"Main", "Main output", Main, 3, 20, true},
                                   {"Center", "Center output", Center, 4, 20, true},
                                   {"Sur", "SUR output", Sur, 6, 18, false}};
    for (const OutputShape& o : outputs) {
        groups.push_back(Group(o.prefix + "LevelGrop", "Level", o.page, 440, 4, 255, 164, 50,
                               OutputLevelRows(o)));
        groups.back().paneWidth = 44;
        std::vector<RowDesc> rows = LimiterRows(o.prefix, o.label, o.block, o.limiterStart);
        // The first word after the ratio: 24 for Main and Center, 22 for Sur.
        const int d = o.limiterStart + 4;
        // Center has a single channel here, so it takes one delay and one mute, words 24 and 25.
        // Main takes two of each, words 24 to 27, and Sur words 22 to 25. In the three blocks the
        // next word is the EQ command word (26 for Center and Sur, 28 for Main), so there is no
        // room for a further row.
        if (o.block == Center) {
            rows.push_back(Slider(
                "Delay", Bar("CenterdelayBar", A(o.block, d), 500, 18, "ms", o.label + " delay")));
            rows.push_back(
                Buttons("", {Mute("CentermuteBtn", "Mute", o.label + " mute", A(o.block, d + 1))}));
        } else {
            rows.push_back(Slider("L Delay", Bar(o.prefix + "LdelayBar", A(o.block, d), 500, 18,
                                                 "ms", o.label + " left channel delay")));
            rows.push_back(Slider("R Delay", Bar(o.prefix + "RdelayBar", A(o.block, d + 1), 500, 18,
                                                 "ms", o.label + " right channel delay")));
            rows.push_back(Buttons("", {Mute(o.prefix + "LmuteBtn", "L CH Mute",
                                             o.label + " left channel mute", A(o.block, d + 2)),
                                        Mute(o.prefix + "RmuteBtn", "R CH Mute",
                                             o.label + " right channel mute", A(o.block, d + 3))}));
        }
        // Center is lower because it has six rows, four for the limiter, a delay and a mute, where
        // the others have seven.
        groups.push_back(Group(o.prefix + "LimitGrop", "Limiter / Delay", o.page, 701, 4, 250,
                               o.block == Center ? 164 : 187, 50, std::move(rows)));
        groups.back().paneWidth = 44;
    }
}

// The SUB tab: level and limiter, and its two pass filters.
void AddSubGroups(std::vector<GroupDesc>& groups) {
    // Like the output levels, but up to 200 instead of 100, and without echo and reverb. Words 0
    // to 6 are again the even halves of scene pairs.
    std::vector<RowDesc> rows{
        Slider("Music",
               WithPhase(Bar("SubMusLevelBar", A(Sub, 0), 200, 9, "%", "SUB output music level"),
                         "SubMusPhaseBtn", A(Sub, 2))),
        Slider("MIC",
               WithPhase(Bar("SubMicLevelBar", A(Sub, 4), 200, 9, "%", "SUB output MIC level"),
                         "SubMicPhaseBtn", A(Sub, 6))),
    };
    // The limiter words start at 20, right after the scene pairs, which end at 19; the delay and
    // the mute take 24 and 25.
    for (RowDesc& r : LimiterRows("Sub", "SUB output", Sub, 20)) rows.push_back(r);
    rows.push_back(
        Slider("Delay", Bar("SubdelayBar", A(Sub, 24), 500, 18, "ms", "SUB output delay")));
    rows.push_back(Buttons("", {Mute("SubmuteBtn", "Mute", "SUB output mute", A(Sub, 25))}));
    groups.push_back(
        Group("SubLevelGrop", "Level / Limiter", 5, 294, 4, 236, 233, 50, std::move(rows)));
    groups.back().paneWidth = 44;
    // The two filters differ only in their names and words.
    auto filter = [&groups](const std::string& f, const std::string& what, int x, int word,
                            const char* mode) {
        // The space at the end joins the titles: "SUB high-pass " and "type" give "SUB high-pass
        // type".
        const std::string sub = "SUB " + what + "-pass ";
        // The type is at word, the frequency at word + 2 and the user Q at word + 4, as these are
        // scene pairs too. With f = "HP" the names become SubHPFGrop, SubMusHPType and
        // SubMusHPFreBar, so f must be spelt as in the control names.
        groups.push_back(Group(
            "Sub" + f + "FGrop", f + "F", 5, x, 4, 207, 104, 40,
            {List(mode,
                  {"SubMus" + f + "Type", FilterTypes, A(Sub, word), sub + "type", Plane::Primary}),
             Slider("Freq", WithSpin(Bar("SubMus" + f + "FreBar", A(Sub, word + 2), 143, 6, "",
                                         sub + "frequency"),
                                     "Sub" + f + "FreUpDownBtn")),
             Slider("Q", WithSpin(Bar("SubMus" + f + "userQBar", A(Sub, word + 4), 23, 19, "",
                                      sub + "user Q"),
                                  "SubMus" + f + "userQUpDownBtn"))}));
        groups.back().unitWidth = 0;
        groups.back().rowHeight = 26;
    };
    // High-pass takes words 8, 10 and 12, low-pass 14, 16 and 18; together they fill the pairs
    // between the MIC phase and the limiter. The first group ends at 534 + 207 = 741, four pixels
    // before the second.
    filter("HP", "high", 534, 8, VANTREL_TEXT("controls", "HPF Mode："));
    filter("LP", "low", 745, 14, VANTREL_TEXT("controls", "LPF Mode："));
}

// The System page: the start and limit volumes, the user level and the key lock.
void AddSystemGroups(std::vector<GroupDesc>& groups) {
    auto volume = [](const std::string& bar, int index, const std::string& hint,
                     const std::string& accessible) {
        // Volumes run to 84 and have no unit text. The role sets them apart from plain sliders,
        // and the hint is "1" for a start volume and "2" for a limit.
        SliderDesc s = Bar(bar, A(System, index), 84, 0, "", accessible);
        s.role = ControlRole::VolumeSlider;
        s.volumeHint = hint;
        return s;
    };
    // Start and limit alternate from word 6 to word 11, so a start volume's limit is the word
    // after it: Music 6 and 7, MIC 8 and 9, Effect 10 and 11.
    groups.push_back(Group("SysVolGrop", "Volume Management", 7, 8, 8, 370, 178, 104,
                           {Slider(VANTREL_TEXT("controls", "Music Start："),
                                   volume("SysMusStartVolBar", 6, "1", "Music start volume")),
                            Slider(VANTREL_TEXT("controls", "Music Limit："),
                                   volume("SysMusMaxVolBar", 7, "2", "Music limit volume")),
                            Slider(VANTREL_TEXT("controls", "MIC Start："),
                                   volume("SysMicStartVolBar", 8, "1", "MIC start volume")),
                            Slider(VANTREL_TEXT("controls", "MIC Limit："),
                                   volume("SysMicMaxVolBar", 9, "2", "MIC limit volume")),
                            Slider(VANTREL_TEXT("controls", "Effect Start："),
                                   volume("SysEffStartVolBar", 10, "1", "Effect start volume")),
                            Slider(VANTREL_TEXT("controls", "Effect Limit："),
                                   volume("SysEffMaxVolBar", 11, "2", "Effect limit volume"))}));
    groups.back().rowHeight = 25;
    groups.back().paneWidth = 40;
    groups.back().unitWidth = 0;
    // Both buttons set word 12 of the System block, 0 for the user and 1 for the administrators;
    // the row is bound through the first.
    groups.push_back(Group("SysUserMangerGrop",
                           VANTREL_TEXT("controls", "Choose：User/Administrators Mode"), 7, 764, 76,
                           359, 60, 0,
                           {Buttons("", {Radio("SysUserBtn", "User", "Operator level", "user",
                                               A(System, 12), 0, Plane::Primary),
                                         Radio("SysManagerBtn", "Administrators", "Operator level",
                                               "administrators", A(System, 12), 1)})}));
    groups.back().rowHeight = 28;
    groups.push_back(Group("SysKeyLockGrop", "Auto Key Lock", 7, 764, 144, 359, 60, 0,
                           {Buttons("", {Radio("SysPanelBtn1", "Disable", "Auto key lock",
                                               "disable", A(System, 13), 0, Plane::Primary),
                                         Radio("SysPanelBtn2", "Enable", "Auto key lock", "enable",
                                               A(System, 13), 1)})}));
    groups.back().rowHeight = 28;
}

// The normal volumes at the right end of the tab strip; the builder lays them side by side.
void AddNormalVolumeGroup(std::vector<GroupDesc>& groups) {
    auto normal = [](const std::string& bar, int index, const std::string& accessible) {
        // The same range as the volumes of the System page, but with the hint "0".
        SliderDesc s = Bar(bar, A(System, index), 84, 0, "", accessible);
        s.role = ControlRole::VolumeSlider;
        s.volumeHint = "0";
        return s;
    };
    // TopStrip stands where other groups give a tab number, and the zeros are no real geometry.
    // The words 32 to 34 are the last three of the System block's 35.
    groups.push_back(Group("NormalVolGrop", "", TopStrip, 0, 0, 0, 0, 0,
                           {Slider("Music", normal("SysMusNormalVolBar", 32, "Music volume")),
                            Slider("MIC", normal("SysMicNormalVolBar", 33, "MIC volume")),
                            Slider("Effect", normal("SysEffNormalVolBar", 34, "Effect volume"))}));
}

// The mode buttons in the graph panel's bottom group.
void AddModeButtonGroup(std::vector<GroupDesc>& groups) {
    // Two pairs in one row: Auto and Manual share word 0 of the Music block, Sing and Disco word
    // 1. In each pair the buttons take different planes of the word. Note the swap: value 0 (Auto)
    // is Primary in the first pair, value 1 (Disco) in the second. Like the top strip, the group
    // has no geometry of its own.
    groups.push_back(
        Group("SingleDiscoGrop", "", BottomStrip, 0, 0, 0, 0, 0,
              {Buttons("", {Choice(ButtonRole::Mode, "AutoModeBtn", "Auto", "Operating mode",
                                   "auto", A(Music, 0), 0, Plane::Primary),
                            Choice(ButtonRole::Mode, "ManulModeBtn", "Manual", "Operating mode",
                                   "manual", A(Music, 0), 1, Plane::ValuePane),
                            Choice(ButtonRole::Mode, "SingModeBtn", "Sing", "Scene", "sing",
                                   A(Music, 1), 0, Plane::ValuePane),
                            Choice(ButtonRole::Mode, "DiscoModeBtn", "Disco", "Scene", "disco",
                                   A(Music, 1), 1, Plane::Primary)})}));
}

// Geometry of the pages 0..6: the editor area is 241 pixels high; the band areas take the
// left part (their width follows from the band count), these groups the rest.
std::vector<GroupDesc> MakeGroups() {
    std::vector<GroupDesc> groups;

    // The order of these calls is the order of the groups, and BindingRows emits its rows in the
    // same order.
    AddMusicGroups(groups);
    AddMicGroups(groups);
    AddEffectGroups(groups);
    AddOutputGroups(groups);
    AddSubGroups(groups);
    AddSystemGroups(groups);
    AddNormalVolumeGroup(groups);
    AddModeButtonGroup(groups);
    return groups;
}

}  // namespace

const std::vector<GroupDesc>& ControlGroups() {
    // Built on the first call and kept to the program's end, so callers may hold references and
    // pointers into it.
    static const std::vector<GroupDesc> groups = MakeGroups();
    return groups;
}

const std::vector<EqAreaDesc>& EqAreas() {
    // The rows follow the tabs, not the blocks: Center (block 7) comes before Sub (block 6). The
    // name prefixes within a row can differ, as in Mic and MIc or Echo and Eff, and must match the
    // control names letter for letter. The last number equals the block's band count except for
    // MIC, with 10 against 15 bands; BindingRows takes its count from block_table.h, not from
    // here.
    static const std::vector<EqAreaDesc> areas{
        {Music, 0, "Mus", "Mus", "Mus", "MusScrollBox", "Music", 7},
        {MicA, 1, "Mic", "MIc", "Mic", "MicScrollBox", "MIC", 10},
        {Echo, 2, "Echo", "Echo", "Eff", "EchoScrollBox", "Effect", 3},
        {Main, 3, "Main", "Main", "Main", "MainScrollBox", "Main output", 5},
        {Center, 4, "Center", "Center", "Center", "CenterScrollBox", "Center output", 5},
        {Sub, 5, "Sub", "Sub", "Sub", "SubScrollBox", "SUB output", 3},
        {Sur, 6, "Sur", "Sur", "Sur", "SurScrollBox", "SUR output", 5},
    };
    return areas;
}

// Searches, because a block's number is not its place in the list. MicB, Reverb, System and Spare
// have no area and give null, so a caller must check.
const EqAreaDesc* EqAreaOfBlock(int block) {
    for (const EqAreaDesc& area : EqAreas())
        if (area.block == block) return &area;
    return nullptr;
}

const std::vector<std::string>& BandTypeItems() {
    // The order counts: BandTitles uses the index as the picture's number, and BindingRows puts
    // the PEQ, LSQ and HSQ pictures into slots 0, 1 and 2 to match.
    static const std::vector<std::string> items{"PEQ", "LSEQ", "HSEQ"};
    return items;
}

// Bands count from 1 in the names, though loops count from 0: band 3 of the Music area gives
// MusFreEdit3 and MusFreUpDownBtn3. The list is filled by position, so its order must follow the
// members of EqBandNames.
EqBandNames BandNames(const EqAreaDesc& area, int band) {
    const std::string n = std::to_string(band);
    const std::string& p = area.prefix;
    const std::string& s = area.spinPrefix;
    return {p + "ModeBox" + n,    p + "FreEdit" + n,      p + "GainEdit" + n,
            p + "QEdit" + n,      s + "FreUpDownBtn" + n, s + "GainUpDownBtn" + n,
            s + "QUpDownBtn" + n, p + "PEQBtn" + n,       p + "LSQBtn" + n,
            p + "HSQBtn" + n,     p + "EQGainBar" + n,    area.labelPrefix + "EQPointLabel" + n};
}

EqBandTitles BandTitles(const EqAreaDesc& area, int band) {
    EqBandTitles t;
    // Built from the tab's name, not from a control prefix, so the echo block's bands read "Effect
    // EQ band 1". The other titles are made by adding to this one.
    t.band = area.tabName + " EQ band " + std::to_string(band);
    t.type = t.band + " type";
    t.frequency = t.band + " frequency";
    t.gain = t.band + " gain";
    t.q = t.band + " Q";
    t.shelfQ = t.band + " shelf Q";
    t.gainSlider = t.band + " gain slider";
    // Takes one picture per band type, so there must be no more pictures than entries in
    // BandTypeItems.
    for (size_t type = 0; type < t.pictures.size(); ++type)
        t.pictures[type] = t.band + " " + BandTypeItems()[type] + " picture";
    return t;
}

std::string EqPassTitle(const EqAreaDesc& area) {
    return area.tabName + " EQ pass";
}

// Swaps a closing " level" for " phase": "Main output music level" gives "Main output music
// phase". A title with another ending keeps its text and gets " phase" added. The length is
// compared first, since the subtraction would wrap on a shorter name.
std::string PhaseTitle(const SliderDesc& slider) {
    std::string name = slider.accessible;
    const std::string level = " level";
    if (name.size() > level.size() &&
        name.compare(name.size() - level.size(), level.size(), level) == 0)
        name.resize(name.size() - level.size());
    return name + " phase";
}

// Builds a new list at each call. One control may appear in several rows, and one address too,
// told apart by plane and slot.
std::vector<BindingRow> BindingRows() {
    std::vector<BindingRow> rows;
    auto add = [&](ParamAddress a, Plane plane, const std::string& name, int slot = 0) {
        // An empty name means the control does not exist, such as the spin of a slider made
        // without WithSpin, and leaves no row.
        if (!name.empty()) rows.push_back({a, plane, slot, name});
    };
    for (const GroupDesc& group : ControlGroups()) {
        for (const RowDesc& row : group.rows) {
            switch (row.type) {
                case RowDesc::Type::Slider:
                    add(row.slider.address, Plane::Primary, row.slider.bar);
                    add(row.slider.address, Plane::ValuePane, row.slider.pane);
                    add(row.slider.address, Plane::Spin, row.slider.spin);
                    if (!row.slider.phase.empty())
                        add(row.slider.phaseAddress, Plane::Primary, row.slider.phase);
                    break;
                case RowDesc::Type::Buttons:
                    for (const ButtonDesc& b : row.buttons) {
                        // A button can give no row, one, or two: SysInput, with alsoValuePane,
                        // gets a second row under ValuePane.
                        if (b.plane != Plane::None) add(b.address, b.plane, b.name);
                        if (b.alsoValuePane) add(b.address, Plane::ValuePane, b.name);
                    }
                    break;
                case RowDesc::Type::List:
                    if (row.list.plane != Plane::None)
                        add(row.list.address, row.list.plane, row.list.name);
                    break;
            }
        }
    }
    // The reverb's direct phase button also stands in its own pane slot.
    add(A(Reverb, 2), Plane::ValuePane, "RvbDirectPhaseBtn");
    // These two controls belong to no group above, so they are added by hand. Music word 3 is the
    // one that EqPassAddress gives for that block: command word 2 plus 1.
    add(A(Music, 3), Plane::Primary, "MusEQAllpassBtn");
    add(A(System, 2), Plane::Primary, "SysModeBox");

    for (const EqAreaDesc& area : EqAreas()) {
        const int start = EqBandStart(area.block);
        for (int b = 0; b < EqBandCount(area.block); ++b) {
            const EqBandNames names = BandNames(area, b + 1);
            // First word of the band. For the third Music band b is 2, so w = 4 + 5 * 2 = 14: type
            // 14, frequency 15, gain 16, peak Q 17 and shelf Q 18.
            const int w = start + EqSlotsPerBand * b;
            add(A(area.block, w + SlotType), Plane::Primary, names.typeList);
            // The three pictures share the type's address and plane, so the slot number keeps them
            // apart.
            add(A(area.block, w + SlotType), Plane::Extra, names.peqPicture, 0);
            add(A(area.block, w + SlotType), Plane::Extra, names.lsqPicture, 1);
            add(A(area.block, w + SlotType), Plane::Extra, names.hsqPicture, 2);
            add(A(area.block, w + SlotFrequency), Plane::Primary, names.freqEdit);
            add(A(area.block, w + SlotFrequency), Plane::Spin, names.freqSpin);
            add(A(area.block, w + SlotGain), Plane::Primary, names.gainEdit);
            add(A(area.block, w + SlotGain), Plane::Spin, names.gainSpin);
            add(A(area.block, w + SlotGain), Plane::Extra, names.gainBar, 0);
            add(A(area.block, w + SlotPeakQ), Plane::Primary, names.qEdit);
            add(A(area.block, w + SlotPeakQ), Plane::Spin, names.qSpin);
            // The same edit and spin as for the peak Q: one pair of controls serves both Q words,
            // so looking up either address finds it.
            add(A(area.block, w + SlotShelfQ), Plane::Primary, names.qEdit);
            add(A(area.block, w + SlotShelfQ), Plane::Spin, names.qSpin);
        }
    }
    return rows;
}

}  // namespace vantrel
