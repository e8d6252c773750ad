/*
 * Builds and runs the encoding question. The bytes come either from reading the file in the first
 * constructor or from the caller. build lays out the controls, registers the window and fills the
 * menu with the platform's encodings, selecting the proposed one. Every change of row decodes the
 * start of the bytes again into the preview. OK writes the choice and the ask-again flag to
 * Globales and accepts, and the window leaves WindowRegistry when it is destroyed.
 */
#include "settings/Wencodage.h"

#include "model/Localizables.h"
#include "model/MessagesFichiers.h"
#include "platform/Encodings.h"
#include "platform/Files.h"
#include "platform/gui/Controls.h"
#include "platform/gui/SystemServices.h"
#include "platform/gui/WindowRegistry.h"
#include "settings/Globales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int LayoutWidth = 338;
constexpr int LayoutHeight = 351;

} // namespace

Wencodage::Wencodage(const QString &file, QWidget *parent)
    : QDialog(parent), ftr(file)
{
    if (!ftr.isEmpty()) {
        // A file that cannot be read previews as nothing; one that is not a regular file is
        // not waited for, and named.
        Files::Echec echec;
        // Only a file that is not a regular file gets a message; other read failures stay silent.
        if (Files::lire(ftr, m_bytes, &echec) == Files::Lecture::PasOrdinaire) {
            if (SystemServices *services = SystemServices::instance())
                services->messageBox(MessagesFichiers::lecture(ftr, echec));
        }
    }
    build();
}

Wencodage::Wencodage(const QString &file, const QByteArray &bytes, QWidget *parent)
    : QDialog(parent), ftr(file), m_bytes(bytes)
{
    build();
}

void Wencodage::build()
{
    setWindowTitle(Localizables::Loc_ChoixEncodage());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setModal(true);
    resize(LayoutWidth, LayoutHeight);
    setMinimumSize(64, 64);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    // The controls exist before placeControls, which sets the geometry of each of them.
    createControls();
    placeControls();
    WindowRegistry::add(this);

    // The file's own encoding when its bytes tell it, else the last answer.
    const int chosen = fillEncodingMenu(PMencodages, Encodings::proposed(m_bytes, Globales::Glo_MasterEncoding));
    connect(PMencodages, &QComboBox::currentIndexChanged, this, &Wencodage::PMencodages_Change);
    connect(PushButton1, &QPushButton::clicked, this, &Wencodage::PushButton1_Action);
    showPreview(Encodings::at(chosen));
}

Wencodage::~Wencodage()
{
    WindowRegistry::remove(this);
}

void Wencodage::createControls()
{
    PMencodages = new QComboBox(this);
    EFpreview = new QPlainTextEdit(this);
    EFpreview->setReadOnly(true);
    EFpreview->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette preview = EFpreview->palette();
    preview.setColor(QPalette::Base, Qt::white);
    preview.setColor(QPalette::Text, Qt::black);
    EFpreview->setPalette(preview);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setDefault(true);
    StaticText1 = whiteLabel(Localizables::Loc_MerciChoixEncodage(), this);
    StaticText3 = whiteLabel(Localizables::Loc_PlusDemander(), this);
    CBplusdemander = new QCheckBox(this);
    setTabOrder(PMencodages, EFpreview);
    setTabOrder(EFpreview, PushButton1);
    setTabOrder(PushButton1, CBplusdemander);
}

void Wencodage::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

// Controls keep their distances to the sides they are locked to.
void Wencodage::placeControls()
{
    // For example at 438 × 451 both differences are 100: the preview is 398 × 306, the menu stands
    // at y 363 and OK at (338, 411), while the title label stays put.
    const int dw = width() - LayoutWidth;
    const int dh = height() - LayoutHeight;
    PMencodages->setGeometry(20, 263 + dh, 298 + dw, 20);
    EFpreview->setGeometry(20, 38, 298 + dw, 206 + dh);
    PushButton1->setGeometry(238 + dw, 311 + dh, 80, 20);
    StaticText1->setGeometry(20, 6, 272, 20);
    StaticText3->setGeometry(41, 295 + dh, 153, 20);
    CBplusdemander->setGeometry(20, 295 + dh, 20, 20);
}

void Wencodage::showPreview(const TextEncoding &encoding)
{
    // Without a file the preview is left as it is and only a message is shown.
    if (ftr.isEmpty()) {
        if (SystemServices *services = SystemServices::instance())
            services->messageBox(QStringLiteral("Fichier non spécifié"));
        return;
    }
    // Another encoding than a byte-order mark's reads the bytes after the mark, as the file
    // will be read.
    EFpreview->setPlainText(encoding.decodeBeginning(encoding.withoutForeignMark(m_bytes), PreviewBytes));
}

void Wencodage::PMencodages_Change()
{
    showPreview(Encodings::at(PMencodages->currentIndex()));
}

void Wencodage::PushButton1_Action()
{
    // The menu's row is the index into Encodings, as fillEncodingMenu adds the encodings in order.
    Globales::Glo_MasterEncoding = Encodings::at(PMencodages->currentIndex());
    Globales::Glo_AskEncodingAtEachLaunch = !CBplusdemander->isChecked();
    if (CBplusdemander->isChecked()) {
        if (SystemServices *services = SystemServices::instance())
            services->messageBox(Localizables::Loc_EncodingsChangeMind());
    }
    accept();
}

int Wencodage::fillEncodingMenu(QComboBox *menu, const TextEncoding &selected)
{
    int chosen = 0;
    for (int i = 0; i < Encodings::count(); ++i) {
        menu->addItem(Encodings::caption(i));
        // With equal entries the last one wins; for example a selected encoding found at entries 2
        // and 5 selects row 5.
        if (Encodings::at(i) == selected)
            chosen = i;
    }
    menu->setCurrentIndex(chosen);
    return chosen;
}
