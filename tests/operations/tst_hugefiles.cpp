#include "common/TestRegistry.h"
#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "model/MessagesFichiers.h"
#include "operations/OperationsTest.h"
#include "operations/ResultatsRecherche.h"
#include "operations/Wappend.h"
#include "operations/Wsearchreplace.h"
#include "operations/Wsplit.h"
#include "palettes/Wboutons.h"
#include "platform/Encodings.h"
#include "table/ModeleTableau.h"
#include "table/TexteSubRip.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace OperationsTest;

namespace {

enum Road { Open, Append };

// What the child process found, as its exit status.
enum Finding { Sound = 0, WrongMessages = 10, TableChanged = 11, NoLongerModified = 12 };

// The address space this process uses now, in bytes.
qint64 addressSpaceUsed()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    return statm.readLine().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// Opens the file, or adds it at the end of the table, as the user does.
void takeRoad(Road road, const QString &path, FakeSystemServices &services)
{
    if (road == Open) {
        App::instance()->openSrtFile(path);
        return;
    }
    services.openAnswers = {path};
    Wappend *w = Wappend::instance();
    w->show();
    w->RBaLaFin->click();
    w->PBappend->click();
}

// Runs the road in a child process whose address space is limited to `limit` bytes, and
// answers what it found, or the signal that ended it (negated).
int inChild(qint64 limit, Road road, const QString &path, const Rows &before)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        rlimit rl{};
        rl.rlim_cur = rl.rlim_max = rlim_t(limit);
        if (::setrlimit(RLIMIT_AS, &rl) != 0)
            ::_exit(20);
        FakeSystemServices services;
        takeRoad(road, path, services);
        const QStringList expected{
            Fonctions::ReplaceInOrder(Localizables::Loc_FichierTropGrand(), {path})};
        int finding = Sound;
        if (services.messages != expected)
            finding = WrongMessages;
        else if (rows() != before)
            finding = TableChanged;
        else if (!App::instance()->soustitresSontModifies())
            finding = NoLongerModified;
        ::_exit(finding);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return 30;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// What a child found on a road run short of memory, as its exit status. ReplacedSearchRefused:
// Replace all done, the search that follows it refused.
enum Outcome { Refused = 0, Done = 1, Unsound = 2, Escaped = 3, ReplacedSearchRefused = 4 };

// The table in a few numbers: its rows, and a hash of the cells of every row (of the first
// `rowsCounted` when given).
struct Fingerprint {
    qsizetype count = 0;
    size_t hash = 0;
    bool operator==(const Fingerprint &) const = default;
};

Fingerprint fingerprint(qsizetype rowsCounted = -1)
{
    const QList<ModeleTableau::Ligne> &lignes = Wtableau::instance()->LBst->modele()->toutesLesLignes();
    Fingerprint f{lignes.size(), 0};
    const qsizetype n = rowsCounted < 0 ? lignes.size() : std::min(rowsCounted, lignes.size());
    for (qsizetype k = 0; k < n; ++k) {
        for (int c = 0; c < 4; ++c)
            f.hash = qHashMulti(f.hash, lignes[k].cellule(c));
    }
    return f;
}

// A SubRip file of `count` subtitles, the last one's text `last`.
void writeSubtitles(const QString &path, int count, const QString &last)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QByteArray out;
    for (int k = 1; k <= count; ++k) {
        const QByteArray text = k == count ? last.toUtf8() : QByteArray::number(k % 10);
        out += QByteArray::number(k) + '\n' + FTime(k * 2.0).tag().toUtf8() + " --> "
               + FTime(k * 2.0 + 1.0).tag().toUtf8() + '\n' + text + "\n\n";
        if (out.size() > (1 << 20)) {
            QVERIFY(file.write(out) == out.size());
            out.clear();
        }
    }
    QVERIFY(file.write(out) == out.size());
}

