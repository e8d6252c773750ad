#include "model/EnsembleSousTitres.h"

#include "platform/LargeBuffers.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

// Calls `line(view, first index, number)` for every line of the text, the first numbered
// `number`; answers the number of the last.
template<typename Line>
int32_t forEachLine(QStringView text, int32_t number, Line line)
{
    qsizetype from = 0;
    for (;; ++number) {
        const qsizetype end = Text::indexOfUnit(text, u'\n', from);
        line(text.mid(from, end < 0 ? text.size() - from : end - from), from, number);
        if (end < 0)
            return number;
        from = end + 1;
    }
}

struct Ligne {
    QStringView texte;
    qsizetype debut;
    int32_t numero;
};

// Where the piece that starts at `from` of a block ends. The piece's own number and time
// lines come first; after them, a number line directly followed by a valid time line, or a
// valid time line directly after a text line, starts the next piece.
size_t finDePiece(const std::vector<Ligne> &bloc, size_t from)
{
    size_t texte = from;
    if (from + 1 < bloc.size() && SousTitre::estChiffresSeuls(bloc[from].texte)
        && SousTitre::estLigneDeTempsUsuelle(bloc[from + 1].texte)) {
        texte += 2; // the usual lines, told at a glance
    } else {
        if (SousTitre::estLigneDeNumero(bloc[texte].texte))
            ++texte;
        if (texte < bloc.size() && SousTitre::estLigneDeTemps(bloc[texte].texte))
            ++texte;
    }
    for (size_t k = texte; k < bloc.size(); ++k) {
        const bool numeroPuisTemps = k + 1 < bloc.size() && SousTitre::estNombreSeul(bloc[k].texte)
                                     && SousTitre::estLigneDeTempsValide(bloc[k + 1].texte);
        const bool tempsApresTexte = k > texte && SousTitre::estLigneDeTempsValide(bloc[k].texte);
        if (numeroPuisTemps || tempsApresTexte)
            return k;
    }
    return bloc.size();
}

// Calls `piece(view, number of its first line)` for every piece of SubRip text whose first
// line is numbered `number`: blank lines separate blocks, and a block may hold several pieces.
// Answers the number of the last line.
template<typename Piece>
int32_t forEachPiece(QStringView text, int32_t number, Piece piece)
{
    std::vector<Ligne> bloc;
    const auto finDeBloc = [&] {
        for (size_t from = 0; from < bloc.size();) {
            const size_t end = finDePiece(bloc, from);
            const Ligne &last = bloc[end - 1];
            const qsizetype debut = bloc[from].debut;
            piece(text.mid(debut, last.debut + last.texte.size() - debut), bloc[from].numero);
            from = end;
        }
        bloc.clear();
    };
    const int32_t last = forEachLine(text, number, [&](QStringView line, qsizetype debut, int32_t numero) {
        if (SousTitre::estLigneBlanche(line))
            finDeBloc();
        else
            bloc.push_back({line, debut, numero});
    });
    finDeBloc();
    return last;
}

} // namespace

EnsembleSousTitres::EnsembleSousTitres(const QString &texte, double framesParSeconde,
                                       const DemandeFramesParSeconde &demande)
{
    QStringView text(texte);
    if (text.startsWith(kByteOrderMark))
        text = text.mid(1);
    Lecteur lecteur(framesParSeconde, demande);
    lecteur.lusI.reserve(size_t(Text::countLineFeeds(text) / 4 + 1)); // a block is usually four lines or more
    LargeBuffers::preferLargePages(lecteur.lusI.data(), qsizetype(lecteur.lusI.capacity() * sizeof(SousTitre)));
    // Each subtitle's text is a block of its own: all of them together take at most the
    // text's size, and a small header each.
    lecteur.placeI.emplace(text.size() * qsizetype(sizeof(QChar)) + qsizetype(lecteur.lusI.capacity()) * 32);
    if (defineType(text) == SousTitre::TypeFrames)
        lecteur.lireFrames(text);
    else
        lecteur.lireSubRip(text);
    *this = lecteur.ensemble();
}

