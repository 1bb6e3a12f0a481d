// CurlLibrary.h
// The functions of libcurl that the web requests call, from the library opened with the first transfer.
#pragma once

#include "engine/platform/SharedLibrary.h"

#include <curl/curl.h>

#include <string>

namespace Engine
{

/**
 * libcurl, opened and initialised when the first transfer starts rather than by the loader: with the
 * TLS and name libraries it pulls in, loading it took a fifth of the game's start-up, and no transfer
 * goes on the wire before the first frame (see WebRequestPump).
 */
struct CurlLibrary : LibraryFunctions<CurlLibrary>
{
    static constexpr const char* LibraryName = "libcurl.so.4";

    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_reset) easy_reset = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_setopt) multi_setopt = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

    static void Find(SharedLibrary& library, CurlLibrary& functions);
    /** curl's one global initialisation. */
    static std::string SetUp(const CurlLibrary& functions);
};

} // namespace Engine
