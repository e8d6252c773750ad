#pragma once

#include "platform/gui/WindowRegistry.h"

#include <QWidget>

class QLabel;
class ChampTexte;

// The text view: the SubRip text of the subtitles, read-only, as saving writes it before
// its conversion to the chosen encoding. Opening a subtitle file passes the file's text
// through it, and saving shows the saved text in it. Becoming the active window refreshes it
// from the table.
class Wtexte : public SingleWindow<Wtexte, QWidget>
{
    Q_OBJECT

public:
    Wtexte();

    ChampTexte *EFst = nullptr;
    QLabel *StaticText1 = nullptr;

    // The field's text, kept as given and read back unchanged.
    QString texte() const;
    void setTexte(const QString &texte);

    void Event_Activate();
    void Event_Moved();
    void Event_Resized();

protected:
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
