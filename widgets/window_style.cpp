#include "widgets/window_style.h"

#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace vantrel::look {

QString WindowStyleSheet() {
    return QStringLiteral(
        // Panels of the window.
        "QFrame#TopTileGrop { background: #0b2a6b; border: none; }"
        "QFrame#RzGroupBox2 { background: #003399; border: none; }"
        "QFrame#AdvPanel1 { background: #0b2a6b; border-top: 1px solid #4d77cc; }"
        "QFrame#AdvPanel2 { background: black; border: none; }"
        "QFrame#RzGroupBox3 { background: transparent; border: none; }"
        "QFrame#SingleDiscoGrop { background: transparent; border: none; }"
        "vantrel--Panel { background: transparent; border: none; }"
        "vantrel--ScrollBox { background: transparent; border: none; }"
        "QWidget[look=\"bandContent\"] { background: #0b2a6b; }"
        // Group boxes.
        "QGroupBox#EQCotrolGrop { color: white; font-weight: normal; border: 1px solid #4d77cc;"
        " border-radius: 4px; margin-top: 8px; background: #0b2a6b; }"
        "QGroupBox#EQCotrolGrop::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }"
        "vantrel--GroupBox { color: #ffffff; font-weight: bold; border: 1px solid #4d77cc;"
        " border-radius: 4px; margin-top: 7px; background: #0b2a6b; }"
        "vantrel--GroupBox[alarm=\"true\"] { border: 1px solid #ff3030; }"
        "vantrel--GroupBox:disabled { color: #9aa6c2; }"
        "vantrel--GroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0 3px; }"
        // Texts.
        "QLabel#Label77 { color: white; background: transparent; }"
        "QToolButton#ExchangeMenuBtn { color: white; background: transparent;"
        " border: 1px solid transparent; padding: 1px 6px; font: bold 12px 'Arial'; }"
        "QToolButton#ExchangeMenuBtn:hover, QToolButton#ExchangeMenuBtn:pressed {"
        " border: 1px solid #9fc4ff; background: #3a66b0; }"
        "QToolButton#ExchangeMenuBtn:disabled { color: #8a93a6; }"
        "QToolButton#ExchangeMenuBtn::menu-indicator { image: none; width: 0; }"
        "QLabel[look=\"axis\"] { color: white; background: transparent; }"
        "QLabel[look=\"caption\"] { color: #ffffff; background: transparent; }"
        "QLabel[look=\"caption\"]:disabled { color: #8f9bb8; }"
        "QLabel#COMEQlabel { color: #ffb400; font-weight: bold; background: transparent; }"
        "QLabel#EQlabel { color: #c7ffff; background: transparent; }"
        "QLabel#EQlabel[look=\"groupB\"] { color: #ff6600; }"
        "QLabel#EQPassLabel { color: #ff5a36; font: bold 40px 'Arial'; background: transparent; }"
        "QLabel#DeviceIDLabel { color: #ffb400; font-weight: bold; background: #061a45;"
        " border: 1px solid #4d77cc; border-radius: 2px; padding: 0 4px; }"
        // The band numbers: the one in focus on a plate of its colour.
        "vantrel--TextLabel { background: transparent; color: #ffffff; font-weight: bold; }"
        "vantrel--TextLabel[look=\"point\"] { color: #52abe1; }"
        "vantrel--TextLabel[opaque=\"true\"] { background: #ffffff; color: #061a45;"
        " border-radius: 3px; }"
        "vantrel--TextLabel[opaque=\"true\"][look=\"point\"] { background: #52abe1; }"
        // Value fields and panes.
        "vantrel--EditBox { background: #ffffff; color: #101830; border: 1px solid #808080;"
        " border-radius: 2px; padding: 0px; }"
        "vantrel--EditBox[look=\"focus\"] { border: 2px solid #4486ff; }"
        "vantrel--EditBox:disabled { background: #aab3c5; color: #4a5266; }"
        "vantrel--StatusPane { background: #061a45; color: #e8f4ff; border: 1px solid #4d77cc;"
        " border-radius: 2px; padding: 0 2px; }"
        "vantrel--StatusPane:disabled { color: #7d8aa8; border-color: #3a4f7d; }"
        // Lists.
        "vantrel--DropDownList { background: #ffffff; color: #101830; border: 1px solid #4d77cc;"
        " border-radius: 2px; padding: 0 1px; }"
        "vantrel--DropDownList:disabled { background: #aab3c5; color: #4a5266; }"
        "vantrel--DropDownList::drop-down { width: 14px; border-left: 1px solid #4d77cc; }"
        "vantrel--DropDownList::down-arrow { image: none; width: 0; height: 0; }"
        "vantrel--DropDownList QAbstractItemView { background: #ffffff; color: #101830;"
        " selection-background-color: #2c6cd6; selection-color: #ffffff; }"
        "QTableWidget[look=\"backupList\"] { background: #ffffff; color: #101830;"
        " gridline-color: #c4cfe3; selection-background-color: #2c6cd6;"
        " selection-color: #ffffff; }"
        "QHeaderView[look=\"backupHeader\"]::section { background: #c4cfe3;"
        " color: #101830; border: none; border-right: 1px solid #8a93a6; padding: 2px;"
        " font-weight: bold; }");
}

void SetLook(QWidget* widget, const char* look) {
    widget->setProperty("look", QString::fromLatin1(look));
    // Some controls are polished as they are made (a table's headers): look again.
    Restyle(widget);
}

void Restyle(QWidget* widget) {
    if (!widget->testAttribute(Qt::WA_WState_Polished)) return;  // polished when shown
    QStyle* style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
    widget->update();
}

}  // namespace vantrel::look
