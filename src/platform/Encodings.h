#pragma once

#include "platform/TextEncoding.h"

#include <QList>
#include <QString>

// The platform's list of available encodings: ICU's converters, in ICU's order.
namespace Encodings {

const QList<TextEncoding> &available();
int count();
TextEncoding at(int index); // none outside 0 .. count() - 1

// The last encoding of the list whose internet name equals the text; none when none has it.
TextEncoding byInternetName(const QString &name);

// The index of the last entry equal to the encoding, -1 when none is.
int lastIndexOf(const TextEncoding &encoding);

TextEncoding utf8();
TextEncoding latin1();

} // namespace Encodings
