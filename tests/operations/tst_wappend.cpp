/*
 * Tests the window that joins a second subtitle file to the table, in one of three modes: appended
 * after the old subtitles, inserted before them, or overlaid and merged by start. Each test starts
 * a Fixture table and queues the path the open dialog will answer. It then shows Wappend, which
 * asks for the file as soon as it appears, picks a mode, sets the gap and clicks the join button.
 * Finally it checks the rows, the messages and the modified flag. Other tests cover line ends, the
 * encoding setting, missing or cancelled files, an insert that would pass the latest time, and the
 * gap controls in overlay mode.
 */
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "operations/OperationsTest.h"
#include "operations/Wappend.h"
#include "platform/Encodings.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace OperationsTest;

namespace {
// Stored in the data rows as an int and turned back into a radio button by modeButton.
enum Mode { Append, Insert, Overlay };

// The last old end, 00:10:00,000, is the base that appended subtitles count from.
Rows threeEndingAtTen()
{
    return numbered({{"old 1", "00:00:10,000", "00:00:12,000"},
                     {"old 2", "00:05:00,000", "00:05:02,000"},
                     {"old 3", "00:09:58,000", "00:10:00,000"}});
}

// The separation note expected between subtitle before and subtitle before + 1, its placeholders
// filled in order with those two numbers.
QString note(int before)
{
    return Fonctions::ReplaceInOrder(Localizables::Loc_NoteSeparation(),
                                     {QString::number(before), QString::number(before + 1)});
}

QRadioButton *modeButton(Wappend *w, int mode)
{
    return mode == Append ? w->RBaLaFin : mode == Insert ? w->RBauDebut : w->RBsuperposer;
}
} // namespace

