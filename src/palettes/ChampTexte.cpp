#include "palettes/ChampTexte.h"

#include "model/Localizables.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <climits>

namespace {
constexpr int kMarge = 4; // around the text, as the toolkit's text fields have
} // namespace

SourceTexte::~SourceTexte() = default;

namespace {

// A text held whole, with the start of every kPas-th line noted in one pass when it is first
// measured: finding a line then reads at most kPas lines.
class SourceChaine : public SourceTexte
{
public:
    explicit SourceChaine(const QString &texte) : texteI(texte) {}

    qsizetype taille() const override { return texteI.size(); }
    qsizetype nombreDeLignes() const override
    {
        indexer();
        return lignesI;
    }
    qsizetype debutLigne(qsizetype k) const override
    {
        indexer();
        qsizetype debut = reperesI[size_t(k / kPas)];
        for (qsizetype i = k % kPas; i > 0; --i)
            debut = texteI.indexOf(u'\n', debut) + 1;
        return debut;
    }
    qsizetype finDepuis(qsizetype debut) const override
    {
        const qsizetype fin = texteI.indexOf(u'\n', debut);
        return fin < 0 ? texteI.size() : fin;
    }
    qsizetype ligneDe(qsizetype index) const override
    {
        indexer();
        const auto repere = std::upper_bound(reperesI.begin(), reperesI.end(), index) - 1;
        qsizetype k = qsizetype(repere - reperesI.begin()) * kPas;
        qsizetype debut = *repere;
        for (;;) {
            const qsizetype fin = texteI.indexOf(u'\n', debut);
            if (fin < 0 || fin >= index)
                return k;
            debut = fin + 1;
            ++k;
        }
    }
    QString extrait(qsizetype debut, qsizetype n) const override { return texteI.mid(debut, n); }
    QString texte() const override { return texteI; }
    qsizetype plusLongueLigne(qsizetype plafond) const override
    {
        indexer();
        return std::min(plusLongueI, plafond);
    }

private:
    void indexer() const
    {
        if (indexeI)
            return;
        indexeI = true;
        const char16_t *t = reinterpret_cast<const char16_t *>(texteI.constData());
        const qsizetype n = texteI.size();
        qsizetype debut = 0;
        qsizetype k = 0;
        reperesI.push_back(0);
        for (qsizetype i = 0; i < n; ++i) {
            if (t[i] != u'\n')
                continue;
            plusLongueI = std::max(plusLongueI, i - debut);
            debut = i + 1;
            if (++k % kPas == 0)
                reperesI.push_back(debut);
        }
        plusLongueI = std::max(plusLongueI, n - debut);
        lignesI = k + 1;
    }

    static constexpr qsizetype kPas = 64;
    QString texteI;
    mutable bool indexeI = false;
    mutable std::vector<qsizetype> reperesI; // the start of lines 0, kPas, 2 kPas, ...
    mutable qsizetype lignesI = 1;
    mutable qsizetype plusLongueI = 0;
};

// A selection copied: its text is made when it is pasted, so copying a large part of a text
// costs no more than a small one.
class MimeSelection : public QMimeData
{
public:
    MimeSelection(std::shared_ptr<const SourceTexte> source, qsizetype debut, qsizetype n)
        : sourceI(std::move(source)), debutI(debut), nI(n)
    {
    }
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString &format) const override { return format == QLatin1String("text/plain"); }

protected:
    QVariant retrieveData(const QString &format, QMetaType) const override
    {
        if (format != QLatin1String("text/plain"))
            return QVariant();
        if (sourceI) {
            texteI = sourceI->extrait(debutI, nI);
            sourceI.reset();
        }
        return texteI;
    }

private:
    mutable std::shared_ptr<const SourceTexte> sourceI;
    qsizetype debutI;
    qsizetype nI;
    mutable QString texteI;
};

