#pragma once

class FTime;

// The role of a window that shows the playback time.
class Icompteur
{
public:
    virtual ~Icompteur() = default;
    virtual void changeTime(const FTime &time) = 0;
};
