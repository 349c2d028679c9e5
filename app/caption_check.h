#pragma once

#include <QStringList>

class QWidget;

namespace vantrel {

class MainWindow;

// What a clean install's fonts make of the window's captions: a character that no font
// installed can draw (a box on the screen), or a caption wider than its control (cut).
// Every page is opened in turn; each finding is one line naming the control and the text.
QStringList CaptionProblems(MainWindow& form, const QList<QWidget*>& dialogs);

// VANTREL_CHECK_CAPTIONS=1: print the findings and answer 1 if there are any, 0 if not.
bool CaptionCheckAsked();
int RunCaptionCheck(MainWindow& form, const QList<QWidget*>& dialogs);

}  // namespace vantrel