// Selections up to this many characters are copied at once.
constexpr qsizetype kCopieImmediate = 1 << 20;

} // namespace

std::shared_ptr<const SourceTexte> sourceDeChaine(const QString &texte)
{
    return std::make_shared<SourceChaine>(texte);
}

ChampTexte::ChampTexte(QWidget *parent)
    : QAbstractScrollArea(parent)
    , sourceI(sourceDeChaine(QString()))
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

ChampTexte::~ChampTexte() = default;

void ChampTexte::setPlainText(const QString &texte)
{
    setSource(sourceDeChaine(texte));
}

void ChampTexte::setSource(std::shared_ptr<const SourceTexte> source)
{
    sourceI = std::move(source);
    libereI = false;
    refaireI = nullptr;
    plusLongueI = -1;
    revenirAuDebut();
}

void ChampTexte::revenirAuDebut()
{
    ancreI = positionI = 0;
    xVouluI = -1;
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    // A hidden field measures its text when it is next shown.
    if (isVisible())
        majBarres();
    viewport()->update();
}

void ChampTexte::liberer(std::function<std::shared_ptr<const SourceTexte>()> refaire)
{
    sourceI.reset();
    libereI = true;
    refaireI = std::move(refaire);
    plusLongueI = -1;
}

void ChampTexte::retablir() const
{
    if (!libereI)
        return;
    sourceI = refaireI();
    libereI = false;
    plusLongueI = -1;
    // The text made again may be shorter than the one the caret was in.
    auto *self = const_cast<ChampTexte *>(this);
    self->ancreI = std::min(ancreI, sourceI->taille());
    self->positionI = std::min(positionI, sourceI->taille());
}

const SourceTexte &ChampTexte::texte() const
{
    retablir();
    return *sourceI;
}

bool ChampTexte::surrogatAu(qsizetype index) const
{
    if (index <= 0 || index >= taille())
        return false;
    const QString paire = texte().extrait(index - 1, 2);
    return paire.size() == 2 && paire[0].isHighSurrogate() && paire[1].isLowSurrogate();
}

qsizetype ChampTexte::nombreDeLignes() const
{
    return texte().nombreDeLignes();
}

qsizetype ChampTexte::debutLigne(qsizetype k) const
{
    return texte().debutLigne(std::clamp<qsizetype>(k, 0, nombreDeLignes() - 1));
}

qsizetype ChampTexte::finLigne(qsizetype k) const
{
    return texte().finDepuis(debutLigne(k));
}

qsizetype ChampTexte::ligneDe(qsizetype index) const
{
    return texte().ligneDe(std::clamp<qsizetype>(index, 0, taille()));
}

qsizetype ChampTexte::longueurAffichee(qsizetype debut, qsizetype fin) const
{
    qsizetype longueur = std::min(fin - debut, kCaracteresAffiches);
    // Never half of a surrogate pair.
    if (longueur < fin - debut && longueur > 0 && surrogatAu(debut + longueur))
        --longueur;
    return longueur;
}

QString ChampTexte::ligneAffichee(qsizetype k) const
{
    if (k < 0 || k >= nombreDeLignes())
        return QString();
    const qsizetype debut = debutLigne(k);
    return texte().extrait(debut, longueurAffichee(debut, texte().finDepuis(debut)));
}

std::unique_ptr<QTextLayout> ChampTexte::mettreEnPage(qsizetype k) const
{
    return mettreEnPage(ligneAffichee(k));
}

