// CommonLoggerTests.cpp
// The logging front writes each message unchanged at its level.
#include "engine/core/LogCapture.h"
#include "game/ui/CommonLogger.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

using VantorelLab::CommonLogger;

// Sends one message through each of the four logging calls while a capture is alive, then compares
// the captured entries with a table, by level and by exact text. The table rows follow the order
// of the calls, because entries and rows are matched by index.
TEST(CommonLogger, WritesMessagesUnchangedAtTheirLevels)
{
    Engine::LogCapture log;
    CommonLogger::Log("Starting to download master file");
    // The placeholder must come out as typed, which shows that the text is not run through a
    // formatter.
    CommonLogger::LogWarn("Failed to download master level: {0}");
    CommonLogger::LogError("  padded  ");
    CommonLogger::LogException(std::runtime_error("Could not parse max level from the given url: x"));

    const std::vector<Engine::LogEntry> entries = log.Entries();
    // Stops the test on a wrong count, since the loop below indexes the four-row table by the
    // number of entries.
    ASSERT_EQ(entries.size(), 4u);
    const struct
    {
        Engine::LogLevel level;
        const char* message;
    } expected[] = {{Engine::LogLevel::Info, "Starting to download master file"},
                    {Engine::LogLevel::Warning, "Failed to download master level: {0}"},
                    {Engine::LogLevel::Error, "  padded  "},
                    {Engine::LogLevel::Exception, "Could not parse max level from the given url: x"}};
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_EQ(entries[i].Level, expected[i].level);
        EXPECT_EQ(entries[i].Message, expected[i].message);
    }
}

} // namespace
