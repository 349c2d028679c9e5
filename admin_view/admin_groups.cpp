#include "admin_view/admin_groups.h"

#include <QLabel>

#include "admin/admin_texts.h"
#include "widgets/accessible_names.h"
#include "widgets/bitmap_button.h"
#include "widgets/containers.h"
#include "widgets/edit_box.h"
#include "widgets/form_builder.h"
#include "widgets/palette.h"
#include "widgets/status_pane.h"
#include "widgets/translation.h"
#include "widgets/window_style.h"

namespace vantrel::admin {

namespace {

QString Text(const char* source) {
    return Translated(admintext::Context, source);
}

struct PasswordField {
    const char* name;
    const char* caption;
    const char* accessible;
    int length;
    bool enabled;
};

EditBox* MakePasswordEdit(const PasswordField& field, QWidget* parent) {
    auto* edit = new EditBox(QString::fromLatin1(field.name), parent);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(field.length);
    SetAccessibleName(edit, QString::fromLatin1(field.accessible));
    edit->setToolTip(QStringLiteral("%1: up to %2 digits")
                         .arg(QString::fromLatin1(field.accessible))
                         .arg(field.length));
    edit->setEnabled(field.enabled);
    return edit;
}

// A titled group with one row per password field: caption on the left, field on the right.
// Its fields go to `edits` in the order given.
void PasswordGroup(const char* name, const QString& caption, QWidget* page, const QRect& at,
                   std::initializer_list<PasswordField> fields,
                   std::initializer_list<EditBox**> edits) {
    auto* group = new GroupBox(QString::fromLatin1(name), caption, page);
    group->setGeometry(at);
    SetAccessibleName(group, caption);
    int y = form::GroupTitleHeight + 2;
    auto edit = edits.begin();
    for (const PasswordField& field : fields) {
        form::FixedCaption(Text(field.caption), group, QRect(8, y, 150, 22));
        EditBox* box = MakePasswordEdit(field, group);
        box->setGeometry(160, y, at.width() - 168, 22);
        if (edit != edits.end()) **edit++ = box;
        y += 26;
    }
}

BitmapButton* OkButton(const char* name, const char* accessible, QWidget* parent) {
    auto* button = new BitmapButton(QString::fromLatin1(name), Text(admintext::Ok), parent);
    SetAccessibleName(button, QString::fromLatin1(accessible));
    button->setToolTip(QString::fromLatin1(accessible));
    return button;
}

}  // namespace

AdminControls BuildAdminGroups(QWidget* page) {
    AdminControls built;
    PasswordControls& c = built.passwords;
    auto* pass =
        new GroupBox(QStringLiteral("SysPassGrop"), Text(admintext::SystemPasswordGroup), page);
    SetAccessibleName(pass, QStringLiteral("System Password"));
    pass->setGeometry(764, 8, 359, 60);
    form::FixedCaption(Text(admintext::SystemPasswordCaption), pass, QRect(8, 24, 120, 24));
    c.SysPassEdit = MakePasswordEdit({"SysPassEdit", "", "System password", 6, true}, pass);
    c.SysPassEdit->setGeometry(130, 24, 140, 24);
    c.SysPassOkButton = OkButton("RzBmpButton118", "Enter the system password", pass);
    c.SysPassOkButton->setGeometry(280, 23, 70, 26);

    PasswordGroup(
        "SysPassModifyGrop", Text(admintext::ModifySystemGroup), page, QRect(764, 212, 359, 104),
        {{"SysPanelLabel1", admintext::OldPassword, "Old system password", 6, true},
         {"NewSysPassLabel1", admintext::NewPassword, "New system password", 6, false},
         {"NewSysPassLabel2", admintext::NewPasswordAgain, "New system password again", 6, false}},
        {&c.OldSysPassEdit, &c.NewSysPassEdit, &c.RepeatSysPassEdit});
    PasswordGroup(
        "KeyPassModifyGrop", Text(admintext::ModifyKeyLockGroup), page, QRect(764, 324, 359, 104),
        {{"PassPanelLabel1", admintext::OldPassword, "Old key lock password", 4, true},
         {"NewPassLabel1", admintext::NewPassword, "New key lock password", 4, false},
         {"NewPassLabel2", admintext::NewPasswordAgain, "New key lock password again", 4, false}},
        {&c.OldPassEdit, &c.NewPassEdit, &c.RepeatPassEdit});

    auto* unlock =
        new GroupBox(QStringLiteral("FirstCheckGrop"), Text(admintext::KeyLockGroup), page);
    unlock->setAlarm(true);
    SetAccessibleName(unlock, QStringLiteral("Unlock panel"));
    unlock->setGeometry(386, 440, 370, 64);
    form::FixedCaption(Text(admintext::UnlockCaption), unlock, QRect(8, 26, 150, 24));
    c.PanelPassWordEdit =
        MakePasswordEdit({"PanelPassWordEdit", "", "Unlock password", 6, true}, unlock);
    c.PanelPassWordEdit->setGeometry(160, 26, 120, 24);
    c.UnlockOkButton = OkButton("RzBmpButton4", "Unlock the window", unlock);
    c.UnlockOkButton->setGeometry(290, 25, 70, 26);
    unlock->hide();
    c.FirstCheckGrop = unlock;

    auto* id = new GroupBox(QStringLiteral("DeviceIDGrop"), Text(admintext::EquipmentGroup), page);
    SetAccessibleName(id, QStringLiteral("Equipment"));
    id->setGeometry(764, 436, 359, 56);
    form::FixedCaption(Text(admintext::ManagementCode), id, QRect(8, 24, 190, 22));
    auto* code = new PlateLabel(QStringLiteral("--------"), look::Accent, 4, id);
    code->setObjectName(QStringLiteral("DeviceIDLabel"));
    QFont bold = code->font();
    bold.setBold(true);
    code->setFont(bold);
    SetAccessibleName(code, QStringLiteral("Equipment management code"));
    code->setGeometry(200, 24, 150, 22);
    built.DeviceIDLabel = code;
    return built;
}

}  // namespace vantrel::admin
