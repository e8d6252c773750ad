#include "settings/Globales.h"

#include "model/MessagesFichiers.h"
#include "platform/Encodings.h"
#include "platform/Files.h"
#include "platform/FileWriting.h"
#include "platform/Paths.h"
#include "platform/gui/SystemServices.h"
#include "settings/PreferencesReader.h"
#include "settings/SavableEntity.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QXmlStreamWriter>

#include <functional>

bool Globales::Glo_ActiverContraintes = false;
FTime Globales::Glo_DureeMaxDeuxLignes;
FTime Globales::Glo_DureeMaxUneLignes;
FTime Globales::Glo_DureeMinDeuxLignes;
FTime Globales::Glo_DureeMinUneLignes;
QList<int32_t> Globales::Glo_EmplacementDesFenetres;
FTime Globales::Glo_EspacementMinimum;
int32_t Globales::Glo_LancementsAvantIncitation = 0;
TextEncoding Globales::Glo_MasterEncoding;
int32_t Globales::Glo_NombreMaximumDeCaracteresParLigne = 0;
int32_t Globales::Glo_NombreMinimumDeCaracteresParLigne = 0;
bool Globales::Glo_AskEncodingAtEachLaunch = false;
double Globales::Glo_MasterFPS = 0.0;
bool Globales::Glo_AskFramerateAtEachLaunch = false;

namespace {

// Stores a record into a setting, converted to the setting's own type.
template <class T>
std::function<void(const SavableEntity &)> storeInto(T &setting)
{
    return [&setting](const SavableEntity &record) { setting = record.getValue(setting); };
}

// The settings found by name, for the preferences reader.
const QHash<QString, std::function<void(const SavableEntity &)>> &settingsByName()
{
    using G = Globales;
    static const QHash<QString, std::function<void(const SavableEntity &)>> table{
        {QStringLiteral("Glo_ActiverContraintes"), storeInto(G::Glo_ActiverContraintes)},
        {QStringLiteral("Glo_DureeMaxDeuxLignes"), storeInto(G::Glo_DureeMaxDeuxLignes)},
        {QStringLiteral("Glo_DureeMaxUneLignes"), storeInto(G::Glo_DureeMaxUneLignes)},
        {QStringLiteral("Glo_DureeMinDeuxLignes"), storeInto(G::Glo_DureeMinDeuxLignes)},
        {QStringLiteral("Glo_DureeMinUneLignes"), storeInto(G::Glo_DureeMinUneLignes)},
        {QStringLiteral("Glo_EmplacementDesFenetres"),
         [](const SavableEntity &record) {
             // The windows read entries 0 .. 38 unchecked: a short list is completed.
             QList<int32_t> list = record.getValue(G::Glo_EmplacementDesFenetres);
             const QList<int32_t> &defaults = G::defaultEmplacements();
             for (qsizetype i = list.size(); i < defaults.size(); ++i)
                 list.append(defaults.at(i));
             G::Glo_EmplacementDesFenetres = list;
         }},
        {QStringLiteral("Glo_EspacementMinimum"), storeInto(G::Glo_EspacementMinimum)},
        {QStringLiteral("Glo_LancementsAvantIncitation"), storeInto(G::Glo_LancementsAvantIncitation)},
        {QStringLiteral("Glo_MasterEncoding"),
         [](const SavableEntity &record) {
             // A name no encoding has keeps the encoding set before.
             const TextEncoding found = record.getValue(G::Glo_MasterEncoding);
             if (found.isValid())
                 G::Glo_MasterEncoding = found;
         }},
        {QStringLiteral("Glo_NombreMaximumDeCaracteresParLigne"), storeInto(G::Glo_NombreMaximumDeCaracteresParLigne)},
        {QStringLiteral("Glo_NombreMinimumDeCaracteresParLigne"), storeInto(G::Glo_NombreMinimumDeCaracteresParLigne)},
        {QStringLiteral("Glo_AskEncodingAtEachLaunch"), storeInto(G::Glo_AskEncodingAtEachLaunch)},
        {QStringLiteral("Glo_MasterFPS"), storeInto(G::Glo_MasterFPS)},
        {QStringLiteral("Glo_AskFramerateAtEachLaunch"), storeInto(G::Glo_AskFramerateAtEachLaunch)},
    };
    return table;
}

QString versionText()
{
    if (SystemServices *services = SystemServices::instance())
        return services->shortVersion();
    return QCoreApplication::applicationVersion();
}

} // namespace

QString Globales::preferencesFileName()
{
    return QStringLiteral("Préférences Quillet.xml");
}

