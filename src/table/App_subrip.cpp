// The SubRip text of the subtitle table: writing rows as blocks and reading blocks into rows.
#include "shell/App.h"

#include "model/EnsembleSousTitres.h"
#include "platform/MemoryRoom.h"
#include "settings/Globales.h"
#include "table/TexteSubRip.h"
#include "table/Wtableau.h"

QString App::unParseST(int32_t numero) const
{
    const ModeleTableau *m = Wtableau::instance()->LBst->modele();
    QString out;
    if (numero >= 1 && numero <= m->ListCount())
        TexteSubRip::ajouterBloc(out, m->toutesLesLignes()[numero - 1]);
    return out;
}

QString App::unParse() const
{
    return TexteSubRip::texte(Wtableau::instance()->LBst->modele()->toutesLesLignes());
}

// Through the reader that opening uses, so that a text reads into the same rows whichever way
// it comes. Frame-based lines have no times without a frame rate: they add nothing.
void App::parseSRT(const QString &texte, bool vider, const std::optional<FTime> &decalage)
{
    parsed = false;
    if (vider)
        Wtableau::instance()->LBst->modele()->DeleteAllRows();
    ajouterSousTitres(EnsembleSousTitres(texte, 0.0), decalage);
}

void App::ajouterSousTitres(const EnsembleSousTitres &ensemble, const std::optional<FTime> &decalage)
{
    parsed = false;
    const auto temps = [&decalage](const FTime &t) {
        return (decalage ? t.ajouter(*decalage) : t).tag();
    };
    QList<ModeleTableau::Ligne> nouvelles;
    MemoryRoom::reserve(nouvelles, ensemble.count());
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

TextEncoding App::encodageDesSousTitres() const
{
    return m_encodageDesSousTitres.isValid() ? m_encodageDesSousTitres : Globales::Glo_MasterEncoding;
}

void App::RedefEncoding(const TextEncoding &encodage)
{
    const QByteArray octets = encodageDesSousTitres().encode(unParse()).bytes;
    parseSRT(encodage.decode(octets), true);
    m_encodageDesSousTitres = encodage;
    Globales::Glo_MasterEncoding = encodage;
}

void App::ConvEncoding(const TextEncoding &encodage)
{
    const QByteArray octets = encodage.encode(unParse()).bytes;
    parseSRT(encodage.decode(octets), true);
    m_encodageDesSousTitres = encodage;
    Globales::Glo_MasterEncoding = encodage;
}
