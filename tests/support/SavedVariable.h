// SavedVariable.h
// Keeps one environment variable as the machine had it, set or unset, and puts it back when the
// test ends, so a test that changes the environment leaves later tests the machine's own.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace EngineTests
{

class SavedVariable final
{
public:
    explicit SavedVariable(std::string name) : _name(std::move(name))
    {
        if (const char* value = std::getenv(_name.c_str()))
            _value = value;
    }
    ~SavedVariable()
    {
        if (_value)
            setenv(_name.c_str(), _value->c_str(), 1);
        else
            unsetenv(_name.c_str());
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    std::string _name;
    std::optional<std::string> _value;
};

} // namespace EngineTests
