#pragma once

#include <QStringList>

namespace vantrel {

struct CommandLine {
    QStringList ports;  // --port NAME, tried first in the search
    bool demo = false;  // --demo: the simulated unit on a pseudo-terminal
};

// Unknown options are reported by the parser and end the program with a message.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace vantrel
