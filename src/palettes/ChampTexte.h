#pragma once

#include "platform/Text.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QTextLayout;

// What a ChampTexte shows: a text read by lines and pieces, so that a text that is not held
// whole (the table's SubRip text) is shown without being made. Positions are QString indices
// into the whole text; lines are separated by LF.
class SourceTexte
{
public:
    virtual ~SourceTexte();
    virtual qsizetype taille() const = 0;
    // At least one: the empty text has one empty line.
    virtual qsizetype nombreDeLignes() const = 0;
    // Where line k (0 <= k < nombreDeLignes()) begins, and where the line that begins at
    // `debut` ends (its LF, or the end of the text).
    virtual qsizetype debutLigne(qsizetype k) const = 0;
    virtual qsizetype finDepuis(qsizetype debut) const = 0;
    // The line that holds an index (0 <= index <= taille()).
    virtual qsizetype ligneDe(qsizetype index) const = 0;
    // `n` characters from `debut`, within the text.
    virtual QString extrait(qsizetype debut, qsizetype n) const = 0;
    virtual QString texte() const = 0;
    // The characters of the longest line, counted up to `plafond`.
    virtual qsizetype plusLongueLigne(qsizetype plafond) const = 0;
};

// A text held whole.
std::shared_ptr<const SourceTexte> sourceDeChaine(const QString &texte);

// A read-only field for a text of any length: it keeps the text as given (shared, not copied)
// and lays out only the lines in view, so showing a text of millions of lines or a line of
// millions of characters costs what the screen shows. Lines are not wrapped; a line longer
// than kCaracteresAffiches is cut on screen, never in the text.
//
// It has a caret and a selection, moved by the mouse (press, drag, double-click on a word)
// and by the keys (arrows, Page, Home, End, with Shift to select); the selection is drawn and
// copied, and the context menu offers Copy and Select All. Positions are QString indices into
// the text; finding a line or copying a selection costs the lines near it and the characters
// selected, not the whole text.
class ChampTexte : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr qsizetype kCaracteresAffiches = Text::CaracteresAffiches;

    explicit ChampTexte(QWidget *parent = nullptr);
    ~ChampTexte() override;

    void setPlainText(const QString &texte);
    // Shows a text from its source: back to the top, nothing selected.
    void setSource(std::shared_ptr<const SourceTexte> source);
    QString toPlainText() const { return libereI ? refaireI()->texte() : sourceI->texte(); }
    bool isReadOnly() const { return true; }

    // Gives back the memory of the text, which `refaire` gives again when the field is next
    // shown, drawn, measured or copied from; the view (scrolling, selection) stays as it is.
    // Read meanwhile, the field answers refaire() without keeping it.
    void liberer(std::function<std::shared_ptr<const SourceTexte>()> refaire);
    bool estLibere() const { return libereI; }
    // What setting the same text again does: back to the top, nothing selected.
    void revenirAuDebut();

    // The number of lines of the text (one for the empty text).
    qsizetype nombreDeLignes() const;
    // Line k of the text as it is drawn: cut to kCaracteresAffiches characters.
    QString ligneAffichee(qsizetype k) const;

    // The caret (where the selection ends) and the anchor (where it began), as indices into
    // the text; equal when nothing is selected.
    qsizetype position() const { return positionI; }
    qsizetype ancre() const { return ancreI; }
    // Selects from `ancre` to `position` (each kept within the text and off the middle of a
    // surrogate pair) and scrolls the caret into view.
    void setSelection(qsizetype ancre, qsizetype position);
    bool aUneSelection() const { return ancreI != positionI; }
    QString texteSelectionne() const;

    // Where the caret is drawn, in viewport coordinates; an empty rectangle when its line is
    // out of view.
    QRect rectangleDuCurseur() const;
    // The index of the character boundary nearest to a viewport point.
    qsizetype indexAuPoint(QPoint point) const;
    // The context menu: Copy (while something is selected) and Select All. The caller owns it.
    QMenu *creerMenuContextuel();

public slots:
    // The Edit menu's commands.
    void selectAll();
    void copy();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The text again after liberer().
    void retablir() const;
    void majBarres();
    int hauteurLigne() const;
    int lignesVisibles() const;

    // Where line k begins, and where it ends (its line end, or the end of the text).
    qsizetype debutLigne(qsizetype k) const;
    qsizetype finLigne(qsizetype k) const;
    // The line that holds an index.
    qsizetype ligneDe(qsizetype index) const;
    // How much of the line beginning at `debut` and ending at `fin` is laid out.
    qsizetype longueurAffichee(qsizetype debut, qsizetype fin) const;
    // The shown part of line k, laid out in the field's font.
    std::unique_ptr<QTextLayout> mettreEnPage(qsizetype k) const;
    std::unique_ptr<QTextLayout> mettreEnPage(const QString &ligne) const;
    // The column of the line's shown part nearest to x (viewport x).
    qsizetype colonneAuX(qsizetype k, int x) const;
    int xDeLaColonne(qsizetype k, qsizetype colonne) const;

    // Moves the caret; with `garderAncre` the selection stretches to it.
    void deplacer(qsizetype position, bool garderAncre, bool garderX = false);
    void deplacerDeLignes(qsizetype lignes, bool garderAncre);
    qsizetype caracterePrecedent(qsizetype index) const;
    qsizetype caractereSuivant(qsizetype index) const;
    qsizetype motPrecedent(qsizetype index) const;
    qsizetype motSuivant(qsizetype index) const;
    void rendreVisible();
    // Puts the selection on the clipboard: a large part as a text made when it is pasted.
    void copier(QClipboard::Mode mode) const;
    void copierDansLaSelectionDuSysteme() const;

    // The text and its length, after retablir().
    const SourceTexte &texte() const;
    qsizetype taille() const { return texte().taille(); }
    bool surrogatAu(qsizetype index) const; // index is the second half of a surrogate pair

    mutable std::shared_ptr<const SourceTexte> sourceI;
    mutable bool libereI = false;
    std::function<std::shared_ptr<const SourceTexte>()> refaireI;
    mutable qsizetype plusLongueI = -1; // characters of the longest line, at most kCaracteresAffiches
    qsizetype ancreI = 0;
    qsizetype positionI = 0;
    int xVouluI = -1; // the x the caret keeps through up and down moves, -1 for none
    bool glisseI = false; // a mouse button is down and drags the selection
};
