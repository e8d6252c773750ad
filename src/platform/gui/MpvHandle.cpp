#include "platform/gui/MpvHandle.h"

#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "platform/gui/MpvLibrary.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>


#include <clocale>
#include <cstring>

namespace {

// Options of every core: no user files, scripts or key bindings of mpv's own; stay on the
// last frame at the end; exact seeks; software decoding. The only subtitles on screen are the
// program's own: no subtitle file beside the movie is loaded, no track of the movie is
// selected, and none would be drawn. A picture drawn into a window of mpv's own leaves the keys
// and the pointer to the program's window and never hides the pointer.
const char *const kOptions[][2] = {
    {"config", "no"},          {"load-scripts", "no"},   {"ytdl", "no"},
    {"osc", "no"},             {"input-default-bindings", "no"},
    {"input-vo-keyboard", "no"}, {"keep-open", "yes"},   {"hr-seek", "yes"},
    {"hwdec", "no"},           {"pause", "yes"},         {"idle", "yes"},
    {"audio-display", "no"},   {"terminal", "no"},
    // A machine without a sound device still shows the movie.
    {"audio-fallback-to-null", "yes"},
    {"sub-auto", "no"},        {"sid", "no"},            {"secondary-sid", "no"},
    {"sub-visibility", "no"},
    {"input-cursor", "no"},    {"cursor-autohide", "no"},
};

} // namespace

void MpvHandle::useCNumericLocale()
{
    const char *current = std::setlocale(LC_NUMERIC, nullptr);
    if (!current || std::strcmp(current, "C") != 0)
        std::setlocale(LC_NUMERIC, "C");
}

MpvHandle::MpvHandle(const MpvLibrary &api, mpv_handle *handle, Output output)
    : m_api(api)
    , m_handle(handle)
    , m_output(output)
{
}

MpvHandle::~MpvHandle()
{
    if (m_handle)
        m_api.terminate_destroy(m_handle);
}

std::unique_ptr<MpvHandle> MpvHandle::create(Output output, QString *error)
{
    const MpvLibrary *api = MpvLibrary::load(error);
    if (!api)
        return nullptr;
    useCNumericLocale();
    mpv_handle *raw = api->create();
    if (!raw) {
        if (error)
            *error = Localizables::Loc_LecteurNonDemarre();
        return nullptr;
    }
    std::unique_ptr<MpvHandle> handle(new MpvHandle(*api, raw, output));
    if (!handle->setOptions(error))
        return nullptr;
    const int rc = api->initialize(raw);
    if (rc < 0) {
        if (error)
            *error = Fonctions::ReplaceInOrder(Localizables::Loc_LecteurNonDemarreRaison(), {api->errorText(rc)});
        return nullptr;
    }
    return handle;
}

bool MpvHandle::setOptions(QString *error)
{
    for (const auto &option : kOptions) {
        const int rc = m_api.set_option_string(m_handle, option[0], option[1]);
        if (rc < 0) {
            if (error)
                *error = Fonctions::ReplaceInOrder(
                    Localizables::Loc_OptionRefusee(),
                    {QLatin1String(option[0]) + u'=' + QLatin1String(option[1]), m_api.errorText(rc)});
            return false;
        }
    }
    // Every core starts drawing into nothing: a core for the screen turns to the render
    // API once its view has made the render context. Its tracks stay on meanwhile, so a
    // movie without sound, whose only track is the picture, still plays.
    const bool video = m_output == Output::Video;
    const char *const outputs[][2] = {{"vo", "null"}, {"ao", video ? "auto" : "null"}};
    for (const auto &option : outputs) {
        const int rc = m_api.set_option_string(m_handle, option[0], option[1]);
        if (rc < 0) {
            if (error)
                *error = Fonctions::ReplaceInOrder(Localizables::Loc_OptionRefusee(),
                                                   {QLatin1String(option[0]), m_api.errorText(rc)});
            return false;
        }
    }
    return true;
}

QString MpvHandle::failure(const QString &path, const QString &what)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), what);
}

