#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Text helpers for replacing one hit of a search and for filling message placeholders.
namespace Fonctions {

// Replaces the first occurrence of `find` that begins at or after the 1-based character
// `start` (characters are code points) by `replacement`, ignoring letter case; the text before
// `start` is never touched. Case is ignored by the rule of Text::indexOfIgnoringCase (simple
// Unicode case folding, one character for one), the rule of every search that ignores case.
// No occurrence, a start past the end, or an empty `find` give the source unchanged; a start
// below 1 counts as 1.
QString Replace(const QString &source, const QString &find, const QString &replacement, int32_t start);

// The same with `start` a 1-based byte position in the UTF-8 form of the source and a match
// that respects case. A byte position inside a character moves on to the next character, so
// no character is ever split, lost or repeated.
QString ReplaceB(const QString &source, const QString &find, const QString &replacement, int32_t start);

// Fills the placeholders "<0>", "<1>", ... of a message: for each index in increasing order,
// every "<index>" of the text so far becomes values[index]. A value may hold a placeholder of
// a later index, which a later step then fills; placeholders beyond the values stay.
QString ReplaceInOrder(const QString &templ, const QStringList &values);

} // namespace Fonctions
