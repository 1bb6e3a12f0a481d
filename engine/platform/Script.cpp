// Script.cpp
// Reading scripts, their numbers and names, and checking their commands before a run.
#include "engine/platform/Script.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace Engine
{

namespace
{

// Turns script text into numbered lines of words, checks them against a command table, pairs
// repeats with their ends, parses arguments and finds the scene objects they name. `ReadScript`
// yields the lines that the checks take. `CheckScript` belongs before `MatchScriptRepeats`, which
// reads a repeat's first argument without testing that it is there. Faults are thrown as
// `ScriptError`; helpers that see only a word or a name leave its line at 0.
bool IsBlank(char c)
{
    // A carriage return counts as blank, so lines ending in "\r\n" leave no stray character on
    // their last word.
    return c == ' ' || c == '\t' || c == '\r';
}

/** The words of one line; throws `ScriptError` for a quote left open. */
std::vector<std::string> SplitWords(std::string_view line, int32_t number)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size())
    {
        if (IsBlank(line[at]))
        {
            ++at;
            continue;
        }
        if (line[at] == '#')
            break;
        std::string word;
        if (line[at] != '"')
        {
            // A `#` ends a bare word even without a blank before it: `tap#x` gives only `tap`.
            while (at < line.size() && !IsBlank(line[at]) && line[at] != '#')
                word += line[at++];
            words.push_back(std::move(word));
            continue;
        }
        ++at;
        while (at < line.size() && line[at] != '"')
        {
            // Only a quote or a backslash can be escaped; before other characters the backslash is
            // kept, so `"a\nb"` reads as a, \, n, b.
            if (line[at] == '\\' && at + 1 < line.size() && (line[at + 1] == '"' || line[at + 1] == '\\'))
                ++at;
            word += line[at++];
        }
        if (at == line.size())
            throw ScriptError("a quoted text is not closed", number);
        ++at;
        words.push_back(std::move(word));
    }
    return words;
}

void CollectMatches(const Transform& transform, const std::string& parentPath, std::string_view name,
                    bool includeInactive, std::vector<GameObject*>& found)
{
    GameObject& object = transform.GetGameObject();
    const std::string path = parentPath.empty() ? object.Name() : parentPath + "/" + object.Name();
    // A partial path must start at a whole name. For "Canvas/Menu/Play" and "Menu/Play" the
    // character at 16 - 9 - 1 = 6 is "/", a match; for "nu/Play" it is the "e" at 8, so none.
    // Requiring the path to be longer keeps that index from wrapping below 0.
    const bool matches = path == name || (path.size() > name.size() && path.ends_with(name) &&
                                          path[path.size() - name.size() - 1] == '/');
    if (matches && (includeInactive || object.ActiveInHierarchy()))
        found.push_back(&object);
    // Children are searched whether or not this object matched or is active, so nested matches are
    // found too, each after its parent.
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        CollectMatches(*transform.GetChild(i), path, name, includeInactive, found);
}

std::string ArgumentCountText(size_t minimum, size_t maximum)
{
    if (minimum != maximum)
        return fmt::format("{} to {} arguments", minimum, maximum);
    if (minimum == 0)
        return "no arguments";
    return minimum == 1 ? "1 argument" : fmt::format("{} arguments", minimum);
}

} // namespace

void CheckScriptSize(uint64_t bytes)
{
    if (bytes > MaxScriptBytes)
        throw ScriptError(fmt::format("the script has {} bytes, more than the {} a script may have", bytes,
                                      MaxScriptBytes));
}

std::vector<ScriptLine> ReadScript(std::string_view text)
{
    CheckScriptSize(text.size());
    std::vector<ScriptLine> lines;
    int32_t number = 0;
    while (!text.empty())
    {
        // Blank and comment lines count too, so this is the line's place in the text: after "wait
        // 1" and an empty line, "tap Play" gets number 3.
        ++number;
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        auto words = SplitWords(line, number);
        // Lines without words are dropped, so `Words` is never empty here, which `Command` and
        // `ArgumentCount` rely on.
        if (!words.empty())
            lines.push_back({number, std::move(words)});
    }
    return lines;
}

double ParseScriptNumber(const std::string& word, std::string_view what)
{
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // The number must fill the whole word: "1.5s" stops at the s and is refused. `from_chars` also
    // reads "inf" and "nan", hence the finiteness test.
    if (error != std::errc() || stop != end || !std::isfinite(value))
        throw ScriptError(fmt::format("{} must be a number, not \"{}\"", what, word));
    return value;
}