// Runs the road in a child process allowed `room` bytes of address space beyond what it uses
// when the road starts, with the table as the parent holds it, modified. Answers Refused when
// the road was refused with the too-large message and changed nothing, Done when it ended as
// it does with all the memory it needs (`fileRows` rows read, the last one's text `last`),
// Unsound for anything else, or the signal that ended the child (negated).
int limitedRoad(Road road, const QString &path, qint64 room, qsizetype fileRows, const QString &last)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        rlimit none{};
        ::setrlimit(RLIMIT_CORE, &none); // a crash writes no core of this size
        FakeSystemServices services;
        App *app = App::instance();
        const Fingerprint before = fingerprint();
        const qsizetype rowsBefore = before.count;
        rlimit rl{};
        ::getrlimit(RLIMIT_AS, &rl);
        const rlim_t hard = rl.rlim_max;
        rl.rlim_cur = rlim_t(addressSpaceUsed() + room);
        if (::setrlimit(RLIMIT_AS, &rl) != 0)
            ::_exit(20);
        takeRoad(road, path, services);
        // The findings are looked at with the memory the process may have.
        rl.rlim_cur = hard;
        ::setrlimit(RLIMIT_AS, &rl);
        const QStringList tooLarge{Fonctions::ReplaceInOrder(Localizables::Loc_FichierTropGrand(), {path})};
        if (services.messages == tooLarge)
            ::_exit(fingerprint() == before && app->soustitresSontModifies() ? Refused : Unsound);
        const ModeleTableau *m = Wtableau::instance()->LBst->modele();
        if (road == Open) {
            const bool done = services.messages.isEmpty() && m->ListCount() == fileRows
                              && m->Cell(m->LastIndex(), ModeleTableau::Texte) == last
                              && !app->soustitresSontModifies();
            ::_exit(done ? Done : Unsound);
        }
        const QStringList note{Fonctions::ReplaceInOrder(
            Localizables::Loc_NoteSeparation(), {QString::number(rowsBefore), QString::number(rowsBefore + 1)})};
        const bool done = services.messages == note && m->ListCount() == rowsBefore + fileRows
                          && fingerprint(rowsBefore).hash == before.hash
                          && m->Cell(m->LastIndex(), ModeleTableau::Texte) == last && app->soustitresSontModifies();
        ::_exit(done ? Done : Unsound);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return 30;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The commands run short of memory on a large table. Search types one letter into the
// search palette's empty field.
enum Command { Save, ReplaceAll, Split, Search };

// The letter Search types.
constexpr char kSearchLetter = 'l';

// Where Split cuts the large table: a tenth of its rows go to the first part.
constexpr auto kSplitCut = "55:33:20,000";

// The text of row k of the large table, and what Replace all makes of it.
QString lineText(int k, const QString &word)
{
    return QStringLiteral("%1 %2 à l'écran").arg(word).arg(k);
}

