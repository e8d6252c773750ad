// Opening a subtitle file the way a user does with the default settings: the open button, the
// encoding question answered with OK at once, the file read into the table and the table
// painted. Also the cost of one change of encoding in the question's preview.
//   bench_opening [largest]   (default 100,000; sizes from 1,000 up by tens)
#include "BenchCommun.h"
#include "palettes/Wboutons.h"
#include "palettes/Wpalettes.h"
#include "platform/Encodings.h"
#include "platform/gui/FakeSystemServices.h"
#include "settings/Globales.h"
#include "settings/Wencodage.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "table/Wtableau.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures {
    double road = 0;   // from the click on the open button to the painted table, dialog excluded
    double change = 0; // one change of encoding in the dialog's preview
    int rows = 0;
};

// One opening; the time the dialog waits for the user is taken out of the road's.
Figures openOnce(App &app, FakeSystemServices &services, const QString &path)
{
    Figures f;
    double inDialog = 0;
    services.onModal = [&](QWidget *window) {
        QElapsedTimer user;
        user.start();
        if (auto *dialog = qobject_cast<Wencodage *>(window)) {
            QComboBox *menu = dialog->PMencodages;
            const int utf8 = menu->currentIndex();
            QElapsedTimer change;
            change.start();
            menu->setCurrentIndex(menu->findText(QStringLiteral("ISO-8859-1")));
            f.change = change.nsecsElapsed() / 1e6;
            menu->setCurrentIndex(utf8);
            inDialog = user.nsecsElapsed() / 1e6;
            dialog->PushButton1->click();
        } else {
            window->close();
        }
    };
    app.closeProject();
    Globales::Glo_AskEncodingAtEachLaunch = true;
    Globales::Glo_MasterEncoding = Encodings::utf8();
    Wtableau *table = Wtableau::instance();
    table->show();
    services.openAnswers = {path};
    QElapsedTimer timer;
    timer.start();
    Wboutons::instance()->PBopenSrtFile->click();
    table->grab();
    f.road = timer.nsecsElapsed() / 1e6 - inDialog;
    f.rows = table->LBst->ListCount();
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    preparerSession(dir);
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const int largest = argc > 1 ? std::max(1000, QByteArray(argv[1]).toInt()) : 100000;

    FakeSystemServices services;
    FileTypes1::init();
    App app;
    app.Event_Open();
    Wpalettes::instance();

    std::printf("Opening with the encoding question answered OK at once; median of 3 runs\n\n");
    std::printf("| %10s | %8s | %28s | %26s |\n", "subtitles", "MB", "open to painted table, ms", "one change of encoding, ms");
    std::printf("|%s|%s|%s|%s|\n", QByteArray(12, '-').constData(), QByteArray(10, '-').constData(),
                QByteArray(30, '-').constData(), QByteArray(28, '-').constData());
    for (int n = 1000; n <= largest; n *= 10) {
        const QByteArray bytes = subRipAuHasard(n, true);
        const QString path = dir.filePath(QStringLiteral("feature %1.srt").arg(n));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
        file.close();
        std::vector<Figures> runs;
        for (int i = 0; i < 3; ++i)
            runs.push_back(openOnce(app, services, path));
        std::sort(runs.begin(), runs.end(), [](const Figures &a, const Figures &b) { return a.road < b.road; });
        std::vector<double> changes;
        for (const Figures &f : runs)
            changes.push_back(f.change);
        std::sort(changes.begin(), changes.end());
        if (runs[1].rows != n)
            std::printf("(only %d rows read)\n", runs[1].rows);
        std::printf("| %10d | %8.1f | %28.1f | %26.1f |\n", n, bytes.size() / 1e6, runs[1].road, changes[1]);
    }
    return 0;
}
