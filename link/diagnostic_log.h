#pragma once

#include <functional>
#include <string>

namespace vantrel {

// Receives the link's diagnostic lines (UTF-8). The window puts them into the hidden memo
// and the logging category vantrel.link; nothing reads them back.
using DiagnosticLog = std::function<void(const std::string& line)>;

}  // namespace vantrel