QString MpvHandle::failure(const QString &what) const { return failure(m_path, what); }

bool MpvHandle::load(const QString &path, int timeoutMs, QString *error)
{
    m_path = path;
    // An absolute path never reads as a protocol or an option.
    const QByteArray file = QFile::encodeName(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    const char *args[] = {"loadfile", file.constData(), "replace", nullptr};
    int rc = m_api.command(m_handle, args);
    if (rc < 0) {
        if (error)
            *error = failure(m_api.errorText(rc));
        return false;
    }
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const mpv_event *event = m_api.wait_event(m_handle, deadline.remainingTime() / 1000.0);
        if (event->event_id == MPV_EVENT_FILE_LOADED)
            return true;
        if (event->event_id == MPV_EVENT_END_FILE) {
            const auto *end = static_cast<const mpv_event_end_file *>(event->data);
            rc = end->reason == MPV_END_FILE_REASON_ERROR ? end->error : MPV_ERROR_UNKNOWN_FORMAT;
            if (error)
                *error = failure(m_api.errorText(rc));
            return false;
        }
    }
    if (error)
        *error = failure(Localizables::Loc_FilmPasOuvertATemps());
    return false;
}

bool MpvHandle::waitForVideo(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        const mpv_event *event = m_api.wait_event(m_handle, deadline.remainingTime() / 1000.0);
        if (event->event_id == MPV_EVENT_VIDEO_RECONFIG)
            return true;
        if (event->event_id == MPV_EVENT_END_FILE)
            return false;
    }
    return false;
}

MpvHandle::Opening MpvHandle::waitForVideoAndStart(int timeoutMs)
{
    Opening opening;
    QDeadlineTimer deadline(timeoutMs);
    while (!(opening.video && opening.started) && !deadline.hasExpired()) {
        const mpv_event *event = m_api.wait_event(m_handle, deadline.remainingTime() / 1000.0);
        if (event->event_id == MPV_EVENT_VIDEO_RECONFIG)
            opening.video = true;
        else if (event->event_id == MPV_EVENT_PLAYBACK_RESTART)
            opening.started = true;
        else if (event->event_id == MPV_EVENT_END_FILE)
            break;
    }
    return opening;
}

bool MpvHandle::setFlag(const char *name, bool value, QString *error)
{
    int flag = value ? 1 : 0;
    const int rc = m_api.set_property(m_handle, name, MPV_FORMAT_FLAG, &flag);
    if (rc < 0 && error)
        *error = failure(m_api.errorText(rc));
    return rc >= 0;
}

bool MpvHandle::setText(const char *name, const char *value, QString *error)
{
    const int rc = m_api.set_property_string(m_handle, name, value);
    if (rc < 0 && error)
        *error = failure(m_api.errorText(rc));
    return rc >= 0;
}

bool MpvHandle::setInt64(const char *name, qint64 value, QString *error)
{
    int64_t number = value;
    const int rc = m_api.set_property(m_handle, name, MPV_FORMAT_INT64, &number);
    if (rc < 0 && error)
        *error = failure(m_api.errorText(rc));
    return rc >= 0;
}

double MpvHandle::readDouble(const char *name, double fallback) const
{
    double value = 0.0;
    return m_api.get_property(m_handle, name, MPV_FORMAT_DOUBLE, &value) >= 0 ? value : fallback;
}

bool MpvHandle::readFlag(const char *name, bool fallback) const
{
    int value = 0;
    return m_api.get_property(m_handle, name, MPV_FORMAT_FLAG, &value) >= 0 ? value != 0 : fallback;
}

qint64 MpvHandle::readInt64(const char *name, qint64 fallback) const
{
    int64_t value = 0;
    return m_api.get_property(m_handle, name, MPV_FORMAT_INT64, &value) >= 0 ? value : fallback;
}

QString MpvHandle::readText(const char *name) const
{
    char *value = m_api.get_property_string(m_handle, name);
    if (!value)
        return QString();
    const QString text = QString::fromUtf8(value);
    m_api.free(value);
    return text;
}
