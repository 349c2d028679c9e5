#pragma once

namespace vantrel {

// vantrel-cli's own sentences where the window's would not be true of a run: a run shows no
// window and does not connect again by itself. In English only, as all of the cli's output.
namespace clitext {
// In place of linktext::SaveCheckOnConnect.
constexpr const char* SaveCheckByList =
    "Run \"vantrel-cli mode list\" to see which name the mode holds now.";
// In place of linktext::CallCheckOnConnect.
constexpr const char* CallCheckByDump =
    "Run \"vantrel-cli dump\" to see the setting the unit holds now.";
// In place of linktext::ReloadCut; %1 is the mode, counted from 1. The download after a call
// only reads the unit, so its cut changes nothing there.
constexpr const char* ReloadCut =
    "The unit switched to mode %1; only the download of its setting that follows a call was "
    "cut off, which changes nothing in the unit. Run \"vantrel-cli dump\" to see the setting "
    "it holds.";
// After a save that raised the operator level and could not put it back.
constexpr const char* LevelStays = "The unit stays at the Administrators level.";
}  // namespace clitext

}  // namespace vantrel
