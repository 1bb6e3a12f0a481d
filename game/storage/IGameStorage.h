// IGameStorage.h
// The game's typed key/value storage over the engine's preference store.
#pragma once

#include <string>

namespace VantorelLab
{

/**
 * Values the game keeps between runs, by key; a language-dependent key holds one value per
 * language. Every owner of keys holds an instance of its own.
 */
class IGameStorage
{
public:
    virtual ~IGameStorage() = default;

    virtual void SetBool(const std::string& key, bool value, bool localeDependent) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue, bool localeDependent) = 0;
};

} // namespace VantorelLab
