#pragma once

#include "admin_view/admin_groups.h"
#include "presets_view/preset_groups.h"

class QWidget;

namespace vantrel {

struct WindowControls;

// The channel pages: MIC, Effect and the four outputs, between Music and System.
constexpr int FirstChannelPage = 1;
constexpr int LastChannelPage = 6;

// The System page's controls, for their helpers: the passwords, the mode list and the
// backup list.
struct SystemPageControls {
    PasswordControls passwords;
    ModeControls modes;
    BackupControls backups;
};

// Fills the shell with the editor controls: the band areas and channel groups of the
// pages, the System page, the normal volumes of the tab strip, the mode buttons, the common
// band editor, the "EQ PASS" caption and the hidden NoEqField. The channel pages' controls
// only where `withChannelPages`, the System page's only where `withSystemPage`;
// BuildChannelPage and BuildSystemPage add them later. `window` owns what is not placed on a
// page. Returns the System page's controls, empty when it waits.
SystemPageControls BuildWindowControls(QWidget& window, WindowControls& form,
                                       bool withChannelPages = true, bool withSystemPage = true);

// The System page's groups, its admin and preset groups, and the unlock panel beside the
// page control.
SystemPageControls BuildSystemPage(WindowControls& form);

// The band areas and groups of one channel page.
void BuildChannelPage(WindowControls& form, int page);

// Puts the controls in reading order for the Tab key: the tab strip, the open page's groups
// row by row and left to right, the band in focus, the bottom bar. Run when the window is
// built and again when the channel pages are added.
void RestoreTabOrder(QWidget& window, const WindowControls& form);

}  // namespace vantrel
