#include "platform/Encodings.h"

#include <unicode/ucnv.h>

const QList<TextEncoding> &Encodings::available()
{
    static const QList<TextEncoding> list = [] {
        QList<TextEncoding> all;
        const int32_t n = ucnv_countAvailable();
        for (int32_t i = 0; i < n; ++i) {
            TextEncoding e{QByteArray(ucnv_getAvailableName(i))};
            if (e.isValid())
                all.append(e);
        }
        return all;
    }();
    return list;
}

int Encodings::count()
{
    return int(available().size());
}

TextEncoding Encodings::at(int index)
{
    const QList<TextEncoding> &list = available();
    return index >= 0 && index < list.size() ? list.at(index) : TextEncoding();
}

TextEncoding Encodings::byInternetName(const QString &name)
{
    const QList<TextEncoding> &list = available();
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (list.at(i).internetName() == name)
            return list.at(i);
    }
    return TextEncoding();
}

int Encodings::lastIndexOf(const TextEncoding &encoding)
{
    return int(available().lastIndexOf(encoding));
}

TextEncoding Encodings::utf8()
{
    return TextEncoding(QByteArrayLiteral("UTF-8"));
}

TextEncoding Encodings::latin1()
{
    return TextEncoding(QByteArrayLiteral("ISO-8859-1"));
}
