/*
 * Checks that the messages shown on ten failure paths come out in French once a French translation
 * is loaded. Each data row picks a path from the Road enum and gives its expected text. The test
 * function fills a Fixture table with two subtitles and drives that path through the save buttons,
 * the application, the split window or the quit handler. It then compares everything the fixture
 * recorded against that single expected message. A FIFO and a temporary folder produce the file
 * errors, and each "%1" is filled in with the folder once the path is known.
 */
#include "common/SpecialFiles.h"
#include "common/TestRegistry.h"
#include "operations/OperationsTest.h"
#include "operations/Wsplit.h"
#include "palettes/Wboutons.h"
#include "platform/Encodings.h"
#include "platform/FileWriting.h"
#include "platform/Localisation.h"
#include "platform/Paths.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace OperationsTest;

namespace {

// One value per path to a message; the data rows store it as an int, and the test function casts
// it back to choose its switch case.
enum Road {
    SaveToAFifo,
    SaveToALinkToAFolder,
    OpenAFifo,
    PreferencesAtQuit,
    CharactersTheEncodingCannotHold,
    ShiftPastTheLatestTime,
    ShiftOfMissingSubtitles,
    AffineShiftOnOneReference,
    SplitIntoOneFile,
    SplitWithTheSecondPartNotWritten,
};

} // namespace

