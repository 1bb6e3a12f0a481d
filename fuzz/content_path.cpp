// content_path.cpp
// Fuzz target: the content server's request target, which must never name a file outside the
// published tree.
#include "fuzz/support/FuzzAssets.h"
#include "tools/content-server/ContentServer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

// A small published tree, with a link to a file beside it that no request may reach; removed
// with the process.
class ContentTree final
{
public:
    ContentTree() : _folder(Fuzz::MakeScratchFolder("content"))
    {
        const std::filesystem::path root = _folder / "content";
        std::filesystem::create_directories(root / "tarnisk/levels/data");
        std::ofstream(root / "tarnisk/levels/max_level") << "42\n";
        std::ofstream(root / "tarnisk/levels/data/42.json") << "{}";
        std::ofstream(_folder / "secret") << "outside";
        std::filesystem::create_symlink(_folder / "secret", root / "tarnisk/levels/link");
        Root = std::filesystem::canonical(root);
    }
    ~ContentTree() { std::filesystem::remove_all(_folder); }
    ContentTree(const ContentTree&) = delete;
    ContentTree& operator=(const ContentTree&) = delete;

    std::filesystem::path Root;

private:
    std::filesystem::path _folder;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ContentTree tree;
    const std::filesystem::path& root = tree.Root;
    const auto file = Tools::ContentServer::Resolve(root, {reinterpret_cast<const char*>(data), size});
    if (!file)
        return 0;
    const auto real = std::filesystem::canonical(*file).lexically_relative(root);
    if (real.empty() || *real.begin() == "..")
    {
        std::fprintf(stderr, "request target reaches outside the tree: %s\n", file->c_str());
        std::abort();
    }
    return 0;
}
