#include "settings/Wpreferences.h"

#include "platform/Encodings.h"
#include "platform/Numbers.h"
#include "platform/gui/SystemServices.h"
#include "settings/FramerateText.h"
#include "settings/Globales.h"
#include "settings/TBpreferences.h"
#include "settings/Wencodage.h"
#include "shell/App.h"
#include "table/Wtableau.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

void Wpreferences::Event_Open()
{
    using G = Globales;
    EFdureemaxdeuxlignes->setText(G::Glo_DureeMaxDeuxLignes.tag());
    EFdureemaxuneligne->setText(G::Glo_DureeMaxUneLignes.tag());
    EFdureemindeuxlignes->setText(G::Glo_DureeMinDeuxLignes.tag());
    EFdureeminuneligne->setText(G::Glo_DureeMinUneLignes.tag());
    EFespacementmin->setText(G::Glo_EspacementMinimum.tag());
    EFnbcarmaxparligne->setText(QString::number(G::Glo_NombreMaximumDeCaracteresParLigne));
    EFnbcarminparligne->setText(QString::number(G::Glo_NombreMinimumDeCaracteresParLigne));
    CBactiver->setChecked(G::Glo_ActiverContraintes);
    CBaskEncodingAtEachLaunch->setChecked(G::Glo_AskEncodingAtEachLaunch);
    CBXframerate->setEditText(FramerateText::text(G::Glo_MasterFPS));
    CBaskFramerateAtEachLaunch->setChecked(G::Glo_AskFramerateAtEachLaunch);
}

void Wpreferences::PMencodages_Open()
{
    PMencodages->clear();
    Wencodage::fillEncodingMenu(PMencodages, Globales::Glo_MasterEncoding);
}

void Wpreferences::TBpreferences1_Action(QAction *button)
{
    const QString name = button ? button->objectName() : QString();
    if (name == QLatin1String("TIconstraints"))
        PPsection->setCurrentIndex(0);
    else if (name == QLatin1String("TIencodages"))
        PPsection->setCurrentIndex(1);
    else if (name == QLatin1String("TItiming"))
        PPsection->setCurrentIndex(2);
}

void Wpreferences::PPsection_Change()
{
    PBdefaut->setVisible(PPsection->currentIndex() == 0);
}

void Wpreferences::PBdefaut_Action()
{
    EFdureemaxdeuxlignes->setText(QStringLiteral("00:00:06,000"));
    EFdureemindeuxlignes->setText(QStringLiteral("00:00:01,500"));
    EFdureemaxuneligne->setText(QStringLiteral("00:00:03,500"));
    EFdureeminuneligne->setText(QStringLiteral("00:00:01,500"));
    EFespacementmin->setText(QStringLiteral("00:00:00,250"));
    EFnbcarmaxparligne->setText(QStringLiteral("37"));
    EFnbcarminparligne->setText(QStringLiteral("3"));
    CBactiver->setChecked(true);
}

void Wpreferences::PBok_Action()
{
    using G = Globales;
    // A frame rate that is no positive number would leave frame-based subtitles without
    // times, and a duration that is no valid time text ("1,5") would be stored as another
    // time: either is refused, and the dialog stays open on its page with the field ready to
    // be corrected. An empty duration is a zero time.
    const auto refuser = [this](QAction *page, int index, QWidget *champ) {
        if (SystemServices *services = SystemServices::instance())
            services->beep();
        page->setChecked(true);
        PPsection->setCurrentIndex(index);
        champ->setFocus();
    };
    double rate = 0.0;
    if (!FramerateText::read(CBXframerate->currentText(), &rate)) {
        refuser(TBpreferences1->TItiming, 2, CBXframerate);
        return;
    }
    for (QLineEdit *champ : {EFdureemaxdeuxlignes, EFdureemaxuneligne, EFdureemindeuxlignes,
                             EFdureeminuneligne, EFespacementmin}) {
        if (!champ->text().isEmpty() && !FTime::isValidText(champ->text())) {
            refuser(TBpreferences1->TIconstraints, 0, champ);
            champ->selectAll();
            return;
        }
    }
    G::Glo_DureeMaxDeuxLignes = FTime(EFdureemaxdeuxlignes->text());
    G::Glo_DureeMaxUneLignes = FTime(EFdureemaxuneligne->text());
    G::Glo_DureeMinDeuxLignes = FTime(EFdureemindeuxlignes->text());
    G::Glo_DureeMinUneLignes = FTime(EFdureeminuneligne->text());
    G::Glo_EspacementMinimum = FTime(EFespacementmin->text());
    G::Glo_NombreMaximumDeCaracteresParLigne = Numbers::toInt32(Numbers::Val(EFnbcarmaxparligne->text()));
    G::Glo_NombreMinimumDeCaracteresParLigne = Numbers::toInt32(Numbers::Val(EFnbcarminparligne->text()));
    G::Glo_ActiverContraintes = CBactiver->isChecked();
    G::Glo_AskEncodingAtEachLaunch = CBaskEncodingAtEachLaunch->isChecked();
    G::Glo_MasterFPS = rate;
    G::Glo_AskFramerateAtEachLaunch = CBaskFramerateAtEachLaunch->isChecked();
    // An encoding chosen here is also the one the open subtitles are saved in from now on;
    // the menu left as it was changes neither.
    const TextEncoding encodage = Encodings::at(PMencodages->currentIndex());
    if (!(encodage == G::Glo_MasterEncoding)) {
        G::Glo_MasterEncoding = encodage;
        if (App *app = App::instance())
            app->setEncodageDesSousTitres(encodage);
    }
    // The table's colours follow the rules and whether they are on.
    if (Wtableau *table = Wtableau::existing())
        table->LBst->modele()->couleursChangees();
    if (!G::Glo_ActiverContraintes) {
        // The remarks windows of the table and of the editor, whether shown or not.
        for (const char *name : {"Wremarques", "Wremarques2"}) {
            for (QWidget *window : WindowRegistry::windows()) {
                if (qstrcmp(window->metaObject()->className(), name) == 0)
                    window->close();
            }
        }
    }
    close();
}

void Wpreferences::PBannuler_Action()
{
    close();
}

bool Wpreferences::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && watched->objectName() == QLatin1String("captionAskFramerate"))
        CBaskFramerateAtEachLaunch->toggle();
    return QDialog::eventFilter(watched, event);
}
