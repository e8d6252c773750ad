#pragma once

#include "shell/App.h"
#include "table/Wtableau.h"

#include <QList>
#include <QStringList>

#include <memory>

// Rows of the table written and read as lists of their four cells.
namespace TableauTest {

using Rows = QList<QStringList>;

// The application object the table works with; one for the whole test program.
inline App *app()
{
    static std::unique_ptr<App> made;
    if (!App::instance())
        made = std::make_unique<App>();
    return App::instance();
}

inline void setRows(const Rows &rows)
{
    QList<ModeleTableau::Ligne> lignes;
    for (const QStringList &r : rows)
        lignes.append(ModeleTableau::Ligne(r.value(0), r.value(1), r.value(2), r.value(3)));
    Wtableau::instance()->LBst->modele()->remplacerLignes(lignes);
}

inline Rows rows()
{
    Rows out;
    for (const ModeleTableau::Ligne &l : Wtableau::instance()->LBst->modele()->toutesLesLignes())
        out.append({l.cellule(0), l.cellule(1), l.cellule(2), l.cellule(3)});
    return out;
}

// Rows numbered 1..n from {text, start, end}.
inline Rows numbered(const QList<QStringList> &cells)
{
    Rows out;
    for (qsizetype i = 0; i < cells.size(); ++i)
        out.append(QStringList{QString::number(i + 1)} + cells[i]);
    return out;
}

} // namespace TableauTest
