#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vantrel {

struct CommandLine {
    QStringList ports;  // --port NAME, tried first in the search
    bool demo = false;  // --demo: the simulated unit on a pseudo-terminal
    QString site;       // --site FILE: the site file in place of the config folder's
};

// The program's arguments as Qt reads them, before any application object exists.
QStringList ArgumentsFrom(int argc, char** argv);

// The text for --help or --version, or nothing when the program should start. Read before
// QApplication exists, so both work without a display (on a server, in a package build).
// Options it does not know, Qt's own among them, are left to ParseCommandLine.
std::optional<QString> AnswerWithoutDisplay(const QStringList& arguments);

// Unknown options are reported by the parser and end the program with a message.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace vantrel
