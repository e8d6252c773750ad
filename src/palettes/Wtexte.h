#pragma once

#include "platform/gui/WindowRegistry.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;
class ChampTexte;
class SourceTexte;

// The text view: the SubRip text of the subtitles, read-only, as saving writes it before
// its conversion to the chosen encoding. Opening a subtitle file passes the file's text
// through it, and saving shows the saved text in it. Becoming the active window refreshes it
// from the table. The table's text is read from the rows by lines and pieces, never made whole
// to be shown; while the window is hidden it keeps nothing of a text that the table gives again.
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
    // Shows the table's SubRip text as it is now (App::unParse). The field reads it from the
    // rows by lines and pieces, and the hidden window keeps nothing of it.
    void setTexteDuTableau();
    // A text known not to be the table's, kept as it is.
    void setTexteAutre(const QString &texte);

    void Event_Activate();
    void Event_Moved();
    void Event_Resized();

protected:
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The table's SubRip text, noting the table's state it was made from.
    std::shared_ptr<const SourceTexte> sourceDuTableau();
    // While the window is hidden, a text the table gives again is not kept.
    void libererSiPossible();

    bool duTableauI = false;     // the field's text was the table's SubRip text
    uint64_t changementsI = 0;   // the table's state it was made from
};