// A table of `count` rows, the text of each lineText(k, word).
void fillTable(int count, const QString &word)
{
    QList<ModeleTableau::Ligne> lignes;
    lignes.reserve(count);
    for (int k = 1; k <= count; ++k)
        lignes.append(ModeleTableau::Ligne(k, lineText(k, word), FTime(k * 2.0),
                                           FTime(k * 2.0 + 1.0)));
    Wtableau::instance()->LBst->modele()->remplacerLignes(std::move(lignes));
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// The search palette's list: its rows, and its count of them.
bool listed(qsizetype hits)
{
    const Wsearchreplace *w = Wsearchreplace::instance();
    return w->resultats()->rowCount() == hits
           && w->SToccurencesfound->text()
                  == QString::number(hits) + QLatin1Char(' ') + Localizables::Loc_OccurencesFound();
}

// Runs the command in a child process allowed `room` bytes of address space beyond what it
// uses when the command starts: Save to `path` (the table modified), Replace all of the
// search palette as it stands (every "Line" by `replacement`, the table saved), Save split
// files to `path` and a second file beside it, or Search. Answers Refused
// when the command was refused with the message that memory is short and changed nothing (the
// table, its modified state, the file; a refused search lists nothing), Done when it ended as
// it does with all the memory it needs (the search palette listing the hits of its text in the
// table), ReplacedSearchRefused when Replace all was done and the search that follows it was
// refused with its message, Escaped when an exception left the command, Unsound for anything
// else, or the signal that ended the child (negated).
int limitedCommand(Command command, const QString &path, const QString &replacement, qint64 room)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        rlimit none{};
        ::setrlimit(RLIMIT_CORE, &none); // a crash writes no core of this size
        // A crash ends the child at once, reported by its signal, instead of in the test
        // library's handler; a child that hangs is ended too.
        for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGALRM})
            ::signal(sig, SIG_DFL);
        ::alarm(300);
        FakeSystemServices services;
        App *app = App::instance();
        const Fingerprint before = fingerprint();
        const bool modified = app->soustitresSontModifies();
        const QByteArray fileBefore = fileContents(path);
        const QString second = path + QStringLiteral(".second");
        const QByteArray secondBefore = fileContents(second);
        if (command == Split) {
            services.saveAnswers = {path, second};
            Wsplit::instance()->EFsplitDate->setText(QString::fromLatin1(kSplitCut));
        }
        rlimit rl{};
        ::getrlimit(RLIMIT_AS, &rl);
        const rlim_t hard = rl.rlim_max;
        rl.rlim_cur = rlim_t(addressSpaceUsed() + room);
        if (::setrlimit(RLIMIT_AS, &rl) != 0)
            ::_exit(20);
        // An exception that escapes would end the program: it must not reach the test
        // library, which would go on with the parent's work.
        try {
            if (command == Save)
                Wboutons::instance()->save(path);
            else if (command == Split)
                Wsplit::instance()->PBsplit->click();
            else if (command == Search)
                QTest::keyClick(Wsearchreplace::instance()->EFrechercher, kSearchLetter);
            else
                Wsearchreplace::instance()->PBreplaceselected->click();
        } catch (...) {
            ::_exit(Escaped);
        }
        // The findings are looked at with the memory the process may have.
        rl.rlim_cur = hard;
        ::setrlimit(RLIMIT_AS, &rl);
        const QString memoire = Localizables::Loc_PasAssezDeMemoire();
        const QString searchRefused = Fonctions::ReplaceInOrder(Localizables::Loc_RechercheImpossible(), {memoire});
        const QString shortOfMemory =
            command == ReplaceAll ? Fonctions::ReplaceInOrder(Localizables::Loc_RemplacementImpossible(), {memoire})
            : command == Search   ? searchRefused
                                  : MessagesFichiers::ecriture(path, Files::Echec{std::nullopt, memoire});
        if (services.messages == QStringList{shortOfMemory})
            ::_exit(fingerprint() == before && app->soustitresSontModifies() == modified
                            && fileContents(path) == fileBefore && fileContents(second) == secondBefore
                            && (command != Search || listed(0))
                        ? Refused
                        : Unsound);
        const bool searchFollowingRefused = command == ReplaceAll && services.messages == QStringList{searchRefused};
        if (!services.messages.isEmpty() && !searchFollowingRefused)
            ::_exit(Unsound);
        const QList<ModeleTableau::Ligne> &lignes = Wtableau::instance()->LBst->modele()->toutesLesLignes();
        if (command == Search) {
            qsizetype letters = 0;
            for (const ModeleTableau::Ligne &ligne : lignes)
                letters += ligne.texte().count(QLatin1Char(kSearchLetter), Qt::CaseInsensitive);
            ::_exit(fingerprint() == before && app->soustitresSontModifies() == modified && listed(letters)
                        ? Done
                        : Unsound);
        }
        if (command == Save) {
            const QByteArray expected = Encodings::byInternetName("windows-1252").encode(TexteSubRip::texte(lignes)).bytes;
            ::_exit(fingerprint() == before && !app->soustitresSontModifies() && fileContents(path) == expected
                        ? Done
                        : Unsound);
        }
        if (command == Split) {
            const Wsplit::Parties parties = Wsplit::decouper(FTime(QString::fromLatin1(kSplitCut)).toutEnSecondes());
            QList<QByteArray> expected;
            ::_exit(Wboutons::encoder({parties.partie1, parties.partie2}, expected) && fingerprint() == before
                            && app->soustitresSontModifies() == modified && fileContents(path) == expected[0]
                            && fileContents(second) == expected[1]
                        ? Done
                        : Unsound);
        }
        bool replaced = lignes.size() == before.count && app->soustitresSontModifies();
        for (qsizetype k = 0; replaced && k < lignes.size(); ++k)
            replaced = lignes[k].texte() == lineText(int(k + 1), replacement);
        // The search that follows lists the occurrences in the new texts, or nothing when refused.
        const qsizetype hits = searchFollowingRefused ? 0 : replacement.count(QStringLiteral("Line")) * lignes.size();
        if (!replaced || fileContents(path) != fileBefore || !listed(hits))
            ::_exit(Unsound);
        ::_exit(searchFollowingRefused ? ReplacedSearchRefused : Done);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return 30;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

} // namespace

