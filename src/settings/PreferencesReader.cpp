/*
 * Drives a QXmlStreamReader over the preferences file and turns its element events into
 * SavableEntity records. Start tags push their name on arbre and open a record at "globale". Text
 * accumulates in currentText, and each end tag pops a name and hands it to endOfLeaf with the text
 * gathered since.
 */
#include "settings/PreferencesReader.h"

#include "platform/Numbers.h"
#include "settings/Globales.h"

#include <QIODevice>

bool PreferencesReader::parse(QIODevice *device)
{
    m_xml.setDevice(device);
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement:
            Event_StartElement(m_xml.name().toString());
            break;
        case QXmlStreamReader::EndElement:
            Event_EndElement();
            break;
        case QXmlStreamReader::Characters:
            Event_Characters(m_xml.text().toString());
            break;
        default:
            break;
        }
    }
    return !m_xml.hasError();
}

void PreferencesReader::Event_StartElement(const QString &name)
{
    arbre.append(name);
    // Cleared at every start and end tag, so whitespace between elements never reaches a leaf's
    // text.
    currentText.clear();
    if (name == QLatin1String("globale"))
        currentGlobale.emplace();
}

void PreferencesReader::Event_Characters(const QString &text)
{
    // A leaf's text may arrive in pieces (around an entity reference): keep them all.
    currentText += text;
}

void PreferencesReader::Event_EndElement()
{
    if (!arbre.isEmpty())
        endOfLeaf(arbre.takeLast());
    currentText.clear();
}

void PreferencesReader::endOfLeaf(const QString &name)
{
    // Elements that belong to no record change nothing.
    if (name == QLatin1String("onevalue")) {
        currentOneValue = currentText;
    } else if (name == QLatin1String("rank")) {
        currentRank = Numbers::toInt32(Numbers::Val(currentText));
    } else if (!currentGlobale) {
        return;
    } else if (name == QLatin1String("name")) {
        currentGlobale->setName(currentText);
    } else if (name == QLatin1String("type")) {
        currentGlobale->setType(currentText);
    } else if (name == QLatin1String("value")) {
        currentGlobale->setValue(currentText);
    } else if (name == QLatin1String("item")) {
        // The rank and onevalue elements end inside the item and are stored before it ends; for
        // example <rank>3</rank><onevalue>12</onevalue> sets entry 3 to "12", and the list grows
        // to four entries.
        currentGlobale->setOneValue(currentOneValue, currentRank);
    } else if (name == QLatin1String("length")) {
        currentGlobale->setLength(Numbers::toInt32(Numbers::Val(currentText)));
    } else if (name == QLatin1String("globale")) {
        // The record is copied out and the slot emptied before it is applied, so elements up to
        // the next "globale" start belong to no record.
        const SavableEntity record = *currentGlobale;
        currentGlobale.reset();
        Globales::interpreterGlobale(record);
    }
}
