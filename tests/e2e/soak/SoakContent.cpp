// SoakContent.cpp
// Writes the soak's level sources, publishes them and serves the published tree.
#include "tests/e2e/soak/SoakContent.h"

#include "tools/content-server/ContentServer.h"
#include "tools/publish/Publisher.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace EndToEnd
{

namespace
{

namespace fs = std::filesystem;

/** The numbers of the level files in `folder`, in ascending order. */
std::vector<int32_t> LevelNumbers(const fs::path& folder)
{
    std::vector<int32_t> numbers;
    // A `.json` file whose name does not start with a number makes `stoi` throw. Folders are
    // listed in no fixed order, and the caller takes the first and last entries as the range,
    // hence the sort.
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json")
            numbers.push_back(std::stoi(entry.path().stem().string()));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

/** Copies source level `from` (its file and photo) into `to` as level `number`. */
void CopyLevel(const fs::path& from, int32_t source, const fs::path& to, int32_t number)
{
    std::ifstream input(from / fmt::format("{}.json", source));
    nlohmann::ordered_json level = nlohmann::ordered_json::parse(input);
    // The number inside the file has to follow the new file name, as a repeated level would
    // otherwise still carry its source's number.
    level["number"] = number;
    std::ofstream(to / fmt::format("{}.json", number)) << level.dump(2) << '\n';
    // Throws when the photo is missing or the target already exists, so the work folder must be a
    // fresh one.
    fs::copy_file(from / "photos" / fmt::format("{}.jpg", source),
                  to / "photos" / fmt::format("{}.jpg", number));
}

} // namespace

SoakContent::SoakContent(const fs::path& sources, const fs::path& packedLevels, const fs::path& work,
                         int32_t lastLevel)
    : _levels(work / "sources" / "levels")
{
    const std::vector<int32_t> committed = LevelNumbers(sources / "levels");
    if (committed.empty())
        throw std::runtime_error("no committed remote levels in " + (sources / "levels").string());
    // Also makes `work/sources`, which must exist before the daily folder is copied into it.
    fs::create_directories(_levels / "photos");
    fs::copy(sources / "daily", work / "sources" / "daily", fs::copy_options::recursive);
    const int32_t first = committed.front();
    const int32_t last = std::max(lastLevel, committed.back());
    // Levels past the sources start over from the first. With sources 21 to 30, level 31 gives (31
    // - 21) % 10 = 0 and repeats level 21.
    for (int32_t number = first; number <= last; ++number)
        CopyLevel(sources / "levels", committed[static_cast<size_t>(number - first) % committed.size()],
                  _levels, number);

    const Tools::PublishResult published =
        Tools::Publisher::Publish(work / "sources", work / "content", packedLevels);
    if (!published.Problems.empty())
        throw std::runtime_error("publishing the soak's levels: " + published.Problems.front().ToString());
    _server = std::make_unique<Tools::ContentServer>(work / "content", false);
    // Port 0 lets the system choose a free one, so soaks can run side by side. Binding here,
    // before the thread starts, makes the address known when the constructor returns.
    const auto port = _server->Bind("127.0.0.1", 0);
    if (!port)
        throw std::runtime_error("the soak's content server has no port");
    _url = fmt::format("http://127.0.0.1:{}", *port);
    // Started last: if a later step threw, the destructor would not run, and destroying a thread
    // that was not joined ends the process.
    _thread = std::thread([this] { _server->Listen(); });
}

SoakContent::~SoakContent()
{
    // The server must stop first, since `join` waits until `Listen` returns.
    _server->Stop();
    _thread.join();
}

fs::path SoakContent::LevelFile(int32_t number) const
{
    // Only builds the path. Numbers below the first remote level have no file here.
    return _levels / fmt::format("{}.json", number);
}

} // namespace EndToEnd