std::unique_ptr<QTextLayout> ChampTexte::mettreEnPage(const QString &ligne) const
{
    auto layout = std::make_unique<QTextLayout>(ligne, font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setLineWidth(INT_MAX / 4);
    layout->endLayout();
    return layout;
}

int ChampTexte::xDeLaColonne(qsizetype k, qsizetype colonne) const
{
    const auto layout = mettreEnPage(k);
    const QTextLine line = layout->lineAt(0);
    if (!line.isValid())
        return 0;
    return int(line.cursorToX(int(std::min(colonne, qsizetype(layout->text().size())))));
}

qsizetype ChampTexte::colonneAuX(qsizetype k, int x) const
{
    const auto layout = mettreEnPage(k);
    const QTextLine line = layout->lineAt(0);
    if (!line.isValid())
        return 0;
    return line.xToCursor(x - kMarge + horizontalScrollBar()->value());
}

int ChampTexte::hauteurLigne() const
{
    return std::max(1, fontMetrics().lineSpacing());
}

int ChampTexte::lignesVisibles() const
{
    return std::max(1, (viewport()->height() - kMarge) / hauteurLigne());
}

void ChampTexte::majBarres()
{
    const qsizetype lignes = nombreDeLignes();
    QScrollBar *v = verticalScrollBar();
    v->setSingleStep(1);
    v->setPageStep(lignesVisibles());
    v->setRange(0, int(std::min<qsizetype>(std::max<qsizetype>(0, lignes - lignesVisibles()), INT_MAX)));
    // The widest line is estimated from its characters: measuring every line would cost the
    // whole text.
    if (plusLongueI < 0)
        plusLongueI = texte().plusLongueLigne(kCaracteresAffiches);
    const int largeur = int(plusLongueI) * fontMetrics().averageCharWidth() + 2 * kMarge;
    QScrollBar *h = horizontalScrollBar();
    h->setSingleStep(fontMetrics().averageCharWidth() * 4);
    h->setPageStep(viewport()->width());
    h->setRange(0, std::max(0, largeur - viewport()->width()));
}

void ChampTexte::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (isVisible())
        majBarres();
}

void ChampTexte::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    retablir();
    majBarres();
}

void ChampTexte::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange && isVisible())
        majBarres();
}

// The frame, and the focus ring over it while the field has the keyboard.
bool ChampTexte::event(QEvent *event)
{
    const bool fait = QAbstractScrollArea::event(event);
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    return fait;
}

void ChampTexte::focusInEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusInEvent(event);
    update();
    viewport()->update();
}

void ChampTexte::focusOutEvent(QFocusEvent *event)
{
    QAbstractScrollArea::focusOutEvent(event);
    update();
    viewport()->update();
}

void ChampTexte::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QPalette &pal = palette();
    p.setPen(pal.color(QPalette::Text));
    const int h = hauteurLigne();
    const qsizetype premiere = verticalScrollBar()->value();
    const qsizetype fin = std::min(nombreDeLignes(), premiere + lignesVisibles() + 1);
    const int x = kMarge - horizontalScrollBar()->value();
    const qsizetype selDebut = std::min(ancreI, positionI);
    const qsizetype selFin = std::max(ancreI, positionI);
    QTextCharFormat choisi;
    choisi.setBackground(pal.brush(QPalette::Highlight));
    choisi.setForeground(pal.brush(QPalette::HighlightedText));
    // Line after line, each read once: a line begins after the end of the one before.
    qsizetype debut = debutLigne(premiere);
    for (qsizetype k = premiere; k < fin; ++k) {
        const QPointF coin(x, kMarge + int(k - premiere) * h);
        const qsizetype finK = texte().finDepuis(debut);
        const auto layout = mettreEnPage(texte().extrait(debut, longueurAffichee(debut, finK)));
        const qsizetype montre = layout->text().size();
        QList<QTextLayout::FormatRange> selections;
        if (selFin > debut && selDebut <= finK) {
            const qsizetype a = std::max(selDebut, debut) - debut;
            const qsizetype b = std::min(selFin, debut + montre) - debut;
            if (b > a)
                selections.append({int(a), int(b - a), choisi});
            // The line end is selected too: a space's width after the line shows it.
            if (selFin > finK && finK < taille()) {
                const qreal apres = layout->lineAt(0).naturalTextWidth();
                p.fillRect(QRectF(coin.x() + apres, coin.y(), fontMetrics().horizontalAdvance(u' '), h),
                           pal.brush(QPalette::Highlight));
            }
        }
        layout->draw(&p, coin, selections);
        if (hasFocus() && positionI >= debut && positionI <= finK)
            layout->drawCursor(&p, coin, int(std::min(positionI - debut, montre)), 1);
        debut = finK + 1;
    }
}

