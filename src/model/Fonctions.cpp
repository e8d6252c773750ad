/*
 * Both replace functions turn their 1-based start into an index into the UTF-16 text, then share
 * one search that changes only the first hit at or after that index. ReplaceInOrder fills numbered
 * placeholders one index at a time.
 */
#include "model/Fonctions.h"

#include "platform/Text.h"

namespace Fonctions {

namespace {

QString replaceFrom(const QString &source, const QString &find, const QString &replacement,
                    qsizetype from, Qt::CaseSensitivity cs)
{
    // An empty find would match at every index, so it returns the source as it is.
    if (find.isEmpty())
        return source;
    const qsizetype at = cs == Qt::CaseInsensitive ? Text::indexOfIgnoringCase(source, find, from)
                                                   : source.indexOf(find, from, Qt::CaseSensitive);
    if (at < 0)
        return source;
    // The source is copied before replace, so the caller's string is untouched; for example
    // "abcabc", find "bc" from index 2, replacement "X" gives "abcaX".
    return QString(source).replace(at, find.size(), replacement);
}

} // namespace

QString Replace(const QString &source, const QString &find, const QString &replacement, int32_t start)
{
    return replaceFrom(source, find, replacement, Text::indexFromPosition(source, start),
                       Qt::CaseInsensitive);
}

QString ReplaceB(const QString &source, const QString &find, const QString &replacement, int32_t start)
{
    return replaceFrom(source, find, replacement, Text::indexFromBytePosition(source, start),
                       Qt::CaseSensitive);
}

QString ReplaceInOrder(const QString &templ, const QStringList &values)
{
    QString text = templ;
    // Each pass searches the text as earlier passes left it, so a value holding "<2>" is filled
    // when i reaches 2.
    for (qsizetype i = 0; i < values.size(); ++i)
        text.replace(u'<' + QString::number(i) + u'>', values[i]);
    return text;
}

} // namespace Fonctions