EnsembleSousTitres::EnsembleSousTitres(const QString &nom, const QString &texte,
                                       double framesParSeconde, const DemandeFramesParSeconde &demande)
    : EnsembleSousTitres(texte, framesParSeconde, demande)
{
    setNom(nom);
}

int32_t EnsembleSousTitres::defineType(QStringView texte)
{
    return texte.startsWith(u'{') ? SousTitre::TypeFrames : SousTitre::TypeSubRip;
}

std::vector<size_t> EnsembleSousTitres::ordreParDebut(const std::vector<double> &debuts)
{
    std::vector<std::pair<double, size_t>> cles(debuts.size());
    for (size_t i = 0; i < debuts.size(); ++i)
        cles[i] = {debuts[i], i};
    std::sort(cles.begin(), cles.end()); // equal starts by their index: in the order of the text
    std::vector<size_t> ordre(cles.size());
    for (size_t k = 0; k < cles.size(); ++k)
        ordre[k] = cles[k].second;
    return ordre;
}

// Ordered once: by start, subtitles of equal start in the order of the text, as adding them
// one by one gives.
void EnsembleSousTitres::ordonner(std::vector<SousTitre> read, bool enOrdre)
{
    // Usually the file is in order already, no start before the one above it.
    if (enOrdre) {
        SousTitres = std::move(read);
        numeroter();
        return;
    }

    std::vector<double> debuts(read.size());
    for (size_t i = 0; i < read.size(); ++i)
        debuts[i] = read[i].getDebut().toutEnSecondes();
    const std::vector<size_t> order = ordreParDebut(debuts);
    // The subtitles are put in that order where they stand, one cycle of the permutation after
    // the other, never copied into a second array.
    std::vector<bool> place(order.size(), false);
    for (size_t debut = 0; debut < order.size(); ++debut) {
        if (place[debut])
            continue;
        SousTitre premier = std::move(read[debut]);
        size_t k = debut;
        for (;;) {
            place[k] = true;
            const size_t from = order[k];
            if (from == debut) {
                read[k] = std::move(premier);
                break;
            }
            read[k] = std::move(read[from]);
            k = from;
        }
    }
    SousTitres = std::move(read);
    numeroter();
}

EnsembleSousTitres::Lecteur::Lecteur(double framesParSeconde, DemandeFramesParSeconde demande,
                                     qsizetype unitesAttendues)
    : framesParSecondeI(framesParSeconde), demandeI(std::move(demande)), attendusI(unitesAttendues)
{
}

void EnsembleSousTitres::Lecteur::garder(QStringView piece, int32_t ligne, double rate)
{
    SousTitre st(piece, rate);
    if (!st.aUneDuree()) {
        ignoresI.push_back(ligne);
        return;
    }
    const double debut = st.getDebut().toutEnSecondes();
    if (nombreI > 0 && debut < dernierDebutI)
        enOrdreI = false;
    dernierDebutI = debut;
    ++nombreI;
    if (recepteurI)
        recepteurI(std::move(st));
    else
        lusI.push_back(std::move(st));
}

void EnsembleSousTitres::Lecteur::lireSubRip(QStringView text)
{
    ligneI = forEachPiece(text, ligneI, [&](QStringView piece, int32_t ligne) { garder(piece, ligne, framesParSecondeI); });
}

void EnsembleSousTitres::Lecteur::lireFrames(QStringView text)
{
    const double rate = demandeI ? demandeI() : framesParSecondeI;
    ligneI = forEachLine(text, ligneI, [&](QStringView line, qsizetype, int32_t numero) {
        if (!SousTitre::estLigneBlanche(line))
            garder(line, numero, rate);
    });
}

