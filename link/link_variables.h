#pragma once

#include <cstdint>
#include <map>
#include <utility>

namespace vantrel {

// The link's variables: one instance, owned by the link form, all zero at start. The
// receiver writes the three signals; the connection and the write path read and write the
// rest on their timers.
struct LinkVariables {
    int linkState = 0;  // 2 connected, 0 anything else

    // Signals left by the receiver.
    int unitAnswered = 0;  // 1: the unit has answered since the search began
    bool ackFlag = false;  // the unit acknowledged the last command
    int replyState = 0;    // 1 acknowledgement, 2 long frame applied; 3, 4 waiting

    int portIndex = 0;
    int lastPortIndex = 0;
    std::uint8_t transferStep = 0;
    std::uint8_t transferTotal = 0;
    int transferDirection = 0;  // 0 request (download), 1 upload
    std::uint8_t transferTicks = 0;
    int nameCounter = 0;    // next mode name to request, 0..15
    int pendingAction = 0;  // 0 none, 2 reload, 3 save confirmed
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

constexpr int LinkConnected = 2;

}  // namespace vantrel
