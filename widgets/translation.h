#pragma once

#include <QCoreApplication>
#include <QString>
#include <string>

namespace vantrel {

// A text of the window in the language the program runs in. The texts are the system's own
// (the source texts of the translation), marked in the texts headers with VANTREL_TEXT.
inline QString Translated(const char* context, const char* source) {
    return QCoreApplication::translate(context, source);
}

inline QString Translated(const char* context, const std::string& source) {
    return QCoreApplication::translate(context, source.c_str());
}

}  // namespace vantrel
