#pragma once

namespace vantrel {

// Numbers of the link actions (RunLinkAction); PendingAction holds one of them until the
// unit acknowledges.
namespace linkaction {
enum Action : int {
    None = 0,
    TransferComplete = 1,
    Reload = 2,
    SaveConfirmed = 3,
    StartLinking = 4,
    Upload = 6,
    LinkLost = 7,
    ConnectFailure = 9,
};
}  // namespace linkaction

}  // namespace vantrel
