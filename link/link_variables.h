#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "link/link_actions.h"
#include "link/system_addresses.h"

namespace vantrel {

// Only a connected link sends edits; searching, a transfer and a reload are all "not".
enum class LinkState : int { NotConnected = 0, Connected = 2 };
constexpr LinkState LinkConnected = LinkState::Connected;

// What the unit last answered, and where an upload step stands while it waits.
enum class ReplyState : int {
    None = 0,
    Acknowledged = 1,
    Applied = 2,       // a long frame applied
    Waiting = 3,       // a transfer step went out
    WaitingAgain = 4,  // and was sent again
};

// The link's variables: one instance, owned by the link form, all zero at start. The
// receiver writes the three signals; the connection and the write path read and write the
// rest on their timers.
struct LinkVariables {
    LinkState linkState = LinkState::NotConnected;

    // Signals left by the receiver.
    bool unitAnswered = false;  // the unit has answered since the search began
    bool ackFlag = false;       // the unit acknowledged the last command
    ReplyState replyState = ReplyState::None;

    int portIndex = 0;
    int lastPortIndex = 0;
    std::uint8_t transferStep = 0;
    std::uint8_t transferTotal = 0;
    transfer::Direction transferDirection = transfer::Request;
    std::uint8_t transferTicks = 0;
    int nameCounter = 0;    // next mode name to request, 0..15
    linkaction::Action pendingAction = linkaction::None;  // None, Reload or SaveConfirmed
    int idleTicks = 0;
    int missedKeepAlives = 0;

    // Every acknowledgement the receiver took, so the hold tick can tell that the unit
    // answered even when the next frame already went out on that answer.
    int answers = 0;

    // The reply the running request step waits for: a block reply carries its block in the
    // address's high byte, a system reply its word in the low byte. -1: any reply will do.
    int expectedReplyBlock = -1;
    int expectedReplyIndex = -1;
    // Set by the receiver when a reply to the running request step has been applied.
    bool requestAnswered = false;
    // Name replies still owed to copies of a name request that was already answered. A name
    // reply carries no number, so these are dropped before they fill the next name's slot.
    int staleNameReplies = 0;
    // Replies the running request step has had: the one that answered it and the spoiled ones
    // (a spoiled reply is the unit's answer to one ask, so it owes no late copy).
    int stepRepliesHeard = 0;
    // Block and word replies still owed to copies of requests already answered, by the
    // reply's block and word (-1 for a block's reply). Dropped as they come: the image may
    // have been edited since the reply that answered.
    std::map<std::pair<int, int>, int> staleReplies;

    bool AnswersRequest(int block, int index) const {
        if (expectedReplyBlock < 0) return true;
        return block == expectedReplyBlock &&
               (expectedReplyIndex < 0 || index == expectedReplyIndex);
    }
};

}  // namespace vantrel
