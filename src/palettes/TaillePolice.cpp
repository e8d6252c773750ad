#include "palettes/TaillePolice.h"

#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The room over the measure, the smallest ratio of all: 1 or more when it fits.
using Marge = std::function<double(const QFontMetrics &)>;

double ratio(int room, int measure)
{
    return measure <= 0 ? INFINITY : double(room) / measure;
}

// The sizes that fit form a range from the smallest up: every size at or under one that
// fits fits too. The answer is that of trying every size from the start down.
int chercher(QFont font, int depart, int plancher, const Marge &marge)
{
    const auto margeA = [&](int taille) {
        font.setPixelSize(taille);
        return marge(QFontMetrics(font));
    };
    const auto tient = [&](int taille) { return margeA(taille) >= 1.0; };
    if (depart <= plancher)
        return depart;
    const double m = margeA(depart);
    if (m >= 1.0)
        return depart;
    // A face's measures grow in proportion to its size, give or take a pixel of rounding.
    const double estimee = std::round(depart * m);
    int taille = estimee >= depart ? depart - 1 : estimee <= plancher ? plancher : int(estimee);
    if (tient(taille)) {
        while (taille + 1 < depart && tient(taille + 1))
            ++taille;
        return taille;
    }
    while (taille > plancher && !tient(taille))
        --taille;
    return taille;
}

int retenue(const QString &cle, const std::function<int()> &calcul)
{
    static QHash<QString, int> connues;
    const auto found = connues.constFind(cle);
    if (found != connues.cend())
        return *found;
    const int taille = calcul();
    connues.insert(cle, taille);
    return taille;
}

} // namespace

int TaillePolice::pourLigne(const QFont &font, int depart, int plancher, const QString &texte, QSize place)
{
    const QString cle = QStringLiteral("ligne|%1|%2|%3|%4x%5|").arg(font.key()).arg(depart).arg(plancher)
                            .arg(place.width()).arg(place.height()) + texte;
    return retenue(cle, [&] {
        return chercher(font, depart, plancher, [&](const QFontMetrics &metrics) {
            return std::min(ratio(place.width(), metrics.horizontalAdvance(texte)),
                            ratio(place.height(), metrics.tightBoundingRect(texte).height()));
        });
    });
}

int TaillePolice::pourLignes(const QFont &font, int depart, int plancher, int lignes, int hauteur)
{
    const QString cle = QStringLiteral("lignes|%1|%2|%3|%4|%5").arg(font.key()).arg(depart).arg(plancher)
                            .arg(lignes).arg(hauteur);
    return retenue(cle, [&] {
        return chercher(font, depart, plancher, [&](const QFontMetrics &metrics) {
            return ratio(hauteur, metrics.height() * lignes);
        });
    });
}
