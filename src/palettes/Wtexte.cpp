#include "palettes/Wtexte.h"

#include "model/Localizables.h"
#include "palettes/ChampTexte.h"
#include "palettes/SourceTableau.h"
#include "palettes/WindowPlaces.h"
#include "table/TexteSubRip.h"
#include "table/Wtableau.h"

#include <QEvent>
#include <QLabel>

namespace {
constexpr int kWidth = 471;
constexpr int kHeight = 304;
} // namespace

Wtexte::Wtexte()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowTitle(Localizables::Loc_Texte());
    setMinimumSize(64, 64);

    EFst = new ChampTexte(this);
    QPalette colours = EFst->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    EFst->setPalette(colours);

    StaticText1 = new QLabel(Localizables::Loc_VoirSeulement(), this);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = StaticText1->font();
    small.setPixelSize(10);
    StaticText1->setFont(small);
    QPalette black = StaticText1->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    StaticText1->setPalette(black);

    resize(kWidth, kHeight);
}

// The field keeps the text itself and lays out only the lines in view.
QString Wtexte::texte() const
{
    return EFst->toPlainText();
}

void Wtexte::setTexte(const QString &texte)
{
    EFst->setPlainText(texte);
    duTableauI = false;
    libererSiPossible();
}

void Wtexte::setTexteDuTableau()
{
    if (isVisible()) {
        EFst->setSource(sourceDuTableau());
    } else {
        EFst->setPlainText(QString());
    }
    duTableauI = true;
    libererSiPossible();
}

void Wtexte::setTexteAutre(const QString &texte)
{
    EFst->setPlainText(texte);
    duTableauI = false;
}

std::shared_ptr<const SourceTexte> Wtexte::sourceDuTableau()
{
    changementsI = ModeleTableau::changements();
    return std::make_shared<SourceTableau>(Wtableau::instance()->LBst->modele()->toutesLesLignes());
}

void Wtexte::libererSiPossible()
{
    if (isVisible() || EFst->estLibere() || !Wtableau::existing())
        return;
    if (!duTableauI) {
        const ModeleTableau *m = Wtableau::instance()->LBst->modele();
        if (!TexteSubRip::estLeTexteDe(EFst->toPlainText(), m->toutesLesLignes()))
            return;
        changementsI = ModeleTableau::changements();
        duTableauI = true;
    }
    // Shown again after a change of the table, the window shows the table's text as it is
    // then, as its activation does.
    EFst->liberer([this] { return sourceDuTableau(); });
}

void Wtexte::Event_Activate()
{
    // The field holds the table's text of this very state (made when the window was shown, for
    // one): setting it again would only bring the view back to the top.
    if (duTableauI && !EFst->estLibere() && changementsI == ModeleTableau::changements())
        EFst->revenirAuDebut();
    else
        setTexteDuTableau();
}

void Wtexte::Event_Moved() { WindowPlaces::recordMove(this, Globales::PlaceWtexte); }

void Wtexte::Event_Resized() { WindowPlaces::recordSize(this, Globales::PlaceWtexte + 2, true); }

void Wtexte::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void Wtexte::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    libererSiPossible();
}

void Wtexte::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}

// The field keeps its margins (0 left and right, 4 above, 30 below); the note stands under
// it against the bottom edge, 7 from the left and 20 from the right.
void Wtexte::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    EFst->setGeometry(0, 4, width(), height() - 34);
    StaticText1->setGeometry(7, height() - 28, width() - 27, 28);
    if (WindowPlaces::byUser(event, this))
        Event_Resized();
}
