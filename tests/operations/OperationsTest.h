#pragma once

#include "platform/gui/FakeSystemServices.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "table/Wtableau.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

// What the tests of the batch operations share: the application object with its settings,
// scripted dialogs, and the table's rows as lists of their four cells.
namespace OperationsTest {

using Rows = QList<QStringList>;

// Rows numbered 1..n from {text, start, end}.
inline Rows numbered(const QList<QStringList> &cells)
{
    Rows out;
    for (qsizetype i = 0; i < cells.size(); ++i)
        out.append(QStringList{QString::number(i + 1)} + cells[i]);
    return out;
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
        out.append({l.cellules[0], l.cellules[1], l.cellules[2], l.cellules[3]});
    return out;
}

// One application object and fresh scripted dialogs for each test; the table starts with
// the given rows, marked saved.
class Fixture
{
public:
    Fixture()
    {
        if (!App::instance()) {
            FileTypes1::init();
            app = std::make_unique<App>();
        }
        Globales::defaultGlobales();
        services = std::make_unique<FakeSystemServices>();
    }
    ~Fixture()
    {
        services.reset();
        for (QWidget *w : WindowRegistry::windows())
            w->close();
    }
    void start(const Rows &r)
    {
        setRows(r);
        App::instance()->soustitresenregistres();
    }
    bool modified() const { return App::instance()->soustitresSontModifies(); }

    std::unique_ptr<FakeSystemServices> services;

private:
    static inline std::unique_ptr<App> app;
};

} // namespace OperationsTest
