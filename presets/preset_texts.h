#pragma once

#include "params/text_mark.h"

namespace vantrel {

// The System tab's mode and backup groups: their captions, questions and prompts, as the
// system gives them. The window shows them through Translated(presettext::Context, ...).
namespace presettext {
constexpr const char* Context = "presets";

// The backup store's prompt routine takes a Chinese and an English text; the Chinese one is
// the text the system shows, and the English translation gives the English one.
struct PromptText {
    const char* chinese;
    const char* english;
};
constexpr PromptText FileNotFound{VANTREL_TEXT("presets", "文件不存在"), "File not find!"};
constexpr PromptText FormatError{VANTREL_TEXT("presets", "文件格式错误!"), "File format error!"};
constexpr PromptText DataCorrupted{VANTREL_TEXT("presets", "数据文件损坏!"),
                                   "Data file is corrupted!"};
constexpr PromptText InvalidName{VANTREL_TEXT("presets", "文件名无效!"), "Invalid file name!"};
constexpr PromptText SaveFailed{VANTREL_TEXT("presets", "文件保存失败!"),
                                "File could not be saved!"};
constexpr PromptText Prompts[] = {FileNotFound, FormatError, DataCorrupted, InvalidName,
                                  SaveFailed};

// Titles of the boxes.
constexpr const char* PromptBoxTitle = VANTREL_TEXT("presets", "*Prompt*");
constexpr const char* OverwriteTitle = VANTREL_TEXT("presets", "*prompt*");
constexpr const char* UploadTitle = VANTREL_TEXT("presets", "Confirm");
constexpr const char* ModeTitle = VANTREL_TEXT("presets", "prompt");

// Questions and messages; %1, %2 are filled in.
constexpr const char* Overwrite = VANTREL_TEXT("presets", "File already exists, overwrite it?");
constexpr const char* UploadQuestion = VANTREL_TEXT("presets", "Load Mode：%1 ?");
constexpr const char* CallQuestion = VANTREL_TEXT("presets", "Load to %1?");
constexpr const char* SaveQuestion = VANTREL_TEXT("presets", "Save Mode to  %1-%2?");
// Not the system's own: under the save question, and when no backup is chosen.
constexpr const char* SaveReplaces =
    VANTREL_TEXT("presets", "The unit's stored mode %1 is replaced by the present settings.");
constexpr const char* ChooseBackupFirst =
    VANTREL_TEXT("presets", "Choose a backup in the list first.");
constexpr const char* UserCannotSave = VANTREL_TEXT("presets", "User mode can not save operation!");
constexpr const char* CurrentMode = VANTREL_TEXT("presets", "（Current Mode：%1 ）");

// Captions.
constexpr const char* ModeGroup = VANTREL_TEXT("presets", "Equipment Mode Management");
constexpr const char* ModeCaption = VANTREL_TEXT("presets", "Mode：");
constexpr const char* ModeNameCaption = VANTREL_TEXT("presets", "Mode Name：");
constexpr const char* CallMode = VANTREL_TEXT("presets", "Call Equipment Mode");
constexpr const char* SaveMode = VANTREL_TEXT("presets", "Save Equipment Mode");
constexpr const char* BackupGroup = VANTREL_TEXT("presets", "Computer Data Backup Mnagement");
constexpr const char* NumberColumn = VANTREL_TEXT("presets", "      Number");
constexpr const char* NameColumn =
    VANTREL_TEXT("presets", "                   （Computer）Date Name");
constexpr const char* FileNameCaption = VANTREL_TEXT("presets", "Backup File Name：");
constexpr const char* SaveBackup = VANTREL_TEXT("presets", "Save date in PC");
constexpr const char* UploadBackup = VANTREL_TEXT("presets", "Upload date to Equipment");
}  // namespace presettext

}  // namespace vantrel
