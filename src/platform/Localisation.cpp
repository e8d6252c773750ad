/*
 * Keeps at most one translator, owned by a function-local static, which load replaces or clears
 * and text consults; text answers the default when none is loaded or the translation is empty.
 */
#include "platform/Localisation.h"

#include "platform/Paths.h"

#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator> &loaded()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

bool Localisation::init()
{
    return load(QLocale());
}

bool Localisation::load(const QLocale &locale)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("quillet"), QStringLiteral("_"), Paths::resourcesFolder())) {
        // A failed load also drops the language loaded before, so every key then answers its
        // default.
        loaded().reset();
        return false;
    }
    loaded() = std::move(translator);
    return true;
}

void Localisation::unload()
{
    loaded().reset();
}

QString Localisation::text(QStringView key, const QString &defaultText)
{
    const QTranslator *translator = loaded().get();
    if (!translator)
        return defaultText;
    const QByteArray source = key.toUtf8();
    const QString found = translator->translate("Localizables", source.constData());
    return found.isEmpty() ? defaultText : found;
}
