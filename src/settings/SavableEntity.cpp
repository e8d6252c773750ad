/*
 * Converts each setting type to text and back. Every constructor fixes the type text and stores
 * the value as text, or one text per entry for a list, and xml writes that as a "globale" element.
 * The setters let PreferencesReader rebuild a record from the file, and the matching getValue
 * overload then turns the text back into the setting's type.
 */
#include "settings/SavableEntity.h"

#include "platform/Encodings.h"
#include "platform/Numbers.h"

#include <QXmlStreamWriter>

SavableEntity::SavableEntity(const TextEncoding &value, const QString &name)
    : Type(QStringLiteral("Encoding")), Name(name), Value(value.internetName())
{
}

SavableEntity::SavableEntity(const QString &value, const QString &name)
    : Type(QStringLiteral("String")), Name(name), Value(value)
{
}

SavableEntity::SavableEntity(int32_t value, const QString &name)
    : Type(QStringLiteral("Integer")), Name(name), Value(QString::number(value))
{
}

// For example {5, -2} becomes the texts "5" and "-2", which xml writes as length 2 and items of
// ranks 0 and 1.
SavableEntity::SavableEntity(const QList<int32_t> &value, const QString &name)
    : Type(QStringLiteral("IntegersList")), Name(name), isTable(true)
{
    Values.reserve(value.size());
    for (int32_t entry : value)
        Values.append(QString::number(entry));
}

SavableEntity::SavableEntity(const FTime &value, const QString &name)
    : Type(QStringLiteral("FTime")), Name(name), Value(value.tag())
{
}

SavableEntity::SavableEntity(bool value, const QString &name)
    : Type(QStringLiteral("Boolean")), Name(name), Value(value ? QStringLiteral("True") : QStringLiteral("False"))
{
}

SavableEntity::SavableEntity(double value, const QString &name)
    : Type(QStringLiteral("Double")), Name(name), Value(Numbers::Str(value))
{
}

void SavableEntity::xml(QXmlStreamWriter &writer) const
{
    writer.writeStartElement(QStringLiteral("globale"));
    writer.writeTextElement(QStringLiteral("name"), Name);
    writer.writeTextElement(QStringLiteral("type"), Type);
    // A table writes its entry count first, so on reading setLength sizes the list before
    // setOneValue fills it.
    if (!isTable) {
        writer.writeTextElement(QStringLiteral("value"), Value);
    } else {
        writer.writeTextElement(QStringLiteral("length"), QString::number(Values.size()));
        writer.writeStartElement(QStringLiteral("content"));
        for (qsizetype i = 0; i < Values.size(); ++i) {
            writer.writeStartElement(QStringLiteral("item"));
            writer.writeTextElement(QStringLiteral("rank"), QString::number(i));
            writer.writeTextElement(QStringLiteral("onevalue"), Values.at(i));
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void SavableEntity::setType(const QString &text)
{
    Type = text;
    // Any type text containing "List" marks a table, "IntegersList" among them; xml then writes
    // entries instead of the single value.
    isTable = text.contains(QStringLiteral("List"));
}

void SavableEntity::setOneValue(const QString &text, int32_t rank)
{
    // With MaxEntries 10000, rank 9999 grows the list to 10000 entries and rank 10000 is dropped,
    // so a file cannot make the list huge.
    if (rank < 0 || rank >= MaxEntries)
        return;
    if (rank >= Values.size())
        Values.resize(rank + 1);
    Values[rank] = text;
}

void SavableEntity::setLength(int32_t count)
{
    // A negative count gives an empty list; a count smaller than the entries already set cuts them
    // off.
    Values.resize(qBound(0, count, MaxEntries));
}

int32_t SavableEntity::getValue(int32_t) const
{
    return Numbers::toInt32(Numbers::Val(Value));
}

double SavableEntity::getValue(double) const
{
    return Numbers::Val(Value);
}

QString SavableEntity::getValue(const QString &) const
{
    return Value;
}

FTime SavableEntity::getValue(const FTime &) const
{
    return FTime(Value);
}

TextEncoding SavableEntity::getValue(const TextEncoding &) const
{
    return Encodings::byInternetName(Value);
}

bool SavableEntity::getValue(bool) const
{
    // Only the exact text True is true; False, an empty value or any other spelling reads as
    // false.
    return Value == QLatin1String("True");
}

QList<int32_t> SavableEntity::getValue(const QList<int32_t> &) const
{
    QList<int32_t> list;
    list.reserve(Values.size());
    for (const QString &text : Values)
        list.append(Numbers::toInt32(Numbers::Val(text)));
    return list;
}