class TestWappend : public QObject
{
    Q_OBJECT
private slots:
    void join_data()
    {
        QTest::addColumn<Rows>("before");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("gap");
        QTest::addColumn<Rows>("after");
        QTest::addColumn<QStringList>("messages");

        // The subtitle of ops_one.srt runs from 5 s to 7 s, as the empty-table insert shows.
        // Appended, it moves by the last old end plus the gap: 10:00 + 2 s + 5 s = 10:07. The note
        // marks the join between 3 and 4.
        QTest::newRow("append after the last end plus the gap")
            << threeEndingAtTen() << "ops_one.srt" << int(Append) << "00:00:02,000"
            << threeEndingAtTen() + Rows{{"4", "New one", "00:10:07,000", "00:10:09,000"}}
            << QStringList{note(3)};
        // The old subtitles move later by the last new end plus the gap, 60 s + 1 s, so old 1 goes
        // from 10 s to 71 s; the note falls between new 2 and old 1.
        QTest::newRow("insert before, the old ones after the last new end plus the gap")
            << numbered({{"old 1", "00:00:10,000", "00:00:12,000"},
                         {"old 2", "00:00:20,000", "00:00:21,000"},
                         {"old 3", "00:00:30,000", "00:00:31,500"}})
            << "ops_two.srt" << int(Insert) << "00:00:01,000"
            << numbered({{"First new", "00:00:30,000", "00:00:40,000"},
                         {"Second new\nline two", "00:00:50,000", "00:01:00,000"},
                         {"old 1", "00:01:11,000", "00:01:13,000"},
                         {"old 2", "00:01:21,000", "00:01:22,000"},
                         {"old 3", "00:01:31,000", "00:01:32,500"}})
            << QStringList{note(2)};
        // No time of the file can land among the old subtitles while they make way.
        QTest::newRow("insert a file reaching past fifty hours")
            << threeEndingAtTen() << "ops_late.srt" << int(Insert) << "00:00:01,000"
            << numbered({{"Early", "00:00:05,000", "00:00:06,000"},
                         {"Late", "60:00:00,000", "60:00:02,000"},
                         {"old 1", "60:00:13,000", "60:00:15,000"},
                         {"old 2", "60:05:03,000", "60:05:05,000"},
                         {"old 3", "60:10:01,000", "60:10:03,000"}})
            << QStringList{note(2)};
        // The last new end of 7 s plus a zero gap moves old 1 from 0 s to 7 s, exactly where the
        // new one ends.
        QTest::newRow("insert before a first start at zero")
            << numbered({{"old 1", "00:00:00,000", "00:00:02,000"}, {"old 2", "00:00:03,000", "00:00:04,000"}})
            << "ops_one.srt" << int(Insert) << "00:00:00,000"
            << numbered({{"New one", "00:00:05,000", "00:00:07,000"},
                         {"old 1", "00:00:07,000", "00:00:09,000"},
                         {"old 2", "00:00:10,000", "00:00:11,000"}})
            << QStringList{note(1)};
        // The 10-minute gap is not applied: every subtitle keeps its time, both files are merged
        // in start order, and no note is shown.
        QTest::newRow("overlay merges by start, the gap ignored")
            << numbered({{"old 1", "00:00:35,000", "00:00:36,000"}, {"old 2", "00:02:00,000", "00:02:01,000"}})
            << "ops_two.srt" << int(Overlay) << "00:10:00,000"
            << numbered({{"First new", "00:00:30,000", "00:00:40,000"},
                         {"old 1", "00:00:35,000", "00:00:36,000"},
                         {"Second new\nline two", "00:00:50,000", "00:01:00,000"},
                         {"old 2", "00:02:00,000", "00:02:01,000"}})
            << QStringList();
        // Text that is no time code counts as a zero gap: 10:00 + 0 + 5 s = 10:05.
        QTest::newRow("a gap of letters is no gap")
            << threeEndingAtTen() << "ops_one.srt" << int(Append) << "abc"
            << threeEndingAtTen() + Rows{{"4", "New one", "00:10:05,000", "00:10:07,000"}}
            << QStringList{note(3)};
        // With no old subtitles the base is zero, so 0 + 1 s + 5 s = 6 s, and there is no join to
        // note.
        QTest::newRow("append to an empty table: the gap from zero")
            << Rows() << "ops_one.srt" << int(Append) << "00:00:01,000"
            << numbered({{"New one", "00:00:06,000", "00:00:08,000"}}) << QStringList();
        // Inserting into an empty table leaves the new times as they are, since the gap only moves
        // old subtitles.
        QTest::newRow("insert into an empty table")
            << Rows() << "ops_one.srt" << int(Insert) << "00:00:01,000"
            << numbered({{"New one", "00:00:05,000", "00:00:07,000"}}) << QStringList();
        // A file that yields no subtitles changes no time, and inserting it shows no note.
        QTest::newRow("insert a file without subtitles: the old ones stay")
            << threeEndingAtTen() << "real_blank_lines.srt" << int(Insert) << "00:00:01,000"
            << threeEndingAtTen() << QStringList();
        // Appending the same empty file still shows the note after subtitle 3.
        QTest::newRow("append a file without subtitles")
            << threeEndingAtTen() << "real_blank_lines.srt" << int(Append) << "00:00:01,000"
            << threeEndingAtTen() << QStringList{note(3)};
        // Accented letters and a euro sign must come through whole, decoded with the encoding
        // setting the fixture leaves in place; overlay keeps the file's times.
        QTest::newRow("read in the encoding of the settings")
            << Rows() << "ops_accents_utf8.srt" << int(Overlay) << ""
            << numbered({{QString::fromUtf8("été à la plage €"), "00:00:01,000", "00:00:02,000"}})
            << QStringList();
    }
    void join()
    {
        QFETCH(Rows, before);
        QFETCH(QString, file);
        QFETCH(int, mode);
        QFETCH(QString, gap);
        QFETCH(Rows, after);
        QFETCH(QStringList, messages);
        Fixture f;
        f.start(before);
        // Queued before show, because showing the window opens the file dialog at once and takes
        // this answer.
        f.services->openAnswers = {TestEnv::dataPath(file)};
        Wappend *w = Wappend::instance();
        w->show();
        QVERIFY(w->isVisible());
        QCOMPARE(f.services->openDialogs.size(), 1);
        QCOMPARE(f.services->openDialogs.first().filters.size(), 2);
        modeButton(w, mode)->click();
        w->EFblanc->setText(gap);
        w->PBappend->click();

        // The window must be gone once the join is done.
        QVERIFY(!Wappend::existing());
        QCOMPARE(rows(), after);
        QCOMPARE(f.services->messages, messages);
        // The table counts as modified in every row, even where the rows come out unchanged.
        QVERIFY(f.modified());
    }

