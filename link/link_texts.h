#pragma once

namespace vantrel {

// The link's status texts (LinkLabel, copied into the status dialog) and its message boxes.
namespace linktext {
constexpr const char* Searching = "Equipment search...";
constexpr const char* Linking = "Linking...";
constexpr const char* Loading = "Loading...";
constexpr const char* Uploading = "Download...";  // the unit's word for an upload to it
constexpr const char* Connected = "Device is Connected";
constexpr const char* Saving = "Saving...";
constexpr const char* Lost = "Unlink";
constexpr const char* Failed = "Device Disconnect";
constexpr const char* NotConnected = "设备未连接";

constexpr const char* PromptTitle = "Prompt";
constexpr const char* LostMessage = "Device Disconnect!";
constexpr const char* FailedMessage = "Connect Failure!";
constexpr const char* SavedMessage = "Save OK!";
}  // namespace linktext

}  // namespace vantrel
