#pragma once

#include <QString>

// The role of a window that shows the current subtitle.
class Iaffichagesoustitre
{
public:
    virtual ~Iaffichagesoustitre() = default;
    virtual void afficherSousTitre(const QString &text) = 0;
    virtual void effacerSousTitre() = 0;
};