    void lineEndsGiveTheSameSubtitles_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("CR") << QByteArray("\r");
    }
    void lineEndsGiveTheSameSubtitles()
    {
        QFETCH(QByteArray, lineEnd);
        QTemporaryDir dir;
        const QString path = dir.filePath("in.srt");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // Two subtitles, the first with two lines, written with LF; every LF is then replaced by
        // the row's line end.
        QByteArray text("1\n00:00:01,000 --> 00:00:02,000\nA\nB\n\n2\n00:00:03,000 --> 00:00:04,000\nC\n\n");
        out.write(text.replace("\n", lineEnd));
        out.close();
        Fixture f;
        f.start(Rows());
        f.services->openAnswers = {path};
        Wappend::instance()->show();
        Wappend::instance()->RBsuperposer->click();
        Wappend::instance()->PBappend->click();
        // Each kind of line end gives the same two subtitles, and a two-line text keeps an LF
        // between its lines.
        QCOMPARE(rows(), numbered({{"A\nB", "00:00:01,000", "00:00:02,000"}, {"C", "00:00:03,000", "00:00:04,000"}}));
    }

    void latin1SettingReadsLatin1()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("latin1.srt");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // These single-byte Latin-1 bytes come out as été only when the file is read as Latin-1.
        out.write("1\n00:00:01,000 --> 00:00:02,000\n\xe9t\xe9\n\n");
        out.close();
        Fixture f;
        Globales::Glo_MasterEncoding = Encodings::latin1();
        f.start(Rows());
        f.services->openAnswers = {path};
        Wappend::instance()->show();
        // The default mode with its zero gap on an empty table leaves the subtitle at 1 s.
        Wappend::instance()->PBappend->click();
        QCOMPARE(rows(), numbered({{QString::fromUtf8("été"), "00:00:01,000", "00:00:02,000"}}));
    }

    void noFileChangesNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("removedBeforeJoin");
        // An empty answer stands for a cancelled open dialog.
        QTest::newRow("open dialog cancelled") << QString() << false;
        QTest::newRow("file that does not exist") << QStringLiteral("/nonexistent/none.srt") << false;
        // "copy" is replaced by a real copy of ops_one.srt, deleted once the window has accepted
        // it.
        QTest::newRow("file gone before Concatenate") << QStringLiteral("copy") << true;
    }
    void noFileChangesNothing()
    {
        QFETCH(QString, answer);
        QFETCH(bool, removedBeforeJoin);
        QTemporaryDir dir;
        if (answer == "copy") {
            answer = dir.filePath("copy.srt");
            QVERIFY(QFile::copy(TestEnv::dataPath("ops_one.srt"), answer));
        }
        Fixture f;
        f.start(threeEndingAtTen());
        f.services->openAnswers = {answer};
        Wappend::instance()->show();
        // The copy exists when the window asks for it, so the window stays open; the file is then
        // deleted before the click, and the join must find nothing.
        if (removedBeforeJoin) {
            QVERIFY(Wappend::instance()->isVisible());
            QVERIFY(QFile::remove(answer));
            Wappend::instance()->PBappend->click();
        }
        // No window may be left showing; once pending deferred deletions have run, none may be
        // left at all.
        QVERIFY(!Wappend::existing() || !Wappend::existing()->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Wappend::existing());
        QCOMPARE(rows(), threeEndingAtTen());
        QVERIFY(!f.modified());
    }

    // Old subtitles that would move past the last time code: refused before anything stays
    // changed, with the reason.
    void insertPastTheLastTimeCodeIsRefused()
    {
        Fixture f;
        f.start(threeEndingAtTen());
        f.services->openAnswers = {TestEnv::dataPath("ops_latest.srt")};
        Wappend *w = Wappend::instance();
        w->show();
        // Insert mode moves the old subtitles after the new file's last end, which here would pass
        // the latest time.
        w->RBauDebut->click();
        w->PBappend->click();
        QVERIFY(!Wappend::existing());
        QCOMPARE(rows(), threeEndingAtTen());
        QVERIFY(!f.modified());
        QCOMPARE(f.services->messages,
                 QStringList{"Shift too big : a subtitle would go past 596523:14:07,999, the latest "
                             "time a subtitle can have. Shift canceled."});
    }

    void overlayDisablesTheGap()
    {
        Fixture f;
        f.start(threeEndingAtTen());
        f.services->openAnswers = {TestEnv::dataPath("ops_one.srt")};
        Wappend *w = Wappend::instance();
        w->show();
        // The window opens in append mode with a zero gap.
        QVERIFY(w->RBaLaFin->isChecked());
        QCOMPARE(w->EFblanc->text(), QStringLiteral("00:00:00,000"));
        w->EFblanc->setText("00:00:03,000");
        w->RBsuperposer->click();
        // Overlay disables the gap field and both of its labels.
        QVERIFY(!w->EFblanc->isEnabled() && !w->STblanc1->isEnabled() && !w->STblanc2->isEnabled());
        w->RBauDebut->click();
        QVERIFY(w->EFblanc->isEnabled() && w->STblanc1->isEnabled() && w->STblanc2->isEnabled());
        // Switching back re-enables them and keeps the gap that was typed.
        QCOMPARE(w->EFblanc->text(), QStringLiteral("00:00:03,000"));
        // Cancel closes the window without joining anything.
        w->PBcancel->click();
        QVERIFY(!Wappend::existing());
        QCOMPARE(rows(), threeEndingAtTen());
        QVERIFY(!f.modified());
    }
};

QUILLET_TEST(TestWappend)
#include "tst_wappend.moc"
