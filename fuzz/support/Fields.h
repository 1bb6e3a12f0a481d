// Fields.h
// Readying a fuzz target's process, and reading an input: as text, as lines that stand for separate
// stored values, as numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Fuzz
{

/** The input's bytes as text (stored records and files are read as bytes, whatever they hold). */
std::string_view Text(const uint8_t* data, size_t size);
/**
 * Splits `text` at its first `count` - 1 line breaks: one stored value a line, the last one taking
 * the rest (a record may hold line breaks). Missing lines are empty.
 */
std::vector<std::string> Fields(std::string_view text, size_t count);
/** The decimal integer a line holds, as stored integers come: none when it holds something else. */
std::optional<int32_t> Int(std::string_view field);
/**
 * Readies the process once: silences the log (a line per input would cost more than the input's
 * run), points the packed resources at the copy beside the executable, whatever the working
 * folder, and sets the engine up headless with the content addresses on a closed loopback port,
 * so that a download that starts fails without leaving the machine.
 */
void SetUpProcess();

} // namespace Fuzz