// Files far larger than the memory the program may use: opening or concatenating one is
// refused with a message naming it, and the subtitles open, modified, stay as they were.
class TestHugeFiles : public QObject
{
    Q_OBJECT
private slots:
    void refused_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<qint64>("room"); // beyond the address space in use; 0: a fixed 6 GB limit

        const qint64 gb = qint64(1) << 30;
        const qint64 huge = qint64(2200) * 1000 * 1000;
        QTest::newRow("open 2.2 GB under a 6 GB limit") << int(Open) << huge << qint64(0);
        QTest::newRow("concatenate 2.2 GB under a 6 GB limit") << int(Append) << huge << qint64(0);
        // Under the largest size, but three times it does not fit in what is left.
        QTest::newRow("open 1 GB with 2 GB left") << int(Open) << gb << 2 * gb;
        QTest::newRow("concatenate 1 GB with 2 GB left") << int(Append) << gb << 2 * gb;
    }
    void refused()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves its shadow memory up front: an address-space limit leaves it no room");
#endif
        QFETCH(int, road);
        QFETCH(qint64, fileSize);
        QFETCH(qint64, room);
        QTemporaryDir dir;
        const QString path = dir.filePath("huge.srt");
        {
            QFile file(path); // sparse: all NUL, no block on disk
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(fileSize));
        }
        Fixture f;
        const Rows before = numbered({{"one", "00:00:01,000", "00:00:02,000"},
                                      {"two", "00:00:03,000", "00:00:04,000"}});
        f.start(before);
        App::instance()->soustitresmodifies();
        const qint64 limit = room > 0 ? addressSpaceUsed() + room : qint64(6) << 30;
        QVERIFY(limit > addressSpaceUsed());
        QCOMPARE(inChild(limit, Road(road), path, before), int(Sound));
        // The parent's own table is untouched by the child's work.
        QCOMPARE(rows(), before);
    }

    // A table of many rows, modified, and a file of many subtitles, opened or added at the end
    // with the address space limited at many points below and above what the road needs: at
    // each, the road is refused with the too-large message and changes nothing, or it ends as
    // it does without a limit; never does the program die.
    void shortOfMemory_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<int>("tableRows");
        QTest::addColumn<int>("fileRows");
        QTest::newRow("open 300,000") << int(Open) << 1000 << 300000;
        QTest::newRow("concatenate 20,000 to 1,000,000") << int(Append) << 1000000 << 20000;
        QTest::newRow("concatenate 200,000 to 1,000") << int(Append) << 1000 << 200000;
    }
    void shortOfMemory()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves its shadow memory up front: an address-space limit leaves it no room");
