#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

// The desktop a user meets: runs this test program again, as `arguments` say, on a display of
// its own (Xvfb, `screen` as "WxH") under a window manager (openbox), with the environment
// `variables` added, and fails the calling test unless that run passed whole. Skips when
// openbox or Xvfb is missing.
inline void runUnderOpenbox(const QString &screen, const QStringList &arguments,
                            const QList<QPair<QString, QString>> &variables)
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (openbox.isEmpty() || xvfb.isEmpty())
        QSKIP("openbox and Xvfb are needed for this road (scripts/setup.sh --tests installs them)");
    QTemporaryDir home;
    QVERIFY(home.isValid());

    QProcess server;
    server.start(xvfb, {"-displayfd", "1", "-screen", "0", screen + "x24", "-nolisten", "tcp"});
    QVERIFY(server.waitForStarted());
    // The server writes its display number once it takes clients.
    QByteArray number;
    QDeadlineTimer deadline(15000);
    while (!number.contains('\n') && !deadline.hasExpired() && server.waitForReadyRead(int(deadline.remainingTime())))
        number += server.readAllStandardOutput();
    QVERIFY2(number.contains('\n'), "Xvfb gave no display number");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    QProcess manager;
    manager.setProcessEnvironment(env);
    manager.start(openbox, {"--sm-disable"});
    QVERIFY(manager.waitForStarted());

    QProcess desktop;
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    for (const auto &[name, value] : variables)
        env.insert(name, value);
    desktop.setProcessEnvironment(env);
    desktop.setProcessChannelMode(QProcess::MergedChannels);
    desktop.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished = desktop.waitForFinished(300000);
    if (!finished)
        desktop.kill();
    desktop.waitForFinished();
    const QByteArray output = desktop.readAll();
    manager.terminate();
    manager.waitForFinished();
    server.terminate();
    server.waitForFinished();

    if (!finished || desktop.exitCode() != 0)
        fputs(output.constData(), stderr); // the whole report: a failure message is cut short
    QVERIFY2(finished, output.constData());
    QVERIFY2(desktop.exitStatus() == QProcess::NormalExit && desktop.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("Totals:") && !output.contains("SKIP"), output.constData());
}
