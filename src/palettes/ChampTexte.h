#pragma once

#include "platform/Text.h"

#include <QAbstractScrollArea>
#include <QString>

#include <functional>
#include <vector>

// A read-only field for a text of any length: it keeps the text as given (shared, not copied)
// and draws only the lines in view, so showing a text of millions of lines or a line of
// millions of characters costs what the screen shows. Lines are not wrapped; a line longer
// than kCaracteresAffiches is cut on screen, never in the text.
class ChampTexte : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr qsizetype kCaracteresAffiches = Text::CaracteresAffiches;

    explicit ChampTexte(QWidget *parent = nullptr);

    void setPlainText(const QString &texte);
    QString toPlainText() const { return libereI ? refaireI() : texteI; }
    bool isReadOnly() const { return true; }

    // Gives back the memory of the text, which `refaire` gives again when the field is next
    // shown, drawn, measured or copied from; the view (scrolling, selection) stays as it is.
    // Read meanwhile, the field answers refaire() without keeping it.
    void liberer(std::function<QString()> refaire);
    bool estLibere() const { return libereI; }
    // What setting the same text again does: back to the top, nothing selected.
    void revenirAuDebut();

    // The number of lines of the text (one for the empty text).
    qsizetype nombreDeLignes() const;
    // Line k of the text as it is drawn: cut to kCaracteresAffiches characters.
    QString ligneAffichee(qsizetype k) const;

public slots:
    // The Edit menu's commands: the field selects and copies its whole text.
    void selectAll();
    void copy();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The text again after liberer().
    void retablir() const;
    // The start of every line, found when the text is first drawn or measured.
    void indexer() const;
    void majBarres();
    int hauteurLigne() const;
    int lignesVisibles() const;

    mutable QString texteI;
    mutable bool libereI = false;
    std::function<QString()> refaireI;
    mutable std::vector<qsizetype> debutsI;
    mutable qsizetype plusLongueI = 0; // characters of the longest line, at most kCaracteresAffiches
    mutable bool indexeI = false;
    bool toutSelectionneI = false;
};