void EnsembleSousTitres::Lecteur::oublier()
{
    if (consommeI == 0)
        return;
    // What was read goes; the rest, usually less than a subtitle, moves to the front.
    QChar *d = attenteI.data();
    std::copy(d + consommeI, d + tailleI, d);
    tailleI -= consommeI;
    normaliseI -= consommeI;
    vuI = std::max<qsizetype>(0, vuI - consommeI);
    consommeI = 0;
}

QChar *EnsembleSousTitres::Lecteur::place(qsizetype n)
{
    oublier();
    if (attenteI.size() < tailleI + n)
        attenteI.resize(std::max(tailleI + n, attenteI.size() + attenteI.size() / 2));
    return attenteI.data() + tailleI;
}

void EnsembleSousTitres::Lecteur::normaliser(bool fin)
{
    auto *d = reinterpret_cast<char16_t *>(attenteI.data());
    // A CR decides with the two units after it: the last two wait for what follows, unless
    // nothing does.
    qsizetype stop = tailleI;
    while (!fin && stop > normaliseI && stop > tailleI - 2 && d[stop - 1] == u'\r')
        --stop;
    const qsizetype premier = Text::indexOfUnit(QStringView(d, stop), u'\r', normaliseI);
    if (premier < 0) {
        normaliseI = stop;
        return;
    }
    const qsizetype w = Text::toLineFeeds(d, premier, stop, tailleI);
    std::copy(d + stop, d + tailleI, d + w);
    tailleI = w + (tailleI - stop);
    normaliseI = w;
}

qsizetype EnsembleSousTitres::Lecteur::finDesBlocs()
{
    // The last blank line whose line end has come: every block before it is whole. Lines that
    // ended before vuI were looked at already, and the units after it are looked at once: a
    // line that goes on over many pieces is not searched again each time.
    const QStringView text(attenteI.constData(), normaliseI);
    const qsizetype nouvelle = text.sliced(vuI).lastIndexOf(u'\n');
    qsizetype fin = nouvelle < 0 ? -1 : vuI + nouvelle;
    qsizetype coupe = 0;
    while (fin >= vuI && fin >= 0) {
        const qsizetype debut = fin > 0 ? text.lastIndexOf(u'\n', fin - 1) + 1 : 0;
        if (SousTitre::estLigneBlanche(text.mid(debut, fin - debut))) {
            coupe = fin + 1;
            break;
        }
        fin = debut - 1;
    }
    vuI = normaliseI;
    return coupe;
}

void EnsembleSousTitres::Lecteur::reserver()
{
    // The first subtitles tell about how many the whole text holds.
    if (recepteurI || attendusI <= luI || lusI.empty())
        return;
    const double parUnite = double(lusI.size()) / double(luI);
    const auto attendus = size_t(parUnite * double(attendusI) * 1.1) + 16;
    if (attendus <= lusI.capacity())
        return;
    lusI.reserve(attendus);
    LargeBuffers::preferLargePages(lusI.data(), qsizetype(lusI.capacity() * sizeof(SousTitre)));
}

bool EnsembleSousTitres::Lecteur::decider()
{
    if (tailleI > 0 && attenteI.at(0) == QChar(kByteOrderMark))
        sauterI = 1;
    if (tailleI <= sauterI)
        return false;
    typeI = attenteI.at(sauterI) == u'{' ? SousTitre::TypeFrames : SousTitre::TypeSubRip;
    return true;
}

QStringView EnsembleSousTitres::Lecteur::ecrit(qsizetype n)
{
    tailleI += n;
    normaliser(false);
    if (typeI == 0 && !decider())
        return {};
    if (typeI == SousTitre::TypeFrames)
        return {}; // read whole at the end
    const qsizetype coupe = finDesBlocs();
    if (coupe == 0)
        return {};
    const QStringView lu(attenteI.constData(), coupe);
    lireSubRip(lu.mid(sauterI));
    sauterI = 0;
    consommeI = coupe;
    const bool premiers = luI == 0;
    luI += coupe;
    if (premiers) {
        reserver();
    } else if (!placeI && attendusI > luI) {
        // The texts still to come take at most their units and a header each. The room is
        // made once the arrays sized from the first subtitles (the reader's and its callers')
        // have their own memory, which it must not hold.
        const qsizetype reste = attendusI - luI;
        placeI.emplace(reste * qsizetype(sizeof(QChar)) + reste / 2);
    }
    return lu;
}

