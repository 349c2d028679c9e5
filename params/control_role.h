#pragma once

namespace vantrel {

// What a control does for the window's handlers. The builders give every control its role
// and the handlers are connected by role, so a renamed control keeps its handler.
enum class ControlRole {
    None,
    PaneSlider,    // shows its word on a status pane
    VolumeSlider,  // a volume under the volume rule (System page and top bar)
    FieldSlider,   // moves an EQ field: the band gain sliders and the common editor's
    BandScroll,    // pans the MIC band area
    EqField,       // a band's frequency, gain or Q field
    TypeList,      // a band's type list
    TypePicture,   // one of a band's three type pictures
    ValueSpin,     // spin buttons beside a field or a slider
    ChannelList,   // the lists of the channel groups (SUB filter types, music gain)
};

}  // namespace vantrel
