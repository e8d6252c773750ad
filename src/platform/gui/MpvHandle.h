#pragma once

#include <QString>

#include <memory>

struct mpv_handle;
struct MpvLibrary;

// One mpv core with the program's options. It owns the mpv_handle and destroys it last: a
// render context made on it must be freed before this object goes.
class MpvHandle
{
public:
    // Video draws through the render API once a view has made its render context (into
    // nothing until then) and plays sound; Headless decodes into nothing and plays no sound.
    enum class Output { Video, Headless };

    // None when mpv cannot start (its library included); *error then says why.
    static std::unique_ptr<MpvHandle> create(Output output, QString *error);
    ~MpvHandle();
    MpvHandle(const MpvHandle &) = delete;
    MpvHandle &operator=(const MpvHandle &) = delete;

    mpv_handle *get() const { return m_handle; }
    // The library's functions, to call on get().
    const MpvLibrary &api() const { return m_api; }
    Output output() const { return m_output; }

    // Loads the file paused and waits, at most timeoutMs, until mpv has opened it. Answers
    // false when it could not, with *error naming the file. Other events met on the way
    // are dropped: call it before observing properties.
    bool load(const QString &path, int timeoutMs, QString *error);
    // Waits, at most timeoutMs, for the first picture's format; false when none came.
    bool waitForVideo(int timeoutMs);
    // Waits, at most timeoutMs, for the first picture's format and for the playback to start
    // (that picture on screen), in whichever order mpv tells them; whether each came.
    struct Opening {
        bool video = false;
        bool started = false;
    };
    Opening waitForVideoAndStart(int timeoutMs);

    bool setFlag(const char *name, bool value, QString *error);
    bool setText(const char *name, const char *value, QString *error);
    bool setInt64(const char *name, qint64 value, QString *error);
    double readDouble(const char *name, double fallback) const;
    bool readFlag(const char *name, bool fallback) const;
    qint64 readInt64(const char *name, qint64 fallback) const;
    QString readText(const char *name) const;

    QString path() const { return m_path; }
    // "<file>: <what>", the form of every failure reported about the loaded file.
    QString failure(const QString &what) const;
    static QString failure(const QString &path, const QString &what);

    // mpv requires the C convention for numbers; the toolkit sets the user's at start-up.
    static void useCNumericLocale();

private:
    MpvHandle(const MpvLibrary &api, mpv_handle *handle, Output output);
    bool setOptions(QString *error);

    const MpvLibrary &m_api;
    mpv_handle *m_handle = nullptr;
    Output m_output;
    QString m_path;
};
