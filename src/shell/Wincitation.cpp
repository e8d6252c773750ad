/*
 * Builds the modal donation reminder: an explanation label and three buttons on one row, with
 * "remind later" as the default button. Each button's action stores a new value in
 * Globales::Glo_LancementsAvantIncitation and closes the dialog. Donating also opens the donation
 * page, and declining first shows a message about changing one's mind.
 */
#include "shell/Wincitation.h"

#include "model/Localizables.h"
#include "platform/Text.h"
#include "platform/gui/SystemServices.h"
#include "settings/Globales.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>

using L = Localizables;

Wincitation::Wincitation()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QString());
    setModal(true);
    setFixedSize(681, 137);

    // Messages break their lines with a carriage return, which a label would show as a blank.
    STexplications = new QLabel(Text::toLineFeeds(L::Loc_ExplicationsDonation()), this);
    STexplications->setGeometry(20, 6, 641, 79);
    STexplications->setWordWrap(true);
    STexplications->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Each button gets the same row, size and no auto-default; only the left edge differs.
    auto button = [this](const QString &caption, int left) {
        auto *b = new QPushButton(caption, this);
        b->setGeometry(left, 97, 190, 20);
        b->setAutoDefault(false);
        return b;
    };
    PBdonner = button(L::Loc_FaireUnDonCourt(), 471);
    PBrapplerpustard = button(L::Loc_RappelerPlusTard(), 269);
    // Return, pressed out of habit, only puts the reminder off.
    PBrapplerpustard->setDefault(true);
    PBoublierdon = button(L::Loc_NePasDonner(), 20);
    connect(PBdonner, &QPushButton::clicked, this, &Wincitation::PBdonner_Action);
    connect(PBrapplerpustard, &QPushButton::clicked, this, &Wincitation::PBrapplerpustard_Action);
    connect(PBoublierdon, &QPushButton::clicked, this, &Wincitation::PBoublierdon_Action);
}

void Wincitation::PBdonner_Action()
{
    SystemServices::instance()->openUrl(QUrl(L::Loc_URLdon()));
    // Donating and declining both store -1, while "remind later" stores 4.
    Globales::Glo_LancementsAvantIncitation = -1;
    close();
}

void Wincitation::PBrapplerpustard_Action()
{
    Globales::Glo_LancementsAvantIncitation = 4;
    close();
}

void Wincitation::PBoublierdon_Action()
{
    // The message is shown before the countdown is stored and the reminder closes.
    SystemServices::instance()->messageBox(L::Loc_ChangerDAvisDon());
    Globales::Glo_LancementsAvantIncitation = -1;
    close();
}
