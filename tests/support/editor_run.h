#pragma once

// The real editor and the real simulated unit as processes, for end-to-end runs. The editor
// runs in its trace mode (VANTREL_LINK_TRACE): status texts and message boxes go to a file,
// boxes answer themselves, and commands arrive on its standard input.
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTest>

namespace vantrel::testing {

class EditorRun {
  public:
    EditorRun(const QString& port, const QString& tracePath, const QStringList& more = {})
        : tracePath_(tracePath) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VANTREL_LINK_TRACE"), tracePath);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(VANTREL_EN_BINARY), QStringList{QStringLiteral("--port"), port} + more);
    }
    ~EditorRun() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(2000);
        }
    }

    QStringList Trace() const {
        QFile file(tracePath_);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    int Count(const QString& line) const { return Trace().count(line); }
    void Command(const QByteArray& command) {
        process.write(command + '\n');
        process.waitForBytesWritten(1000);
    }
    bool WaitFor(const QString& line, int times, int ms) const {
        return QTest::qWaitFor([&] { return Count(line) >= times; }, ms);
    }

    QProcess process;

  private:
    QString tracePath_;
};

inline const QString Connected = QStringLiteral("status Device is Connected");
inline const QString LostBox = QStringLiteral("message Prompt|Device Disconnect!");
inline const QString FailedBox = QStringLiteral("message Prompt|Connect Failure!");

// The words of one block from the last "image" lines of a trace.
inline QJsonArray LastTraceArray(const QStringList& trace, const QString& prefix) {
    for (auto line = trace.rbegin(); line != trace.rend(); ++line)
        if (line->startsWith(prefix))
            return QJsonDocument::fromJson(line->mid(prefix.size()).toUtf8()).array();
    return {};
}

// vantrel-unit-sim on a link name, with its dump written when it ends.
class SimRun {
  public:
    // With a log file the unit logs every frame and reply there, each line after the steady
    // clock's milliseconds (UnitLogLines reads it).
    SimRun(const QString& link, const QString& dump, const QStringList& faults,
           const QString& log = {})
        : dump_(dump) {
        QStringList options{QStringLiteral("--link"), link, QStringLiteral("--dump"), dump};
        if (log.isEmpty()) {
            process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        } else {
            process.setStandardErrorFile(log);
            options << QStringLiteral("--verbose");
        }
        process.start(QStringLiteral(VANTREL_SIM_BINARY), options + faults);
        started = process.waitForReadyRead(5000);
    }
    ~SimRun() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(2000);
        }
    }
    void Heal() {
        process.write("heal\n");
        process.waitForBytesWritten(1000);
    }
    // Ends the unit and reads what it held.
    QJsonObject Stop() {
        process.terminate();
        if (!process.waitForFinished(5000)) return {};
        QFile file(dump_);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    QProcess process;
    bool started = false;

  private:
    QString dump_;
};

// One line of the unit's log: when (steady clock, milliseconds) and what.
struct UnitLogLine {
    qint64 ms = 0;
    QString text;
};
inline QList<UnitLogLine> UnitLogLines(const QString& path) {
    QList<UnitLogLine> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const int blank = raw.indexOf(' ');
        bool ok = false;
        const qint64 ms = raw.left(blank).toLongLong(&ok);
        if (ok) lines.append({ms, QString::fromUtf8(raw.mid(blank + 1))});
    }
    return lines;
}

}  // namespace vantrel::testing
