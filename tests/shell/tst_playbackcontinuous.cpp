#include "common/TestRegistry.h"
#include "shell/tst_playback_fixture.h"

#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "palettes/Wsoustitrecourant.h"

#include <QCheckBox>
#include <QLabel>
#include <QRandomGenerator>
#include <QtTest>

#include <vector>

namespace {

// A subtitle in milliseconds; its text is "S" and its 1-based row.
struct Times {
    int start, end;
};

// What the subtitle under the picture is, from `from` to `to` (milliseconds, both included);
// nothing is shown at the pictures no span holds.
struct Span {
    int from, to;
    QString text;
};

constexpr int kPicture = 40; // milliseconds: 25 pictures a second

QByteArray subRip(const std::vector<Times> &rows)
{
    QByteArray srt;
    for (size_t i = 0; i < rows.size(); ++i)
        srt += QByteArray::number(qulonglong(i + 1)) + '\n' + FTime(rows[i].start / 1000.0).tag().toLatin1() + " --> "
               + FTime(rows[i].end / 1000.0).tag().toLatin1() + "\nS" + QByteArray::number(qulonglong(i + 1)) + "\n\n";
    return srt;
}

QString text(int row) { return row < 0 ? QString() : QStringLiteral("S%1").arg(row + 1); }

// The steps of one follower run on plain numbers: one cursor, at most one row a run, nothing
// shown while the cursor's row does not hold the position. The rows are in order of start, the
// first after the first picture. Gives the row shown at each picture, -1 for none.
std::vector<int> steps(const std::vector<Times> &rows, int pictures)
{
    const int n = int(rows.size());
    std::vector<int> shown;
    int cursor = -1; // where starting to play at 0 leaves it
    for (int k = 1; k <= pictures; ++k) {
        const int p = k * kPicture;
        if (cursor < 0 && p <= rows[0].start)
            cursor = 0;
        int row = -1;
        if (cursor >= 0 && cursor < n) {
            const Times r = rows[size_t(cursor)];
            if (r.start <= p && p <= r.end)
                row = cursor;
            else if (r.end < p)
                ++cursor;
            if (cursor > 0 && p < rows[size_t(cursor - 1)].start)
                --cursor;
        }
        shown.push_back(row);
    }
    return shown;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<Times>)
Q_DECLARE_METATYPE(QList<Span>)

// While the movie plays on, picture after picture, the subtitle under it moves by the
// follower's steps alone: overlapping subtitles never make it jump to the row where the
// position would be found by a seek.
class TestContinuousPlayback : public QObject
{
    Q_OBJECT
    std::unique_ptr<PlaybackFixture> f;

    // Plays from 0 for the given pictures and gives what each showed: under the picture, in
    // the current-subtitle window and in the editor following the video.
    QStringList play(const std::vector<Times> &rows, int pictures, double rate = 25.0)
    {
        f->openMovie(qint64(pictures + 10) * kPicture, rate);
        f->shell.openFile(subRip(rows));
        if (Wtableau::instance()->LBst->ListCount() != int(rows.size()))
            return {QStringLiteral("rows not read")};
        Wmodification *editor = Wmodification::instance();
        editor->CBsuivre->setChecked(true);
        f->app()->setPosition(FTime(0.0));
        f->app()->playFilm();
        QStringList shown;
        for (int k = 1; k <= pictures; ++k) {
            f->grouped()->simulateAdvance(k * kPicture / 1000.0 - f->grouped()->position());
            const QString under = Wregrouper::instance()->STst->text();
            if (Wsoustitrecourant::instance()->STst->text() != under || editor->MFvaleur->Texte() != under)
                return {QStringLiteral("the displays disagree at %1 ms").arg(k * kPicture)};
            shown << under;
        }
        return shown;
    }

    static QStringList expected(const QList<Span> &spans, int pictures)
    {
        QStringList shown;
        for (int k = 1; k <= pictures; ++k) {
            QString at;
            for (const Span &s : spans)
                if (s.from <= k * kPicture && k * kPicture <= s.to)
                    at = s.text;
            shown << at;
        }
        return shown;
    }