// Every message these roads show is in the interface language, whatever went wrong and
// wherever the program noticed it.
class TestMessageLanguage : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each row, so every path starts with the French translation loaded; the row fails
    // outright if loading fails.
    void init() { QVERIFY(Localisation::load(QLocale(QLocale::French, QLocale::France))); }
    // Unloads the translation so that later tests see the language they started with.
    void cleanup() { Localisation::unload(); }

    // `expected`: the message shown, "%1" standing for the temporary folder.
    void messagesInTheInterfaceLanguage_data()
    {
        // The road column holds a Road value cast to int.
        QTest::addColumn<int>("road");
        QTest::addColumn<QString>("expected");
        QTest::newRow("saving to a FIFO")
            << int(SaveToAFifo)
            << QString::fromUtf8("Le fichier %1/fifo n'a pas pu être écrit : c'est un tube (FIFO), pas un "
                                 "fichier ordinaire. Rien n'a été modifié.");
        QTest::newRow("saving to a link to a folder")
            << int(SaveToALinkToAFolder)
            << QString::fromUtf8("Le fichier %1/link n'a pas pu être écrit : il mène à %1/folder, un "
                                 "dossier, pas un fichier ordinaire. Rien n'a été modifié.");
        QTest::newRow("opening a FIFO")
            << int(OpenAFifo)
            << QString::fromUtf8("Le fichier %1/fifo n'a pas pu être lu : c'est un tube (FIFO), pas un "
                                 "fichier ordinaire.");
        // Here %1 stands for the preferences file itself, not a name in the temporary folder; the
        // test function fills it in before the final comparison.
        QTest::newRow("preferences written at quit to a FIFO")
            << int(PreferencesAtQuit)
            << QString::fromUtf8("Le fichier %1 n'a pas pu être écrit : c'est un tube (FIFO), pas un "
                                 "fichier ordinaire. Rien n'a été modifié.");
        // The test function builds this text from the encoding question's message and explanation
        // joined by '|', since questions are recorded apart from messages.
        QTest::newRow("characters the encoding cannot hold")
            << int(CharactersTheEncodingCannotHold)
            << QString::fromUtf8("L'encodage ISO-8859-1 ne peut pas contenir ces caractères : €|Ils seront omis.");
        // 596523:14:07 is 2147483647 seconds (596523 × 3600 + 14 × 60 + 7). A shift of 2147483647
        // s therefore takes subtitle 1 from 1 s to 596523:14:08, which is past that limit.
        QTest::newRow("shift past the latest time")
            << int(ShiftPastTheLatestTime)
            << QString::fromUtf8("Décalage trop important : un sous-titre dépasserait 596523:14:07,999, le "
                                 "dernier temps qu'un sous-titre peut avoir. Décalage annulé.");
        // The table holds only two subtitles, so a range from 2 to 5 names subtitles that are not
        // there.
        QTest::newRow("shift of subtitles that do not exist")
            << int(ShiftOfMissingSubtitles)
            << QString::fromUtf8("Il n'y a pas de sous-titres n°2 à 5. Décalage annulé.");
        QTest::newRow("affine shift on one reference")
            << int(AffineShiftOnOneReference)
            << QString::fromUtf8("Les deux sous-titres de référence doivent exister et commencer à des temps "
                                 "différents. Décalage annulé.");
        QTest::newRow("split into one file")
            << int(SplitIntoOneFile)
            << QString::fromUtf8("Les deux parties ne peuvent pas être écrites dans le même fichier. Rien "
                                 "n'a été écrit.");
        // %2 is the writer's own reason for the failure, read at run time so the expected text
        // matches however the platform words it.
        QTest::newRow("split with the second part not written")
            << int(SplitWithTheSecondPartNotWritten)
            << QString::fromUtf8("Le fichier %1/missing/b.srt n'a pas pu être écrit : %2. La première partie a "
                                 "été écrite dans le fichier %1/a.srt ; rien d'autre n'a été modifié.");
    }

    void messagesInTheInterfaceLanguage()
    {
        QFETCH(int, road);
        QFETCH(QString, expected);
        // Every row gets a FIFO, even rows that never use it; QTemporaryDir deletes the folder and
        // the FIFO at the end of the row.
        QTemporaryDir dir;
        const QString fifo = dir.filePath("fifo");
        QVERIFY(SpecialFiles::makeFifo(fifo));
        Fixture f;
        // Subtitle 1 carries a euro sign so that saving under ISO-8859-1 meets a character the
        // encoding cannot hold.
        f.start(numbered({{"Deux €", "00:00:01,000", "00:00:02,000"}, {"b", "00:00:03,000", "00:00:04,000"}}));
        App *app = App::instance();
        // The real preferences path is worked out for every row but only used by
        // PreferencesAtQuit.
        const QString preferences = Paths::preferencesFile(Globales::preferencesFileName());
        switch (Road(road)) {
        case SaveToAFifo:
            QVERIFY(!Wboutons::instance()->save(fifo));
            break;
        case SaveToALinkToAFolder:
            QVERIFY(QDir(dir.path()).mkdir("folder"));
            QVERIFY(QFile::link(dir.filePath("folder"), dir.filePath("link")));
            QVERIFY(!Wboutons::instance()->save(dir.filePath("link")));
            break;
        case OpenAFifo:
            app->openSrtFile(fifo);
            break;
        case PreferencesAtQuit:
            // Any existing preferences file is removed so the FIFO can take its path. The FIFO is
            // removed again after the quit handler, so no later test finds a pipe where its
            // preferences should be.
            QFile::remove(preferences);
            QVERIFY(SpecialFiles::makeFifo(preferences));
            app->CancelClose();
            QFile::remove(preferences);
            expected = expected.arg(preferences);
            break;
        case CharactersTheEncodingCannotHold:
            Globales::Glo_MasterEncoding = Encodings::latin1();
            // One prepared answer, 2, is queued for the encoding question; the save must still
            // report failure, after exactly one question.
            f.services->questionAnswers = {2};
            QVERIFY(!Wboutons::instance()->save(dir.filePath("a.srt")));
            QCOMPARE(f.services->questions.size(), 1);
            // The question is copied into the messages so that the one comparison at the end
            // covers it as well.
            f.services->messages << f.services->questions[0].message + u'|' + f.services->questions[0].explanation;
            break;
        case ShiftPastTheLatestTime:
            // The range is both subtitles, so subtitle 1 at 1 s is the one carried past the latest
            // time.
            app->decalerSousTitresConstante(+1, FTime(0, 0, 2147483647, 0), 1, 2);
            break;
        case ShiftOfMissingSubtitles:
            app->decalerSousTitresConstante(+1, FTime(1.0), 2, 5);
            break;
        case AffineShiftOnOneReference:
            // Both references are subtitle 1, once at 1 s and once at 5 s, so they cannot start at
            // different times.
            app->decalerSousTitresLineaire(1, FTime(1.0), 1, FTime(5.0), 1, 2);
            break;
        case SplitIntoOneFile:
            // The split dialog is given the same path for both parts.
            f.services->saveAnswers = {dir.filePath("a.srt"), dir.filePath("a.srt")};
            Wsplit::instance()->PBsplit->click();
            break;
        case SplitWithTheSecondPartNotWritten: {
            // The second part goes into a folder that does not exist: the writer's own reason.
            const QString second = dir.filePath("missing/b.srt");
            // A direct write to the same path inside a missing folder yields the failure whose
            // reason the split must quote.
            const std::optional<Files::Echec> echec = FileWriting::write(second, QByteArrayLiteral("x"));
            QVERIFY(echec);
            f.services->saveAnswers = {dir.filePath("a.srt"), second};
            Wsplit::instance()->PBsplit->click();
            // The first part must really be on disk, as the message claims.
            QVERIFY(QFile::exists(dir.filePath("a.srt")));
            expected = expected.arg(dir.path(), echec->raison);
            break;
        }
        }
        // Exactly one message must have been shown. Rows whose placeholders were already filled
        // skip this substitution; all other rows get the temporary folder for every %1.
        QCOMPARE(f.services->messages, QStringList{expected.contains("%1") ? expected.arg(dir.path()) : expected});
    }
};

QUILLET_TEST(TestMessageLanguage)
#include "tst_messagelanguage.moc"
