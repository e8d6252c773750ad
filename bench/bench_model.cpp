// Times reading SubRip text into a subtitle set and formatting it back.
#include "model/EnsembleSousTitres.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <limits>

namespace {

constexpr int kRuns = 5;

QString subRipText(int count)
{
    QString text;
    // Reserves 82 characters per subtitle as an estimate of one block's length; a wrong guess only
    // changes how often the string reallocates.
    text.reserve(qsizetype(count) * 82);
    for (int i = 0; i < count; ++i) {
        // Starts are 3 s apart and each subtitle lasts 2.5 s, so none overlap: subtitle i = 2 runs
        // from 6.0 to 8.5 s.
        const FTime start(0.0 + i * 3.0);
        const FTime end(0.0 + i * 3.0 + 2.5);
        text += QString::number(i + 1) + u'\n' + start.tag() + QLatin1String(" --> ") + end.tag()
                + QLatin1String("\nA first line of subtitle text\nand a second line, ") + QString::number(i)
                + QLatin1String("\n\n");
    }
    return text;
}

// The best time of a few runs, in milliseconds.
template<typename Work>
double bestOf(Work work)
{
    // Starts at the largest value so the first run always sets it.
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed());
    }
    return best / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << QStringLiteral("%1 %2 %3 %4\n").arg("subtitles", 10).arg("MB", 8).arg("read ms", 10).arg("format ms", 10);
    for (int count : {1000, 10000, 100000}) {
        const QString text = subRipText(count);
        int read = 0;
        // The set is built inside the timed work, so every run parses the whole text afresh; its
        // count is kept for the check below.
        const double readMs = bestOf([&] { read = EnsembleSousTitres(text, 25.0).count(); });
        // Formatting is timed on one set built outside the timer, so parsing stays out of that
        // figure.
        const EnsembleSousTitres set(text, 25.0);
        qsizetype written = 0;
        const double formatMs = bestOf([&] { written = set.formater(1, 25.0).size(); });
        // Checked only after both timings.
        if (read != count || written == 0) {
            out << "read " << read << " of " << count << " subtitles\n";
            return 1;
        }
        out << QStringLiteral("%1 %2 %3 %4\n")
                   .arg(count, 10)
                   .arg(text.toUtf8().size() / 1e6, 8, 'f', 2)
                   .arg(readMs, 10, 'f', 1)
                   .arg(formatMs, 10, 'f', 1);
    }
    return 0;
}
