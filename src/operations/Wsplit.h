#pragma once

#include "platform/gui/WindowRegistry.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The split dialog: cuts the subtitles at a time into two SubRip files. Part 1 keeps the
// subtitles before the cut as they are; part 2 holds the rest, renumbered from 1 and timed
// from the cut. The table is not changed.
class Wsplit : public SingleWindow<Wsplit, QDialog>
{
    Q_OBJECT
public:
    Wsplit();

    QLabel *STblanc11 = nullptr;
    QLineEdit *EFsplitDate = nullptr;
    QPushButton *PBcancel = nullptr;
    QPushButton *PBsplit = nullptr;

    void PBcancel_Action();
    void PBsplit_Action();

    struct Parties {
        QString partie1;
        QString partie2;
    };
    // The SubRip texts of the two parts for a cut, in seconds.
    static Parties decouper(double coupure);

private:
    static QString demanderFichier(const QString &suffixe);
};
