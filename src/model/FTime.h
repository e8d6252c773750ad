#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

// A time code of hours, minutes, seconds and milliseconds, printed as "HH:MM:SS,mmm".
// A time code never changes once built: every operation that yields a time returns a new one.
class FTime
{
public:
    FTime() = default;
    // Reads "H:M:S,ms": each field is the number at the start of its part (0 when none);
    // missing parts count as 0 and parts beyond them are ignored. Never fails.
    explicit FTime(QStringView text);
    explicit FTime(const QString &text) : FTime(QStringView(text)) {}
    FTime(int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds);
    // Whole seconds from the floor of the value, milliseconds from the rest.
    explicit FTime(double seconds);

    int32_t heures() const { return heuresI; }
    int32_t minutes() const { return minutesI; }
    int32_t secondes() const { return secondesI; }
    int32_t millisecondes() const { return millisecondesI; }

    QString tag() const;
    // Writes the text of tag() at `out`, which has room for kLongueurMax characters; returns
    // the number written.
    static constexpr int kLongueurMax = 56;
    int ecrire(char16_t *out) const;
    double toutEnSecondes() const;
    FTime ajouter(const FTime &other) const;

    // True when the text reads into a time code that prints back as exactly the same text.
    static bool isValidText(const QString &text);

    bool operator==(const FTime &o) const = default;

protected:
    static QString ajoutZero(int32_t value, int32_t width);

private:
    void check();

    int32_t millisecondesI = 0;
    int32_t secondesI = 0;
    int32_t heuresI = 0;
    int32_t minutesI = 0;
};
