// The whole program at growing sizes, on the offscreen platform: for 1,000 to 1,000,000
// subtitles, the whole-table commands (save, shift all, replace all), the text view (shown,
// activated, parts selected by the mouse and the keys and copied, saving while shown), one
// edit (validate, add and delete in the editor, delete in the table), and the peak memory of
// a process that opens the file; then files whose text
// holds one very long line, shown in the text view and in the table; then, for subtitles of one
// line of growing length, typing one character, selecting all and validating in the editor,
// and the longest of these lines where each stays under 50 ms.
//   bench_sizes [largest size] [--only size] [--long-lines 100000,1000000,10000000]
//               [--editor-lines 10000,30000,100000,200000,400000]
//   bench_sizes --peak file.srt     (used by the program itself: opens the file, prints VmHWM)
#include "BenchCommun.h"
#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "operations/Wsearchreplace.h"
#include "palettes/Wboutons.h"
#include "palettes/Wpalettes.h"
#include "palettes/ChampTexte.h"
#include "palettes/Wtexte.h"
#include "platform/gui/FakeSystemServices.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "table/Wtableau.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

namespace {

// Subtitles in order, on one or two lines; "the" once in every subtitle.
QByteArray subRip(int n)
{
    QByteArray out;
    out.reserve(qsizetype(n) * 90);
    qint64 t = 1000;
    for (int i = 1; i <= n; ++i) {
        const qint64 start = t + (i * 7919) % 1500;
        const qint64 end = start + 1000 + (i * 104729) % 4000;
        t = end + 100;
        out += QByteArray::number(i) + '\n' + FTime(start / 1000.0).tag().toLatin1() + " --> "
               + FTime(end / 1000.0).tag().toLatin1() + "\nLine " + QByteArray::number(i)
               + " of the film";
        if (i % 2)
            out += "\nand its second line";
        out += "\n\n";
    }
    return out;
}

bool ecrireFichier(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A value of /proc/self/status in KiB.
qint64 statusKiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

double ms(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}

// The best of three runs, each after its own preparation.
double best(const std::function<void()> &prepare, const std::function<void()> &run)
{
    double b = 1e300;
    for (int i = 0; i < 3; ++i) {
        if (prepare)
            prepare();
        b = std::min(b, ms(run));
    }
    return b;
}

struct Programme {
    QTemporaryDir dir;
    FakeSystemServices services; // every question answered with its action button
    App app;

    Programme()
    {
        FileTypes1::init();
        app.Event_Open();
        Globales::Glo_AskEncodingAtEachLaunch = false;
        Globales::Glo_AskFramerateAtEachLaunch = false;
        Wpalettes::instance();
        Wtableau::instance()->show();
        Wsearchreplace::instance();
    }
};

void rangee(int n, const QByteArray &operation, double mesure, const char *unite = "ms")
{
    std::printf("| %9d | %-46s | %10.1f %-3s |\n", n, operation.constData(), mesure, unite);
    std::fflush(stdout);
}

// Edits one subtitle through the editor: a row shown, its text changed by the user.
void editerLigne(int32_t row)
{
    Wtableau::instance()->click(row);
    Wmodification *w = Wmodification::instance();
    static int fois = 0; // a new text each time, or validating would change nothing
    w->MFvaleur->setTexte(QStringLiteral("An edited line, %1").arg(++fois));
    w->MFvaleur_UserTextChange();
}

void touche(QWidget *w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

void souris(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Selecting in the text view as the user does, scrolled to the middle of the text, then
// copying what is selected.
void selectionsDuTexte(Wtexte *view, int n)
{
    ChampTexte *f = view->EFst;
    QWidget *vp = f->viewport();
    const QPoint debut(40, 20);
    const QPoint fin(200, vp->height() - 20);
    auto milieu = [f] {
        f->setFocus();
        f->verticalScrollBar()->setValue(f->verticalScrollBar()->maximum() / 2);
        f->setSelection(f->indexAuPoint(QPoint(10, 10)), f->indexAuPoint(QPoint(10, 10)));
    };
    rangee(n, "text view: drag over a page, copy", best(milieu, [&] {
               souris(vp, QEvent::MouseButtonPress, debut);
               souris(vp, QEvent::MouseMove, fin);
               souris(vp, QEvent::MouseButtonRelease, fin);
               touche(f, Qt::Key_C, Qt::ControlModifier);
               view->grab();
           }));
    rangee(n, "text view: double-click a word, copy", best(milieu, [&] {
               QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(debut), vp->mapToGlobal(QPointF(debut)),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
               QApplication::sendEvent(vp, &dbl);
               touche(f, Qt::Key_C, Qt::ControlModifier);
               view->grab();
           }));
    rangee(n, "text view: Shift+PgDn, Shift+End, copy", best(milieu, [&] {
               touche(f, Qt::Key_PageDown, Qt::ShiftModifier);
               touche(f, Qt::Key_End, Qt::ShiftModifier);
               touche(f, Qt::Key_C, Qt::ControlModifier);
               view->grab();
           }));
    rangee(n, "text view: Shift+Ctrl+End, copy", best(milieu, [&] {
               touche(f, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
               touche(f, Qt::Key_C, Qt::ControlModifier);
               view->grab();
           }));
    rangee(n, "text view: select all, copy", best(milieu, [&] {
               touche(f, Qt::Key_A, Qt::ControlModifier);
               touche(f, Qt::Key_C, Qt::ControlModifier);
               view->grab();
           }));
    QApplication::clipboard()->clear();
}

void tailles(Programme &p, int n)
{
    const QString input = p.dir.filePath(QStringLiteral("in.srt"));
    if (!ecrireFichier(input, subRip(n)))
        return;
    App &app = p.app;
    Wtableau *table = Wtableau::instance();
    Wtexte::instance()->hide();
    rangee(n, "open (openSrtFile, table painted)", ms([&] {
               app.openSrtFile(input);
               table->grab();
           }));
    const int rows = table->LBst->ListCount();
    const QString saved = p.dir.filePath(QStringLiteral("out.srt"));
    rangee(n, "save", best([&] { QFile::remove(saved); }, [&] { Wboutons::instance()->save(saved); }));
    rangee(n, "shift all by 1 s", best({}, [&] { app.decalerSousTitresConstante(+1, FTime(1.0), 1, rows); }));

    Wsearchreplace *search = Wsearchreplace::existing();
    search->CBtenircomptecasse->setChecked(true);
    search->EFremplacer->setText(QStringLiteral("a"));
    rangee(n, "search \"the\" (palette list rebuilt)", ms([&] { search->EFrechercher->setText(QStringLiteral("the")); }));
    rangee(n, "replace all \"the\" (every hit ticked)", ms([&] {
               search->BBtout_Action();
               search->PBreplaceselected_Action();
           }));
    search->EFrechercher->setText(QString());

    Wtexte *view = Wtexte::instance();
    rangee(n, "text view: shown and painted", ms([&] {
               view->show();
               view->grab();
           }));
    rangee(n, "text view: activated and painted", best({}, [&] {
               view->Event_Activate();
               view->grab();
           }));
    selectionsDuTexte(view, n);
    rangee(n, "save while the text view is shown", best([&] { QFile::remove(saved); }, [&] {
               Wboutons::instance()->save(saved);
               view->grab();
           }));
    view->hide();

    Wmodification *w = Wmodification::instance();
    w->CBsuivre->setChecked(false);
    const int32_t middle = table->LBst->ListCount() / 2;
    rangee(n, "editor: validate one changed subtitle", best([&] { editerLigne(middle); }, [&] { w->PBadd_Action(); }));
    rangee(n, "editor: add one subtitle", best([&] {
               w->stNExistePas();
               w->PBnew_Action();
               w->MFvaleur->setTexte(QStringLiteral("A new line"));
           }, [&] { w->PBadd_Action(); }));
    rangee(n, "editor: delete one subtitle", best([&] {
               table->click(middle);
               w->stExiste();
           }, [&] { w->PBnew_Action(); }));
    rangee(n, "table: delete the selected subtitle", best([&] { table->LBst->setListIndex(middle); },
                                                          [&] { table->BBsupprimer_Action(); }));

    // The memory of a process that opens a file: this one, and one of random accented
    // subtitles on one or two lines, as real files are.
    const QString accents = p.dir.filePath(QStringLiteral("accents.srt"));
    if (!ecrireFichier(accents, subRipAuHasard(n, true)))
        return;
    for (const auto &[path, name] : {std::pair{input, "file"}, std::pair{accents, "accented file"}}) {
        QProcess peak;
        peak.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak"), path});
        peak.waitForFinished(-1);
        const QList<QByteArray> kib = peak.readAllStandardOutput().trimmed().split(' ');
        rangee(n, QByteArray("peak resident memory, ") + name + " opened (VmHWM)", kib.value(0).toDouble() / 1024.0, "MiB");
        rangee(n, QByteArray("resident memory, ") + name + " open (VmRSS)", kib.value(1).toDouble() / 1024.0, "MiB");
    }
    QFile::remove(accents);
}

// A file of two subtitles, the first of one line of `longueur` characters with a space every
// `espacement`; its path, or the empty text when it could not be written.
QString fichierLongueLigne(Programme &p, const QString &nom, int longueur, int espacement)
{
    QByteArray bytes = "1\n00:00:01,000 --> 00:00:04,000\n";
    bytes += QByteArray(longueur, 'x');
    for (qsizetype i = 80; i < bytes.size(); i += espacement)
        bytes[i] = ' ';
    bytes += "\n\n2\n00:00:05,000 --> 00:00:06,000\nshort\n\n";
    const QString path = p.dir.filePath(nom);
    return ecrireFichier(path, bytes) ? path : QString();
}

void longueLigne(Programme &p, int longueur)
{
    const QString input = fichierLongueLigne(p, QStringLiteral("long.srt"), longueur, 97);
    if (input.isEmpty())
        return;
    Wtableau *table = Wtableau::instance();
    Wtexte *view = Wtexte::instance();
    view->hide();
    rangee(longueur, "long line: open, table painted", ms([&] {
               p.app.openSrtFile(input);
               table->grab();
           }), "ms");
    rangee(longueur, "long line: table row selected and painted", ms([&] {
               table->LBst->setListIndex(0);
               table->grab();
           }), "ms");
    rangee(longueur, "long line: text view shown and painted", ms([&] {
               view->show();
               view->Event_Activate();
               view->grab();
           }), "ms");
    rangee(longueur, "long line: text view scrolled and painted", ms([&] {
               view->resize(view->width() + 40, view->height() + 40);
               view->grab();
           }), "ms");
    view->hide();
}

// One subtitle of one line of `longueur` characters in the editor, shown as the table's click
// shows it: typing one character at its end, selecting all of it and validating, each with
// the editor painted. A line too long for the field to edit is put in as the user's own text,
// so that what editing it would cost is measured too. Answers whether each took under 50 ms.
bool editeurLongueLigne(Programme &p, int longueur)
{
    const QString input = fichierLongueLigne(p, QStringLiteral("editor.srt"), longueur, 9);
    if (input.isEmpty())
        return false;
    p.app.openSrtFile(input);
    Wtableau *table = Wtableau::instance();
    Wmodification *w = Wmodification::instance();
    w->CBsuivre->setChecked(false);
    w->show();
    MorphingField *f = w->MFvaleur;
    const double montre = ms([&] {
        table->click(0);
        w->stExiste();
        w->grab();
    });
    rangee(longueur, f->estCoupe() ? "editor: line shown cut, read-only" : "editor: line shown for editing",
           montre);
    if (f->estCoupe()) {
        f->setPlainText(f->Texte());
        w->grab();
    }
    f->setFocus();
    const double tape = best([&] { f->moveCursor(QTextCursor::End); }, [&] {
        touche(f, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        w->grab();
    });
    rangee(longueur, "editor: type one character", tape);
    const double choisi = best([&] { f->moveCursor(QTextCursor::End); }, [&] {
        touche(f, Qt::Key_A, Qt::ControlModifier);
        w->grab();
    });
    rangee(longueur, "editor: select all", choisi);
    f->moveCursor(QTextCursor::End);
    const double valide = ms([&] {
        w->PBadd_Action();
        w->grab();
    });
    rangee(longueur, "editor: validate", valide);
    w->hide();
    return tape < 50 && choisi < 50 && valide < 50;
}

int pic(const QString &path)
{
    Programme p;
    p.app.openSrtFile(path);
    Wtableau::instance()->grab();
    std::printf("%lld %lld\n", statusKiB("VmHWM:"), statusKiB("VmRSS:"));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    preparerSession(home);
    QApplication qapp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--peak"))
        return pic(args[1]);

    int largest = 1000000;
    int seule = 0;
    QList<int> longues{100000, 1000000, 10000000};
    QList<int> editables{10000, 30000, 100000, 200000, 400000};
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--only") && i + 1 < args.size()) {
            seule = std::max(1, args[++i].toInt());
        } else if ((args[i] == QLatin1String("--long-lines") || args[i] == QLatin1String("--editor-lines"))
            && i + 1 < args.size()) {
            QList<int> &liste = args[i] == QLatin1String("--long-lines") ? longues : editables;
            liste.clear();
            for (const QString &s : args[++i].split(u',', Qt::SkipEmptyParts))
                liste << s.toInt();
        } else {
            largest = std::max(1, args[i].toInt());
        }
    }
    Programme p;
    std::printf("| %9s | %-46s | %14s |\n", "size", "operation", "figure");
    std::printf("|%s|%s|%s|\n", QByteArray(11, '-').constData(), QByteArray(48, '-').constData(),
                QByteArray(16, '-').constData());
    if (seule > 0)
        tailles(p, seule);
    else
        for (int n = 1000; n <= largest; n *= 10)
            tailles(p, n);
    for (int longueur : longues)
        longueLigne(p, longueur);
    // The longest line up to which every length measured stayed under 50 ms, beside the
    // program's limit.
    int editable = 0;
    bool toutesSous = true;
    for (int longueur : editables) {
        toutesSous = editeurLongueLigne(p, longueur) && toutesSous;
        if (toutesSous)
            editable = longueur;
    }
    rangee(editable, "editor: longest line under 50 ms; the limit", double(MorphingField::kCaracteresEditables),
           "ch");
    return 0;
}
