#include "presets/preset_groups.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "widgets/bitmap_button.h"
#include "widgets/containers.h"
#include "widgets/drop_down_list.h"
#include "widgets/edit_box.h"
#include "widgets/form_builder.h"
#include "widgets/window_style.h"

namespace vantrel::presets {

namespace {
constexpr int ModeCount = 15;
constexpr int ModeNameLength = 20;

BitmapButton* Action(const char* name, const char* caption, QWidget* parent) {
    auto* button =
        new BitmapButton(QString::fromLatin1(name), QString::fromLatin1(caption), parent);
    button->setAccessibleName(QString::fromLatin1(caption));
    return button;
}
}  // namespace

PresetControls BuildPresetGroups(QWidget* page) {
    PresetControls built;
    auto* modes = new GroupBox(QStringLiteral("SysModeGrop"),
                               QStringLiteral("Equipment Mode Management"), page);
    modes->setAccessibleName(QStringLiteral("Equipment Mode Management"));
    modes->setGeometry(8, 194, 370, 160);
    QStringList items;
    for (int n = 1; n <= ModeCount; ++n) items << QStringLiteral("%1-").arg(n);
    form::Caption(QStringLiteral("Mode："), modes)->setGeometry(8, 24, 96, 24);
    auto* box = new DropDownList(QStringLiteral("SysModeBox"), items, modes);
    box->setAccessibleName(QStringLiteral("Equipment mode"));
    box->setGeometry(106, 24, 160, 24);
    form::Caption(QStringLiteral("Mode Name："), modes)->setGeometry(8, 54, 96, 24);
    auto* name = new EditBox(QStringLiteral("PresetModeEdit"), modes);
    name->setMaxLength(ModeNameLength);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    name->setAccessibleName(QStringLiteral("Mode name"));
    name->setGeometry(106, 54, 254, 24);
    auto* current = form::Caption(QStringLiteral("（Current Mode：1 ）"), modes);
    current->setObjectName(QStringLiteral("CurrentModeLabel"));
    current->setAccessibleName(QStringLiteral("Current mode"));
    current->setGeometry(106, 84, 254, 22);
    auto* call = Action("RzBmpButton121", "Call Equipment Mode", modes);
    call->setGeometry(8, 116, 172, 30);
    auto* save = Action("RzBmpButton138", "Save Equipment Mode", modes);
    save->setGeometry(188, 116, 172, 30);
    built.modes = {box, name, current, call, save};

    auto* backups = new GroupBox(QStringLiteral("SysBackupGrop"),
                                 QStringLiteral("Computer Data Backup Mnagement"), page);
    backups->setAccessibleName(QStringLiteral("Computer Data Backup Mnagement"));
    backups->setGeometry(386, 8, 370, 420);
    auto* list = new QTableWidget(0, 2, backups);
    list->setObjectName(QStringLiteral("ValueListEditor1"));
    list->setAccessibleName(QStringLiteral("Backup files"));
    list->setHorizontalHeaderLabels({QStringLiteral("      Number"),
                                     QStringLiteral("                   （Computer）Date Name")});
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setColumnWidth(0, 90);
    look::SetLook(list, "backupList");
    look::SetLook(list->horizontalHeader(), "backupHeader");
    list->setGeometry(8, 24, 354, 282);
    form::Caption(QStringLiteral("Backup File Name："), backups)->setGeometry(8, 314, 120, 24);
    auto* file = new EditBox(QStringLiteral("FileEdit"), backups);
    file->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    file->setAccessibleName(QStringLiteral("Backup file name"));
    file->setGeometry(130, 314, 232, 24);
    auto* saveFile = Action("RzBmpButton120", "Save date in PC", backups);
    saveFile->setGeometry(8, 350, 172, 30);
    auto* upload = Action("RzBmpButton119", "Upload date to Equipment", backups);
    upload->setGeometry(188, 350, 174, 30);
    built.backups = {list, file, saveFile, upload};
    return built;
}

}  // namespace vantrel::presets
