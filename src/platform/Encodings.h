#pragma once

#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The platform's list of available encodings: ICU's converters, those that subtitle files come
// in first, under the names users know them by, then the others by name.
namespace Encodings {

const QList<TextEncoding> &available();
int count();
TextEncoding at(int index); // none outside 0 .. count() - 1
// How the entry is shown in a list: the usual name for the common encodings, else its internet
// name. Empty outside 0 .. count() - 1.
QString caption(int index);

// The last encoding of the list whose internet name equals the text; none when none has it.
TextEncoding byInternetName(const QString &name);

// The index of the last entry equal to the encoding, -1 when none is.
int lastIndexOf(const TextEncoding &encoding);

// The encoding to propose for a file's bytes: the one its byte-order mark names; else UTF-8
// when the bytes are valid UTF-8 and hold characters of more than one byte; else `last`.
TextEncoding proposed(const QByteArray &bytes, const TextEncoding &last);

TextEncoding utf8();
TextEncoding latin1();

} // namespace Encodings
