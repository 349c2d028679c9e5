#pragma once

// The real ser2net (Debian's package) in front of a unit's terminal: the unit's line on a
// TCP port of loopback, as a serial device server at a venue offers it.
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace vantrel::testing {

class DeviceServerRun {
  public:
    DeviceServerRun(const QString& device, const QString& config) : config_(config) {
        {
            // A port nothing listens on; ser2net takes it over a moment later.
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            port_ = probe.serverPort();
        }
        QFile file(config_);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(QStringLiteral("connection: &unit\n"
                                  "    accepter: tcp,127.0.0.1,%1\n"
                                  "    connector: serialdev,%2,57600n81,local\n"
                                  "    options:\n"
                                  "      kickolduser: true\n")
                       .arg(port_)
                       .arg(device)
                       .toUtf8());
        file.close();
        Start();
    }
    ~DeviceServerRun() { Kill(); }

    // Serves until Kill; true once the port takes connections.
    bool Start() {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(VANTREL_SER2NET_BINARY),
                      {QStringLiteral("-n"), QStringLiteral("-d"), QStringLiteral("-c"), config_});
        if (!process.waitForStarted(5000)) return false;
        listening = QTest::qWaitFor(
            [&] {
                QTcpSocket socket;
                socket.connectToHost(QHostAddress::LocalHost, port_);
                const bool up = socket.waitForConnected(200);
                socket.abort();
                return up;
            },
            5000);
        return listening;
    }
    // The server dies: every connection through it drops at once.
    void Kill() {
        if (process.state() == QProcess::NotRunning) return;
        process.kill();
        process.waitForFinished(2000);
    }
    QString Url() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(port_); }

    QProcess process;
    bool listening = false;

  private:
    QString config_;
    quint16 port_ = 0;
};

}  // namespace vantrel::testing
