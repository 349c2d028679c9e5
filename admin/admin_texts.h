#pragma once

#include "params/text_mark.h"

namespace vantrel {

// The System tab's password, unlock and management-code groups: captions and prompts as the
// system gives them. The window shows them through Translated(admintext::Context, ...).
namespace admintext {
constexpr const char* Context = "admin";

// Messages (the boxes titled "prompt", and the plain one after unlocking).
constexpr const char* PromptTitle = VANTREL_TEXT("admin", "prompt");
constexpr const char* PasswordError = VANTREL_TEXT("admin", "Password error");
constexpr const char* PasswordDifferent = VANTREL_TEXT("admin", "Password different!");
constexpr const char* UnlockSuccess = VANTREL_TEXT("admin", "Unlock Success");

// Captions.
constexpr const char* Ok = VANTREL_TEXT("admin", "OK");
constexpr const char* SystemPasswordGroup = VANTREL_TEXT("admin", "System Password");
constexpr const char* SystemPasswordCaption = VANTREL_TEXT("admin", "System Password：");
constexpr const char* ModifySystemGroup = VANTREL_TEXT("admin", "Modify System Password");
constexpr const char* ModifyKeyLockGroup = VANTREL_TEXT("admin", "Modify Auto Key Lock Passowrd");
constexpr const char* OldPassword = VANTREL_TEXT("admin", "Old Password：");
constexpr const char* NewPassword = VANTREL_TEXT("admin", "New Password：");
constexpr const char* NewPasswordAgain = VANTREL_TEXT("admin", "New Password Again：");
constexpr const char* KeyLockGroup = VANTREL_TEXT("admin", "Key Lock");
constexpr const char* UnlockCaption = VANTREL_TEXT("admin", "Input UnLock Password：");
constexpr const char* EquipmentGroup = VANTREL_TEXT("admin", "Equipment");
constexpr const char* ManagementCode = VANTREL_TEXT("admin", "Equipment  Management Code：");
}  // namespace admintext

}  // namespace vantrel
