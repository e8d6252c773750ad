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

#include <csignal>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {
QTemporaryDir *g_home = nullptr;

// QtTest's own crash handler cannot be used here: from the second qExec of a process on, it
// calls itself after printing a stack trace and prints them forever, so a crash, an abort or a
// function's timeout hangs the program. Each qExec runs with -nocrashhandler instead, and this
// handler names the test that was running, then lets the signal end the process.
const char *volatile g_class = nullptr;
constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL,
                                 SIGTERM, SIGINT,  SIGQUIT, SIGHUP};
struct sigaction g_previous[NSIG];

void put(const char *text)
{
    if (text)
        (void)!write(STDERR_FILENO, text, strlen(text));
}

void onFatalSignal(int sig, siginfo_t *info, void *)
{
    const char number[3] = {char('0' + sig / 10), char('0' + sig % 10), 0};
    put("\nCrashed with signal ");
    put(sig < 10 ? number + 1 : number);
    if (g_class) {
        put(" in ");
        put(g_class);
        if (const char *function = QTest::currentTestFunction()) {
            put("::");
            put(function);
            if (const char *tag = QTest::currentDataTag()) {
                put("(");
                put(tag);
                put(")");
            }
        }
    }
    put("\n");
    // The handler that was there before (the default action, or AddressSanitizer's report)
    // takes over: a fault happens again when this handler returns, any other signal is raised
    // again.
    sigaction(sig, &g_previous[sig], nullptr);
    const bool fault = info->si_code > 0
        && (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL);
    if (!fault)
        raise(sig);
}

void installFatalSignalHandler()
{
    // A stack overflow can only be reported from a stack of its own.
    static char altStack[64 * 1024];
    stack_t current;
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        const stack_t stack{altStack, 0, sizeof altStack};
        sigaltstack(&stack, nullptr);
    }
    struct sigaction action = {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : kFatalSignals) {
        sigaction(sig, &action, &g_previous[sig]);
        if (g_previous[sig].sa_handler == SIG_IGN) // as a background job ignores Ctrl-C
            sigaction(sig, &g_previous[sig], nullptr);
    }
}
} // namespace

QString TestEnv::home() { return g_home ? g_home->path() : QString(); }

QString TestEnv::dataPath(const QString &name)
{
    return QDir(QStringLiteral(QUILLET_TEST_DATA)).filePath(name);
}

// Usage: test_<folder> [ClassName] [QtTest options...]
// With a class name only that class runs; the options go to each class.
int main(int argc, char **argv)
{
    installFatalSignalHandler();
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
    if (!args.contains(QLatin1String("-nocrashhandler")))
        args << QStringLiteral("-nocrashhandler");

    int failed = 0;
    for (auto &[name, make] : TestRegistry::entries()) {
        if (!only.isEmpty() && only != QLatin1String(name))
            continue;
        g_class = name;
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), args);
        g_class = nullptr;
    }
    return failed == 0 ? 0 : 1;
}
