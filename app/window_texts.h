#pragma once

#include "params/text_mark.h"

namespace vantrel {

// The main window's own captions and the status dialog's texts, as the system gives them.
// The window shows them through Translated(windowtext::Context, ...). The title and the
// program's name are names, not texts, and stay as they are.
namespace windowtext {
constexpr const char* Context = "window";

// Tab buttons, in page order (FormTabBtn7's caption has two blanks).
constexpr const char* TabCaptions[] = {
    VANTREL_TEXT("window", "Music"),         VANTREL_TEXT("window", "MIC"),
    VANTREL_TEXT("window", "Effect"),        VANTREL_TEXT("window", "Main output"),
    VANTREL_TEXT("window", "Center output"), VANTREL_TEXT("window", "SUB output"),
    VANTREL_TEXT("window", "SUR  output"),   VANTREL_TEXT("window", "System"),
};

constexpr const char* Connect = VANTREL_TEXT("window", "Connect");
constexpr const char* Disconnect = VANTREL_TEXT("window", "Disconnect");
constexpr const char* EqReset = VANTREL_TEXT("window", "EQ reset");
constexpr const char* EqPassButton = VANTREL_TEXT("window", "EQ pass");
constexpr const char* EqPassMark = VANTREL_TEXT("window", "EQ PASS");
constexpr const char* CurrentBand = VANTREL_TEXT("window", "Current EQ band");

// The status dialog.
constexpr const char* StatusTitle = VANTREL_TEXT("window", "Device Staus");
constexpr const char* PleaseWait =
    VANTREL_TEXT("window", "Please wait a moment, may take a few seconds！");
// The status dialog's choice when the site names several units and more than one answered.
constexpr const char* ChooseUnit = VANTREL_TEXT("window", "Units that answered: choose one");
constexpr const char* UnitNameColumn = VANTREL_TEXT("window", "Name");
constexpr const char* UnitPortColumn = VANTREL_TEXT("window", "Port");
constexpr const char* UnitCodeColumn = VANTREL_TEXT("window", "Code");
constexpr const char* NotInSite = VANTREL_TEXT("window", "(not in the site file)");
constexpr const char* CancelChoice = VANTREL_TEXT("window", "Cancel");
// A site unit that did not answer, greyed in the choice.
constexpr const char* NoAnswer = VANTREL_TEXT("window", "no answer");
// A port's line in the hint: a unit answered there but never gave its management code.
constexpr const char* NoIdentification =
    VANTREL_TEXT("window", "a unit answered but gave no management code");
// At start, when the site file is there but cannot be used; the details say why.
constexpr const char* SiteUnusable = VANTREL_TEXT(
    "window", "The site file cannot be used: Connect takes the first unit it finds.");
// At start, when a backup key setting is given but cannot be read; the details say which.
constexpr const char* BackupKeyUnusable = VANTREL_TEXT(
    "window", "The backup key settings cannot be read: backup files use the default key.");
}  // namespace windowtext

}  // namespace vantrel