QRect ChampTexte::rectangleDuCurseur() const
{
    const qsizetype k = ligneDe(positionI);
    const qsizetype premiere = verticalScrollBar()->value();
    if (k < premiere || k > premiere + lignesVisibles())
        return QRect();
    const int x = kMarge - horizontalScrollBar()->value() + xDeLaColonne(k, positionI - debutLigne(k));
    return QRect(x, kMarge + int(k - premiere) * hauteurLigne(), 1, hauteurLigne());
}

qsizetype ChampTexte::indexAuPoint(QPoint point) const
{
    const int y = point.y() - kMarge;
    const qsizetype ligne = verticalScrollBar()->value() + (y < 0 ? -1 - (-1 - y) / hauteurLigne() : y / hauteurLigne());
    const qsizetype k = std::clamp<qsizetype>(ligne, 0, nombreDeLignes() - 1);
    return debutLigne(k) + colonneAuX(k, point.x());
}

void ChampTexte::setSelection(qsizetype ancre, qsizetype position)
{
    retablir();
    ancreI = std::clamp<qsizetype>(ancre, 0, taille());
    if (surrogatAu(ancreI))
        --ancreI;
    deplacer(position, true);
}

QString ChampTexte::texteSelectionne() const
{
    const qsizetype a = std::min(ancreI, positionI);
    return texte().extrait(a, std::max(ancreI, positionI) - a);
}

void ChampTexte::selectAll()
{
    ancreI = 0;
    positionI = taille();
    viewport()->update();
    copierDansLaSelectionDuSysteme();
}

void ChampTexte::copier(QClipboard::Mode mode) const
{
    retablir();
    const qsizetype a = std::min(ancreI, positionI);
    const qsizetype n = std::max(ancreI, positionI) - a;
    if (n <= kCopieImmediate)
        QApplication::clipboard()->setText(texte().extrait(a, n), mode);
    else
        QApplication::clipboard()->setMimeData(new MimeSelection(sourceI, a, n), mode);
}

void ChampTexte::copy()
{
    if (aUneSelection())
        copier(QClipboard::Clipboard);
}

void ChampTexte::copierDansLaSelectionDuSysteme() const
{
    if (aUneSelection() && QApplication::clipboard()->supportsSelection())
        copier(QClipboard::Selection);
}

void ChampTexte::deplacer(qsizetype position, bool garderAncre, bool garderX)
{
    position = std::clamp<qsizetype>(position, 0, taille());
    if (surrogatAu(position))
        --position;
    positionI = position;
    if (!garderAncre)
        ancreI = positionI;
    if (!garderX)
        xVouluI = -1;
    rendreVisible();
    viewport()->update();
}

void ChampTexte::deplacerDeLignes(qsizetype lignes, bool garderAncre)
{
    const qsizetype k = ligneDe(positionI);
    if (xVouluI < 0)
        xVouluI = xDeLaColonne(k, positionI - debutLigne(k));
    const qsizetype cible = k + lignes;
    // Up from the first line goes to the start of the text, down from the last to its end.
    if (cible < 0 || cible >= nombreDeLignes()) {
        deplacer(cible < 0 ? 0 : taille(), garderAncre);
        return;
    }
    const auto layout = mettreEnPage(cible);
    const QTextLine line = layout->lineAt(0);
    deplacer(debutLigne(cible) + (line.isValid() ? line.xToCursor(xVouluI) : 0), garderAncre, true);
}

