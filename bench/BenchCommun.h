#pragma once

#include "model/FTime.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

// What every benchmark program sets before its QApplication: windows off screen unless a
// display is asked for, and preferences kept in a folder of its own, never the user's.
inline void preparerSession(const QTemporaryDir &dir)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral(".config")).toLocal8Bit());
#ifdef QUILLET_RESOURCES_DIR
    // The program's pictures and texts, which it finds beside its own executable.
    if (qEnvironmentVariableIsEmpty("QUILLET_RESOURCES"))
        qputenv("QUILLET_RESOURCES", QUILLET_RESOURCES_DIR);
#endif
}

// Subtitles of random words on one or two lines, in order, from a fixed seed, as UTF-8 SubRip;
// with accented letters when asked.
inline QByteArray subRipAuHasard(int n, bool accents = false)
{
    const QString letters = accents ? QString::fromUtf8("abcdefghijklmnopqrstuvwxyzéèàç      ',.!?")
                                    : QStringLiteral("abcdefghijklmnopqrstuvwxyz      ',.!?");
    QRandomGenerator random(1234);
    auto line = [&] {
        QString s(8 + int(random.bounded(30)), u'a');
        for (QChar &c : s)
            c = letters[random.bounded(int(letters.size()))];
        s[0] = u'A';
        return s;
    };
    QString out;
    qint64 t = 1000;
    for (int i = 1; i <= n; ++i) {
        const qint64 start = t + random.bounded(1500);
        const qint64 end = start + 1000 + random.bounded(4000);
        t = end + 100;
        QString text = line();
        if (random.bounded(2))
            text += u'\n' + line();
        out += QString::number(i) + u'\n' + FTime(start / 1000.0).tag() + QStringLiteral(" --> ")
               + FTime(end / 1000.0).tag() + u'\n' + text + QStringLiteral("\n\n");
    }
    return out.toUtf8();
}
