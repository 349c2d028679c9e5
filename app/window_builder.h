#pragma once

namespace vantrel {

class TForm1;

// Fills the shell with every editor control: the band areas and channel groups of the
// pages, the System page, the normal volumes of the tab strip, the mode buttons, the common
// band editor, the "EQ PASS" caption and the hidden Example field.
void BuildWindowControls(TForm1& form);

}  // namespace vantrel
