#pragma once

#include "model/FTime.h"
#include "platform/TextEncoding.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class QXmlStreamWriter;

// One setting on its way between the settings and its "globale" element of the
// preferences file: its name, its type text and its value text (or entry texts for a list).
class SavableEntity
{
public:
    // Lists read from the file never hold more entries than this.
    static constexpr int32_t MaxEntries = 10000;

    SavableEntity() = default;
    SavableEntity(const TextEncoding &value, const QString &name);
    SavableEntity(const QString &value, const QString &name);
    SavableEntity(const char *, const QString &) = delete; // would silently pick bool
    SavableEntity(int32_t value, const QString &name);
    SavableEntity(const QList<int32_t> &value, const QString &name);
    SavableEntity(const FTime &value, const QString &name);
    SavableEntity(bool value, const QString &name);
    SavableEntity(double value, const QString &name);

    // Writes the record's "globale" element.
    void xml(QXmlStreamWriter &writer) const;

    void setName(const QString &text) { Name = text; }
    void setType(const QString &text);
    void setValue(const QString &text) { Value = text; }
    // Entry rank becomes the text, the list growing as needed; a rank outside
    // 0 .. MaxEntries - 1 is ignored.
    void setOneValue(const QString &text, int32_t rank);
    // The list gets exactly count entries (0 .. MaxEntries).
    void setLength(int32_t count);
    QString getName() const { return Name; }

    // The value in the type of the argument, which only selects the conversion.
    int32_t getValue(int32_t) const;
    double getValue(double) const;
    QString getValue(const QString &) const;
    FTime getValue(const FTime &) const;
    TextEncoding getValue(const TextEncoding &) const; // none when no encoding has the name
    bool getValue(bool) const;
    QList<int32_t> getValue(const QList<int32_t> &) const;

private:
    QString Type;
    QString Name;
    QString Value;
    QStringList Values;
    bool isTable = false;
};
