// The search palette's rebuild on 100,000 subtitles, on the offscreen platform: the list is
// rebuilt on every keystroke and every change of the subtitles, shown or hidden. Prints one
// line per case with the number of hits and the time.
#include "operations/ResultatsRecherche.h"
#include "operations/Wsearchreplace.h"
#include "table/Wtableau.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>

#include <cstdio>
#include <functional>

namespace {

// Six score lines of one text repeated with its number, so hit counts scale with this count.
constexpr int kSubtitles = 100000;

// Puts every row into the model in one remplacerLignes call, not one insertion per row. Row i
// spans 1 + 3i to 3 + 3i seconds; row 0 runs from 1 s to 3 s, the last from 299,998 s to 300,000
// s.
void remplirTable()
{
    QList<ModeleTableau::Ligne> lignes;
    lignes.reserve(kSubtitles);
    for (int i = 0; i < kSubtitles; ++i) {
        lignes.append(ModeleTableau::Ligne(QString::number(i + 1),
                                           QStringLiteral("Subtitle number %1 of the benchmark\nwith a second line, été")
                                               .arg(i + 1),
                                           FTime(1.0 + 3.0 * i).tag(), FTime(3.0 + 3.0 * i).tag()));
    }
    Wtableau::instance()->LBst->modele()->remplacerLignes(lignes);
}

// One run only, not a median, so each printed time is a single wall-clock measurement.
double mesurer(const std::function<void()> &f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return timer.nsecsElapsed() / 1e6;
}

void ligne(const char *cas, qsizetype hits, double ms)
{
    std::printf("| %-46s | %9lld | %9.1f |\n", cas, static_cast<long long>(hits), ms);
}

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the QApplication is built, or another platform would be chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    remplirTable();
    Wsearchreplace *w = Wsearchreplace::instance();
    // Read after each timed change; its row count is printed as the number of hits.
    const ResultatsRecherche *r = w->resultats();

    std::printf("%d subtitles\n", kSubtitles);
    std::printf("| %-46s | %9s | %9s |\n", "case", "hits", "ms");
    std::printf("|%s|%s|%s|\n", QByteArray(48, '-').constData(), QByteArray(11, '-').constData(),
                QByteArray(11, '-').constData());
    const struct {
        const char *cas;
        QString texte;
        bool casse;
        bool visible;
    } cas[] = {
        {"one letter, palette hidden", QStringLiteral("e"), false, false},
        {"one letter, respecting case, palette hidden", QStringLiteral("e"), true, false},
        {"one accented letter, palette hidden", QStringLiteral("É"), false, false},
        {"one letter, palette shown", QStringLiteral("i"), false, true},
        {"a word, palette shown", QStringLiteral("second"), false, true},
        {"no hit, palette shown", QStringLiteral("zzz"), false, true},
    };
    for (const auto &c : cas) {
        w->setVisible(c.visible);
        // Emptied first, so the timed setText always goes from an empty field to the case's text.
        w->EFrechercher->clear();
        // Set outside the timing, so only the text change is measured.
        w->CBtenircomptecasse->setChecked(c.casse);
        const double ms = mesurer([&] { w->EFrechercher->setText(c.texte); });
        ligne(c.cas, r->rowCount(), ms);
    }
    w->CBtenircomptecasse->setChecked(false);
    w->EFrechercher->setText(QStringLiteral("e"));
    // Called directly, with no keystroke, as a change of the subtitles calls it; the field still
    // holds "e" without case.
    const double ms = mesurer([&] { w->searchanddisplay(); });
    ligne("rebuild after a change of the subtitles", r->rowCount(), ms);
    return 0;
}