qsizetype ChampTexte::caracterePrecedent(qsizetype index) const
{
    if (index <= 0)
        return 0;
    return surrogatAu(index - 1) ? index - 2 : index - 1;
}

qsizetype ChampTexte::caractereSuivant(qsizetype index) const
{
    if (index >= taille())
        return taille();
    return surrogatAu(index + 1) ? index + 2 : index + 1;
}

qsizetype ChampTexte::motSuivant(qsizetype index) const
{
    const qsizetype k = ligneDe(index);
    const qsizetype debut = debutLigne(k);
    const qsizetype fin = finLigne(k);
    if (index >= fin)
        return caractereSuivant(index);
    const QString ligne = ligneAffichee(k);
    if (index - debut >= ligne.size())
        return fin; // in the part of a long line that is not shown
    QTextBoundaryFinder mots(QTextBoundaryFinder::Word, ligne);
    mots.setPosition(int(index - debut));
    for (qsizetype p = mots.toNextBoundary(); p >= 0; p = mots.toNextBoundary()) {
        if (p >= ligne.size())
            break;
        if (mots.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem))
            return debut + p;
    }
    return ligne.size() < fin - debut ? debut + ligne.size() : fin;
}

qsizetype ChampTexte::motPrecedent(qsizetype index) const
{
    const qsizetype k = ligneDe(index);
    const qsizetype debut = debutLigne(k);
    if (index <= debut)
        return caracterePrecedent(index);
    const QString ligne = ligneAffichee(k);
    QTextBoundaryFinder mots(QTextBoundaryFinder::Word, ligne);
    mots.setPosition(int(std::min(index - debut, qsizetype(ligne.size()))));
    for (qsizetype p = mots.toPreviousBoundary(); p > 0; p = mots.toPreviousBoundary()) {
        if (mots.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem))
            return debut + p;
    }
    return debut;
}

void ChampTexte::rendreVisible()
{
    if (!isVisible())
        return;
    const qsizetype k = ligneDe(positionI);
    QScrollBar *v = verticalScrollBar();
    const qsizetype visibles = lignesVisibles();
    if (k < v->value())
        v->setValue(int(k));
    else if (k >= v->value() + visibles)
        v->setValue(int(k - visibles + 1));
    const int x = xDeLaColonne(k, positionI - debutLigne(k));
    QScrollBar *h = horizontalScrollBar();
    const int largeur = std::max(1, viewport()->width() - 2 * kMarge);
    if (x < h->value())
        h->setValue(x);
    else if (x > h->value() + largeur)
        h->setValue(x - largeur);
}

void ChampTexte::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    glisseI = true;
    deplacer(indexAuPoint(event->position().toPoint()), event->modifiers().testFlag(Qt::ShiftModifier));
}

void ChampTexte::mouseMoveEvent(QMouseEvent *event)
{
    if (!glisseI || !event->buttons().testFlag(Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(event);
        return;
    }
    deplacer(indexAuPoint(event->position().toPoint()), true);
}

void ChampTexte::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && glisseI) {
        glisseI = false;
        copierDansLaSelectionDuSysteme();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void ChampTexte::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    const qsizetype index = indexAuPoint(event->position().toPoint());
    const qsizetype k = ligneDe(index);
    const qsizetype debut = debutLigne(k);
    const QString ligne = ligneAffichee(k);
    const int colonne = int(std::min(index - debut, qsizetype(ligne.size())));
    QTextBoundaryFinder mots(QTextBoundaryFinder::Word, ligne);
    mots.setPosition(colonne);
    // The word under the pointer; at the end of a line, the word before it.
    qsizetype a = colonne;
    qsizetype b = colonne;
    if (colonne >= ligne.size() || !mots.isAtBoundary()
        || !mots.boundaryReasons().testFlag(QTextBoundaryFinder::StartOfItem))
        a = std::max<qsizetype>(0, mots.toPreviousBoundary());
    mots.setPosition(colonne);
    if (colonne < ligne.size())
        b = mots.toNextBoundary();
    if (b < 0)
        b = ligne.size();
    glisseI = false;
    setSelection(debut + a, debut + b);
    copierDansLaSelectionDuSysteme();
}

