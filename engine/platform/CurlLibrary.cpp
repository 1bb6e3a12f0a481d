// CurlLibrary.cpp
// Finding libcurl's functions and initialising it.
#include "engine/platform/CurlLibrary.h"

namespace Engine
{

// Fills a table of libcurl function pointers by exported name, then initialises curl through that
// table. Find must therefore run before SetUp, and SetUp before other curl calls. The pointer
// types come from curl's header, but the names are plain text, so the compiler cannot notice a
// name paired with the wrong field.
void CurlLibrary::Find(SharedLibrary& library, CurlLibrary& f)
{
    library.Find(f.global_init, "curl_global_init");
    library.Find(f.easy_init, "curl_easy_init");
    library.Find(f.easy_setopt, "curl_easy_setopt");
    library.Find(f.easy_getinfo, "curl_easy_getinfo");
    library.Find(f.easy_strerror, "curl_easy_strerror");
    library.Find(f.easy_cleanup, "curl_easy_cleanup");
    library.Find(f.easy_reset, "curl_easy_reset");
    library.Find(f.multi_init, "curl_multi_init");
    library.Find(f.multi_setopt, "curl_multi_setopt");
    library.Find(f.multi_add_handle, "curl_multi_add_handle");
    library.Find(f.multi_remove_handle, "curl_multi_remove_handle");
    library.Find(f.multi_perform, "curl_multi_perform");
    library.Find(f.multi_poll, "curl_multi_poll");
    library.Find(f.multi_info_read, "curl_multi_info_read");
    library.Find(f.multi_cleanup, "curl_multi_cleanup");
}

std::string CurlLibrary::SetUp(const CurlLibrary& f)
{
    // The outcome is returned as text, with a message for any result but CURLE_OK.
    return f.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? "" : "curl_global_init failed";
}

} // namespace Engine
