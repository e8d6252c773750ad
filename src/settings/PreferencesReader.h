#pragma once

#include "settings/SavableEntity.h"

#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <cstdint>
#include <optional>

class QIODevice;

// Reads the preferences file element by element and hands each finished "globale" record
// to Globales::interpreterGlobale. The file is outside input: a malformed or truncated
// document stops the reading, and the records finished before the fault stay applied.
class PreferencesReader
{
public:
    PreferencesReader() = default;

    // Answers whether the whole document was read without a fault.
    bool parse(QIODevice *device);
    QString errorString() const { return m_xml.errorString(); }

private:
    void Event_StartElement(const QString &name);
    void Event_EndElement();
    void Event_Characters(const QString &text);
    void endOfLeaf(const QString &name);

    QXmlStreamReader m_xml;
    QStringList arbre;
    QString currentText;
    std::optional<SavableEntity> currentGlobale;
    int32_t currentRank = 0;
    QString currentOneValue;
};
