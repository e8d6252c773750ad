// The SubRip text of the subtitle table: writing rows as blocks and reading blocks into rows.
#include "shell/App.h"

#include "model/EnsembleSousTitres.h"
#include "platform/LargeBuffers.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "settings/Globales.h"
#include "table/Wtableau.h"

namespace {

void ajouterBloc(QString &out, const ModeleTableau::Ligne &l)
{
    l.ajouterCellule(ModeleTableau::Numero, out);
    out += Text::EndOfLine;
    l.ajouterCellule(ModeleTableau::Debut, out);
    out += QLatin1String(" --> ");
    l.ajouterCellule(ModeleTableau::Fin, out);
    out += Text::EndOfLine;
    out += l.texte();
    out += Text::EndOfLine;
    out += Text::EndOfLine;
}

// The time text of a part of a time line plus the offset.
QString temps(QStringView part, const FTime &offset)
{
    int64_t h;
    int32_t m, s, ms;
    if (!ModeleTableau::lireTempsCanonique(part, h, m, s, ms))
        return FTime(part.toString()).ajouter(offset).tag();
    if (offset == FTime())
        return part.toString(); // a valid time text prints back as itself
    return FTime(int32_t(h), m, s, ms).ajouter(offset).tag();
}

} // namespace

QString App::unParseST(int32_t numero) const
{
    const ModeleTableau *m = Wtableau::instance()->LBst->modele();
    QString out;
    if (numero >= 1 && numero <= m->ListCount())
        ajouterBloc(out, m->toutesLesLignes()[numero - 1]);
    return out;
}

QString App::unParse() const
{
    const QList<ModeleTableau::Ligne> &lignes = Wtableau::instance()->LBst->modele()->toutesLesLignes();
    qsizetype taille = 0;
    for (const ModeleTableau::Ligne &l : lignes) {
        for (int c = 0; c < 4; ++c)
            taille += l.longueurCellule(c);
        taille += 9;
    }
    QString out;
    out.reserve(taille);
    LargeBuffers::preferLargePages(out.constData(), taille * qsizetype(sizeof(QChar)));
    for (const ModeleTableau::Ligne &l : lignes)
        ajouterBloc(out, l);
    return out;
}

void App::parseSRT(const QString &texte, bool vider, const std::optional<FTime> &decalage)
{
    parsed = false;
    const FTime offset = decalage.value_or(FTime());
    Wtableau *table = Wtableau::instance();
    ModeleTableau *m = table->LBst->modele();
    if (vider)
        m->DeleteAllRows();

    const QList<QStringView> lignes = QStringView(texte).split(u'\n');
    const qsizetype last = lignes.size() - 1;
    QList<ModeleTableau::Ligne> nouvelles;
    nouvelles.reserve(lignes.size() / 4); // a block is usually four lines or more
    qsizetype i = 0;
    while (i < last) {
        if (Numbers::Val(lignes[i]) <= 0) {
            ++i; // not a number line
            continue;
        }
        const QString numero = lignes[i].toString();
        ++i;
        const QList<QStringView> parts = lignes[i].split(u' ');
        if (parts.size() < 3)
            continue; // no time line: it is examined next as a possible number line
        const QString debut = temps(parts[0], offset);
        const QString fin = temps(parts[2], offset);
        ++i;
        QStringList texteBloc;
        while (i <= last) {
            const QStringView l = lignes[i++];
            if (l.isEmpty())
                break;
            texteBloc << l.toString();
        }
        nouvelles.append(ModeleTableau::Ligne(numero, texteBloc.join(Text::EndOfLine), debut, fin));
    }
    m->ajouterLignes(nouvelles);
    table->checkList();
    parsed = true;
}

void App::ajouterSousTitres(const EnsembleSousTitres &ensemble, const std::optional<FTime> &decalage)
{
    parsed = false;
    const auto temps = [&decalage](const FTime &t) {
        return (decalage ? t.ajouter(*decalage) : t).tag();
    };
    QList<ModeleTableau::Ligne> nouvelles;
    nouvelles.reserve(ensemble.count());
    for (int32_t k = 1; k <= ensemble.count(); ++k) {
        const SousTitre *st = ensemble.get(k);
        nouvelles.append(ModeleTableau::Ligne(QString::number(st->getNumero()), st->getTexte(),
                                              temps(st->getDebut()), temps(st->getFin())));
    }
    Wtableau *table = Wtableau::instance();
    table->LBst->modele()->ajouterLignes(nouvelles);
    table->checkList();
    parsed = true;
}

void App::RedefEncoding(const TextEncoding &encodage)
{
    const QByteArray octets = Globales::Glo_MasterEncoding.encode(unParse()).bytes;
    parseSRT(encodage.decode(octets), true);
    Globales::Glo_MasterEncoding = encodage;
}

void App::ConvEncoding(const TextEncoding &encodage)
{
    const QByteArray octets = encodage.encode(unParse()).bytes;
    parseSRT(encodage.decode(octets), true);
    Globales::Glo_MasterEncoding = encodage;
}
