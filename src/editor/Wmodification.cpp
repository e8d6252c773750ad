#include "editor/Wmodification.h"

#include "editor/Cadenas.h"
#include "editor/MorphingField.h"
#include "model/Localizables.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

Wmodification::Wmodification()
{
    setWindowTitle(Localizables::Loc_EditionDUnST());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(631, 108);
    setMinimumSize(586, 108);
    createFields();
    createLabels();
    createButtons();
    connectHandlers();
}

void Wmodification::createFields()
{
    MFvaleur = new MorphingField(true, this);
    MFvaleur->setGeometry(10, 6, 358, 66);
    MFdebut = new MorphingField(false, this);
    MFdebut->setGeometry(452, 7, 98, 22);
    MFduree = new MorphingField(false, this);
    MFduree->setGeometry(452, 41, 98, 22);
    MFfin = new MorphingField(false, this);
    MFfin->setGeometry(452, 76, 98, 22);
    for (MorphingField *f : {MFvaleur, MFdebut, MFduree, MFfin})
        f->setReadOnly(true);
}

void Wmodification::createLabels()
{
    STnumero = new QLabel(this);
    STnumero->setGeometry(144, 76, 46, 20);
    STn = new QLabel(QStringLiteral("N°"), this);
    STn->setGeometry(118, 77, 24, 20);
    STn->hide();
}

void Wmodification::createButtons()
{
    CBsuivre = new QCheckBox(Localizables::Loc_SuivreFilm(), this);
    CBsuivre->setGeometry(10, 79, 96, 20);
    CBsuivre->setChecked(true);
    PBnew = new QPushButton(Localizables::Loc_Nouveau(), this);
    PBnew->setGeometry(192, 79, 176, 20);
    PBcancel = new QPushButton(Localizables::Loc_Annuler(), this);
    PBcancel->setGeometry(192, 79, 82, 20);
    PBcancel->hide();
    PBadd = new QPushButton(Localizables::Loc_Ajouter(), this);
    PBadd->setGeometry(286, 79, 82, 20);
    PBadd->hide();
    DureeLiee = new Cadenas(this);
    DureeLiee->setGeometry(556, 42, 22, 21);
}

void Wmodification::connectHandlers() {}

void Wmodification::MFvaleur_LostFocus() {}
void Wmodification::MFvaleur_MouseDown() {}
void Wmodification::MFvaleur_UserTextChange() {}
void Wmodification::MFvaleur_GotFocus() {}
void Wmodification::MFdebut_MouseDown() {}
void Wmodification::MFdebut_CodeTextChange() {}
void Wmodification::MFdebut_UserTextChange() {}
void Wmodification::MFdebut_KeyDown() {}
void Wmodification::MFduree_AnyTextChange() {}
void Wmodification::MFfin_MouseDown() {}
void Wmodification::MFfin_CodeTextChange() {}
void Wmodification::MFfin_UserTextChange() {}
void Wmodification::MFfin_KeyDown() {}
void Wmodification::BBallerDebut_Action() {}
void Wmodification::BBallerFin_Action() {}
void Wmodification::BBfixerDebut_Action() {}
void Wmodification::BBfixerFin_Action() {}
void Wmodification::CBsuivre_Action() {}
void Wmodification::PBnew_Action() {}
void Wmodification::PBcancel_Action() {}
void Wmodification::PBadd_Action() {}
void Wmodification::Event_Moved() {}
void Wmodification::Event_Resized() {}

void Wmodification::stExiste() {}

void Wmodification::stNExistePas()
{
    PBnew->setText(Localizables::Loc_Nouveau());
    STn->hide();
    for (MorphingField *f : {MFvaleur, MFdebut, MFfin})
        f->setReadOnly(true);
}

void Wmodification::edited() {}
void Wmodification::modifyStartDate(const FTime &, const FTime &, const FTime &) {}
void Wmodification::modifyEndDate(const FTime &, const FTime &, const FTime &) {}
bool Wmodification::checkFTimes() { return true; }

void Wmodification::moveEvent(QMoveEvent *event) { QWidget::moveEvent(event); }
void Wmodification::resizeEvent(QResizeEvent *event) { QWidget::resizeEvent(event); }
void Wmodification::keyPressEvent(QKeyEvent *event) { QWidget::keyPressEvent(event); }
