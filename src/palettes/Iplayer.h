#pragma once

#include <memory>

class Movie;

// The role of a window that plays the movie. Nothing calls through it: the application
// calls the windows themselves.
class Iplayer
{
public:
    virtual ~Iplayer() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void chargerFilm(std::shared_ptr<Movie> movie) = 0;
};
