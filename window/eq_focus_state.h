#pragma once

#include <QPointer>
#include <QString>
#include <array>

#include "params/block_table.h"
#include "params/param_address.h"

namespace vantrel {

class EditBox;

// Which EQ field the keyboard, spin buttons and wheel act on, and which band of each EQ
// channel was last brought into focus.
struct EqFocusState {
    std::array<int, EqChannelCount> focusedBand{};
    QPointer<EditBox> focusedEqField;
    QPointer<EditBox> previousEqField;
    QString lastGoodText;
    bool wheelEnabled = false;
    // The EQ pass state of each block, as the pass button last showed it.
    std::array<int, BlockCount> passFlag{};
    // The last edited EQ or pass-filter word; the 15 ms timer redraws the graph when it moves.
    ParamAddress lastAddress = 0;
    int lastValue = 0;
};

}  // namespace vantrel
