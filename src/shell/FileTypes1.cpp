/*
 * Keeps one process-wide list of four file types, filled on first use, and answers lookups over
 * it: by name, by a path's suffix, and as dialog filters. Each type holds its extensions as one
 * comma-separated string, which extensionList turns into bare suffixes; matches and filter both go
 * through it, so a type with no extensions matches no path.
 */
#include "shell/FileTypes1.h"

#include <QFileInfo>

namespace {
QList<FileType> &types()
{
    // A function-local static exists by the first call, whatever the order of static
    // initialisation.
    static QList<FileType> list;
    return list;
}
} // namespace

QStringList FileType::extensionList() const
{
    QStringList list;
    // Example: ".avi, .mov" gives "avi" and "mov"; empty pieces and a lone dot are dropped.
    for (const QString &part : extensions.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString ext = part.trimmed();
        if (ext.startsWith(QLatin1Char('.')))
            ext.remove(0, 1);
        if (!ext.isEmpty())
            list << ext;
    }
    return list;
}

bool FileType::matches(const QString &path) const
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        return false;
    for (const QString &ext : extensionList())
        if (ext.compare(suffix, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

FileTypeFilter FileType::filter() const { return FileTypeFilter{caption, extensionList()}; }

void FileTypes1::init()
{
    // all() calls this on every lookup; once filled, later calls return at once.
    if (!types().isEmpty())
        return;
    types() << FileType{QStringLiteral("Sous_titres_SRT"), QStringLiteral(".srt"),
                        QStringLiteral("SMLd"), QStringLiteral("Qxtl"),
                        QStringLiteral("SubRip subtitles")}
            << FileType{QStringLiteral("Film"), QStringLiteral(".avi, .mov"),
                        QStringLiteral("????"), QStringLiteral("????"), QStringLiteral("Movies")}
            << FileType{QStringLiteral("Prefs"), QString(), QStringLiteral("STpr"),
                        QStringLiteral("Qxtl"), QStringLiteral("Quillet preferences")}
            << FileType{QStringLiteral("Sous_titres_SUB"), QStringLiteral(".sub"),
                        QStringLiteral("????"), QStringLiteral("Qxtl"),
                        QStringLiteral("Frame-based subtitles")};
}

const QList<FileType> &FileTypes1::all()
{
    init();
    return types();
}

// The indices follow the order init appends the types: 0 is the .srt type, 3 the .sub type.
const FileType &FileTypes1::STsrt() { return all().at(0); }
const FileType &FileTypes1::STsub() { return all().at(3); }

const FileType *FileTypes1::byName(const QString &name)
{
    for (const FileType &type : all())
        if (type.name == name)
            return &type;
    return nullptr;
}

// The first type in list order whose extensions hold the suffix, ignoring case; an empty string
// when none does.
QString FileTypes1::typeNameOf(const QString &path)
{
    for (const FileType &type : all())
        if (type.matches(path))
            return type.name;
    return QString();
}
