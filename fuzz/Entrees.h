#pragma once

// The inputs the regression tests replay for one fuzz target: its seed corpus (fuzz/corpus/)
// and every input a fuzzing run once found breaking it (tests/data/fuzz/).

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace Entrees {

// `testData` is the tests' data folder (tests/data).
inline QString corpus(const QString &testData, const QString &target)
{
    return QDir(testData).filePath(QStringLiteral("../../fuzz/corpus/") + target);
}

inline QStringList fichiers(const QString &testData, const QString &target)
{
    QStringList paths;
    for (const QString &folder : {corpus(testData, target), QDir(testData).filePath(QStringLiteral("fuzz/") + target)}) {
        for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
            paths << f.absoluteFilePath();
    }
    return paths;
}

} // namespace Entrees
