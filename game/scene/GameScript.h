// GameScript.h
// The game's words in scripted runs: expectations, state dumps, solving a word, restarts, and the names a
// script can tap.
#pragma once

#include "engine/platform/Script.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Engine
{
class IPreferenceStore;
class Scene;
} // namespace Engine

namespace VantorelLab
{

/**
 * The game's commands, beside the engine's: `expect
 * screen|popup|coins|level|text|active|inactive|state|dump|quit`, `dump FILE`, `solve [all]`, `restart`,
 * `language CODE` and `crash`.
 */
std::vector<Engine::ScriptCommand> GameScriptCommands();

/**
 * The state a `dump` writes: screen, popup, coins, level number, tutorial stage, language, sound,
 * music, the highest downloaded common level, the level in play with its words and the selected
 * word's keys (null when none is in play), and every key of the preference store (`DumpStore`).
 */
nlohmann::ordered_json DumpGameState();

/** Every key of `store` with its value: integers and floats as JSON numbers, texts as strings. */
nlohmann::ordered_json DumpStore(const Engine::IPreferenceStore& store);

/**
 * The tappable objects of every screen and popup of `scene`, one line each: the screen or popup,
 * then the shortest end of its scene path that names it alone, which is what `tap` takes.
 */
std::vector<std::string> ScriptNames(const Engine::Scene& scene);

/** The game as a script drives it: its one start-up, the process's end between starts, its words, its names.
 */
Engine::ScriptedGame ScriptedWordframe();

} // namespace VantorelLab
