#pragma once

class QAbstractButton;
class QLabel;
class QTableWidget;
class QWidget;

namespace vantrel {

class DropDownList;
class EditBox;

// The controls of "Equipment Mode Management".
struct ModeControls {
    DropDownList* SysModeBox = nullptr;
    EditBox* PresetModeEdit = nullptr;
    QLabel* CurrentModeLabel = nullptr;
    QAbstractButton* CallModeButton = nullptr;  // "Call Equipment Mode"
    QAbstractButton* SaveModeButton = nullptr;  // "Save Equipment Mode"
};

// The controls of "Computer Data Backup Mnagement".
struct BackupControls {
    QTableWidget* BackupTable = nullptr;
    EditBox* FileEdit = nullptr;
    QAbstractButton* SaveBackupButton = nullptr;    // "Save date in PC"
    QAbstractButton* UploadBackupButton = nullptr;  // "Upload date to Equipment"
};

struct PresetControls {
    ModeControls modes;
    BackupControls backups;
};

namespace presets {

// The System page's "Equipment Mode Management" and "Computer Data Backup Mnagement" groups.
PresetControls BuildPresetGroups(QWidget* page);

}  // namespace presets
}  // namespace vantrel
