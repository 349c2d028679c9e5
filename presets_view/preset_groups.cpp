/*
 * Builds the mode group and the backup group at fixed positions on the page and returns pointers
 * to the controls that the list classes work with. The widgets belong to the page through their Qt
 * parents, so the returned pointers are valid only as long as it lives. No signal is connected
 * here; ConnectHandlers in ModeList and BackupList does that once they have the controls.
 */
#include "presets_view/preset_groups.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "presets/preset_texts.h"
#include "widgets/accessible_names.h"
#include "widgets/bitmap_button.h"
#include "widgets/containers.h"
#include "widgets/control_tips.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/form_builder.h"
#include "widgets/translation.h"
#include "widgets/window_style.h"

namespace vantrel::presets {

namespace {
constexpr int ModeCount = 15;
// Limits what can be typed and is quoted in the tooltip; which characters are allowed is checked
// by ModeNameFault when saving.
constexpr int ModeNameLength = 20;

QString Text(const char* source) {
    return Translated(presettext::Context, source);
}

// The caption is translated and doubles as the accessible name, while the tip is shown as passed
// in. The caller still has to set the geometry.
BitmapButton* Action(const char* name, const char* caption, const char* tip, QWidget* parent) {
    auto* button = new BitmapButton(QString::fromLatin1(name), Text(caption), parent);
    SetAccessibleName(button, Text(caption));
    button->setToolTip(QString::fromLatin1(tip));
    return button;
}
}  // namespace

PresetControls BuildPresetGroups(QWidget* page) {
    PresetControls built;
    auto* modes = new GroupBox(QStringLiteral("SysModeGrop"), Text(presettext::ModeGroup), page);
    SetAccessibleName(modes, Text(presettext::ModeGroup));
    // Ends at x = 8 + 370 = 378, which leaves 8 pixels before the backup group at 386.
    modes->setGeometry(8, 194, 370, 160);
    QStringList items;
    // Placeholders "1-" to "15-" until ModeList fills in the names. ModeNameOfItem relies on this
    // form, a number and one dash.
    for (int n = 1; n <= ModeCount; ++n) items << QStringLiteral("%1-").arg(n);
    form::FixedCaption(Text(presettext::ModeCaption), modes, QRect(8, 24, 96, 24));
    auto* box = new DropDownList(QStringLiteral("SysModeBox"), items, modes);
    SetAccessibleName(box, QStringLiteral("Equipment mode"));
    box->setToolTip(
        QStringLiteral("Equipment mode: one of the unit's %1 stored modes").arg(ModeCount));
    box->setGeometry(106, 24, 160, 24);
    form::FixedCaption(Text(presettext::ModeNameCaption), modes, QRect(8, 54, 96, 24));
    auto* name = new EditBox(QStringLiteral("PresetModeEdit"), modes);
    name->setMaxLength(ModeNameLength);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetAccessibleName(name, QStringLiteral("Mode name"));
    name->setToolTip(
        QStringLiteral("Mode name: up to %1 characters, stored with the mode").arg(ModeNameLength));
    name->setGeometry(106, 54, 254, 24);
    // Shows mode 1 until RebuildModeList puts in the number from the image.
    auto* current = form::Caption(Text(presettext::CurrentMode).arg(1), modes);
    current->setObjectName(QStringLiteral("CurrentModeLabel"));
    SetAccessibleName(current, QStringLiteral("Current mode"));
    current->setGeometry(106, 84, 254, 22);
    auto* call = Action("RzBmpButton121", presettext::CallMode,
                        "Make the chosen stored mode the unit's settings", modes);
    call->setGeometry(8, 116, 172, 30);
    auto* save = Action("RzBmpButton138", presettext::SaveMode,
                        "Store the unit's settings in the chosen mode, under the mode name", modes);
    save->setGeometry(188, 116, 172, 30);
    // The order has to follow the members of ModeControls: both buttons have the same type, so
    // swapping them would compile and make one do the other's work.
    built.modes = {box, name, current, call, save};

    auto* backups =
        new GroupBox(QStringLiteral("SysBackupGrop"), Text(presettext::BackupGroup), page);
    SetAccessibleName(backups, Text(presettext::BackupGroup));
    backups->setGeometry(386, 8, 370, 420);
    // Two columns, as showNames expects: the number in 0 and the name in 1. Rows come with the
    // first listing.
    auto* list = new QTableWidget(0, 2, backups);
    look::StyleBackupTable(list);
    list->setObjectName(QStringLiteral("ValueListEditor1"));
    SetAccessibleName(list, QStringLiteral("Backup files"));
    list->setToolTip(
        QStringLiteral("Backup files: the backups on this computer; click one to use its name"));
    list->setHorizontalHeaderLabels({Text(presettext::NumberColumn), Text(presettext::NameColumn)});
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click in either column marks the whole row, and BackupTableClick takes the name from
    // column 1 whichever was hit.
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    // The number column stays at 90 pixels and the name column takes the rest of the 354.
    list->horizontalHeader()->setStretchLastSection(true);
    list->setColumnWidth(0, 90);
    list->setGeometry(8, 24, 354, 282);
    NameViewParts(list);
    form::FixedCaption(Text(presettext::FileNameCaption), backups, QRect(8, 314, 120, 24));
    // No length limit here; a name is judged by the store when it is written or read.
    auto* file = new EditBox(QStringLiteral("FileEdit"), backups);
    file->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetAccessibleName(file, QStringLiteral("Backup file name"));
    file->setToolTip(QStringLiteral("Backup file name: the name to save under or to upload"));
    file->setGeometry(130, 314, 232, 24);
    auto* saveFile =
        Action("RzBmpButton120", presettext::SaveBackup,
               "Save the unit's settings in a backup file of this name on this computer", backups);
    saveFile->setGeometry(8, 350, 172, 30);
    auto* upload = Action("RzBmpButton119", presettext::UploadBackup,
                          "Send the backup file of this name to the unit", backups);
    // Two pixels wider than its neighbour, so that it ends at 188 + 174 = 362, in line with the
    // table (8 + 354) and the name field (130 + 232).
    upload->setGeometry(188, 350, 174, 30);
    // Table, field, save, upload, in the member order of BackupControls; here too the buttons
    // could be swapped unnoticed.
    built.backups = {list, file, saveFile, upload};
    return built;
}

}  // namespace vantrel::presets
