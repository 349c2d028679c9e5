#pragma once

namespace vantrel {

class TForm1;

// The channel pages: MIC, Effect and the four outputs, between Music and System.
constexpr int FirstChannelPage = 1;
constexpr int LastChannelPage = 6;

// Fills the shell with the editor controls: the band areas and channel groups of the
// pages, the System page, the normal volumes of the tab strip, the mode buttons, the common
// band editor, the "EQ PASS" caption and the hidden Example field. The channel pages'
// controls only where `withChannelPages`; BuildChannelPage adds them later.
void BuildWindowControls(TForm1& form, bool withChannelPages = true);

// The band areas and groups of one channel page.
void BuildChannelPage(TForm1& form, int page);

// Puts the controls in reading order for the Tab key: the tab strip, the open page's groups
// row by row and left to right, the band in focus, the bottom bar. Run when the window is
// built and again when the channel pages are added.
void RestoreTabOrder(TForm1& form);

}  // namespace vantrel
