// WebRequest.h
// One HTTP GET whose body goes to a file or to memory, awaited by routines.
#pragma once

#include "engine/platform/Files.h"
#include "engine/routine/AsyncOperation.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

typedef void CURL;

namespace Engine
{

struct CurlLibrary;

struct CurlEasyCleanup
{
    void operator()(CURL* easy) const;
};

class WebRequestPump;

/**
 * An HTTP(S) GET carried by the frame loop's network pump, so that no frame waits on the network.
 * Only http and https are followed, also through redirects (at most five); TLS peers and host
 * names are always verified; the time-out covers the whole transfer. Requests to one host reuse
 * their connections. A routine awaits it with `co_await request.Send();` and resumes in the frame
 * in which the transfer completes. Destroying the request aborts its transfer.
 * \sa WebRequestPump, AsyncOperation
 */
class WebRequest final : public AsyncOperation
{
public:
    /** A GET of `url` that fails after `timeoutSeconds` (0 or less: never). */
    explicit WebRequest(std::string url, int timeoutSeconds = 60);
    /** Aborts the transfer if it still runs; a routine waiting on it stops. */
    ~WebRequest() override;

    /** Writes the body to `path` as it arrives (created or overwritten, missing folders created) instead of
     * keeping it in memory. */
    void SetTargetFile(std::string path) { _targetFile = std::move(path); }
    /** Keeps the body in memory (`Text`) also when it goes to a target file, for a caller that checks it. */
    void SetKeepsBody(bool keeps) { _keepsBody = keeps; }
    /**
     * Cuts the transfer off once the body grows past `bytes` (0: no limit): it then fails as a
     * network error, and a target file keeps only what arrived up to the limit.
     */
    void SetMaxBodyBytes(size_t bytes) { _maxBodyBytes = bytes; }

    /**
     * Starts the transfer; a request is sent once. A request that cannot start (no application
     * runs, the target file cannot be created) is done at once with a network error.
     * \returns the request, for `co_await request.Send();`.
     */
    WebRequest& Send();

    const std::string& Url() const { return _url; }
    /** The transfer failed: no connection, name not resolved, time-out, connection cut, bad address. */
    bool IsNetworkError() const { return _networkError; }
    /** The server answered with a status of 400 or above. */
    bool IsHttpError() const { return _responseCode >= 400; }
    /** The HTTP status, or 0 when none arrived. */
    long ResponseCode() const { return _responseCode; }
    /** What went wrong ("" after a success): the network layer's text, or the status line of an HTTP error.
     */
    const std::string& Error() const { return _error; }
    /** The body as UTF-8 text, when it is kept in memory. */
    const std::string& Text() const { return _text; }
    /** Moves the body kept in memory out of the request. */
    std::string TakeText() { return std::move(_text); }

    /**
     * Escapes `text` for use inside an address, byte by byte of its UTF-8: a space becomes '+';
     * bytes below 32 or above 126 and each of @&;:<=>?"'/\!#%+$,{}|^[]` become '%' and two
     * lower-case hex digits; every other byte stays.
     */
    static std::string EscapeUrl(std::string_view text);

private:
    friend class WebRequestPump;

    static size_t OnBody(char* data, size_t size, size_t count, void* request);
    static size_t OnHeader(char* data, size_t size, size_t count, void* request);
    /** Makes room in `_text` for the length the answer announces. */
    void ReserveText();
    /** Creates the file the body goes to, if any; fails the request when it cannot. */
    bool OpenTarget();
    /** Called by the pump as the transfer starts, on the handle it gave. \returns whether there is one. */
    bool SetUpTransfer(const CurlLibrary& curl);
    void Fail(std::string error);
    /** Called by the pump with curl's result; gives the handle back to `pump` and completes the request,
     * which may then be destroyed. */
    void Finish(int result, WebRequestPump& pump);
    /** Called by the pump when it goes away first: the transfer ends without completing. */
    void Abandon();
    void ReleaseTransfer();

    std::string _url;
    int _timeoutSeconds;
    std::string _targetFile;
    std::unique_ptr<CURL, CurlEasyCleanup> _easy;
    WebRequestPump* _pump = nullptr;
    FileHandle _file;
    size_t _maxBodyBytes = 0;
    size_t _bodyBytes = 0;
    bool _keepsBody = false;
    bool _writeFailed = false;
    bool _tooLong = false;
    bool _sent = false;
    bool _networkError = false;
    long _responseCode = 0;
    std::string _error;
    std::string _text;
    std::string _statusLine;
    char _curlError[256] = {};
};

} // namespace Engine