// The first-start places, client areas drawn for a screen of 1280 x 800 under a window
// manager: each window keeps room above it for its title bar (and below a resizable one for
// its frame's handle). The palette manager's entry is the top of its boxes, under its menu
// bar. The separate players share the grouped player's corner, the current subtitle standing
// under the movie window. WindowPlaces fits these places to the screen the program starts on,
// so that none covers another when every palette is shown and the players' room holds the
// subtitles; there a movie too large for the room is shown smaller (WindowPlaces::playersCorner).
const QList<int32_t> &Globales::defaultEmplacements()
{
    static const QList<int32_t> defaults{
        48,  1,                 // Wpalettes
        117, 208,               // Wfilm
        401, 208,               // Wsoustitrecourant
        24,  208,               // Wcompteur
        392, 1,                 // Wboutons
        24,  604, 380, 352,     // Wtableau
        24,  208,               // Wregrouper
        437, 208, 684,          // Wposition
        544, 208, 108, 631,     // Wmodification
        683, 208, 110, 680,     // Wtexte
        437, 900, 167, 341,     // Winformations
        664, 1,                 // Wcalc
        24,  960, 380, 270,     // Wsearchreplace
        633, 900,               // Wcontroles
    };
    return defaults;
}

void Globales::defaultGlobales()
{
    Glo_AskEncodingAtEachLaunch = true;
    Glo_LancementsAvantIncitation = 1;
    Glo_DureeMaxDeuxLignes = FTime(QStringLiteral("00:00:06,000"));
    Glo_DureeMinDeuxLignes = FTime(QStringLiteral("00:00:01,500"));
    Glo_DureeMaxUneLignes = FTime(QStringLiteral("00:00:03,500"));
    Glo_DureeMinUneLignes = FTime(QStringLiteral("00:00:01,500"));
    Glo_EspacementMinimum = FTime(QStringLiteral("00:00:00,250"));
    Glo_NombreMaximumDeCaracteresParLigne = 37;
    Glo_NombreMinimumDeCaracteresParLigne = 3;
    Glo_ActiverContraintes = true;
    Glo_MasterEncoding = Encodings::utf8();
    Glo_MasterFPS = 24.0;
    Glo_EmplacementDesFenetres = defaultEmplacements();
}

void Globales::readGlobales()
{
    const QString path = Paths::preferencesFile(preferencesFileName());
    defaultGlobales();
    if (path.isEmpty())
        return;
    // Only a regular file is read: a FIFO or a device is unreadable, and the defaults stay.
    QByteArray octets;
    if (Files::lire(path, octets) != Files::Lecture::Lu)
        return;
    QBuffer buffer(&octets);
    buffer.open(QIODevice::ReadOnly);
    PreferencesReader reader;
    reader.parse(&buffer);
}

void Globales::interpreterGlobale(const SavableEntity &record)
{
    const auto &table = settingsByName();
    const auto found = table.constFind(record.getName());
    if (found != table.constEnd())
        found.value()(record);
}

bool Globales::writeGlobales(QString *echec)
{
    const QString path = Paths::preferencesFile(preferencesFileName());
    if (path.isEmpty())
        return false;
    QDir().mkpath(Paths::preferencesFolder());
    QByteArray octets;
    QXmlStreamWriter xml(&octets);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("preferencesquillet"));
    xml.writeTextElement(QStringLiteral("versionquillet"), versionText());
    xml.writeStartElement(QStringLiteral("globales"));
    SavableEntity(Glo_EmplacementDesFenetres, QStringLiteral("Glo_EmplacementDesFenetres")).xml(xml);
    SavableEntity(Glo_ActiverContraintes, QStringLiteral("Glo_ActiverContraintes")).xml(xml);
    SavableEntity(Glo_DureeMaxDeuxLignes, QStringLiteral("Glo_DureeMaxDeuxLignes")).xml(xml);
    SavableEntity(Glo_DureeMaxUneLignes, QStringLiteral("Glo_DureeMaxUneLignes")).xml(xml);
    SavableEntity(Glo_DureeMinDeuxLignes, QStringLiteral("Glo_DureeMinDeuxLignes")).xml(xml);
    SavableEntity(Glo_DureeMinUneLignes, QStringLiteral("Glo_DureeMinUneLignes")).xml(xml);
    SavableEntity(Glo_EspacementMinimum, QStringLiteral("Glo_EspacementMinimum")).xml(xml);
    SavableEntity(Glo_LancementsAvantIncitation, QStringLiteral("Glo_LancementsAvantIncitation")).xml(xml);
    SavableEntity(Glo_MasterEncoding, QStringLiteral("Glo_MasterEncoding")).xml(xml);
    SavableEntity(Glo_NombreMaximumDeCaracteresParLigne, QStringLiteral("Glo_NombreMaximumDeCaracteresParLigne")).xml(xml);
    SavableEntity(Glo_NombreMinimumDeCaracteresParLigne, QStringLiteral("Glo_NombreMinimumDeCaracteresParLigne")).xml(xml);
    SavableEntity(Glo_AskEncodingAtEachLaunch, QStringLiteral("Glo_AskEncodingAtEachLaunch")).xml(xml);
    SavableEntity(Glo_MasterFPS, QStringLiteral("Glo_MasterFPS")).xml(xml);
    SavableEntity(Glo_AskFramerateAtEachLaunch, QStringLiteral("Glo_AskFramerateAtEachLaunch")).xml(xml);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    const std::optional<Files::Echec> raison = FileWriting::write(path, octets);
    if (raison && echec)
        *echec = MessagesFichiers::ecriture(path, *raison);
    return !raison;
}
