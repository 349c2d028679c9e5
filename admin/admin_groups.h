#pragma once

class QWidget;

namespace vantrel::admin {

// The System page's password groups, the unlock panel FirstCheckGrop (hidden until the key
// lock asks for it) and the management code DeviceIDLabel.
void BuildAdminGroups(QWidget* page);

}  // namespace vantrel::admin
