#pragma once

#include <QObject>
#include <functional>
#include <vector>

// Test classes register a factory here; the shared main runs each in turn.
namespace TestRegistry {

using Factory = std::function<QObject *()>;

inline std::vector<std::pair<const char *, Factory>> &entries()
{
    static std::vector<std::pair<const char *, Factory>> list;
    return list;
}

struct Registrar {
    Registrar(const char *name, Factory f) { entries().emplace_back(name, std::move(f)); }
};

} // namespace TestRegistry

#define QUILLET_TEST(Class) \
    static TestRegistry::Registrar quilletRegistrar_##Class(#Class, [] { return new Class; });
