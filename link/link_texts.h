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
}  // namespace linktext

}  // namespace vantrel
