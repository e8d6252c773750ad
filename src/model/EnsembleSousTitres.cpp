#include "model/EnsembleSousTitres.h"

#include "platform/LargeBuffers.h"
#include "platform/Text.h"

#include <algorithm>

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

// Calls `line(view, first index, 1-based number)` for every line of the text.
template<typename Line>
void forEachLine(QStringView text, Line line)
{
    qsizetype from = 0;
    int32_t number = 1;
    for (;;) {
        const qsizetype end = Text::indexOfUnit(text, u'\n', from);
        line(text.mid(from, end < 0 ? text.size() - from : end - from), from, number++);
        if (end < 0)
            return;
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
    if (SousTitre::estLigneDeNumero(bloc[texte].texte))
        ++texte;
    if (texte < bloc.size() && SousTitre::estLigneDeTemps(bloc[texte].texte))
        ++texte;
    for (size_t k = texte; k < bloc.size(); ++k) {
        const bool numeroPuisTemps = k + 1 < bloc.size() && SousTitre::estNombreSeul(bloc[k].texte)
                                     && SousTitre::estLigneDeTempsValide(bloc[k + 1].texte);
        const bool tempsApresTexte = k > texte && SousTitre::estLigneDeTempsValide(bloc[k].texte);
        if (numeroPuisTemps || tempsApresTexte)
            return k;
    }
    return bloc.size();
}

// Calls `piece(view, 1-based number of its first line)` for every piece of SubRip text:
// blank lines separate blocks, and a block may hold several pieces.
template<typename Piece>
void forEachPiece(QStringView text, Piece piece)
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
    forEachLine(text, [&](QStringView line, qsizetype debut, int32_t numero) {
        if (SousTitre::estLigneBlanche(line))
            finDeBloc();
        else
            bloc.push_back({line, debut, numero});
    });
    finDeBloc();
}

} // namespace

EnsembleSousTitres::EnsembleSousTitres(const QString &texte, double framesParSeconde,
                                       const DemandeFramesParSeconde &demande)
{
    lire(texte, framesParSeconde, demande);
}

EnsembleSousTitres::EnsembleSousTitres(const QString &nom, const QString &texte,
                                       double framesParSeconde, const DemandeFramesParSeconde &demande)
{
    lire(texte, framesParSeconde, demande);
    setNom(nom);
}

int32_t EnsembleSousTitres::defineType(QStringView texte)
{
    return texte.startsWith(u'{') ? SousTitre::TypeFrames : SousTitre::TypeSubRip;
}

void EnsembleSousTitres::lire(const QString &texte, double framesParSeconde,
                              const DemandeFramesParSeconde &demande)
{
    QStringView text(texte);
    if (text.startsWith(kByteOrderMark))
        text = text.mid(1);

    // Read everything first, then order once: by start, subtitles of equal start in the order
    // of the file, as adding them one by one gives.
    std::vector<SousTitre> read;
    read.reserve(size_t(Text::countLineFeeds(text) / 4 + 1)); // a block is usually four lines or more
    LargeBuffers::preferLargePages(read.data(), qsizetype(read.capacity() * sizeof(SousTitre)));
    PiecesIgnorees.clear();
    // Each subtitle's text is a block of its own: all of them together take at most the
    // text's size, and a small header each.
    const LargeBuffers::HeapRoom room(text.size() * qsizetype(sizeof(QChar)) + qsizetype(read.capacity()) * 32);
    const auto keep = [&](QStringView piece, int32_t ligne, double rate) {
        SousTitre st(piece, rate);
        if (st.getDuree().toutEnSecondes() > 0)
            read.push_back(std::move(st));
        else
            PiecesIgnorees.push_back(ligne);
    };
    if (defineType(text) == SousTitre::TypeFrames) {
        const double rate = demande ? demande() : framesParSeconde;
        forEachLine(text, [&](QStringView line, qsizetype, int32_t numero) {
            if (!SousTitre::estLigneBlanche(line))
                keep(line, numero, rate);
        });
    } else {
        forEachPiece(text, [&](QStringView piece, int32_t ligne) { keep(piece, ligne, framesParSeconde); });
    }

    // Usually the file is in order already, no start before the one above it.
    bool enOrdre = true;
    for (size_t i = 1; i < read.size() && enOrdre; ++i)
        enOrdre = !(read[i].getDebut().toutEnSecondes() < read[i - 1].getDebut().toutEnSecondes());
    if (enOrdre) {
        SousTitres = std::move(read);
        numeroter();
        return;
    }

    std::vector<std::pair<double, size_t>> order(read.size());
    for (size_t i = 0; i < read.size(); ++i)
        order[i] = {read[i].getDebut().toutEnSecondes(), i};
    std::sort(order.begin(), order.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second < b.second;
    });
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
            const size_t from = order[k].second;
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