QMenu *ChampTexte::creerMenuContextuel()
{
    auto *menu = new QMenu(this);
    QAction *copier = menu->addAction(Localizables::Loc_Copier(), this, &ChampTexte::copy);
    copier->setObjectName(QStringLiteral("copier"));
    copier->setShortcut(QKeySequence::Copy);
    copier->setEnabled(aUneSelection());
    QAction *tout = menu->addAction(Localizables::Loc_ToutSelectionner(), this, &ChampTexte::selectAll);
    tout->setObjectName(QStringLiteral("toutSelectionner"));
    tout->setShortcut(QKeySequence::SelectAll);
    return menu;
}

void ChampTexte::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = creerMenuContextuel();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void ChampTexte::keyPressEvent(QKeyEvent *event)
{
    using K = QKeySequence;
    struct Deplacement {
        K::StandardKey deplacer;
        K::StandardKey choisir;
        std::function<void(bool)> faire;
    };
    const qsizetype page = lignesVisibles();
    const Deplacement deplacements[] = {
        {K::MoveToNextChar, K::SelectNextChar, [this](bool s) { deplacer(caractereSuivant(positionI), s); }},
        {K::MoveToPreviousChar, K::SelectPreviousChar,
         [this](bool s) { deplacer(caracterePrecedent(positionI), s); }},
        {K::MoveToNextWord, K::SelectNextWord, [this](bool s) { deplacer(motSuivant(positionI), s); }},
        {K::MoveToPreviousWord, K::SelectPreviousWord, [this](bool s) { deplacer(motPrecedent(positionI), s); }},
        {K::MoveToNextLine, K::SelectNextLine, [this](bool s) { deplacerDeLignes(1, s); }},
        {K::MoveToPreviousLine, K::SelectPreviousLine, [this](bool s) { deplacerDeLignes(-1, s); }},
        {K::MoveToNextPage, K::SelectNextPage, [this, page](bool s) {
             verticalScrollBar()->setValue(int(verticalScrollBar()->value() + page));
             deplacerDeLignes(page, s);
         }},
        {K::MoveToPreviousPage, K::SelectPreviousPage, [this, page](bool s) {
             verticalScrollBar()->setValue(int(verticalScrollBar()->value() - page));
             deplacerDeLignes(-page, s);
         }},
        {K::MoveToStartOfLine, K::SelectStartOfLine, [this](bool s) { deplacer(debutLigne(ligneDe(positionI)), s); }},
        {K::MoveToEndOfLine, K::SelectEndOfLine, [this](bool s) { deplacer(finLigne(ligneDe(positionI)), s); }},
        {K::MoveToStartOfBlock, K::SelectStartOfBlock, [this](bool s) { deplacer(debutLigne(ligneDe(positionI)), s); }},
        {K::MoveToEndOfBlock, K::SelectEndOfBlock, [this](bool s) { deplacer(finLigne(ligneDe(positionI)), s); }},
        {K::MoveToStartOfDocument, K::SelectStartOfDocument, [this](bool s) { deplacer(0, s); }},
        {K::MoveToEndOfDocument, K::SelectEndOfDocument, [this](bool s) { deplacer(taille(), s); }},
    };
    if (event->matches(K::SelectAll)) {
        selectAll();
        return;
    }
    if (event->matches(K::Copy)) {
        copy();
        return;
    }
    for (const Deplacement &d : deplacements) {
        const bool choisir = event->matches(d.choisir);
        if (choisir || event->matches(d.deplacer)) {
            retablir();
            d.faire(choisir);
            if (choisir)
                copierDansLaSelectionDuSysteme();
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}