int64_t ParseScriptInteger(const std::string& word, std::string_view what)
{
    int64_t value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    // "3.0" stops at the dot and is refused; a value beyond 64 bits comes back as an error, not
    // wrapped.
    if (error != std::errc() || stop != end)
        throw ScriptError(fmt::format("{} must be a whole number, not \"{}\"", what, word));
    return value;
}

double ParseScriptSeconds(const std::string& word, std::string_view what)
{
    const double seconds = ParseScriptNumber(word, what);
    if (seconds < 0)
        throw ScriptError("time cannot pass backwards");
    if (seconds > MaxScriptSeconds)
        throw ScriptError(fmt::format("{} may be at most {} (a week), not {}", what, MaxScriptSeconds, word));
    return seconds;
}

std::string ScenePath(const GameObject& object)
{
    std::string path = object.Name();
    for (const Transform* at = object.GetTransform().Parent(); at; at = at->Parent())
        path.insert(0, at->GetGameObject().Name() + "/");
    return path;
}

std::vector<GameObject*> FindScriptObjects(const Scene& scene, std::string_view name, bool includeInactive)
{
    std::vector<GameObject*> found;
    for (const Transform* root : scene.Roots())
        CollectMatches(*root, "", name, includeInactive, found);
    return found;
}

GameObject& FindScriptObject(const Scene& scene, std::string_view name)
{
    const std::vector<GameObject*> found = FindScriptObjects(scene, name, false);
    if (found.empty())
        throw ScriptError(fmt::format("no active object is named \"{}\"", name));
    if (found.size() > 1)
    {
        std::string paths;
        for (const GameObject* object : found)
            paths += (paths.empty() ? "" : ", ") + ScenePath(*object);
        throw ScriptError(fmt::format("\"{}\" names {} active objects: {}", name, found.size(), paths));
    }
    return *found.front();
}

std::vector<const ScriptCommand*> CheckScript(const std::vector<ScriptLine>& lines,
                                              const std::vector<ScriptCommand>& commands)
{
    std::vector<const ScriptCommand*> checked;
    checked.reserve(lines.size());
    for (const ScriptLine& line : lines)
    {
        const ScriptCommand* command = nullptr;
        // The search does not stop at a match, so of two commands with the same name the later one
        // is taken.
        for (const ScriptCommand& candidate : commands)
            if (candidate.Name == line.Command())
                command = &candidate;
        if (!command)
            throw ScriptError(fmt::format("unknown command \"{}\"", line.Command()), line.Number);
        const size_t count = line.ArgumentCount();
        if (count < command->MinimumArguments || count > command->MaximumArguments)
            throw ScriptError(
                fmt::format("{} takes {}, not {}", command->Name,
                            ArgumentCountText(command->MinimumArguments, command->MaximumArguments), count),
                line.Number);
        // Points into `commands`, which must outlive the result unchanged; entry i belongs to
        // `lines[i]`.
        checked.push_back(command);
    }
    return checked;
}

int64_t ScriptRepeatCount(const ScriptLine& line)
{
    try
    {
        return ParseScriptInteger(line.Argument(0), "N");
    }
    catch (const ScriptError& error)
    {
        // `ParseScriptInteger` knows no line, so its message is thrown again with this line's
        // number.
        throw ScriptError(error.what(), line.Number);
    }
}

std::vector<size_t> MatchScriptRepeats(const std::vector<ScriptLine>& lines)
{
    // Holds indices into `lines`, not line numbers: repeat, repeat, tap, end, end gives 4, 3, 0,
    // 0, 0. A 0 can mean none because an `end` at index 0 closes nothing and is refused.
    std::vector<size_t> ends(lines.size(), 0);
    std::vector<size_t> open;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (lines[i].Command() == "repeat")
        {
            if (ScriptRepeatCount(lines[i]) < 0)
                throw ScriptError("a repeat's count cannot be negative", lines[i].Number);
            // Tested before the push, so 32 open blocks are accepted and a repeat inside the 32nd
            // is refused.
            if (open.size() == MaxRepeatDepth)
                throw ScriptError(fmt::format("repeats may nest {} deep, no deeper", MaxRepeatDepth),
                                  lines[i].Number);
            open.push_back(i);
        }
        else if (lines[i].Command() == "end")
        {
            if (open.empty())
                throw ScriptError("end closes no repeat", lines[i].Number);
            ends[open.back()] = i;
            open.pop_back();
        }
    }
    // When several are left open, the one opened last is reported.
    if (!open.empty())
        throw ScriptError("repeat is not closed by end", lines[open.back()].Number);
    return ends;
}

} // namespace Engine
