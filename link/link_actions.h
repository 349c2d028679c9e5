#pragma once

namespace vantrel {

// Numbers of the link actions (RunLinkAction); PendingAction holds one of them until the
// unit acknowledges.
namespace linkaction {
constexpr int None = 0;
constexpr int TransferComplete = 1;
constexpr int Reload = 2;
constexpr int SaveConfirmed = 3;
constexpr int StartLinking = 4;
constexpr int Upload = 6;
constexpr int LinkLost = 7;
constexpr int ConnectFailure = 9;
}  // namespace linkaction

}  // namespace vantrel
