#pragma once

class QAbstractButton;
class QLabel;
class QWidget;

namespace vantrel {

class EditBox;

// The password fields and buttons of the System page, the unlock panel, and the two parts of
// the window that the key lock disables.
struct PasswordControls {
    EditBox* SysPassEdit = nullptr;
    QAbstractButton* SysPassOkButton = nullptr;  // OK of the system password
    QWidget* SysUserMangerGrop = nullptr;
    EditBox* OldSysPassEdit = nullptr;  // system password change: old, new, new again
    EditBox* NewSysPassEdit = nullptr;
    EditBox* RepeatSysPassEdit = nullptr;
    EditBox* OldPassEdit = nullptr;  // key lock password change: old, new, new again
    EditBox* NewPassEdit = nullptr;
    EditBox* RepeatPassEdit = nullptr;
    QWidget* FirstCheckGrop = nullptr;  // the unlock panel
    EditBox* PanelPassWordEdit = nullptr;
    QAbstractButton* UnlockOkButton = nullptr;  // OK of the unlock panel
    QWidget* TopTileGrop = nullptr;             // set by the window
    QWidget* FormPageItem = nullptr;            // set by the window
};

struct AdminControls {
    PasswordControls passwords;
    QLabel* DeviceIDLabel = nullptr;
};

namespace admin {

// The System page's password groups, the unlock panel FirstCheckGrop (hidden until the key
// lock asks for it) and the management code DeviceIDLabel.
AdminControls BuildAdminGroups(QWidget* page);

}  // namespace admin
}  // namespace vantrel
