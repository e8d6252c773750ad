#include "common/TestEnv.h"
#include "common/TestRegistry.h"

#ifdef QT_WIDGETS_LIB
#include <QApplication>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {
QTemporaryDir *g_home = nullptr;
}

QString TestEnv::home() { return g_home ? g_home->path() : QString(); }

QString TestEnv::dataPath(const QString &name)
{
    return QDir(QStringLiteral(QUILLET_TEST_DATA)).filePath(name);
}

// Usage: test_<folder> [ClassName] [QtTest options...]
// With a class name only that class runs; the options go to each class.
int main(int argc, char **argv)
{
    QTemporaryDir home;
    g_home = &home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(".config").toLocal8Bit());
    QDir(home.path()).mkpath(".config");
    qputenv("QUILLET_RESOURCES", QUILLET_RESOURCES);

    TestApp app(argc, argv);
#ifdef QT_WIDGETS_LIB
    app.setQuitOnLastWindowClosed(false);
#endif

    QString only;
    QStringList args{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (i == 1 && !a.startsWith('-'))
            only = a;
        else
            args << a;
    }

    int failed = 0;
    for (auto &[name, make] : TestRegistry::entries()) {
        if (!only.isEmpty() && only != QLatin1String(name))
            continue;
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), args);
    }
    return failed == 0 ? 0 : 1;
}