    static QString firstDifference(const QStringList &got, const QStringList &want)
    {
        for (qsizetype k = 0; k < std::min(got.size(), want.size()); ++k)
            if (got[k] != want[k])
                return QStringLiteral("at %1 ms: \"%2\" shown, \"%3\" expected").arg((k + 1) * kPicture).arg(got[k], want[k]);
        return got.size() == want.size() ? QString() : QStringLiteral("%1 pictures").arg(got.size());
    }

private slots:
    void init() { f = std::make_unique<PlaybackFixture>(); }
    void cleanup() { f.reset(); }

    // Worked out by hand, picture by picture.
    void overlapsShowWhatTheCursorWatches_data()
    {
        QTest::addColumn<std::vector<Times>>("rows");
        QTest::addColumn<QList<Span>>("spans");
        QTest::addColumn<double>("rate"); // of the movie's pictures; 0: it has none
        // S2 runs on while S3 and S4 start and end within it: S1 ends, the cursor goes to S2 at
        // the next picture, which shows it to its end; S3 and S4 have passed by then.
        QTest::newRow("two short subtitles within a long one")
            << std::vector<Times>{{1000, 1900}, {1100, 3800}, {1800, 1810}, {2800, 2840}}
            << QList<Span>{{1000, 1880, "S1"}, {1960, 3800, "S2"}} << 25.0;
        // A movie of sound alone reports its position as often.
        QTest::newRow("two short subtitles within a long one, sound alone")
            << std::vector<Times>{{1000, 1900}, {1100, 3800}, {1800, 1810}, {2800, 2840}}
            << QList<Span>{{1000, 1880, "S1"}, {1960, 3800, "S2"}} << 0.0;
        QTest::newRow("a chain of overlaps")
            << std::vector<Times>{{1000, 2000}, {1500, 3000}, {2200, 2300}, {2400, 4000}, {2500, 2600}}
            << QList<Span>{{1000, 2000, "S1"}, {2080, 3000, "S2"}, {3120, 4000, "S4"}} << 25.0;
        QTest::newRow("a long subtitle holding two others")
            << std::vector<Times>{{500, 5000}, {1000, 1200}, {2000, 2500}, {6000, 6500}}
            << QList<Span>{{520, 5000, "S1"}, {6000, 6500, "S4"}} << 25.0;
        // The picture after a subtitle ends moves the cursor on: one that starts at once shows
        // from the next picture.
        QTest::newRow("without overlaps, every subtitle")
            << std::vector<Times>{{400, 1000}, {1000, 1500}, {1520, 1560}, {2000, 2040}}
            << QList<Span>{{400, 1000, "S1"}, {1080, 1480, "S2"}, {1560, 1560, "S3"}, {2000, 2040, "S4"}} << 25.0;
    }
    void overlapsShowWhatTheCursorWatches()
    {
        QFETCH(std::vector<Times>, rows);
        QFETCH(QList<Span>, spans);
        QFETCH(double, rate);
        const int pictures = (rows.back().end + 1000) / kPicture;
        const QString difference = firstDifference(play(rows, pictures, rate), expected(spans, pictures));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Tables with overlaps of every kind: starts 40 ms to 1.2 s apart, subtitles of 40 ms to
    // 3.5 s. Each picture shows what the steps give.
    void randomOverlapsFollowTheSteps_data()
    {
        QTest::addColumn<std::vector<Times>>("rows");
        QRandomGenerator random(2026);
        for (int table = 0; table < 12; ++table) {
            std::vector<Times> rows;
            int start = 200 + int(random.bounded(800));
            for (int i = 0; i < 40; ++i) {
                rows.push_back({start, start + 40 + int(random.bounded(3460))});
                start += 40 + int(random.bounded(1160));
            }
            QTest::addRow("table %d", table) << rows;
        }
    }
    void randomOverlapsFollowTheSteps()
    {
        QFETCH(std::vector<Times>, rows);
        int last = 0;
        for (const Times &r : rows)
            last = std::max(last, r.end);
        const int pictures = (last + 1000) / kPicture;
        QStringList want;
        for (int row : steps(rows, pictures))
            want << text(row);
        const QString difference = firstDifference(play(rows, pictures), want);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

QUILLET_TEST(TestContinuousPlayback)
#include "tst_playbackcontinuous.moc"
