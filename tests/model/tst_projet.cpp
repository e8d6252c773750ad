/*
 * Checks how Projet finds its subtitle sets by index and by name, on an empty project and on one
 * holding four entries.
 */
#include "common/TestRegistry.h"
#include "model/Projet.h"

#include <QtTest>

namespace {

// Builds an empty set carrying only a name, so lookups by name can be told apart by pointer.
std::shared_ptr<EnsembleSousTitres> named(const QString &name)
{
    auto set = std::make_shared<EnsembleSousTitres>();
    set->setNom(name);
    return set;
}

} // namespace

class TestProjet : public QObject
{
    Q_OBJECT
private slots:
    void emptyProject()
    {
        const Projet p;
        // ubound is the last index, so -1 means there are no sets.
        QCOMPARE(p.ubound(), -1);
        QCOMPARE(p.getNom(), QString());
        QCOMPARE(p.get(QString()), nullptr);
        QCOMPARE(p.get(0), nullptr);
    }

    void findsSets()
    {
        Projet p;
        p.setNom("Film");
        const auto first = named("a");
        // Built from one subtitle piece at 25 fps, with no name given.
        const auto unnamed = std::make_shared<EnsembleSousTitres>("1\n00:00:01,000 --> 00:00:02,000\nx", 25.0);
        const auto second = named("a");
        p.addEnsemble(first);
        p.addEnsemble(unnamed);
        p.addEnsemble(second);
        // The same set added twice takes two slots, so ubound becomes 3.
        p.addEnsemble(unnamed);
        QCOMPARE(p.getNom(), QString("Film"));
        QCOMPARE(p.ubound(), 3);
        QCOMPARE(p.get(0), first);
        QCOMPARE(p.get(3), unnamed);
        QCOMPARE(p.get(4), nullptr);
        QCOMPARE(p.get(-1), nullptr);
        // With two sets named "a", the one added last is returned, and names must match case
        // exactly.
        QCOMPARE(p.get("a"), second);
        // The unnamed set answers to the empty name.
        QCOMPARE(p.get(""), unnamed);
        QCOMPARE(p.get("A"), nullptr);
        QCOMPARE(p.get("b"), nullptr);
    }
};

QUILLET_TEST(TestProjet)
#include "tst_projet.moc"
