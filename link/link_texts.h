#pragma once

#include "params/text_mark.h"

namespace vantrel {

// The link's status texts (LinkLabel, copied into the status dialog) and its message boxes.
// They stay the unit's own words everywhere the link and its trace compare them; only the
// status dialog and the boxes show them translated.
namespace linktext {
constexpr const char* Context = "link";
constexpr const char* Searching = VANTREL_TEXT("link", "Equipment search...");
constexpr const char* Linking = VANTREL_TEXT("link", "Linking...");
constexpr const char* Loading = VANTREL_TEXT("link", "Loading...");
constexpr const char* Uploading =
    VANTREL_TEXT("link", "Download...");  // the unit's word for an upload to it
constexpr const char* Connected = VANTREL_TEXT("link", "Device is Connected");
constexpr const char* Saving = VANTREL_TEXT("link", "Saving...");
constexpr const char* Lost = VANTREL_TEXT("link", "Unlink");
constexpr const char* Failed = VANTREL_TEXT("link", "Device Disconnect");
constexpr const char* NotConnected = VANTREL_TEXT("link", "设备未连接");

constexpr const char* PromptTitle = VANTREL_TEXT("link", "Prompt");
constexpr const char* LostMessage = VANTREL_TEXT("link", "Device Disconnect!");
constexpr const char* FailedMessage = VANTREL_TEXT("link", "Connect Failure!");
constexpr const char* SavedMessage = VANTREL_TEXT("link", "Save OK!");

// The details under a box when the link cut a whole-unit operation: what the unit now holds
// and what to do. %1, %2 … are filled in (block lists such as "0 Music, 1 MicA", mode
// numbers counted from 1, mode names).
constexpr const char* UploadCut = VANTREL_TEXT("link", "The upload was cut off.");
constexpr const char* UploadStopped = VANTREL_TEXT("link", "The upload was stopped.");
constexpr const char* BlocksReached =
    VANTREL_TEXT("link", "These blocks of the file reached the unit: %1.");
constexpr const char* NoBlockReached =
    VANTREL_TEXT("link", "The unit confirmed no block of the file.");
constexpr const char* BlockUnconfirmed =
    VANTREL_TEXT("link", "Block %1 was sent, but the unit did not confirm it.");
constexpr const char* UploadAgain = VANTREL_TEXT(
    "link",
    "The unit may hold part of the file and part of its former setting: upload the file again.");
constexpr const char* SaveUnconfirmed = VANTREL_TEXT(
    "link",
    "The unit did not confirm the save of mode %1 (\"%2\"): whether it stored it is not known.");
constexpr const char* SaveNotSent = VANTREL_TEXT(
    "link",
    "The save of mode %1 (\"%2\") was still waiting for the edits before it: it was not sent, "
    "and the unit keeps the mode as it was. Save it again.");
constexpr const char* SaveCheckOnConnect = VANTREL_TEXT(
    "link", "Connect again: the editor then compares the mode's name with the name sent.");
constexpr const char* CallUnconfirmed = VANTREL_TEXT(
    "link",
    "The unit did not confirm the call of mode %1 (\"%2\"): whether it switched to it is not "
    "known.");
constexpr const char* CallCheckOnConnect =
    VANTREL_TEXT("link", "Connect again: the download then shows the setting the unit holds.");
constexpr const char* ReloadCut = VANTREL_TEXT(
    "link",
    "The unit switched to mode %1, but the download of its setting was cut off: the window may "
    "show part of the former setting. Connect again.");
// After the next connect, for a save the unit never confirmed.
constexpr const char* SaveNameMatches =
    VANTREL_TEXT("link",
                 "Mode %1 now holds the name \"%2\", as sent: the unit stored the save it did not "
                 "confirm.");
constexpr const char* SaveNameDiffers = VANTREL_TEXT(
    "link",
    "Mode %1 holds the name \"%2\", not \"%3\" as sent: the unit did not store the save. "
    "Save it again.");
constexpr const char* SaveNameWasSame = VANTREL_TEXT(
    "link",
    "Mode %1 held the name \"%2\" before the save too, so its name cannot tell whether "
    "the unit stored the save. Save it again to be sure.");
}  // namespace linktext

}  // namespace vantrel
