#pragma once

// The hello and the identification only, without the download, on every port at once: which
// units answer where, in about a second.

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/diagnostic_log.h"

namespace vantrel {

struct ProbeAnswer {
    enum class Kind {
        Unit,               // the unit answered the hello and gave its identification
        NoUnit,             // nothing answered the hello (cause: why the port did not open)
        NoIdentification,   // the hello was answered, the identification never came
        Stopped,            // stopped before the answer was known
    };
    std::string port;
    Kind kind = Kind::NoUnit;
    std::string managementCode;  // upper-case hexadecimal, as the download gives it
    std::string cause;
};

class PortProbe;

// Opens every port at once, sends each the hello and asks a unit that answers for its
// identification, then says goodbye. A port without a unit is given up after the second the
// editor's search gives it; a unit that answers is known in a few frames' time. Runs on the
// event loop: finished comes once every port is closed again.
class SideBySideProbe : public QObject {
    Q_OBJECT
  public:
    explicit SideBySideProbe(QObject* parent = nullptr);
    // Ends as Stop does, closing the ports at once.
    ~SideBySideProbe() override;

    // A probe already running is stopped first (its ports closed, no finished for it).
    void Start(const std::vector<std::string>& ports, const DiagnosticLog& log = {});
    // Every port not yet answered ends as Stopped; a unit that answered is told goodbye.
    void Stop();
    bool Running() const { return poll_.isActive(); }
    // In the order of the ports.
    std::vector<ProbeAnswer> Answers() const;

  signals:
    void finished();

  private:
    void Step();

    std::vector<std::unique_ptr<PortProbe>> probes_;
    QTimer poll_;
};

// Probes the ports and waits for the answers; stopRequested is asked while it waits.
std::vector<ProbeAnswer> ProbeSideBySide(const std::vector<std::string>& ports,
                                         const DiagnosticLog& log,
                                         const std::function<bool()>& stopRequested = {});

}  // namespace vantrel
