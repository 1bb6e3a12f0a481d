// SharedLibrary.h
// A shared library opened at run time, when first needed, rather than by the loader at start-up.
#pragma once

#include <string>

namespace Engine
{

/**
 * A shared library opened by its run-time name ("libcurl.so.4") and its functions, found by name.
 * A library that the process already holds is shared, not loaded again. It stays loaded for the rest
 * of the process: the libraries opened this way (their TLS and their own threads) do not unload
 * cleanly. Opening fails with a message, never fatally.
 */
class SharedLibrary final
{
public:
    explicit SharedLibrary(const std::string& name);

    /** Whether the library and every function asked of it so far were found. */
    bool IsOpen() const { return _handle && _failure.empty(); }
    /** Why the library or a function of it was not found; empty when both were. */
    const std::string& Failure() const { return _failure; }

    /** Sets `function` to the library's function `name`, or to none (recording the failure). */
    template <typename Function> void Find(Function*& function, const char* name)
    {
        function = reinterpret_cast<Function*>(FindSymbol(name));
    }

private:
    void* FindSymbol(const char* name);

    void* _handle = nullptr;
    std::string _failure;
};

/**
 * The functions of one library, opened and found once a process on the first `Open`. `Table` (a
 * record of function pointers deriving from this) names its library in `LibraryName`, finds its
 * functions in `static void Find(SharedLibrary&, Table&)` and sets the library up in
 * `static std::string SetUp(const Table&)`, which answers why it could not (empty: it could).
 */
template <typename Table> class LibraryFunctions
{
public:
    /** \returns the functions, or none when the library could not be opened or set up (`failure` says why).
     */
    static const Table* Open(std::string& failure)
    {
        const Loaded& loaded = Load();
        failure = loaded.Failure;
        return failure.empty() ? &loaded.Functions : nullptr;
    }
    /** The functions after a successful `Open`. */
    static const Table& Opened() { return Load().Functions; }

private:
    struct Loaded
    {
        Table Functions;
        std::string Failure;
    };

    static const Loaded& Load()
    {
        static const Loaded loaded = [] {
            Loaded opened;
            SharedLibrary library(Table::LibraryName);
            Table::Find(library, opened.Functions);
            opened.Failure = library.IsOpen() ? Table::SetUp(opened.Functions) : library.Failure();
            return opened;
        }();
        return loaded;
    }
};

} // namespace Engine