QStringView EnsembleSousTitres::Lecteur::finir()
{
    oublier();
    normaliser(true);
    if (typeI == 0 && !decider())
        typeI = SousTitre::TypeSubRip;
    const QStringView reste(attenteI.constData(), tailleI);
    if (typeI == SousTitre::TypeFrames)
        lireFrames(reste.mid(sauterI));
    else
        lireSubRip(reste.mid(sauterI));
    sauterI = 0;
    consommeI = tailleI;
    luI += tailleI;
    return reste;
}

EnsembleSousTitres EnsembleSousTitres::Lecteur::ensemble()
{
    EnsembleSousTitres set;
    set.PiecesIgnorees = std::move(ignoresI);
    set.ordonner(std::move(lusI), enOrdreI);
    lusI.clear();
    ignoresI.clear();
    enOrdreI = true;
    nombreI = 0;
    placeI.reset();
    return set;
}

void EnsembleSousTitres::add(const SousTitre &sousTitre)
{
    const double start = sousTitre.getDebut().toutEnSecondes();
    const auto at = std::partition_point(SousTitres.begin(), SousTitres.end(), [&](const SousTitre &st) {
        return !(start < st.getDebut().toutEnSecondes());
    });
    const size_t place = size_t(at - SousTitres.begin());
    SousTitres.insert(at, sousTitre);
    numeroter(place);
}

void EnsembleSousTitres::remove(int32_t numero)
{
    if (numero < 1 || numero > count())
        return;
    SousTitres.erase(SousTitres.begin() + (numero - 1));
    numeroter(size_t(numero - 1));
}

void EnsembleSousTitres::numeroter(size_t from)
{
    for (size_t k = from; k < SousTitres.size(); ++k)
        SousTitres[k].setNumero(int32_t(k + 1));
}

int32_t EnsembleSousTitres::count() const
{
    return int32_t(SousTitres.size());
}

SousTitre *EnsembleSousTitres::get(int32_t numero)
{
    if (numero < 1 || numero > count())
        return nullptr;
    return &SousTitres[size_t(numero - 1)];
}

const SousTitre *EnsembleSousTitres::get(int32_t numero) const
{
    return const_cast<EnsembleSousTitres *>(this)->get(numero);
}

QString EnsembleSousTitres::formater(int32_t type, double framesParSeconde) const
{
    if (type != SousTitre::TypeSubRip && type != SousTitre::TypeFrames)
        return QString();
    const QString between = type == SousTitre::TypeSubRip ? QStringLiteral("\n\n") : QStringLiteral("\n");
    QString out;
    qsizetype estimate = 0;
    for (const SousTitre &st : SousTitres)
        estimate += st.getTexte().size() + 48;
    out.reserve(estimate);
    LargeBuffers::preferLargePages(out.constData(), estimate * qsizetype(sizeof(QChar)));
    for (size_t k = 0; k < SousTitres.size(); ++k) {
        if (k > 0)
            out += between;
        SousTitres[k].ajouterFormate(out, type, framesParSeconde);
    }
    return out;
}

QString EnsembleSousTitres::getExtract(int32_t length) const
{
    QString preview;
    qsizetype characters = 0;
    for (size_t k = 0; k < SousTitres.size() && characters < qsizetype(length) + 30; ++k) {
        const QString quoted = u'\'' + SousTitres[k].getTexte() + QStringLiteral("'  ");
        preview += quoted;
        characters += Text::length(quoted);
    }
    preview.replace(Text::EndOfLine, QStringLiteral("'  '"));
    if (Text::length(preview) > length)
        preview = Text::left(preview, length - 3) + QStringLiteral("...");
    return preview;
}
