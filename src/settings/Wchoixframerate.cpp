/*
 * Asks the frame rate of frame-based subtitles. The combo opens on the stored rate, and OK checks
 * it and stores it with the ask-again choice. demandeFramesParSeconde wraps the dialog as the
 * question the subtitle set asks when it needs a rate.
 */
#include "settings/Wchoixframerate.h"

#include "model/Localizables.h"
#include "platform/gui/Controls.h"
#include "platform/gui/SystemServices.h"
#include "settings/FramerateText.h"
#include "settings/Globales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

Wchoixframerate::Wchoixframerate()
{
    setWindowTitle(Localizables::Loc_Framerate());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setModal(true);
    resize(319, 110);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    CBXframerate = FramerateText::createCombo(this);
    CBXframerate->setGeometry(226, 13, 80, 20);
    StaticText1 = whiteLabel(Localizables::Loc_CurrentFramerate(), this);
    StaticText1->setGeometry(10, 14, 204, 20);
    CBdonotaskframerateagain = new QCheckBox(Localizables::Loc_PlusDemander(), this);
    CBdonotaskframerateagain->setGeometry(10, 46, 17, 22);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(226, 80, 80, 20);
    PushButton1->setDefault(true);
    StaticText3 = whiteLabel(Localizables::Loc_PlusDemander(), this);
    StaticText3->setGeometry(30, 47, 276, 20);
    setTabOrder(CBXframerate, CBdonotaskframerateagain);
    setTabOrder(CBdonotaskframerateagain, PushButton1);

    connect(PushButton1, &QPushButton::clicked, this, &Wchoixframerate::PushButton1_Action);
    Event_Open();
}

void Wchoixframerate::Event_Open()
{
    CBXframerate->setEditText(FramerateText::text(Globales::Glo_MasterFPS));
}

void Wchoixframerate::PushButton1_Action()
{
    SystemServices *services = SystemServices::instance();
    double rate = 0.0;
    if (!FramerateText::read(CBXframerate->currentText(), &rate)) {
        // No positive rate: frame numbers could not become times. The dialog stays open.
        if (services)
            services->beep();
        return;
    }
    Globales::Glo_MasterFPS = rate;
    // Unticked keeps the question on for the next launch; ticked turns it off.
    Globales::Glo_AskFramerateAtEachLaunch = !CBdonotaskframerateagain->isChecked();
    if (CBdonotaskframerateagain->isChecked() && services)
        services->messageBox(Localizables::Loc_FramerateChangeMind());
    // close goes through SingleDialog, which turns it into a rejection that ends exec, so exec
    // answers Rejected even after OK; the caller reads the settings, not the result.
    close();
}

EnsembleSousTitres::DemandeFramesParSeconde Wchoixframerate::demandeFramesParSeconde()
{
    // The flag is tested at each call, so once the question is switched off the stored rate is
    // answered without a dialog. A dialog closed by its close box leaves Glo_MasterFPS as it was.
    return [] {
        if (Globales::Glo_AskFramerateAtEachLaunch)
            instance()->exec();
        return Globales::Glo_MasterFPS;
    };
}