#endif
        QFETCH(int, road);
        QFETCH(int, tableRows);
        QFETCH(int, fileRows);
        QTemporaryDir dir;
        const QString path = dir.filePath("many.srt");
        const QString last = QStringLiteral("the last subtitle of the file");
        writeSubtitles(path, fileRows, last);
        Fixture f;
        {
            QList<ModeleTableau::Ligne> lignes;
            lignes.reserve(tableRows);
            for (int k = 1; k <= tableRows; ++k)
                lignes.append(ModeleTableau::Ligne(k, QStringLiteral("table line %1").arg(k), FTime(k * 2.0),
                                                   FTime(k * 2.0 + 1.0)));
            Wtableau::instance()->LBst->modele()->remplacerLignes(std::move(lignes));
        }
        App::instance()->soustitresenregistres();
        App::instance()->soustitresmodifies();
        const Fingerprint before = fingerprint();
        QList<int> outcomes;
        // From a few megabytes, far too few, to far more than the road takes.
        for (qint64 room = qint64(1) << 20; room <= qint64(400) << 20; room = room * 3 / 2) {
            const int outcome = limitedRoad(Road(road), path, room, fileRows, last);
            if (outcome != Refused && outcome != Done)
                QFAIL(qPrintable(QStringLiteral("with %1 MiB of room: %2")
                                     .arg(room >> 20)
                                     .arg(outcome < 0 ? QStringLiteral("killed by signal %1").arg(-outcome)
                                                      : QStringLiteral("found %1").arg(outcome))));
            outcomes.append(outcome);
        }
        // The limits reach from refusal to the road done.
        QCOMPARE(outcomes.first(), int(Refused));
        QCOMPARE(outcomes.last(), int(Done));
        QCOMPARE(fingerprint(), before);
    }

    // A table of 1,000,000 subtitles saved in windows-1252, every "Line" in it replaced by
    // a longer text, or searched for a letter typed, with the address space limited at many
    // points below and above what the command needs: at each, the command is refused with a
    // message that memory is short and changes neither the table, nor its modified state, nor
    // the file; or it ends as it does without a limit. A Replace all done may have the search
    // that follows it refused, with its own message. Never does the program die.
    void commandsShortOfMemory_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("word"); // the table's rows are lineText(k, word)
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<qint64>("largestRoom");
        const QString line = QStringLiteral("Line");
        // The letter typed is found eleven times in each row.
        const QString lines = QStringLiteral("Line ").repeated(10).trimmed();
        QTest::newRow("save") << int(Save) << line << QString() << (qint64(512) << 20);
        QTest::newRow("replace all") << int(ReplaceAll) << line << QString(250, u'w') << (qint64(1024) << 20);
        // The search that follows finds ten occurrences in each new text.
        QTest::newRow("replace all, then its search")
            << int(ReplaceAll) << line << lines << (qint64(1024) << 20);
        QTest::newRow("split files") << int(Split) << line << QString() << (qint64(1024) << 20);
        QTest::newRow("search as typed") << int(Search) << lines << QString() << (qint64(1024) << 20);
    }
    void commandsShortOfMemory()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves its shadow memory up front: an address-space limit leaves it no room");
#endif
        QFETCH(int, command);
        QFETCH(QString, word);
        QFETCH(QString, replacement);
        QFETCH(qint64, largestRoom);
        QTemporaryDir dir;
        const QString path = dir.filePath("saved.srt");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("an older file\n") > 0);
        }
        Fixture f;
        Globales::Glo_MasterEncoding = Encodings::byInternetName("windows-1252");
        fillTable(1000000, word);
        App *app = App::instance();
        app->soustitresenregistres();
        if (command == Save) {
            app->soustitresmodifies();
        } else if (command == ReplaceAll) {
            Wsearchreplace *search = Wsearchreplace::instance();
            search->EFremplacer->setText(replacement);
            search->EFrechercher->setText(QStringLiteral("Line"));
            search->BBtout->click();
            QVERIFY(search->PBreplaceselected->isEnabled());
        } else if (command == Search) {
            Wsearchreplace *search = Wsearchreplace::instance();
            search->CBtenircomptecasse->setChecked(false);
            search->EFrechercher->clear();
            QCOMPARE(search->resultats()->rowCount(), 0);
        }
        const Fingerprint before = fingerprint();
        QList<int> outcomes;
        // From a megabyte, far too little, to far more than the command takes.
        for (qint64 room = qint64(1) << 20; room <= largestRoom; room *= 2) {
            const int outcome = limitedCommand(Command(command), path, replacement, room);
            if (outcome != Refused && outcome != Done && outcome != ReplacedSearchRefused)
                QFAIL(qPrintable(QStringLiteral("with %1 MiB of room: %2")
                                     .arg(room >> 20)
                                     .arg(outcome < 0 ? QStringLiteral("killed by signal %1").arg(-outcome)
                                                      : QStringLiteral("found %1").arg(outcome))));
            outcomes.append(outcome);
        }
        QCOMPARE(outcomes.first(), int(Refused));
        QCOMPARE(outcomes.last(), int(Done));
        QCOMPARE(fingerprint(), before);
    }
};

QUILLET_TEST(TestHugeFiles)
#include "tst_hugefiles.moc"
